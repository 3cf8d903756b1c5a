/*
 * Checks the widget-based file dialogs in two ways. A data-driven test pins which suffix
 * base::defaultSuffix takes from a filter string. A second test drives a real save dialog through
 * ModalWatcher: it types a bare name and accepts, then checks that the returned path carries the
 * filter's extension.
 */
#include <QFileDialog>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QtTest>

#include "base/FileDialogs.h"
#include "base/ui/WidgetFileDialogs.h"
#include "support/ModalWatcher.h"

// The save dialog gives a name typed without an extension the filter's, as the
// Windows dialogs do: "Plantilla" in "Crear/Modificar reporte" is Plantilla.LST.
class TestUiFileDialogs : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void suffixOfTheFilter_data();
    void suffixOfTheFilter();
    void typedNameGetsTheExtension();
};

// The rows cover a single pattern, several patterns of which only the first counts, a bare * that
// yields no suffix, and an empty filter that also yields none.
void TestUiFileDialogs::suffixOfTheFilter_data()
{
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("suffix");
    QTest::newRow("listing") << "RERADO LISTADO (*.LST)"
                             << "LST";
    QTest::newRow("first of several patterns") << "Imágenes (*.png *.jpg)"
                                               << "png";
    QTest::newRow("any file") << "Todos (*)"
                              << "";
    QTest::newRow("no filter") << ""
                               << "";
}

void TestUiFileDialogs::suffixOfTheFilter()
{
    QFETCH(QString, filter);
    QFETCH(QString, suffix);
    QCOMPARE(base::defaultSuffix(filter), suffix);
}

void TestUiFileDialogs::typedNameGetsTheExtension()
{
    // A fresh temporary folder gives the dialog an existing, empty directory, so the typed name
    // cannot collide with a file already there.
    QTemporaryDir folder;
    base::WidgetFileDialogs dialogs;
    QString chosen;
    {
        // The callback runs while getSaveFileName's modal loop is active, and the enclosing block
        // ends the watcher's lifetime right after that call returns.
        ModalWatcher watcher([](QWidget* shown) {
            auto* dialog = qobject_cast<QFileDialog*>(shown);
            QVERIFY(dialog);
            // The edit is looked up by the object name Qt's own dialog gives it; QVERIFY leaves
            // the lambda early when it is absent.
            auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            QVERIFY(name);
            name->setText(QStringLiteral("Plantilla"));
            QMetaObject::invokeMethod(dialog, "accept"); // as the Guardar button does
        });
        chosen = dialogs.getSaveFileName(nullptr, QStringLiteral("Guardar el nuevo reporte como: "),
                                         folder.path(), QStringLiteral("RERADO LISTADO (*.LST)"));
    }
    // Only the file name is compared, because the folder part is the temporary directory's path.
    QCOMPARE(QFileInfo(chosen).fileName(), QStringLiteral("Plantilla.LST"));
}

QTEST_MAIN(TestUiFileDialogs)
#include "tst_ui_file_dialogs.moc"
