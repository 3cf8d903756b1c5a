#pragma once

#include <QDialog>
#include <QHash>

#include "engine/EngineUi.h"

class QButtonGroup;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QSpinBox;

namespace engine::ui {

// "Parámetros de impresion": where the report goes (only the targets the job
// allows); for a label project the label of the first sheet to start at (a
// part-used sheet); for the printer which one, which pages and how many
// copies.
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
    QRadioButton* m_allPages = nullptr;
    QRadioButton* m_pageRange = nullptr;
    QSpinBox* m_firstPage = nullptr;
    QSpinBox* m_lastPage = nullptr;
    QSpinBox* m_firstLabel = nullptr; // label projects only
    QLabel* m_note = nullptr;
    QPushButton* m_ok = nullptr;
    bool m_havePrinters = false;
};

} // namespace engine::ui
