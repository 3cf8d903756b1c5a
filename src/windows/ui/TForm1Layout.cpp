// The controls of the report definition window, each at its place (logical
// pixels relative to its parent), with its caption, state and event.
#include "windows/ui/TForm1.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QVBoxLayout>

#include "windows/ui/FormKit.h"
#include "windows/ui/controls/ArrayGrid.h"
#include "windows/ui/controls/DateEdit.h"
#include "windows/ui/controls/ExplorerBar.h"
#include "windows/ui/controls/MaskedEdit.h"
#include "windows/ui/controls/RadioGroup.h"

// The pictures are compiled into the GUI library, a static library: its
// resources are registered by hand, outside any namespace, once.
static void registerPictures()
{
    // The lambda runs on the first call only; later calls find the static already initialised.
    static const bool registered = [] {
        Q_INIT_RESOURCE(tabulario);
        return true;
    }();
    // Only touches the variable so the compiler does not warn that it is unused.
    Q_UNUSED(registered);
}

namespace windows::ui {

namespace {

// Size of the area below the menu bar: the status bar at y 688 with height 23 ends exactly at 711.
constexpr int kClientWidth = 877;
constexpr int kClientHeight = 711; // below the menu bar
// Size of every button picture.
const QSize kBitmapSize(24, 24);

// Gives the widget its object name and geometry and returns the same pointer with its own type, so
// the caller can keep using it.
template <typename W> W* place(W* widget, const char* name, const QRect& geometry)
{
    widget->setObjectName(QString::fromLatin1(name));
    widget->setGeometry(geometry);
    return widget;
}

// A push button that Enter never presses: no window has a default button.
QPushButton* button(QWidget* parent, const char* name, const QRect& geometry,
                    const QString& caption, const char* bitmap = nullptr)
{
    // Autodefault also has to be off, because a focused autodefault button takes Enter.
    auto* result = place(new QPushButton(caption, parent), name, geometry);
    result->setAutoDefault(false);
    result->setDefault(false);
    if (bitmap) {
        // The picture name picks the resource, so "print" loads ":/icons/print.svg".
        result->setIcon(QIcon(QStringLiteral(":/icons/%1.svg").arg(QLatin1String(bitmap))));
        result->setIconSize(kBitmapSize);
    }
    return result;
}

// A stand-in font may run a little wider than the one the layout was drawn for:
// a caption that would be cut is set a little smaller instead, in its own box.
void fitText(QLabel* target)
{
    // Same shrinking as the payroll boxes, down to 6.5 points, but never elided. The room is the
    // contents width, which excludes the frame.
    QFont font = target->font();
    const int room = target->contentsRect().width();
    while (QFontMetrics(font).horizontalAdvance(target->text()) > room && font.pointSizeF() > 6.5)
        font.setPointSizeF(font.pointSizeF() - 0.5);
    target->setFont(font);
}

QLabel* label(QWidget* parent, const char* name, const QRect& geometry, const QString& text)
{
    return place(new QLabel(text, parent), name, geometry);
}

QGroupBox* groupBox(QWidget* parent, const char* name, const QRect& geometry, const QString& title)
{
    return place(new QGroupBox(title, parent), name, geometry);
}

// Labels with the toolkit's half-raised (1) and half-sunken (2) borders.
void setBorder(QLabel* target, QFrame::Shadow shadow)
{
    // The frame is set before fitText because it narrows the contents rectangle that fitText
    // measures.
    target->setFrameStyle(QFrame::Panel | shadow);
    target->setLineWidth(1);
    target->setAlignment(Qt::AlignCenter);
    fitText(target);
}

QLineEdit* displayEdit(QWidget* parent, const char* name, const QRect& geometry)
{
    // The three disabled boxes only show the condition being built; showConstruction fills them.
    auto* edit = place(new QLineEdit(parent), name, geometry);
    edit->setEnabled(false);
    return edit;
}

} // namespace

void TForm1::CreateForm()
{
    // A generic caption; FormInitialize replaces it with one naming the company.
    setWindowTitle(QStringLiteral("RERADO - Tabulario"));
    // Must come before the first icon below, which loads from those resources.
    registerPictures();
    setFont(formFont());
    setWindowIcon(QIcon(QStringLiteral(":/icons/personal.svg")));
    // No system menu and no close box.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);

    oMenu1 = new QMenuBar(this);
    oMenu1->setObjectName(QStringLiteral("oMenu1"));
    oMenu1->addAction(QStringLiteral("Archivo"));
    QAction* salir = oMenu1->addAction(QStringLiteral("Salir"));
    // This menu entry is the one shown path that sets m_leaving before the dialog closes.
    connect(salir, &QAction::triggered, this, &TForm1::Menu1Item2Click);

    auto* client = new QWidget(this);
    client->setObjectName(QStringLiteral("client"));
    // The client has a fixed size, and the layout's fixed-size constraint sizes the dialog to the
    // menu bar plus the client, so the window cannot be resized.
    client->setFixedSize(kClientWidth, kClientHeight);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->setMenuBar(oMenu1);
    layout->addWidget(client);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // The status bar sits at the bottom of the client, from y 688 to 711.
    oStatusBar1 = place(new QStatusBar(client), "oStatusBar1", QRect(0, 688, 877, 23));
    oStatusBar1->setSizeGripEnabled(false);
    // First panel of the bar; FormInitialize adds the blank panel and the update panel after it.
    auto* first = new QLabel(QStringLiteral("Rerado-Tabulario"), oStatusBar1);
    first->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    oStatusBar1->addWidget(first);

    // Side panel, then print settings with the condition builder, then sort controls.
    createSidePanel(client);
    createPrintSettings(client);
    createSortControls(client);
}

void TForm1::createSidePanel(QWidget* client)
{
    // Runs the full height above the status bar.
    oExplorerBar1 = place(new ExplorerBar(client), "oExplorerBar1", QRect(0, 0, 202, 688));

    // addGroup returns the frame for the group, and the group's buttons are placed inside it.
    oBevel1 = oExplorerBar1->addGroup(QStringLiteral("Reportes"), QRect(11, 36, 180, 166));
    oBevel1->setObjectName(QStringLiteral("oBevel1"));
    oBtnNvoRepo = button(oBevel1, "oBtnNvoRepo", QRect(4, 16, 166, 34),
                         QStringLiteral("Crear/Modificar reporte"), "prenom");
    oBtnBmp4 = button(oBevel1, "oBtnBmp4", QRect(4, 60, 166, 34),
                      QStringLiteral("Seleccionar reporte"), "buscar");
    oBtnPrintReport = button(oBevel1, "oBtnPrintReport", QRect(4, 104, 164, 34),
                             QStringLiteral("Imprimir reporte"), "print");
    connect(oBtnNvoRepo, &QPushButton::clicked, this, &TForm1::BtnNvoRepoClick);
    connect(oBtnBmp4, &QPushButton::clicked, this, &TForm1::BtnBmp4Click);
    connect(oBtnPrintReport, &QPushButton::clicked, this, &TForm1::BtnPrintReportClick);

    // The "Gafetes" group is held in the member Salir.
    Salir = oExplorerBar1->addGroup(QStringLiteral("Gafetes"), QRect(11, 239, 180, 139));
    Salir->setObjectName(QStringLiteral("Salir"));
    oBtnNvoGafette = button(Salir, "oBtnNvoGafette", QRect(4, 4, 166, 34),
                            QStringLiteral("Crear/Modificar Gafette"), "gafetete");
    OBTNIMPRIMIRGAFETTE = button(Salir, "OBTNIMPRIMIRGAFETTE", QRect(4, 48, 166, 34),
                                 QStringLiteral("Seleccionar Gafette"), "buscar");
    oBtnPrintGafette = button(Salir, "oBtnPrintGafette", QRect(4, 92, 166, 34),
                              QStringLiteral("Imprimir Gaffete"), "print");
    connect(oBtnNvoGafette, &QPushButton::clicked, this, &TForm1::BtnNvoGafetteClick);
    connect(OBTNIMPRIMIRGAFETTE, &QPushButton::clicked, this, &TForm1::BtnimprimirGafetteClick);
    connect(oBtnPrintGafette, &QPushButton::clicked, this, &TForm1::BtnPrintGafetteClick);

    oBevel2 = oExplorerBar1->addGroup(QStringLiteral("Centros de costos"), QRect(11, 415, 180, 67));
    oBevel2->setObjectName(QStringLiteral("oBevel2"));
    // A caption of two lines.
    oBtnBmp5 = button(oBevel2, "oBtnBmp5", QRect(4, 11, 166, 34),
                      QStringLiteral("Configurar nombre de\ncentros de costos"), "tools2");
    connect(oBtnBmp5, &QPushButton::clicked, this, &TForm1::ConfiguraNiveles);

    // The untitled last group holds only the exit button.
    oBevel3 = oExplorerBar1->addGroup(QString(), QRect(11, 519, 180, 59));
    oBevel3->setObjectName(QStringLiteral("oBevel3"));
    oBtnSalir = button(oBevel3, "oBtnSalir", QRect(8, 8, 164, 34),
                       QStringLiteral("Salir del tabulario"), "salir");
    connect(oBtnSalir, &QPushButton::clicked, this, &TForm1::BtnSalirClick);
}

void TForm1::createPrintSettings(QWidget* client)
{
    oGb = groupBox(client, "oGb", QRect(224, 0, 634, 442),
                   QStringLiteral("Configuracion de la impresión :"));
    // Empty until showSelection writes the chosen path.
    oRutaLabel = label(oGb, "oRutaLabel", QRect(124, 20, 486, 17), QString());
    // The font is set before setBorder, so fitText measures with the bold face.
    oRutaLabel->setFont(QFont(QStringLiteral("MS Sans Serif"), 10, QFont::Bold));
    setBorder(oRutaLabel, QFrame::Raised);
    oLabel2 =
        label(oGb, "oLabel2", QRect(8, 22, 111, 14), QStringLiteral("Formato seleccionado :"));
    fitText(oLabel2);

    oGroupBox1 =
        groupBox(oGb, "oGroupBox1", QRect(394, 76, 240, 94), QStringLiteral("Tipo de nómina"));
    // Both columns sit a little left so that a long name stops short of the frame.
    const QList<QRect> boxes = {QRect(8, 20, 114, 18),   QRect(8, 40, 114, 18),
                                QRect(8, 60, 114, 18),   QRect(122, 20, 114, 18),
                                QRect(122, 40, 114, 18), QRect(122, 60, 114, 18)};
    for (int k = 1; k <= windows::PayrollTypes::kCount; ++k) {
        // Names run oCheck_TN1, oCheck_TN2 and so on.
        const QByteArray name = "oCheck_TN" + QByteArray::number(k);
        auto* box = place(new QCheckBox(m_definition.payrolls().type(k).caption, oGroupBox1),
                          name.constData(), boxes.at(k - 1));
        // Hidden until syncPayrolls shows the types that are visible.
        box->setVisible(false);
        // k is captured by value, so each box updates its own payroll number.
        connect(box, &QCheckBox::toggled, this,
                [this, k](bool checked) { m_definition.payrolls().setChecked(k, checked); });
        oCheck_TN[k - 1] = box;
    }

    oLabel3 = label(oGb, "oLabel3", QRect(200, 57, 233, 16),
                    QStringLiteral("Definicion de condiciones para imprimir el reporte"));
    setBorder(oLabel3, QFrame::Sunken);

    // The two groups stand a few pixels apart and the period block keeps clear
    // of the frame line, which styles that set the title above the frame draw
    // lower than the one the layout was drawn for.
    oGroupBoxTipoEmpleado = groupBox(oGb, "oGroupBoxTipoEmpleado", QRect(0, 76, 390, 94),
                                     QStringLiteral("Imprimir información de:"));
    oRadioTipoRepo =
        place(new RadioGroup({QStringLiteral("Vigentes"), QStringLiteral("Historico"),
                              QStringLiteral("Altas"), QStringLiteral("Solicitudes"),
                              QStringLiteral("Bajas"), QStringLiteral("Todos (Vigentes  y bajas)")},
                             2, oGroupBoxTipoEmpleado),
              "oRadioTipoRepo", QRect(8, 14, 218, 58));
    // The start value is set before the connection, so RadioTipoRepoChange is not called during
    // construction.
    oRadioTipoRepo->setValue(windows::kVigentes);
    connect(oRadioTipoRepo, &RadioGroup::changed, this, &TForm1::RadioTipoRepoChange);
    oLabel4 =
        label(oGroupBoxTipoEmpleado, "oLabel4", QRect(252, 39, 38, 14), QStringLiteral("Desde :"));
    oLabel5 =
        label(oGroupBoxTipoEmpleado, "oLabel5", QRect(252, 62, 35, 14), QStringLiteral("Hasta :"));
    // Both period editors are enabled or disabled together by showStatusState.
    oFecha1 = place(new DateEdit(oGroupBoxTipoEmpleado), "oFecha1", QRect(300, 36, 82, 20));
    oFecha2 = place(new DateEdit(oGroupBoxTipoEmpleado), "oFecha2", QRect(300, 59, 82, 20));
    oLabel6 = label(oGroupBoxTipoEmpleado, "oLabel6", QRect(264, 19, 111, 15),
                    QStringLiteral("Seleccione el periodo :"));
    setBorder(oLabel6, QFrame::Sunken);

    createConditionControls();
}

void TForm1::createConditionControls()
{
    oGroupCondicion =
        groupBox(oGb, "oGroupCondicion", QRect(172, 176, 118, 118), QStringLiteral("Condición :"));
    // Disabled until the builder reports groupsEnabled through showConstruction.
    oGroupCondicion->setEnabled(false);
    oBtnigual = button(oGroupCondicion, "oBtnigual", QRect(8, 20, 46, 30), QStringLiteral("="));
    oBtndiferente =
        button(oGroupCondicion, "oBtndiferente", QRect(65, 20, 46, 30), QStringLiteral("<>"));
    oBtnMayor = button(oGroupCondicion, "oBtnMayor", QRect(8, 52, 46, 30), QStringLiteral(">"));
    oBtnMayorigual =
        button(oGroupCondicion, "oBtnMayorigual", QRect(8, 84, 46, 30), QStringLiteral(">="));
    oBtnMenor = button(oGroupCondicion, "oBtnMenor", QRect(65, 52, 46, 30), QStringLiteral("<"));
    oBtnMenorigual =
        button(oGroupCondicion, "oBtnMenorigual", QRect(64, 84, 46, 30), QStringLiteral("<="));
    connect(oBtnigual, &QPushButton::clicked, this, &TForm1::BtnigualClick);
    connect(oBtndiferente, &QPushButton::clicked, this, &TForm1::BtndiferenteClick);
    connect(oBtnMayor, &QPushButton::clicked, this, &TForm1::BtnMayorClick);
    connect(oBtnMayorigual, &QPushButton::clicked, this, &TForm1::BtnMayorigualClick);
    connect(oBtnMenor, &QPushButton::clicked, this, &TForm1::BtnMenorClick);
    connect(oBtnMenorigual, &QPushButton::clicked, this, &TForm1::BtnMenorigualClick);

    oGroupBox4 =
        groupBox(oGb, "oGroupBox4", QRect(296, 240, 318, 54), QStringLiteral("Armando Condición:"));
    // Field, operator and value of the condition being built, left to right.
    oEditCampo = displayEdit(oGroupBox4, "oEditCampo", QRect(4, 20, 122, 20));
    oEditOperacion = displayEdit(oGroupBox4, "oEditOperacion", QRect(136, 20, 46, 20));
    oEditValor = displayEdit(oGroupBox4, "oEditValor", QRect(192, 20, 122, 20));

    oGroupBox5 =
        groupBox(oGb, "oGroupBox5", QRect(296, 176, 118, 66), QStringLiteral("Asigne un valor :"));
    // Both value editors share one place and start hidden; showConstruction shows the one for the
    // picked field's type.
    oValornofecha = place(new MaskedEdit(oGroupBox5), "oValornofecha", QRect(12, 24, 86, 20));
    oValornofecha->setVisible(false);
    oValorFecha = place(new DateEdit(oGroupBox5), "oValorFecha", QRect(12, 24, 90, 20));
    oValorFecha->setVisible(false);

    // Three columns in the order filterRows fills them: database name, type letter, caption.
    oBrCamposfiltros = place(new ArrayGrid({{QStringLiteral("CampoDB"), 110, true},
                                            {QStringLiteral("Tipo"), 57, true},
                                            {QStringLiteral("Campos para filtrar"), 136, false}},
                                           oGb),
                             "oBrCamposfiltros", QRect(4, 176, 158, 254));
    // A double-click picks the field and sets the value editor's entry mode.
    connect(oBrCamposfiltros, &ArrayGrid::rowDoubleClicked, this, &TForm1::BrCamposfiltrosDblClick);

    // A few pixels clear of the value group, so that each keeps its own frame.
    oGroup = groupBox(oGb, "oGroup", QRect(416, 184, 198, 58), QString());
    // Like the operator group, enabled only when the builder allows it.
    oGroup->setEnabled(false);
    oBtnYQue = button(oGroup, "oBtnYQue", QRect(4, 16, 62, 38), QStringLiteral("Y que"));
    oBtnOque = button(oGroup, "oBtnOque", QRect(68, 16, 62, 38), QStringLiteral("O que"));
    oBtnTerminar =
        button(oGroup, "oBtnTerminar", QRect(132, 16, 62, 38), QStringLiteral("Terminar"));
    connect(oBtnYQue, &QPushButton::clicked, this, &TForm1::BtnYQueClick);
    connect(oBtnOque, &QPushButton::clicked, this, &TForm1::BtnOqueClick);
    connect(oBtnTerminar, &QPushButton::clicked, this, &TForm1::BtnTerminarClick);

    oGroupBox7 = groupBox(oGb, "oGroupBox7", QRect(176, 300, 442, 142),
                          QStringLiteral("Condiciones creadas"));
    // Two columns in the order conditionRows fills them: the formula and its SQL form.
    oBwFormulas = place(new ArrayGrid({{QStringLiteral("Formula"), 172, false},
                                       {QStringLiteral("formula SQL"), 149, false}},
                                      oGroupBox7),
                        "oBwFormulas", QRect(0, 16, 350, 126));
    oBwFormulas->setRecordSelector(true);
    oBtnDelCondicion = button(oGroupBox7, "oBtnDelCondicion", QRect(352, 64, 86, 54),
                              QStringLiteral("Borrar\ncondición"), "error");
    connect(oBtnDelCondicion, &QPushButton::clicked, this, &TForm1::BtnDelCondicionClick);
}

void TForm1::createSortControls(QWidget* client)
{
    oGbOrderby =
        groupBox(client, "oGbOrderby", QRect(224, 444, 634, 198), QStringLiteral("Ordenar por :"));
    // The right list holds the chosen sort order; the left list below is the catalog it is picked
    // from.
    oBwOrden = place(new ArrayGrid({{QStringLiteral("Column1"), 54, true},
                                    {QStringLiteral("Ordenar por:"), 256, false},
                                    {QStringLiteral("Column3"), 57, true}},
                                   oGbOrderby),
                     "oBwOrden", QRect(356, 32, 266, 166));
    oBwCampos = place(new ArrayGrid({{QStringLiteral("Column1"), 57, true},
                                     {QString(), 246, false},
                                     {QStringLiteral("Column3"), 57, true}},
                                    oGbOrderby),
                      "oBwCampos", QRect(12, 32, 262, 166));
    // A taller header for the catalog list.
    oBwCampos->setHeaderHeight(36);
    oBwCampos->setFilterBar(1);

    oBtnAddOrden =
        button(oGbOrderby, "oBtnAddOrden", QRect(292, 80, 50, 25), QStringLiteral("--->"));
    oBtnAddOrden->setToolTip(QStringLiteral("Quitar todos los campos seleccionados"));
    oBtnQuitarOrden =
        button(oGbOrderby, "oBtnQuitarOrden", QRect(292, 136, 50, 25), QStringLiteral("<---"));
    // The arrow to the right adds the current catalog field to the order; the arrow to the left
    // removes the current order row.
    connect(oBtnAddOrden, &QPushButton::clicked, this, &TForm1::BtnAddOrdenClick);
    connect(oBtnQuitarOrden, &QPushButton::clicked, this, &TForm1::BtnQuitarOrdenClick);
    // Below the group's frame line, with the two lists a little lower to make room.
    oLabel1 = label(oGbOrderby, "oLabel1", QRect(12, 19, 223, 13),
                    QStringLiteral("Seleccione el campo por el cual desea ordenar"));
    // Shrinks the caption to fit its box if the font runs wide.
    fitText(oLabel1);
}

} // namespace windows::ui
