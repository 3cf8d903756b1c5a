#include "base/ui/EnterKeyFilter.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRadioButton>

namespace base {

EnterKeyFilter::EnterKeyFilter(std::function<bool()> enabled, QObject* parent)
    : QObject(parent), m_enabled(std::move(enabled))
{
}

bool EnterKeyFilter::isInputField(const QObject* object)
{
    return qobject_cast<const QLineEdit*>(object) ||
           qobject_cast<const QAbstractSpinBox*>(object) ||
           qobject_cast<const QComboBox*>(object) || qobject_cast<const QCheckBox*>(object) ||
           qobject_cast<const QRadioButton*>(object);
}

bool EnterKeyFilter::isQtDialog(const QWidget* window)
{
    // Qt's standard dialogs are not windows of the program: Enter in a file
    // dialog's name field accepts the name typed. (Message boxes are the
    // program's own messages and keep its rule.) Named by class, so that the
    // print support's dialogs need not be linked here.
    for (const char* name : {"QFileDialog", "QInputDialog", "QColorDialog", "QFontDialog",
                             "QAbstractPrintDialog", "QPageSetupDialog", "QPrintPreviewDialog"}) {
        if (window->inherits(name))
            return true;
    }
    return false;
}

bool EnterKeyFilter::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease)
        return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter)
        return false;
    if ((key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
        return false;
    if (!m_enabled())
        return false;
    if (auto* widget = qobject_cast<QWidget*>(watched); widget && isQtDialog(widget->window()))
        return false;
    // Enter that no control took climbs to the dialog, which would press its
    // default button; no window of the program has one.
    if (qobject_cast<QDialog*>(watched))
        return true;
    if (!isInputField(watched))
        return false;
    auto* field = static_cast<QWidget*>(watched);
    // A window of the report engine (the preview) uses Enter itself: to search,
    // to go to the page typed.
    if (field->window()->property(kOwnEnterKey).toBool())
        return false;
    // An editor inside a grid cell belongs to the grid, which takes Enter to
    // finish the edit.
    for (QWidget* parent = field->parentWidget(); parent; parent = parent->parentWidget()) {
        if (qobject_cast<QAbstractItemView*>(parent))
            return false;
    }
    // A line edit inside a spin box or an editable combo box is part of that
    // control: the control itself moves on.
    if (auto* parent = field->parentWidget();
        parent && isInputField(parent) && qobject_cast<QLineEdit*>(field))
        field = parent;
    // An open combo box list takes Enter to pick its item.
    if (auto* combo = qobject_cast<QComboBox*>(field);
        combo && combo->view() && combo->view()->isVisible())
        return false;
    if (event->type() == QEvent::KeyPress) {
        // Tab goes to the field's container, not to the field: a date edit takes
        // Tab for its next section, and Enter must leave the control.
        QWidget* container = field->isWindow() ? field : field->parentWidget();
        QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
        QCoreApplication::sendEvent(container, &tab);
    }
    return true;
}

} // namespace base
