/*
 * Paints an explorer-style strip: a vertical blue gradient over the whole widget and, for each
 * added group, a rounded, horizontally shaded title band kTitleHeight pixels tall sitting just
 * above the group's body frame. addGroup creates the body as a child frame at the given geometry
 * and records it with its title. paintEvent reads each body's current geometry, so moving a body
 * moves its band on the next repaint.
 */
#include "windows/ui/controls/ExplorerBar.h"

#include <QFrame>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace windows::ui {

namespace {

const QColor kBarTop(123, 162, 231);
const QColor kBarBottom(99, 117, 214);
const QColor kTitleLeft(255, 255, 255);
const QColor kTitleRight(198, 211, 247);
const QColor kTitleText(33, 93, 198);
const QColor kBody(214, 223, 247);

} // namespace

ExplorerBar::ExplorerBar(QWidget* parent) : QWidget(parent)
{
    // paintEvent fills the whole rect, so Qt need not clear the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

QFrame* ExplorerBar::addGroup(const QString& title, const QRect& bodyGeometry)
{
    auto* body = new QFrame(this);
    body->setObjectName(QStringLiteral("explorerGroupBody"));
    body->setGeometry(bodyGeometry);
    body->setFrameStyle(QFrame::Box | QFrame::Plain);
    body->setAutoFillBackground(true);
    QPalette palette = body->palette();
    palette.setColor(QPalette::Window, kBody);
    palette.setColor(QPalette::WindowText, Qt::white);
    body->setPalette(palette);
    // The list keeps the bodies in insertion order, which is also the order the bands are painted.
    m_groups.append({title, body});
    // Repaint so the new group's title band appears.
    update();
    return body;
}

QStringList ExplorerBar::titles() const
{
    QStringList result;
    for (const Group& group : m_groups)
        result.append(group.title);
    return result;
}

void ExplorerBar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    QLinearGradient background(0, 0, 0, height());
    background.setColorAt(0, kBarTop);
    background.setColorAt(1, kBarBottom);
    painter.fillRect(rect(), background);

    painter.setRenderHint(QPainter::Antialiasing);
    QFont titleFont = font();
    titleFont.setBold(true);
    painter.setFont(titleFont);
    for (const Group& group : m_groups) {
        const QRect body = group.body->geometry();
        // The band has the body's left edge and width and ends at its top; a body at top 50 gets a
        // band from 27 to 50.
        const QRectF band(body.left(), body.top() - kTitleHeight, body.width(), kTitleHeight);
        QPainterPath path;
        // The rounded rect reaches 4 pixels below the band and is clipped back to it, so only the
        // top corners show rounded.
        path.addRoundedRect(band.adjusted(0, 0, 0, 4), 4, 4);
        QLinearGradient shade(band.topLeft(), band.topRight());
        shade.setColorAt(0, kTitleLeft);
        shade.setColorAt(1, kTitleRight);
        painter.save();
        painter.setClipRect(band);
        painter.fillPath(path, shade);
        painter.restore();
        painter.setPen(kTitleText);
        painter.drawText(band.adjusted(10, 0, -6, 0), Qt::AlignLeft | Qt::AlignVCenter,
                         group.title);
    }
}

} // namespace windows::ui
