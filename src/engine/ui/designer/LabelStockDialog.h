#pragma once

#include <QDialog>
#include <QList>
#include <QSizeF>

#include "engine/Layout.h"

class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QSpinBox;

namespace base {
class Messages;
}

namespace engine::ui {

class SheetDrawing;

// "Papel y etiquetas": the stock of a label project. A built-in stock fills in
// every number; changing any number makes it a custom stock. The drawing of the
// sheet follows every change, and a sheet whose labels do not fit is refused
// with the reason when the clerk accepts.
class LabelStockDialog final : public QDialog
{
    Q_OBJECT
public:
    LabelStockDialog(const QSizeF& pageSize, const LabelGrid& grid, base::Messages& messages,
                     QWidget* parent = nullptr);

    QSizeF pageSize() const { return m_page; }
    LabelGrid grid() const { return m_grid; }
    // Why the sheet as it stands cannot be printed; empty when it can.
    QString problem() const;

    // The controls, for tests.
    QComboBox* stockBox() const { return m_stock; }
    QDoubleSpinBox* lengthBox(const QString& objectName) const;
    QSpinBox* countBox(const QString& objectName) const;
    SheetDrawing* drawing() const { return m_drawing; }

    void accept() override;

private:
    QDoubleSpinBox* addLength(const QString& name, const QString& label, double* value);
    QSpinBox* addCount(const QString& name, const QString& label, int* value);
    void chooseStock(int index);
    void choosePaper(int index);
    void turn(int orientation);
    void numbersChanged();
    void showValues();

    base::Messages& m_messages;
    QSizeF m_page;
    double m_pageWidth = 0, m_pageHeight = 0;
    LabelGrid m_grid;
    QComboBox* m_stock = nullptr;
    QComboBox* m_paper = nullptr;
    QComboBox* m_orientation = nullptr;
    QComboBox* m_order = nullptr;
    QLabel* m_problem = nullptr;
    SheetDrawing* m_drawing = nullptr;
    QList<std::pair<QDoubleSpinBox*, double*>> m_lengths;
    QList<std::pair<QSpinBox*, int*>> m_counts;
    bool m_showing = false; // values are being put into the controls
};

} // namespace engine::ui
