#pragma once

#include <QList>
#include <QString>
#include <QWidget>

class QFrame;

namespace windows::ui {

// An explorer-style side panel: a shaded strip holding titled groups. Each group
// is a body panel placed by its owner; the bar draws the group's title band just
// above it (a group may have no title).
class ExplorerBar final : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kTitleHeight = 23;

    explicit ExplorerBar(QWidget* parent = nullptr);

    // Makes a group body panel at `bodyGeometry` with `title` drawn above it.
    QFrame* addGroup(const QString& title, const QRect& bodyGeometry);
    QStringList titles() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    struct Group
    {
        QString title;
        QFrame* body;
    };
    QList<Group> m_groups;
};

} // namespace windows::ui
