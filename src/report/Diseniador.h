#pragma once

#include <QObject>
#include <QString>

namespace report {
struct AppContext;
}

namespace report {

class EngineCalls;

// The layout designer call (ODisenia): declares the catalog of a listing or badge
// layout and opens the engine's designer on the file chosen in the save dialog.
class Diseniador final
{
public:
    // calls null: the engine control oMotorRep of the application data.
    explicit Diseniador(report::AppContext& context, EngineCalls* calls = nullptr);

    // kind 1 listing, 2 badge; file the chosen path, empty when none was chosen.
    bool AbreDiseyador(int kind, const QString& file, QObject* parent = nullptr);

    // The chosen path with its last four characters (taken to be the dot and a
    // three-letter extension) replaced by ".LST" for kind 1 and ".GAF" otherwise.
    static QString layoutFileName(int kind, const QString& chosen);

    QString cRepFile; // the layout being designed

private:
    report::AppContext& m_context;
    EngineCalls* m_calls;
};

} // namespace report
