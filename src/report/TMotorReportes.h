#pragma once

#include <QObject>
#include <QString>

#include <memory>

namespace engine {
class ReportEngine;
class EngineUi;
} // namespace engine

namespace report {

// The report engine control shared through the application data (oMotorRep).
// Every call the binding makes reaches the engine through these methods, with
// the engine's own argument order and result codes.
//
// Result codes of Print, PrintFields and PrintFieldsEnd:
//   0      go on with the next record
//   -998   the record did not fit: the next Print ends the page and starts a
//          new one; the caller then feeds the same record again
//   other negative values: the job was cancelled or failed; see engine/Result.h
class TMotorReportes final
{
public:
    static constexpr const char* cCLSID = "RptEngine12.Control.1";

    // Data types of DefineVariableExt / DefineFieldExt.
    static constexpr int kText = 0x10000000;
    static constexpr int kNumber = 0x08000000;
    static constexpr int kDate = 0x04000004;

    // Project types.
    static constexpr int kLabelProject = 1;
    static constexpr int kListProject = 2;

    // ui may be null: then no window is ever shown (batch mode, tests) and the
    // options dialog keeps the options set by the caller.
    explicit TMotorReportes(engine::EngineUi* ui = nullptr);
    ~TMotorReportes();
    TMotorReportes(const TMotorReportes&) = delete;
    TMotorReportes& operator=(const TMotorReportes&) = delete;

    engine::ReportEngine& engine();

    void SetOption(int option, int value);
    void DefineFieldStart();
    void DefineVariableStart();
    void SetPrinterDefaultsDir(const QString& path);
    void DefineVariableExt(const QString& name, const QString& value, int type);
    void DefineFieldExt(const QString& name, const QString& value, int type);
    int DefineLayout(QObject* parent, const QString& title, int projectType,
                     const QString& layoutFile);
    int PrintWithBoxStart(int projectType, const QString& layoutFile, int mode, int boxType,
                          QObject* parent, const QString& title);
    void PrintSetOption(int option, int value);
    void SetOptionString(int option, const QString& value);
    void XSetParameter(int type, const QString& device, const QString& key, const QString& value);
    int PrintOptionsDialog(QObject* parent, const QString& title);
    int PrintGetOption(int option);
    void PreviewSetTempPath(const QString& path);
    int Print();
    int PrintFields();
    void PrintSetBoxText(const QString& text, int percent);
    int PrintFieldsEnd();
    int PrintEnd(int flags);
    int PreviewDisplay(const QString& previewFile, const QString& path, QObject* parent);
    int PreviewDeleteFiles(const QString& baseName, const QString& path);

private:
    std::unique_ptr<engine::ReportEngine> m_engine;
};

} // namespace report
