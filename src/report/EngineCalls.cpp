/*
 * Forwards each EngineCalls call unchanged to a TMotorReportes, with the same arguments and
 * results. Catalog declarations pass values as text built by engineText. Per-record field values
 * skip the text: the handle is the engine's symbol slot for the name, and the value is converted
 * by engineValue to the field's type and stored in that slot. setRunOptions applies a fixed series
 * of engine options and then starts empty field and variable lists. callsOn hands the caller an
 * owned adapter that refers to the control, so the control must outlive it.
 */
#include "report/EngineCalls.h"

#include "engine/ReportEngine.h"
#include "report/EngineValue.h"
#include "report/TMotorReportes.h"

namespace report {

namespace {

class MotorCalls final : public EngineCalls
{
public:
    explicit MotorCalls(TMotorReportes& motor) : m(motor) {}

    void defineVariable(const QString& name, const QVariant& value, int type) override
    {
        // Null values are declared as empty text; dates and numbers are declared in engineText's
        // forms.
        m.DefineVariableExt(name, engineText(value), type);
    }
    void defineField(const QString& name, const QVariant& value, int type) override
    {
        m.DefineFieldExt(name, engineText(value), type);
    }
    PrintedFn printedNames(const QString& layoutFile) override
    {
        return m.engine().printedNames(layoutFile);
    }
    // Per-record values go straight into the engine's slot, typed.
    int fieldHandle(const QString& name) override { return m.engine().symbols().slot(name); }
    void setField(int handle, const QVariant& value, int type) override
    {
        // A negative handle is dropped, so the record goes on without that value.
        if (handle >= 0)
            m.engine().setFieldValue(handle, engineValue(value, type));
    }
    void SetOption(int option, int value) override { m.SetOption(option, value); }
    void DefineFieldStart() override { m.DefineFieldStart(); }
    void DefineVariableStart() override { m.DefineVariableStart(); }
    void SetPrinterDefaultsDir(const QString& path) override { m.SetPrinterDefaultsDir(path); }
    int DefineLayout(QObject* parent, const QString& title, int projectType,
                     const QString& layoutFile) override
    {
        return m.DefineLayout(parent, title, projectType, layoutFile);
    }
    int PrintWithBoxStart(int projectType, const QString& layoutFile, int mode, int boxType,
                          QObject* parent, const QString& title) override
    {
        return m.PrintWithBoxStart(projectType, layoutFile, mode, boxType, parent, title);
    }
    void PrintSetOption(int option, int value) override { m.PrintSetOption(option, value); }
    void SetOptionString(int option, const QString& value) override
    {
        m.SetOptionString(option, value);
    }
    void XSetParameter(int type, const QString& device, const QString& key,
                       const QString& value) override
    {
        m.XSetParameter(type, device, key, value);
    }
    int PrintOptionsDialog(QObject* parent, const QString& title) override
    {
        return m.PrintOptionsDialog(parent, title);
    }
    int PrintGetOption(int option) override { return m.PrintGetOption(option); }
    void PreviewSetTempPath(const QString& path) override { m.PreviewSetTempPath(path); }
    int Print() override { return m.Print(); }
    int PrintFields() override { return m.PrintFields(); }
    void PrintSetBoxText(const QString& text, int percent) override
    {
        m.PrintSetBoxText(text, percent);
    }
    int PrintFieldsEnd() override { return m.PrintFieldsEnd(); }
    int PrintEnd(int flags) override { return m.PrintEnd(flags); }
    int PreviewDisplay(const QString& previewFile, const QString& path, QObject* parent) override
    {
        return m.PreviewDisplay(previewFile, path, parent);
    }
    int PreviewDeleteFiles(const QString& baseName, const QString& path) override
    {
        return m.PreviewDeleteFiles(baseName, path);
    }

private:
    // This is a reference, not ownership: the control must outlive the adapter.
    TMotorReportes& m;
};

} // namespace

// The option codes and values are passed to the engine as they are, in this order. The two Start
// calls come last, so each run begins with empty field and variable lists before any catalog is
// declared.
void setRunOptions(EngineCalls& engine)
{
    engine.SetOption(31, 1);
    engine.SetOption(20, 1);
    engine.SetOption(33, 1);
    engine.SetOption(51, 0);
    engine.SetOption(25, 100);
    engine.SetOption(20, 1);
    engine.DefineFieldStart();
    engine.DefineVariableStart();
}

// The caller owns the adapter, which only refers to motor.
std::unique_ptr<EngineCalls> callsOn(TMotorReportes& motor)
{
    return std::make_unique<MotorCalls>(motor);
}

} // namespace report
