/*
 * AddData maps a name, compared without regard to case, to one member. Members holding objects are
 * reset to an empty Owned, which destroys any object held through its deleter. Text, logical and
 * list members take the given value, while aCentro and aNiveles are emptied. An unknown name
 * throws before anything is recorded, and m_declared keeps each name once, in its first spelling
 * and in declaration order.
 */
#include "base/XAppData.h"

#include <stdexcept>

namespace base {

XAppData::XAppData() = default;
XAppData::~XAppData() = default;

void XAppData::AddData(const QString& name, const QVariant& value)
{
    // Names compare as the toolkit compares member names: without regard to case.
    const QString key = name.toLower();
    // For example "CUSUNOM" and "cUsuNom" both reach cUsuNom.
    if (key == u"cusunom")
        cUsuNom = value.toString();
    else if (key == u"omotorrep")
        oMotorRep = noObject<report::TMotorReportes>();
    else if (key == u"odisenia")
        ODisenia = noObject<report::Diseniador>();
    else if (key == u"oimprime")
        OImprime = noObject<report::Impresion>();
    else if (key == u"oodbc")
        oOdbc = noObject<db::Conexion>();
    else if (key == u"ors")
        oRs = noObject<db::Recordset>();
    else if (key == u"cusuario")
        cUsuario = value.toString();
    else if (key == u"ocampos")
        oCampos = noObject<report::CrearDatos>();
    else if (key == u"lavi_imss")
        lAvi_Imss = value.toBool();
    else if (key == u"aempresa")
        aEmpresa = value.toList();
    else if (key == u"acentro")
        aCentro = Centro{};
    else if (key == u"aniveles")
        aNiveles.clear();
    else if (key == u"cniveles")
        cNiveles = value.toString();
    else if (key == u"cjoinniveles")
        cJoinNiveles = value.toString();
    else
        throw std::invalid_argument("XAppData: unknown member " + name.toStdString());

    // Declaring "cUsuNom" and then "CUSUNOM" leaves the single entry "cUsuNom".
    if (!isDeclared(name))
        m_declared.append(name);
}

bool XAppData::isDeclared(const QString& name) const
{
    return m_declared.contains(name, Qt::CaseInsensitive);
}

QStringList XAppData::declared() const
{
    return m_declared;
}

} // namespace base
