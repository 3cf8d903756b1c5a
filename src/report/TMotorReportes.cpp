/*
 * Adapts a call-style print API onto engine::ReportEngine, forwarding nearly every method to one
 * engine call and returning that call's result unchanged. The constructor configures the engine
 * once: its exporters, the layout folder name, the templates for new list and label layouts, and
 * the listing's field shapes. Some arguments are accepted and then dropped: the print mode and box
 * type, the parameter type and device, and the end flags.
 */
#include "report/TMotorReportes.h"

#include "engine/ReportEngine.h"
#include "engine/export/Exporters.h"
#include "report/FieldShapes.h"
#include "report/LayoutTemplates.h"

namespace report {

// The engine is owned here and lives as long as this object; ui is handed on to the engine.
TMotorReportes::TMotorReportes(engine::EngineUi* ui)
    : m_engine(std::make_unique<engine::ReportEngine>(ui))
{
    m_engine->setExporterFactory(&engine::makeExporter);
    m_engine->setLayoutFolderName(QStringLiteral("Informes"));
    m_engine->setNewLayout(engine::ProjectType::List, listingTemplate());
    m_engine->setNewLayout(engine::ProjectType::Label, badgeTemplate());
    m_engine->setFieldShapes(&listingFieldShape);
}

TMotorReportes::~TMotorReportes() = default;

// Gives direct access for calls not wrapped below; the reference is valid while this object
// exists.
engine::ReportEngine& TMotorReportes::engine()
{
    return *m_engine;
}

void TMotorReportes::SetOption(int option, int value)
{
    m_engine->setOption(option, value);
}

// Clears the engine's field definitions, so fields defined before this call are discarded.
void TMotorReportes::DefineFieldStart()
{
    m_engine->clearFields();
}

void TMotorReportes::DefineVariableStart()
{
    m_engine->clearVariables();
}

void TMotorReportes::SetPrinterDefaultsDir(const QString& path)
{
    m_engine->setPrinterDefaultsDir(path);
}

void TMotorReportes::DefineVariableExt(const QString& name, const QString& value, int type)
{
    m_engine->defineVariable(name, value, type);
}

void TMotorReportes::DefineFieldExt(const QString& name, const QString& value, int type)
{
    m_engine->defineField(name, value, type);
}

int TMotorReportes::DefineLayout(QObject* parent, const QString& title, int projectType,
                                 const QString& layoutFile)
{
    return m_engine->designLayout(parent, title, projectType, layoutFile);
}

int TMotorReportes::PrintWithBoxStart(int projectType, const QString& layoutFile, int mode,
                                      int boxType, QObject* parent, const QString& title)
{
    // The print mode and the kind of progress box are fixed in this engine.
    (void)mode;
    (void)boxType;
    return m_engine->startJob(projectType, layoutFile, parent, title);
}

void TMotorReportes::PrintSetOption(int option, int value)
{
    m_engine->setPrintOption(option, value);
}

void TMotorReportes::SetOptionString(int option, const QString& value)
{
    m_engine->setOptionString(option, value);
}

void TMotorReportes::XSetParameter(int type, const QString& device, const QString& key,
                                   const QString& value)
{
    (void)type;
    (void)device;
    // Only key and value reach the engine, so parameters that differ only in type or device are
    // passed on identically.
    m_engine->setParameter(key, value);
}

int TMotorReportes::PrintOptionsDialog(QObject* parent, const QString& title)
{
    return m_engine->optionsDialog(parent, title);
}

int TMotorReportes::PrintGetOption(int option)
{
    return m_engine->printOption(option);
}

void TMotorReportes::PreviewSetTempPath(const QString& path)
{
    m_engine->setPreviewTempPath(path);
}

int TMotorReportes::Print()
{
    return m_engine->print();
}

int TMotorReportes::PrintFields()
{
    return m_engine->printFields();
}

void TMotorReportes::PrintSetBoxText(const QString& text, int percent)
{
    m_engine->setBoxText(text, percent);
}

int TMotorReportes::PrintFieldsEnd()
{
    return m_engine->printFieldsEnd();
}

int TMotorReportes::PrintEnd(int flags)
{
    (void)flags;
    // Returns endJob's result whatever flags are passed.
    return m_engine->endJob();
}

int TMotorReportes::PreviewDisplay(const QString& previewFile, const QString& path, QObject* parent)
{
    return m_engine->previewDisplay(previewFile, path, parent);
}

int TMotorReportes::PreviewDeleteFiles(const QString& baseName, const QString& path)
{
    return m_engine->previewDeleteFiles(baseName, path);
}

} // namespace report
