#pragma once

#include <QColor>
#include <QList>
#include <QStringList>
#include <QWidget>

#include <functional>

class QFormLayout;
class QVBoxLayout;

namespace engine::ui {

// A form of property editors bound to the document by two functions each: one
// reads the value shown, one applies a change (as an edit). refresh() shows the
// values again after the document changed, without applying anything.
class PropertyForm final : public QWidget
{
    Q_OBJECT
public:
    explicit PropertyForm(QWidget* parent = nullptr);

    void section(const QString& title);
    // Lengths in tenths of a millimetre, shown in millimetres.
    void length(const QString& label, std::function<double()> get, std::function<void(double)> set,
                double minimum = -10000.0);
    void number(const QString& label, std::function<double()> get, std::function<void(double)> set,
                double minimum, double maximum, int decimals, const QString& suffix = {});
    // A one-line text; `more` (optional) opens a fuller editor from a "..." button.
    void text(const QString& label, std::function<QString()> get,
              std::function<void(const QString&)> set, std::function<void()> more = {});
    void check(const QString& label, std::function<bool()> get, std::function<void(bool)> set);
    void choice(const QString& label, const QStringList& items, std::function<int()> get,
                std::function<void(int)> set);
    // An editable list of suggestions (number and date patterns).
    void pattern(const QString& label, const QStringList& suggestions, std::function<QString()> get,
                 std::function<void(const QString&)> set);
    void font(const QString& label, std::function<QString()> get,
              std::function<void(const QString&)> set);
    // A colour; with `noneText`, the colour may be taken away ("Sin relleno").
    void color(const QString& label, std::function<QColor()> get,
               std::function<void(const QColor&)> set, const QString& noneText = {});
    void note(const QString& text);
    void widget(QWidget* widget);
    void stretch();

    void refresh();

private:
    QFormLayout* currentForm();

    QVBoxLayout* m_layout;
    QFormLayout* m_form = nullptr;
    QList<std::function<void()>> m_refreshers;
};

} // namespace engine::ui
