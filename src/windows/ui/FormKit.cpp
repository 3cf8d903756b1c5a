#include "windows/ui/FormKit.h"

#include <QCloseEvent>
#include <QFont>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace windows::ui {

QFont formFont()
{
    // Where the Windows font is missing, prefer faces of about its width over the
    // wide default sans serif, so that texts fit their documented boxes.
    static const bool substituted = [] {
        QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"),
                                   {QStringLiteral("Microsoft Sans Serif"),
                                    QStringLiteral("Liberation Sans Narrow"),
                                    QStringLiteral("DejaVu Sans Condensed")});
        return true;
    }();
    Q_UNUSED(substituted);
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPointSize(8);
    font.setWeight(QFont::Normal);
    font.setStyleHint(QFont::SansSerif);
    return font;
}

Form::Form(const QString& caption, QSize clientSize, SystemMenu systemMenu, QWidget* parent)
    : QDialog(parent), m_systemMenu(systemMenu)
{
    Qt::WindowFlags flags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (systemMenu == SystemMenu::Shown)
        flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    setWindowFlags(flags);
    setWindowTitle(caption);
    setFont(formFont());
    setFixedSize(clientSize);
    setModal(true);
}

void Form::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void Form::closeEvent(QCloseEvent* event)
{
    if (event->spontaneous() && m_systemMenu == SystemMenu::Hidden) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

QPushButton* bitmapButton(QWidget* parent, const QRect& geometry, const QString& caption,
                          const QString& iconResource)
{
    auto* button = new QPushButton(QIcon(iconResource), caption, parent);
    button->setGeometry(geometry);
    const int side = qMin(24, geometry.height() - 12);
    button->setIconSize(QSize(side, side));
    // Enter never presses a button: no window has a default button.
    button->setAutoDefault(false);
    button->setDefault(false);
    return button;
}

QLabel* label(QWidget* parent, const QRect& geometry, const QString& text)
{
    auto* result = new QLabel(text, parent);
    result->setGeometry(geometry);
    // A substitute font may be a little wider than the original: grow rather
    // than cut the text.
    if (result->sizeHint().width() > geometry.width())
        result->resize(result->sizeHint().width(), geometry.height());
    return result;
}

QLineEdit* edit(QWidget* parent, const QRect& geometry)
{
    auto* result = new QLineEdit(parent);
    result->setGeometry(geometry);
    return result;
}

} // namespace windows::ui
