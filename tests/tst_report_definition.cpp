/*
 * Drives ReportDefinition and the main-window text helpers through Qt Test data-driven slots, and
 * each slot builds its own ReportDefinition so no state carries between rows. Selecting a listing
 * or a badge sets the layout kind, the path, the sort catalogue and the filter fields. The tests
 * check that finished conditions, the half-built condition and the sort list survive only while
 * the layout kind stays the same, including across a cancelled selection with an empty path. Other
 * slots check the six-slot payroll list, the period switch that follows employee status, refusal
 * of text the database cannot store, the window caption and the update-date text.
 */
#include <QTest>

#include "windows/MainWindowTexts.h"
#include "windows/ReportDefinition.h"

using windows::Connector;
using windows::LayoutKind;
using windows::ReportDefinition;

namespace {

// Only passed to selectListing and selectBadge and read back through layoutPath, so the tests
// never need the files to exist.
const QString kListing = QStringLiteral("/informes/Listado.LST");
const QString kBadge = QStringLiteral("/informes/Gafete.GAF");

// Adds one finished condition on the first filter field (the employee number).
void addCodigoCondition(ReportDefinition& def)
{
    // Takes the first filter field of whatever layout is selected; for a listing that is a.Codigo,
    // which the CrearCond check further down relies on.
    def.builder().pickField(def.filterFields().first());
    def.builder().setOperator(QStringLiteral("="));
    def.builder().setTypedValue(QStringLiteral("5"));
    // A failing QCOMPARE returns only from this helper, so the calling test keeps running and
    // later checks may report follow-on failures.
    QCOMPARE(def.complete(Connector::Terminar), ReportDefinition::Outcome::Added);
}

void addSortRow(ReportDefinition& def, int catalogRow)
{
    // catalogRow indexes the sort catalogue of the current layout; add returning false means the
    // list refused the row, and that fails the test.
    QVERIFY(def.sortList().add(def.sortCatalog().at(catalogRow)));
}

} // namespace

class TestReportDefinition final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void payrollList_data();
    void payrollList();
    void periodFollowsStatus_data();
    void periodFollowsStatus();
    void selectionSetsKindPathAndCatalogue();
    void cancelledSelectionKeepsPath();
    void listingSelectionLoadsListingFilterFields();
    void listingFilterFieldsNameEmployeeKeys();
    void textTheDatabaseCannotHoldIsRefused_data();
    void textTheDatabaseCannotHoldIsRefused();
    void conditionsEmptiedWhenFieldKindChanges_data();
    void conditionsEmptiedWhenFieldKindChanges();
    void sortListEmptiedWhenKindChanges_data();
    void sortListEmptiedWhenKindChanges();
    void caption_data();
    void caption();
    void updateTextWithoutProgramFile();
};

void TestReportDefinition::payrollList_data()
{
    QTest::addColumn<QList<int>>("types");     // payroll rows of the company
    QTest::addColumn<QList<int>>("unchecked"); // boxes the clerk unticks
    QTest::addColumn<QString>("lista");

    // Each payroll type from 1 to 6 owns a fixed slot in a six-value list, with 0 where the type
    // is absent or unticked: types 2 and 5 give 0,2,0,0,5,0.
    QTest::newRow("types 2 and 5") << QList<int>{2, 5} << QList<int>{} << "0,2,0,0,5,0";
    QTest::newRow("types 2 and 5, 5 unticked")
        << QList<int>{2, 5} << QList<int>{5} << "0,2,0,0,0,0";
    QTest::newRow("1 and 3") << QList<int>{1, 3} << QList<int>{} << "1,0,3,0,0,0";
    QTest::newRow("none") << QList<int>{} << QList<int>{} << "0,0,0,0,0,0";
    // Types outside 1 to 6 are dropped, so 0, 7 and -1 leave every slot at 0.
    QTest::newRow("types 0 and 7 show nothing")
        << QList<int>{0, 7, -1} << QList<int>{} << "0,0,0,0,0,0";
    // Slots follow type number, not the order the payrolls were added, so 6..1 still reads
    // 1,2,3,4,5,6.
    QTest::newRow("all six") << QList<int>{6, 5, 4, 3, 2, 1} << QList<int>{} << "1,2,3,4,5,6";
}

