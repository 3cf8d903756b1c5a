// The property panel's page section, shown while nothing is selected.
#include "engine/ui/designer/PropertyPanel.h"

#include "engine/designer/Document.h"
#include "engine/designer/Editor.h"
#include "engine/designer/LabelSheet.h"
#include "engine/ui/designer/PropertyForm.h"

namespace engine::ui {

// Always shows the layout's name first. A builder installed through setPageSection then supplies
// everything else, and without one only list projects get the paper controls and groups.
void PropertyPanel::buildPage(PropertyForm& form)
{
    form.section(QStringLiteral("Formato"));
    form.text(
        QStringLiteral("Nombre"), [this] { return m_document.layout().name; },
        [this](const QString& name) { m_editor.changePage(m_document.layout().pageSize, name); });
    // Returning here skips the page controls, the note and buildGroups, so the installed builder
    // is all the form shows below the name.
    if (m_pageSection) {
        m_pageSection(form);
        return;
    }
    if (m_document.type() != ProjectType::List)
        return;
    form.section(QStringLiteral("Página"));
    // The paper sizes a page is printed on (the card size is for labels).
    QList<designer::PaperSize> papers;
    // Page sizes are in tenths of a millimetre, so this keeps papers at least 100 mm wide.
    for (const designer::PaperSize& paper : designer::paperSizes())
        if (paper.size.width() >= 1000)
            papers << paper;
    QStringList names;
    for (const designer::PaperSize& paper : papers)
        names << paper.name;
    // This extra entry sits at index papers.size(). It stands for any page size that matches none
    // of the listed papers.
    names << QStringLiteral("Otro tamaño");
    form.choice(
        QStringLiteral("Tamaño"), names,
        [this, papers] {
            const designer::PaperSize* paper = designer::findPaper(m_document.layout().pageSize);
            for (int i = 0; paper && i < papers.size(); ++i)
                if (papers[i].name == paper->name)
                    return i;
            // Reached when findPaper finds nothing or finds a paper the width filter dropped.
            // Either way the combo shows "Otro tamaño".
            return int(papers.size());
        },
        [this, papers](int index) {
            // Picking "Otro tamaño" changes nothing; the size is then set through Ancho and Alto.
            if (index >= papers.size())
                return;
            const Layout& layout = m_document.layout();
            // The chosen paper is passed to oriented together with whether the current page is
            // landscape.
            m_editor.changePage(
                designer::oriented(papers[index].size, designer::isLandscape(layout.pageSize)),
                layout.name);
        });
    form.choice(
        QStringLiteral("Orientación"), {QStringLiteral("Vertical"), QStringLiteral("Horizontal")},
        [this] { return designer::isLandscape(m_document.layout().pageSize) ? 1 : 0; },
        [this](int) {
            // The index is not needed: choice calls this only when the picked index differs from
            // the current orientation, so every call is a flip, and transposing swaps width and
            // height.
            m_editor.changePage(m_document.layout().pageSize.transposed(),
                                m_document.layout().name);
        });
    form.length(
        QStringLiteral("Ancho"), [this] { return m_document.layout().pageSize.width(); },
        [this](double w) {
            m_editor.changePage(QSizeF(w, m_document.layout().pageSize.height()),
                                m_document.layout().name);
        },
        1000.0);
    form.length(
        QStringLiteral("Alto"), [this] { return m_document.layout().pageSize.height(); },
        [this](double h) {
            m_editor.changePage(QSizeF(m_document.layout().pageSize.width(), h),
                                m_document.layout().name);
        },
        1000.0);
    form.note(QStringLiteral("Seleccione un objeto para ver sus propiedades. Arrastre los campos "
                             "desde «Datos» a la tabla para agregar columnas."));
    buildGroups(form);
}

} // namespace engine::ui
