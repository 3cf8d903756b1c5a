#pragma once

#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>
#include <utility>

namespace db {
class Conexion;
class Recordset;
} // namespace db
namespace report {
class TMotorReportes;
class Diseniador;
class Impresion;
class CrearDatos;
} // namespace report

namespace base {

// Unique ownership of an object whose type the application layer only names.
// The deleter is bound where the object is made (where its type is complete), so
// this layer needs neither the headers nor the code of the objects it holds.
template <typename T> using Owned = std::unique_ptr<T, void (*)(T*)>;

template <typename T, typename... Args> Owned<T> makeOwned(Args&&... args)
{
    return Owned<T>(new T(std::forward<Args>(args)...), [](T* p) { delete p; });
}

// An empty member. Give it an object only by assigning the result of makeOwned,
// which brings the deleter along (reset(new T) would keep this no-op deleter).
template <typename T> Owned<T> noObject()
{
    return Owned<T>(nullptr, [](T*) {});
}

// Cost-centre structure of the chosen company (aCentro).
struct Centro
{
    int niveles = 1;    // number of organisational levels
    QString mascara;    // the company's account mask
    int posiciones = 0; // non-blank positions of the mask
};

// One cost-centre level (an element of aNiveles).
struct Nivel
{
    int numero = 0;
    QString etiqueta; // "Nivel :" + number right-aligned in 3
    QString nombre;
    int inicio = 1; // 1-based start of the segment in the code
    int largo = 0;  // segment width
    bool operator==(const Nivel&) const = default;
};

// The shared application data. Members are typed; AddData declares a member by
// name, and declaring one that exists resets it (or sets the value given) rather
// than failing. Reading a member that was declared but never set yields empty.
// Members that hold objects own them until overwritten or until the object dies.
class XAppData final
{
public:
    XAppData();
    ~XAppData();
    XAppData(const XAppData&) = delete;
    XAppData& operator=(const XAppData&) = delete;

    // Declares (or resets) the member `name`; value sets plain members (text,
    // logical). Throws std::invalid_argument for a name outside the member table.
    void AddData(const QString& name, const QVariant& value = {});
    bool isDeclared(const QString& name) const;
    QStringList declared() const; // in declaration order

    // Members of the shared data, in the order the program declares them.
    QString cUsuNom;
    Owned<report::TMotorReportes> oMotorRep = noObject<report::TMotorReportes>();
    Owned<report::Diseniador> ODisenia = noObject<report::Diseniador>();
    Owned<report::Impresion> OImprime = noObject<report::Impresion>();
    Owned<db::Conexion> oOdbc = noObject<db::Conexion>();
    Owned<db::Recordset> oRs = noObject<db::Recordset>();
    QString cUsuario;
    Owned<report::CrearDatos> oCampos = noObject<report::CrearDatos>();
    bool lAvi_Imss = false;
    QVariantList aEmpresa; // 14 values; [0] the company number right-aligned in 5
    Centro aCentro;
    QList<Nivel> aNiveles;
    QString cNiveles;
    QString cJoinNiveles;

private:
    QStringList m_declared;
};

} // namespace base