void TestReportDefinition::payrollList()
{
    QFETCH(QList<int>, types);
    QFETCH(QList<int>, unchecked);
    QFETCH(QString, lista);

    ReportDefinition def;
    for (int type : types)
        def.payrolls().addPayroll(type, QStringLiteral("Nómina %1").arg(type));
    for (int type : unchecked)
        def.payrolls().setChecked(type, false);
    QCOMPARE(def.payrollList(), lista);
    QCOMPARE(def.payrollCondition(), QStringLiteral(" b.tiponom in (") + lista + ")");
    // The list always holds six one-digit slots and five commas, 11 characters; with the
    // 15-character " b.tiponom in (" prefix and the closing parenthesis the condition is 27
    // characters for every row.
    QCOMPARE(def.payrollCondition().size(), 27);
    for (int k = 1; k <= 6; ++k) {
        const bool offered = types.contains(k);
        // Only offered types get a visible box, and its caption is the text passed to addPayroll.
        QCOMPARE(def.payrolls().type(k).visible, offered);
        if (offered)
            QCOMPARE(def.payrolls().type(k).caption, QStringLiteral("Nómina %1").arg(k));
    }
    // A hidden box can never be ticked.
    def.payrolls().setChecked(4, true);
    // Type 4 ends ticked only when it was offered and not unticked; in "all six" that is true, in
    // every other row false.
    QCOMPARE(def.payrolls().type(4).checked, types.contains(4) && !unchecked.contains(4));
}

void TestReportDefinition::periodFollowsStatus_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("enabled");
    // Only statuses 3, 5 and 6 enable the period; the others keep it disabled.
    QTest::newRow("Vigentes") << 1 << false;
    QTest::newRow("Historico") << 2 << false;
    QTest::newRow("Altas") << 3 << true;
    QTest::newRow("Solicitudes") << 4 << false;
    QTest::newRow("Bajas") << 5 << true;
    QTest::newRow("Todos") << 6 << true;
}

void TestReportDefinition::periodFollowsStatus()
{
    QFETCH(int, status);
    QFETCH(bool, enabled);
    ReportDefinition def;
    // Disabling first means the expected value comes from setStatus alone and not from the default
    // state.
    def.Desabilitafechas();
    QVERIFY(!def.periodEnabled());
    def.setStatus(status);
    QCOMPARE(def.periodEnabled(), enabled);
    // Going back to kHistorico disables the period again whatever status came before it.
    def.setStatus(windows::kHistorico);
    QVERIFY(!def.periodEnabled());
}

void TestReportDefinition::selectionSetsKindPathAndCatalogue()
{
    ReportDefinition def;
    // A fresh definition reports kind code 0 and has empty sort and filter catalogues.
    QCOMPARE(def.nOpRepGaf(), 0);
    QVERIFY(def.sortCatalog().isEmpty());
    QVERIFY(def.filterFields().isEmpty());

    def.selectListing(kListing);
    // nOpRepGaf is 1 after a listing and 2 after a badge.
    QCOMPARE(def.nOpRepGaf(), 1);
    QCOMPARE(def.layoutPath(), kListing);
    QCOMPARE(def.sortCatalog(), windows::catalogs::listingSortFields());
    QCOMPARE(def.sortCatalogHeaders(), windows::catalogs::listingSortHeaders());
    QVERIFY(def.statusEnabled());

    def.selectBadge(kBadge);
    QCOMPARE(def.nOpRepGaf(), 2);
    QCOMPARE(def.layoutPath(), kBadge);
    QCOMPARE(def.sortCatalog(), windows::catalogs::badgeSortFields());
    QCOMPARE(def.sortCatalogHeaders(), windows::catalogs::badgeSortHeaders());
    QCOMPARE(def.filterFields(), windows::catalogs::badgeFilterFields());
    // A badge turns off both the employee status and the period.
    QVERIFY(!def.statusEnabled());
    QVERIFY(!def.periodEnabled());

    // A later listing gives the employee status back.
    def.selectListing(kListing);
    QVERIFY(def.statusEnabled());
    QVERIFY(def.periodEnabled());
}

void TestReportDefinition::cancelledSelectionKeepsPath()
{
    ReportDefinition def;
    def.selectBadge(kBadge);
    addSortRow(def, 0);
    // An empty path behaves as a cancelled dialog: the kind drops to None, but the badge's path,
    // sort catalogue and already chosen sort row all stay.
    def.selectListing(QString());
    QCOMPARE(def.kind(), LayoutKind::None);
    QCOMPARE(def.layoutPath(), kBadge);
    QCOMPARE(def.sortCatalog(), windows::catalogs::badgeSortFields());
    QCOMPARE(def.sortList().size(), 1);
}

