/*
 * Stands in for the report engine in tests. Each override appends a short text to calls, and each
 * value definition is kept in variables or fields. Once PrintWithBoxStart has run, each definition
 * also goes to recordValues. Answers come from the public script members, so a test fills results,
 * optionsResult, endResult and destination before the code under test runs, then compares calls
 * and the recorded values afterwards. The started flag is the only state carried between calls,
 * and nothing clears it, so definitions from a later job on the same instance also land in
 * recordValues.
 */
#pragma once

#include <QList>
#include <QStringList>
#include <QVariant>

#include "report/EngineCalls.h"

// An engine that records every call as a short text and answers from a script:
// Print, PrintFields and PrintFieldsEnd take their results from `results` (0 when
// it is empty), the options dialog answers `optionsResult`, PrintEnd `endResult`
// and the destination option `destination`.
class RecordingEngineCalls final : public report::EngineCalls
{
public:
    // One definition call as it was given: the name, the value, and the engine's type code passed
    // through unchanged.
    struct Value
    {
        QString name;
        QVariant value;
        // Has no default; every append in this class brace-initialises all three members.
        int type;
    };

    QStringList calls;
    QList<Value> variables; // declarations and per-record values, in order
    QList<Value> fields;
    QList<Value> recordValues; // those given after the job started
    // Consumed from the front, one entry per Print, PrintFields or PrintFieldsEnd call. For
    // example, {0, 2} makes the first such call return 0, the second return 2 (recorded as
    // "PrintFields=2"), and every later call return 0.
    QList<int> results;
    int optionsResult = 0;
    int endResult = 0; // PrintEnd's answer (the export or preview file not written)
    // Returned by PrintGetOption whatever option it is asked for.
    int destination = 2;

    // The values given to one name, in order.
    QVariantList valuesOf(const QString& name) const
    {
        QVariantList list;
        // fields + variables puts every field value before every variable value, so the order is
        // call order within each kind only. For example, defineVariable("A",1) followed by
        // defineField("A",2) yields {2,1}.
        for (const Value& v : fields + variables) {
            if (v.name == name)
                list.append(v.value);
        }
        return list;
    }
    // The values given to one name while records were fed.
    QVariantList recordValuesOf(const QString& name) const
    {
        QVariantList list;
        // recordValues holds both kinds in one list, so this result keeps the true call order
        // across variables and fields.
        for (const Value& v : recordValues) {
            if (v.name == name)
                list.append(v.value);
        }
        return list;
    }

    void defineVariable(const QString& name, const QVariant& value, int type) override
    {
        variables.append({name, value, type});
        // Before PrintWithBoxStart a definition is only a declaration; after it, each definition
        // also counts as a per-record value.
        if (m_started)
            recordValues.append({name, value, type});
    }
    void defineField(const QString& name, const QVariant& value, int type) override
    {
        fields.append({name, value, type});
        if (m_started)
            recordValues.append({name, value, type});
    }
    void SetOption(int option, int value) override
    {
        calls << QStringLiteral("SetOption(%1,%2)").arg(option).arg(value);
    }
    void DefineFieldStart() override { calls << QStringLiteral("DefineFieldStart"); }
    void DefineVariableStart() override { calls << QStringLiteral("DefineVariableStart"); }
    void SetPrinterDefaultsDir(const QString& path) override
    {
        calls << QStringLiteral("SetPrinterDefaultsDir(%1)").arg(path);
    }
    int DefineLayout(QObject* parent, const QString& title, int projectType,
                     const QString& layoutFile) override
    {
        // The parent is written as "parent" or "0", so the recorded text never depends on a
        // pointer value. The two-string arg() fills %1 and %2 in one pass.
        calls << QStringLiteral("DefineLayout(%1,%2,%3,%4)")
                     .arg(parent ? "parent" : "0", title)
                     .arg(projectType)
                     .arg(layoutFile);
        return 0;
    }
    int PrintWithBoxStart(int projectType, const QString& layoutFile, int mode, int boxType,
                          QObject* parent, const QString& title) override
    {
        calls << QStringLiteral("PrintWithBoxStart(%1,%2,%3,%4,%5,%6)")
                     .arg(projectType)
                     .arg(layoutFile)
                     .arg(mode)
                     .arg(boxType)
                     .arg(parent ? "parent" : "0", title);
        // The only place the started flag is set. It is never reset.
        m_started = true;
        return 0;
    }
    void PrintSetOption(int option, int value) override
    {
        calls << QStringLiteral("PrintSetOption(%1,%2)").arg(option).arg(value);
    }
    void SetOptionString(int option, const QString& value) override
    {
        calls << QStringLiteral("SetOptionString(%1,%2)").arg(option).arg(value);
    }
    void XSetParameter(int type, const QString& device, const QString& key,
                       const QString& value) override
    {
        // The three-string arg() fills %2 to %4 together, after the first arg() has filled %1.
        calls << QStringLiteral("XSetParameter(%1,%2,%3,%4)").arg(type).arg(device, key, value);
    }
    int PrintOptionsDialog(QObject* parent, const QString& title) override
    {
        calls << QStringLiteral("PrintOptionsDialog(%1,%2)").arg(parent ? "parent" : "0", title);
        return optionsResult;
    }
    int PrintGetOption(int option) override
    {
        calls << QStringLiteral("PrintGetOption(%1)").arg(option);
        return destination;
    }
    void PreviewSetTempPath(const QString& path) override
    {
        calls << QStringLiteral("PreviewSetTempPath(%1)").arg(path);
    }
    // These three calls go through answer(), so the scripted result shows up in the recorded text.
    int Print() override { return answer(QStringLiteral("Print")); }
    int PrintFields() override { return answer(QStringLiteral("PrintFields")); }
    void PrintSetBoxText(const QString& text, int percent) override
    {
        calls << QStringLiteral("PrintSetBoxText(%1,%2)").arg(text).arg(percent);
    }
    int PrintFieldsEnd() override { return answer(QStringLiteral("PrintFieldsEnd")); }
    int PrintEnd(int flags) override
    {
        calls << QStringLiteral("PrintEnd(%1)").arg(flags);
        return endResult;
    }
    int PreviewDisplay(const QString& previewFile, const QString& path, QObject* parent) override
    {
        calls << QStringLiteral("PreviewDisplay(%1,%2,%3)")
                     .arg(previewFile, path, parent ? "parent" : "0");
        return 0;
    }
    int PreviewDeleteFiles(const QString& baseName, const QString& path) override
    {
        calls << QStringLiteral("PreviewDeleteFiles(%1,%2)").arg(baseName, path);
        return 0;
    }

private:
    bool m_started = false;
    int answer(const QString& call)
    {
        const int result = results.isEmpty() ? 0 : results.takeFirst();
        // A zero result is recorded as the bare call name and any other result as "name=result". A
        // test of a normal run can therefore compare plain names.
        calls << (result == 0 ? call : QStringLiteral("%1=%2").arg(call).arg(result));
        return result;
    }
};
