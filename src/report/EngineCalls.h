#pragma once

#include <QObject>
#include <QString>
#include <QVariant>

#include <memory>

#include "report/CrearDatos.h"

namespace report {

class TMotorReportes;

// The engine calls of the print job and the designer, one method per call with
// the engine's own argument order and results. In the program they go to the
// engine control of the application data; tests record them.
class EngineCalls : public CatalogTarget
{
public:
    virtual void SetOption(int option, int value) = 0;
    virtual void DefineFieldStart() = 0;
    virtual void DefineVariableStart() = 0;
    virtual void SetPrinterDefaultsDir(const QString& path) = 0;
    virtual int DefineLayout(QObject* parent, const QString& title, int projectType,
                             const QString& layoutFile) = 0;
    virtual int PrintWithBoxStart(int projectType, const QString& layoutFile, int mode, int boxType,
                                  QObject* parent, const QString& title) = 0;
    virtual void PrintSetOption(int option, int value) = 0;
    virtual void SetOptionString(int option, const QString& value) = 0;
    virtual void XSetParameter(int type, const QString& device, const QString& key,
                               const QString& value) = 0;
    virtual int PrintOptionsDialog(QObject* parent, const QString& title) = 0;
    virtual int PrintGetOption(int option) = 0;
    virtual void PreviewSetTempPath(const QString& path) = 0;
    virtual int Print() = 0;
    virtual int PrintFields() = 0;
    virtual void PrintSetBoxText(const QString& text, int percent) = 0;
    virtual int PrintFieldsEnd() = 0;
    virtual int PrintEnd(int flags) = 0;
    virtual int PreviewDisplay(const QString& previewFile, const QString& path,
                               QObject* parent) = 0;
    virtual int PreviewDeleteFiles(const QString& baseName, const QString& path) = 0;
};

// The options every design and print run sets, then empty field and variable
// lists.
void setRunOptions(EngineCalls& engine);

// The calls made on the engine control itself; values go as the engine's texts.
std::unique_ptr<EngineCalls> callsOn(TMotorReportes& motor);

} // namespace report