void TestReportDefinition::textTheDatabaseCannotHoldIsRefused_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("refused");
    // One code point outside the Basic Multilingual Plane, which QString holds as two UTF-16
    // units.
    const QString emoji = QString::fromUcs4(U"\U0001F600");
    QTest::newRow("spanish letters") << "Peña Ñúñez" << false;
    QTest::newRow("emoji") << "A01" + emoji << true;
    // A box counting UTF-16 units used to leave half an emoji, which then
    // swallowed the closing quote of the literal.
    QTest::newRow("half an emoji") << QString(19, u'x') + emoji.left(1) << true;
}

void TestReportDefinition::textTheDatabaseCannotHoldIsRefused()
{
    QFETCH(QString, typed);
    QFETCH(bool, refused);
    ReportDefinition def;
    def.selectListing(kListing);
    const QList<windows::FilterField>& fields = def.filterFields();
    // Finds the first filter field of text type, tipo "C", among the listing filters; the QVERIFY
    // below fails if the listing has none.
    const auto text = std::find_if(fields.begin(), fields.end(),
                                   [](const windows::FilterField& f) { return f.tipo == u"C"; });
    QVERIFY(text != fields.end());
    def.builder().pickField(*text);
    def.builder().setOperator(QStringLiteral("="));
    def.builder().setTypedValue(typed);
    QString refusal;
    // The refusal pointer receives the message shown to the clerk; it stays empty when the
    // condition is added.
    QCOMPARE(def.complete(Connector::Terminar, &refusal),
             refused ? ReportDefinition::Outcome::RefusedText : ReportDefinition::Outcome::Added);
    QCOMPARE(def.conditions().size(), refused ? 0 : 1);
    QCOMPARE(refusal.contains(QStringLiteral("no puede guardar")), refused);
    // Refused, the condition stays under construction for the clerk to mend.
    QCOMPARE(def.builder().cCampoSele().isEmpty(), !refused);
}

void TestReportDefinition::listingSelectionLoadsListingFilterFields()
{
    ReportDefinition def;
    def.selectListing(kListing);
    QCOMPARE(def.filterFields(), windows::catalogs::listingFilterFields());
    QCOMPARE(def.filterFieldsKind(), LayoutKind::Listing);

    // After a badge, a listing filters with the listing's qualified names again.
    def.selectBadge(kBadge);
    def.selectListing(kListing);
    addCodigoCondition(def);
    // Only the tail is checked: the a.Codigo qualifier from the listing fields and the typed 5
    // written with four decimals.
    QVERIFY(
        def.CrearCond(QStringLiteral("    1")).endsWith(QStringLiteral(" And (a.Codigo=5.0000)")));
}

void TestReportDefinition::listingFilterFieldsNameEmployeeKeys()
{
    QStringList names;
    for (const windows::FilterField& field : windows::catalogs::listingFilterFields())
        names.append(field.campoDb);
    // The first entry, a.Codigo, is the field addCodigoCondition picks.
    QCOMPARE(names, (QStringList{"a.Codigo", "a.centro", "a.dudivaisor", "b.fchalta"}));
    // The same columns the listing sort catalogue sorts the cost centre and
    // dudivaisor by.
    QCOMPARE(windows::catalogs::listingSortFields().at(17).nombreDb,
             QStringLiteral("rtrim(a.centro)"));
    QCOMPARE(windows::catalogs::listingSortFields().at(31).nombreDb,
             QStringLiteral("a.dudivaisor"));
}

void TestReportDefinition::conditionsEmptiedWhenFieldKindChanges_data()
{
    // An empty path in these rows is passed to selectListing.
    QTest::addColumn<QStringList>("selections"); // "L" listing, "G" badge, "-" cancelled
    QTest::addColumn<bool>("kept");

    QTest::newRow("listing then listing") << QStringList{"L", "L"} << true;
    QTest::newRow("badge then badge") << QStringList{"G", "G"} << true;
    QTest::newRow("listing then badge") << QStringList{"L", "G"} << false;
    QTest::newRow("badge then listing") << QStringList{"G", "L"} << false;
    // Cancelling leaves the remembered filter-field kind unchanged, so the badge before the cancel
    // is what the listing is compared with, and the conditions go.
    QTest::newRow("badge, cancelled, listing") << QStringList{"G", "-", "L"} << false;
    QTest::newRow("listing, cancelled, listing") << QStringList{"L", "-", "L"} << true;
}

