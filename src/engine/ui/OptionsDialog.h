#pragma once

#include <QDialog>
#include <QHash>

#include "engine/EngineUi.h"

class QButtonGroup;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QSpinBox;

namespace engine::ui {

// "Parámetros de impresion": where the report goes (only the targets the job
// allows), and for the printer which one and how many copies.
class OptionsDialog final : public QDialog
{
    Q_OBJECT
public:
    OptionsDialog(const QString& title, const PrintOptions& options,
                  const QStringList& printerNames, const QString& defaultPrinter,
                  QWidget* parent = nullptr);

    // The choices made, on top of the options the dialog was opened with.
    PrintOptions options() const;

    // The caption a target carries in the dialog ("Impresora", "Vista previa", ...).
    static QString caption(Target target);

private:
    void updateControls();

    PrintOptions m_options;
    QButtonGroup* m_targets = nullptr;
    QGroupBox* m_printerBox = nullptr;
    QComboBox* m_printer = nullptr;
    QSpinBox* m_copies = nullptr;
    QLabel* m_note = nullptr;
    QPushButton* m_ok = nullptr;
    bool m_havePrinters = false;
};

} // namespace engine::ui
