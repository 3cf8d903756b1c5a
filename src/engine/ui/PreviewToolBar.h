#pragma once

#include <QList>
#include <QToolBar>

#include "engine/EngineUi.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QSpinBox;
class QToolButton;

namespace engine::ui {

enum class ZoomMode
{
    FitWidth,
    FitPage,
    Fixed
};

// The preview's tool bar: page navigation, zoom, search, print, export, close.
// It only shows state and reports what the user asked for.
class PreviewToolBar final : public QToolBar
{
    Q_OBJECT
public:
    explicit PreviewToolBar(QWidget* parent = nullptr);

    void setPosition(int page, int count); // 0-based page
    void setZoom(ZoomMode mode, double factor);
    QString searchText() const;
    void focusSearch();

    static const QList<double>& zoomSteps();

Q_SIGNALS:
    void pageRequested(int index); // 0-based; may lie outside the report
    void firstRequested();
    void lastRequested();
    void stepRequested(int delta);
    void zoomRequested(ZoomMode mode, double factor);
    void zoomStepRequested(int direction); // +1 in, -1 out
    void findRequested(bool forward);
    void printRequested();
    void exportRequested(Target target);
    void closeRequested();

private:
    QToolButton* addButton(const QString& name, const QString& icon, const QString& text,
                           const QString& tip, const QKeySequence& key);
    void addNavigation();
    void addZoom();
    void addSearch();
    void addOutput();

    QSpinBox* m_pageBox = nullptr;
    QLabel* m_pageTotal = nullptr;
    QComboBox* m_zoomBox = nullptr;
    QLineEdit* m_search = nullptr;
    QList<QToolButton*> m_backButtons;
    QList<QToolButton*> m_forwardButtons;
};

} // namespace engine::ui