void TestReportDefinition::conditionsEmptiedWhenFieldKindChanges()
{
    QFETCH(QStringList, selections);
    QFETCH(bool, kept);

    ReportDefinition def;
    const auto select = [&](const QString& which) {
        if (which == u"L")
            def.selectListing(kListing);
        else if (which == u"G")
            def.selectBadge(kBadge);
        else
            def.selectListing(QString());
    };
    select(selections.first());
    addCodigoCondition(def);
    // A field picked but not yet finished goes the same way as the conditions.
    def.builder().pickField(def.filterFields().at(1));
    for (const QString& which : selections.mid(1))
        select(which);
    QCOMPARE(def.conditions().size(), kept ? 1 : 0);
    // The half-built condition is emptied together with the finished ones, never separately.
    QCOMPARE(def.builder().cCampoSele().isEmpty(), !kept);
}

void TestReportDefinition::sortListEmptiedWhenKindChanges_data()
{
    QTest::addColumn<QStringList>("selections");
    QTest::addColumn<bool>("kept");

    QTest::newRow("listing then listing") << QStringList{"L", "L"} << true;
    QTest::newRow("badge then badge") << QStringList{"G", "G"} << true;
    QTest::newRow("listing then badge") << QStringList{"L", "G"} << false;
    QTest::newRow("badge then listing") << QStringList{"G", "L"} << false;
    // Here an empty path goes to selectBadge: cancelling keeps the listing's sort row, and only a
    // real badge afterwards clears it.
    QTest::newRow("listing, cancelled badge") << QStringList{"L", "-"} << true;
    QTest::newRow("listing, cancelled, badge") << QStringList{"L", "-", "G"} << false;
}

void TestReportDefinition::sortListEmptiedWhenKindChanges()
{
    QFETCH(QStringList, selections);
    QFETCH(bool, kept);

    ReportDefinition def;
    const auto select = [&](const QString& which) {
        if (which == u"L")
            def.selectListing(kListing);
        else if (which == u"G")
            def.selectBadge(kBadge);
        else
            def.selectBadge(QString());
    };
    select(selections.first());
    addSortRow(def, 2);
    for (const QString& which : selections.mid(1))
        select(which);
    QCOMPARE(def.sortRows().size(), kept ? 1 : 0);
    // sortClause is empty exactly when no sort rows remain.
    QCOMPARE(def.sortClause().isEmpty(), !kept);
}

void TestReportDefinition::caption_data()
{
    QTest::addColumn<QVariantList>("empresa");
    QTest::addColumn<QString>("caption");
    // The five values are company number, name, a third value that does not appear in the caption,
    // month and year; the name loses its padding and the month is zero-padded to two digits.
    QTest::newRow("texts") << QVariantList{"    7", " Demo SA  ", 12, "3", "2026"}
                           << "Rerado-Tabulario :  7.- Demo SA [Mes operación: 03/2026]";
    QTest::newRow("numbers") << QVariantList{"   12", "X", 0, 11.0, 2025}
                             << "Rerado-Tabulario :  12.- X [Mes operación: 11/2025]";
    // A two-digit year is right-aligned in four places, so 98 shows as "  98".
    QTest::newRow("short year") << QVariantList{"    1", "Y", 0, 1, 98}
                                << "Rerado-Tabulario :  1.- Y [Mes operación: 01/  98]";
}

void TestReportDefinition::caption()
{
    QFETCH(QVariantList, empresa);
    QFETCH(QString, caption);
    QCOMPARE(windows::mainWindowCaption(empresa), caption);
}

void TestReportDefinition::updateTextWithoutProgramFile()
{
    // When the program file cannot be read, only the label is returned, with nothing after it.
    QCOMPARE(windows::updateText(QStringLiteral("/no/such/Tabulario.exe")),
             QStringLiteral("Actualizado el : "));
    // TABULARIO_SOURCE_DIR comes from the build; any existing file gives the label followed by a
    // date of two, two and four digits.
    const QString withDate = windows::updateText(QString::fromLocal8Bit(TABULARIO_SOURCE_DIR) +
                                                 QStringLiteral("/CMakeLists.txt"));
    QVERIFY(QRegularExpression(QStringLiteral("^Actualizado el : \\d\\d/\\d\\d/\\d{4}$"))
                .match(withDate)
                .hasMatch());
}

QTEST_GUILESS_MAIN(TestReportDefinition)
#include "tst_report_definition.moc"
