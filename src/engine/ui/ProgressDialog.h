#pragma once

#include <QDialog>
#include <QElapsedTimer>

class QLabel;
class QProgressBar;

namespace engine::ui {

// The box shown while a job runs: its text, a percentage and "Cancelar". The
// job runs on the window thread, so the box lets pending events through (a few
// times a second) whenever it is updated or asked whether to stop. It is modal
// to the whole application, so nothing else can be started meanwhile.
class ProgressDialog final : public QDialog
{
    Q_OBJECT
public:
    explicit ProgressDialog(const QString& title, QWidget* parent = nullptr);

    void setProgress(const QString& text, int percent);
    bool isCancelled();

    void reject() override; // Esc and the window's close button cancel too

private:
    void letEventsThrough(bool force);

    QLabel* m_text = nullptr;
    QProgressBar* m_bar = nullptr;
    QElapsedTimer m_sinceEvents;
    bool m_cancelled = false;
};

} // namespace engine::ui
