/*
 * Checks the settings-file layer. This covers the profile functions that read and write one key of
 * an INI file, the value rules they apply, and IniDocument, which parses a file into lines, finds
 * sections and keys regardless of case, and serializes back. Each test works on Report.ini in a
 * temporary folder, and init deletes that file first. Reading accepts Windows-1252, UTF-8 with or
 * without a byte-order mark, and UTF-16 with a mark. Writing keeps other lines as they were and
 * keeps the file's encoding unless the new text needs UTF-8, and a file that cannot be decoded is
 * neither read from nor overwritten.
 */
#include <QtTest>

#include <QTemporaryDir>

#include <sys/stat.h>

#include "base/CodePage.h"
#include "base/IniDocument.h"
#include "base/Profile.h"

using base::IniDocument;
namespace profile = base::profile;

namespace {

// Gives an empty array when the file cannot be opened, so a missing file compares equal to an
// empty one.
QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// On failure, the QVERIFY and QCOMPARE here return only from this helper, but the failure is still
// recorded for the calling test.
void writeAll(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

// A text as Windows editors save a "Unicode" file: byte-order mark, then UTF-16.
QByteArray utf16(const QString& text, bool littleEndian)
{
    // For example, 'A' (0x0041) becomes 41 00 in little endian and 00 41 in big endian. QChar code
    // units are written one by one, so a character beyond the basic plane arrives as its two
    // surrogates.
    QByteArray bytes = littleEndian ? QByteArray("\xFF\xFE") : QByteArray("\xFE\xFF");
    for (const QChar c : text) {
        const char high = char(c.unicode() >> 8);
        const char low = char(c.unicode() & 0xFF);
        bytes.append(littleEndian ? low : high).append(littleEndian ? high : low);
    }
    return bytes;
}

} // namespace

class TestProfile : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();

    void getEntry_data();
    void getEntry();
    void missingFileGivesDefaults();
    void longValueIsCut();
    void valueRules_data();
    void valueRules();

    void createsFileAndSection();
    void updateLeavesOtherLinesAlone();
    void keyIsAddedAtEndOfItsSection();
    void writesBackInEncodingRead_data();
    void writesBackInEncodingRead();
    void writeFailureLeavesNoFile();
    void undecodableFileIsReportedAndKept_data();
    void undecodableFileIsReportedAndKept();
    void onlyPlainFilesOfBoundedSizeAreRead_data();
    void onlyPlainFilesOfBoundedSizeAreRead();
    void valueIsOneLine();
    void unusableNamesAreRefused_data();
    void unusableNamesAreRefused();

    void roundTripKeepsBytes_data();
    void roundTripKeepsBytes();
    void malformedLines_data();
    void malformedLines();
    void loadNamesFileAndLine();
    void sectionsAndKeys();

private:
    QTemporaryDir m_dir;
    QString m_path;
};

// The folder lives as long as the test object, so the file an earlier test left is removed before
// each test starts.
void TestProfile::init()
{
    QVERIFY(m_dir.isValid());
    m_path = m_dir.filePath(QStringLiteral("Report.ini"));
    QFile::remove(m_path);
}

// The default's type decides how the stored text is taken; a missing key gives
// the default, a present but empty key the empty value of that type.
void TestProfile::getEntry_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QVariant>("defaultValue");
    QTest::addColumn<QVariant>("expected");

    // Most rows use CRLF breaks; those that use LF alone are read the same way.
    const QByteArray conexion = "[CONEXION]\r\n";
    QTest::newRow("missing key gives default")
        << conexion + "SERVER=x\r\n"
        << "PROVIDER" << QVariant("SQLOLEDB") << QVariant("SQLOLEDB");
    QTest::newRow("key name ignores case") << conexion + "USUARIO=sa\r\n"
                                           << "Usuario" << QVariant("") << QVariant("sa");
    QTest::newRow("section name ignores case")
        << QByteArray("[conexion]\nServer=srv\n") << "SERVER" << QVariant("") << QVariant("srv");
    QTest::newRow("value and key trimmed") << conexion + "  SERVER  =   (local)  \t\r\n"
                                           << "SERVER" << QVariant("x") << QVariant("(local)");
    QTest::newRow("empty text is not the default")
        << conexion + "SERVER=\r\n"
        << "SERVER" << QVariant("(local)") << QVariant("");
    QTest::newRow("blank text is empty") << conexion + "SERVER=    \r\n"
                                         << "SERVER" << QVariant("(local)") << QVariant("");
    QTest::newRow("equals sign inside value") << conexion + "PASSW=a=b\r\n"
                                              << "PASSW" << QVariant("") << QVariant("a=b");
    QTest::newRow("key of another section not seen")
        << QByteArray("[OTRA]\r\nSERVER=x\r\n[CONEXION]\r\n") << "SERVER" << QVariant("d")
        << QVariant("d");
    QTest::newRow("commented key not seen") << conexion + ";SERVER=x\r\n"
                                            << "SERVER" << QVariant("d") << QVariant("d");
    // The line without an equals sign and the unclosed header are skipped, and SERVER after them
    // still counts as part of CONEXION.
    QTest::newRow("malformed line skipped")
        << conexion + "basura sin igual\r\n[sin cerrar\r\nSERVER=x\r\n"
        << "SERVER" << QVariant("d") << QVariant("x");
    QTest::newRow("windows-1252 file") << conexion + "Usuario=Pe\xF1"
                                                     "a\r\n"
                                       << "USUARIO" << QVariant("") << QVariant("Peña");
    QTest::newRow("utf-8 file") << conexion + "Usuario=Pe\xC3\xB1"
                                              "a\n"
                                << "USUARIO" << QVariant("") << QVariant("Peña");
    // The UTF-8 mark is skipped before the section header is read.
    QTest::newRow("utf-8 file with byte-order mark") << "\xEF\xBB\xBF" + conexion + "Usuario=x\r\n"
                                                     << "USUARIO" << QVariant("") << QVariant("x");
    // UTF-16 files with either byte-order mark give the same keys.
    QTest::newRow("utf-16 little endian file")
        << utf16("[CONEXION]\r\nSERVER=xyz\r\nUsuario=Peña\r\n", true) << "SERVER" << QVariant("d")
        << QVariant("xyz");
    QTest::newRow("utf-16 big endian file") << utf16("[CONEXION]\r\nUsuario=Peña\r\n", false)
                                            << "USUARIO" << QVariant("") << QVariant("Peña");
    // A trailing odd byte makes the whole UTF-16 file unreadable, so even the well-formed SERVER
    // line is not found and the default comes back.
    QTest::newRow("utf-16 with a broken character reads nothing")
        << utf16("[CONEXION]\r\nSERVER=xyz\r\n", true) + "\x41"
        << "SERVER" << QVariant("d") << QVariant("d");
    // Behind a UTF-8 mark, a line that is not valid UTF-8 is read as Windows-1252, so 0xF3 becomes
    // ó.
    QTest::newRow("utf-8 mark with a windows-1252 line")
        << "\xEF\xBB\xBF" + conexion + "DATABASE=C:\\N\xF3minas\r\n"
        << "DATABASE" << QVariant("") << QVariant("C:\\Nóminas");
    QTest::newRow("last line without line break") << conexion + "SERVER=srv"
                                                  << "SERVER" << QVariant("") << QVariant("srv");

    QTest::newRow("number missing gives default")
        << conexion << "Timeout" << QVariant(30) << QVariant(30);
    QTest::newRow("number empty is zero") << conexion + "Timeout=\r\n"
                                          << "Timeout" << QVariant(30) << QVariant(0);
    // Only the leading numeric part is taken; text after it is ignored, and text with no leading
    // digits gives 0.
    QTest::newRow("number leading digits") << conexion + "Timeout=45abc\r\n"
                                           << "Timeout" << QVariant(30) << QVariant(45);
    QTest::newRow("number without digits is zero") << conexion + "Timeout=abc\r\n"
                                                   << "Timeout" << QVariant(30) << QVariant(0);
    QTest::newRow("number as double") << conexion + "Timeout=-2.5 s\r\n"
                                      << "Timeout" << QVariant(1.0) << QVariant(-2.5);
    // An int default reads 7.9 as 7: the fraction is dropped, not rounded.
    QTest::newRow("number as int drops fraction") << conexion + "Timeout=7.9\r\n"
                                                  << "Timeout" << QVariant(30) << QVariant(7);

    QTest::newRow("logical .T.") << conexion + "AutoWin=.T.\r\n"
                                 << "AUTOWIN" << QVariant(false) << QVariant(true);
    QTest::newRow("logical single t") << conexion + "AutoWin=t\r\n"
                                      << "AutoWin" << QVariant(false) << QVariant(true);
    // TRUE spelled out is not one of the true forms, so it reads as false.
    QTest::newRow("logical TRUE is false") << conexion + "AutoWin=TRUE\r\n"
                                           << "AutoWin" << QVariant(false) << QVariant(false);
    QTest::newRow("logical empty is false") << conexion + "AutoWin=\r\n"
                                            << "AutoWin" << QVariant(true) << QVariant(false);
    QTest::newRow("logical missing gives default")
        << conexion << "AutoWin" << QVariant(true) << QVariant(true);
}

void TestProfile::getEntry()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, key);
    QFETCH(QVariant, defaultValue);
    QFETCH(QVariant, expected);
    writeAll(m_path, file);

    const QString section = QStringLiteral("CONEXION");
    // The default is held in a QVariant so that one data table can drive four overloads; any other
    // type fails the row.
    switch (defaultValue.typeId()) {
    case QMetaType::QString:
        QCOMPARE(profile::getEntry(m_path, section, key, defaultValue.toString()),
                 expected.toString());
        break;
    case QMetaType::Int:
        QCOMPARE(profile::getEntry(m_path, section, key, defaultValue.toInt()), expected.toInt());
        break;
    case QMetaType::Double:
        QCOMPARE(profile::getEntry(m_path, section, key, defaultValue.toDouble()),
                 expected.toDouble());
        break;
    case QMetaType::Bool:
        QCOMPARE(profile::getEntry(m_path, section, key, defaultValue.toBool()), expected.toBool());
        break;
    default:
        QFAIL("unexpected default type");
    }
}

void TestProfile::missingFileGivesDefaults()
{
    const QString path = m_dir.filePath(QStringLiteral("no-existe.ini"));
    QCOMPARE(profile::getEntry(path, "CONEXION", "SERVER", "(local)"), QStringLiteral("(local)"));
    QCOMPARE(profile::getEntry(path, "CONEXION", "Timeout", 30), 30);
    QCOMPARE(profile::getEntry(path, "CONEXION", "AutoWin", false), false);
    // Without a default, a missing key reads as an empty string.
    QCOMPARE(profile::getEntry(path, "CONEXION", "SERVER"), QString());
    // Reading a missing file does not create it.
    QVERIFY(!QFile::exists(path));
}

void TestProfile::longValueIsCut()
{
    // The value is 100 bytes longer than the cap, so the cut shows.
    const QByteArray value(profile::kMaxValueLength + 100, 'x');
    writeAll(m_path, "[UsedIdentifiers]\r\nFields=" + value + "\r\n");
    QCOMPARE(profile::getEntry(m_path, "UsedIdentifiers", "Fields").size(),
             profile::kMaxValueLength);
    // The document that layout files use keeps the whole value.
    IniDocument document;
    QVERIFY(document.load(m_path));
    // Section and key lookups in the document also ignore case.
    QCOMPARE(document.value("usedidentifiers", "FIELDS")->size(), value.size());
}

void TestProfile::valueRules_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("logical");
    QTest::addColumn<double>("number");

    // After trimming, a true value is an optional dot, then T or t, then an optional dot. Anything
    // else, including YES, 1 and TT, is false.
    QTest::newRow(".T.") << ".T." << true << 0.0;
    QTest::newRow(".T") << ".t" << true << 0.0;
    QTest::newRow("T.") << "T." << true << 0.0;
    QTest::newRow("T") << "T" << true << 0.0;
    QTest::newRow("dot") << "." << true << 0.0;
    QTest::newRow("blanks around") << " .t. " << true << 0.0;
    QTest::newRow("YES") << "YES" << false << 0.0;
    QTest::newRow("1") << "1" << false << 1.0;
    QTest::newRow(".F.") << ".F." << false << 0.0;
    QTest::newRow("TT") << "TT" << false << 0.0;
    // toNumber reads an optional sign, digits and a point from the start and stops at the first
    // other character. A start with no digits, as in "-" or "a45", gives 0.
    QTest::newRow("number then text") << "45abc" << false << 45.0;
    QTest::newRow("signed decimal") << "-12.25kg" << false << -12.25;
    QTest::newRow("leading point") << ".5" << false << 0.5;
    QTest::newRow("trailing point") << "8." << false << 8.0;
    QTest::newRow("sign alone") << "-" << false << 0.0;
    // A lone point is true as a logical value and 0 as a number.
    QTest::newRow("point alone") << "." << true << 0.0;
    QTest::newRow("text first") << "a45" << false << 0.0;
    QTest::newRow("empty") << "" << false << 0.0;
}

void TestProfile::valueRules()
{
    QFETCH(QString, text);
    QFETCH(bool, logical);
    QFETCH(double, number);
    QCOMPARE(profile::toLogical(text), logical);
    QCOMPARE(profile::toNumber(text), number);
}

void TestProfile::createsFileAndSection()
{
    // What the connection settings window writes into a folder without the file.
    QVERIFY(profile::setEntry(m_path, "CONEXION", "PROVIDER", "SQLOLEDB"));
    QVERIFY(profile::setEntry(m_path, "CONEXION", "SERVER", "(local)"));
    QVERIFY(profile::setEntry(m_path, "CONEXION", "DATABASE", "reradozavudo"));
    QVERIFY(profile::setEntry(m_path, "CONEXION", "MOTOR", "SQLSERVER"));
    QVERIFY(profile::setEntry(m_path, "CONEXION", "USUARIO", "sa"));
    // A value of one blank is written as nothing after the equals sign, and it reads back as an
    // empty string, not as the default.
    QVERIFY(profile::setEntry(m_path, "CONEXION", "PASSW", " "));
    // A new file gets CRLF breaks, with its section header first and then the keys in the order
    // they were written.
    QCOMPARE(readAll(m_path), QByteArray("[CONEXION]\r\n"
                                         "PROVIDER=SQLOLEDB\r\n"
                                         "SERVER=(local)\r\n"
                                         "DATABASE=reradozavudo\r\n"
                                         "MOTOR=SQLSERVER\r\n"
                                         "USUARIO=sa\r\n"
                                         "PASSW=\r\n"));
    QCOMPARE(profile::getEntry(m_path, "CONEXION", "Passw", "vrem"), QString());
}

void TestProfile::updateLeavesOtherLinesAlone()
{
    writeAll(m_path, "; configuracion de prueba\r\n"
                     "[CONEXION]\r\n"
                     "PROVIDER = SQLOLEDB\r\n"
                     "Server=viejo\r\n"
                     "  AutoWin=.T.   \r\n"
                     "Timeout=45\r\n"
                     "\r\n"
                     "[OTRA]\r\n"
                     "Server=no tocar\r\n");
    // The section matches regardless of case and the value is trimmed. The rewritten line keeps
    // the key's spelling from the file, while the comment, the odd spacing, the blank line and the
    // same key in OTRA stay as they were.
    QVERIFY(profile::setEntry(m_path, "conexion", "SERVER", "  nuevo  "));
    QCOMPARE(readAll(m_path), QByteArray("; configuracion de prueba\r\n"
                                         "[CONEXION]\r\n"
                                         "PROVIDER = SQLOLEDB\r\n"
                                         "Server=nuevo\r\n"
                                         "  AutoWin=.T.   \r\n"
                                         "Timeout=45\r\n"
                                         "\r\n"
                                         "[OTRA]\r\n"
                                         "Server=no tocar\r\n"));
}

void TestProfile::keyIsAddedAtEndOfItsSection()
{
    writeAll(m_path, "[CONEXION]\nSERVER=s\n\n[OTRA]\nX=1\n");
    // The new key goes after the last key of CONEXION, before the blank line. A new section goes
    // at the end after a blank line, and LF breaks are kept because the file uses them.
    QVERIFY(profile::setEntry(m_path, "CONEXION", "PASSW", "clave"));
    QVERIFY(profile::setEntry(m_path, "NUEVA", "Y", "2"));
    QCOMPARE(readAll(m_path), QByteArray("[CONEXION]\nSERVER=s\nPASSW=clave\n\n"
                                         "[OTRA]\nX=1\n\n[NUEVA]\nY=2\n"));
}

void TestProfile::writesBackInEncodingRead_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QByteArray>("after");

    QTest::newRow("windows-1252 stays windows-1252") << QByteArray("[A]\r\nN=Pe\xF1"
                                                                   "a\r\n")
                                                     << "Muñoz"
                                                     << QByteArray("[A]\r\nN=Pe\xF1"
                                                                   "a\r\nX=Mu\xF1oz\r\n");
    QTest::newRow("utf-8 stays utf-8") << QByteArray("[A]\r\nN=Pe\xC3\xB1"
                                                     "a\r\n")
                                       << "Muñoz"
                                       << QByteArray("[A]\r\nN=Pe\xC3\xB1"
                                                     "a\r\nX=Mu\xC3\xB1oz\r\n");
    QTest::newRow("byte-order mark kept")
        << QByteArray("\xEF\xBB\xBF[A]\r\n") << "1" << QByteArray("\xEF\xBB\xBF[A]\r\nX=1\r\n");
    // Łódź has no Windows-1252 form, so the whole file is rewritten as UTF-8, including the ñ that
    // was already in it.
    QTest::newRow("text outside windows-1252 turns the file utf-8")
        << QByteArray("[A]\r\nN=Pe\xF1"
                      "a\r\n")
        << "Łódź"
        << QByteArray("[A]\r\nN=Pe\xC3\xB1"
                      "a\r\nX=\xC5\x81\xC3\xB3"
                      "d\xC5\xBA\r\n");
    // A file that ends without a line break gets one before the new key, in its own LF style.
    QTest::newRow("missing final line break gets one")
        << QByteArray("[A]\nN=1") << "2" << QByteArray("[A]\nN=1\nX=2\n");
    // UTF-16 files keep their mark and byte order.
    QTest::newRow("utf-16 little endian stays utf-16")
        << utf16("[A]\r\nN=Peña\r\n", true) << "Muñoz"
        << utf16("[A]\r\nN=Peña\r\nX=Muñoz\r\n", true);
    QTest::newRow("utf-16 big endian stays utf-16")
        << utf16("[A]\nN=1\n", false) << "Łódź" << utf16("[A]\nN=1\nX=Łódź\n", false);
    // Lines an older tool wrote in Windows-1252 behind a UTF-8 mark keep their
    // bytes; the line written is UTF-8.
    QTest::newRow("utf-8 mark with windows-1252 lines")
        << QByteArray("\xEF\xBB\xBF[A]\r\nD=C:\\N\xF3minas\r\n") << "Muñoz"
        << QByteArray("\xEF\xBB\xBF[A]\r\nD=C:\\N\xF3minas\r\nX=Mu\xC3\xB1oz\r\n");
}

void TestProfile::writesBackInEncodingRead()
{
    QFETCH(QByteArray, before);
    QFETCH(QString, value);
    QFETCH(QByteArray, after);
    writeAll(m_path, before);
    QVERIFY(profile::setEntry(m_path, "A", "X", value));
    QCOMPARE(readAll(m_path), after);
    // Reading the key back gives the value written, whatever the encoding.
    QCOMPARE(profile::getEntry(m_path, "A", "X"), value);
}

void TestProfile::onlyPlainFilesOfBoundedSizeAreRead_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("fifo") << "fifo";
    QTest::newRow("larger than any settings file") << "huge";
}

void TestProfile::onlyPlainFilesOfBoundedSizeAreRead()
{
    // A FIFO would keep a plain read waiting for ever; a huge file would be
    // read whole on every call. Both read as unreadable: defaults, no writes.
    QFETCH(QString, kind);
    if (kind == u"fifo") {
        QCOMPARE(::mkfifo(QFile::encodeName(m_path).constData(), 0600), 0);
    } else {
        QFile file(m_path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("[CONEXION]\r\nSERVER=lejano\r\n");
        // Grows the file, which starts with a valid section, to one byte past kMaxFileBytes, so
        // that its size alone must make it unreadable.
        QVERIFY(file.resize(IniDocument::kMaxFileBytes + 1));
    }
    QCOMPARE(profile::getEntry(m_path, "CONEXION", "SERVER", "(local)"), QStringLiteral("(local)"));
    QVERIFY(!profile::setEntry(m_path, "CONEXION", "SERVER", "nuevo"));
    QString error;
    IniDocument document;
    QVERIFY(!document.load(m_path, &error));
    // The error names the file with the platform's native separators.
    QVERIFY2(error.contains(QDir::toNativeSeparators(m_path)), qPrintable(error));
    // Neither case replaces the path: the FIFO is still not a plain file, and the oversized file
    // is still there.
    QCOMPARE(QFileInfo(m_path).isFile(), kind != u"fifo");
}

void TestProfile::writeFailureLeavesNoFile()
{
    // The folders do not exist, so the write cannot create the file.
    const QString path = m_dir.filePath(QStringLiteral("no/hay/carpeta/Report.ini"));
    QVERIFY(!profile::setEntry(path, "CONEXION", "SERVER", "x"));
    QVERIFY(!QFile::exists(path));

    IniDocument document;
    document.setValue("A", "B", "C");
    QString error;
    // Saving into a missing folder also fails, and the error names the file.
    QVERIFY(!document.save(path, &error));
    QVERIFY2(error.contains(QStringLiteral("Report.ini")), qPrintable(error));
}

void TestProfile::valueIsOneLine()
{
    // A line break inside a value would make a second, unintended line.
    QVERIFY(profile::setEntry(m_path, "A", "X", "uno\r\ndos\ntres"));
    // CRLF and LF inside the value each become one blank.
    QCOMPARE(readAll(m_path), QByteArray("[A]\r\nX=uno dos tres\r\n"));
    // A carriage return alone inside a line of the file reads as that blank too,
    // so that a value read and written back is the same value.
    IniDocument document;
    document.parse("[A]\r\nY=uno\rdos\r\n");
    QCOMPARE(document.value("A", "Y"), std::optional<QString>(u"uno dos"_qs));
}

void TestProfile::unusableNamesAreRefused_data()
{
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    // Each row names a section or key that would change the file's line structure if written: one
    // that is blank, holds an equals sign, looks like a section header, starts like a comment, or
    // holds a line break.
    QTest::newRow("empty key") << "A"
                               << "  ";
    QTest::newRow("key with equals sign") << "A"
                                          << "X=Y";
    QTest::newRow("key like a section") << "A"
                                        << "[B]";
    QTest::newRow("key like a comment") << "A"
                                        << ";X";
    QTest::newRow("key with line break") << "A"
                                         << "X\nY=1";
    QTest::newRow("section with bracket") << "A]B"
                                          << "X";
    QTest::newRow("section with line break") << "A\r\n[B"
                                             << "X";
}

void TestProfile::unusableNamesAreRefused()
{
    QFETCH(QString, section);
    QFETCH(QString, key);
    const QByteArray before("[A]\r\nX=1\r\n");
    writeAll(m_path, before);
    QVERIFY(!profile::setEntry(m_path, section, key, "2"));
    // A refused write leaves the file untouched.
    QCOMPARE(readAll(m_path), before);
}

void TestProfile::roundTripKeepsBytes_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("crlf with comments and odd spacing")
        << QByteArray("; c\r\n[S] x\r\n  k =  v  \r\n\r\n#otro\r\n[T]\r\nz=\r\n");
    QTest::newRow("lf without final break") << QByteArray("[S]\nk=v\nj=w");
    // Bytes that Windows-1252 leaves undefined must still come back as themselves.
    QTest::newRow("windows-1252 with undefined bytes")
        << QByteArray("[S]\r\nk=\x81\x8D\x8F\x90\x9D\xF1\x80\r\n");
    QTest::newRow("malformed lines kept") << QByteArray("[S\r\nbasura\r\n=x\r\n");
    QTest::newRow("utf-16") << utf16("; c\r\n[S]\r\nk = Peña \r\n", true);
    // The first value is not valid UTF-8 and the second is, and each keeps its own bytes.
    QTest::newRow("utf-8 mark with a windows-1252 line")
        << QByteArray("\xEF\xBB\xBF[S]\nk=N\xF3mina\nj=\xC3\xB3\n");
    // An empty input serializes to nothing, not to a line break.
    QTest::newRow("empty") << QByteArray();
    // Only a carriage return before a line feed belongs to the line break.
    QTest::newRow("carriage return ends the text") << QByteArray("[S]\r\nk=v\r");
    QTest::newRow("carriage returns alone") << QByteArray("\r\r");
    QTest::newRow("utf-16 ending in a carriage return") << utf16("[S]\r\nk=v\r", true);
    // A U+FEFF right after the mark is text, not a second mark, and must survive.
    QTest::newRow("utf-16 starting with a mark character")
        << utf16(QChar(0xFEFF) + u"[S]\r\nk=v\r\n"_qs, true);
}

void TestProfile::roundTripKeepsBytes()
{
    QFETCH(QByteArray, bytes);
    IniDocument document;
    document.parse(bytes);
    // Parsing and serializing with no change must give back the exact bytes, with the same
    // encoding, mark, line breaks, spacing, comments and malformed lines.
    QCOMPARE(document.serialize(), bytes);
}

void TestProfile::malformedLines_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<bool>("malformed");
    QTest::newRow("blank") << QByteArray("   ") << false;
    QTest::newRow("semicolon comment") << QByteArray("; nota") << false;
    QTest::newRow("hash comment") << QByteArray("# nota") << false;
    QTest::newRow("section with trailing text") << QByteArray("[S] nota") << false;
    QTest::newRow("empty value") << QByteArray("k=") << false;
    QTest::newRow("unclosed section") << QByteArray("[S") << true;
    QTest::newRow("empty key") << QByteArray(" = v") << true;
    // Blank lines, comments, section headers followed by text, and empty values are well formed.
    // An unclosed header, an empty key or a line without an equals sign is not.
    QTest::newRow("no equals sign") << QByteArray("solo texto") << true;
}

void TestProfile::malformedLines()
{
    QFETCH(QByteArray, line);
    QFETCH(bool, malformed);
    IniDocument document;
    document.parse("[A]\r\nk=v\r\n" + line + "\r\n");
    QCOMPARE(document.malformedLine(), malformed ? 3 : 0);
    // A malformed line does not stop the earlier key from being read.
    QCOMPARE(document.value("A", "k"), std::optional<QString>("v"));
}

void TestProfile::loadNamesFileAndLine()
{
    const QString path = m_dir.filePath(QStringLiteral("Lista.LST"));
    writeAll(path, "[Page]\r\nWidth=2100\r\nHeight 2970\r\n");
    IniDocument document;
    QString error;
    QVERIFY(!document.load(path, &error));
    QVERIFY2(error.contains(QStringLiteral("Lista.LST")), qPrintable(error));
    QVERIFY2(error.contains(QStringLiteral("línea 3")), qPrintable(error));
    // The error also quotes the text of the bad line.
    QVERIFY2(error.contains(QStringLiteral("Height 2970")), qPrintable(error));
    // What could be read is there all the same.
    QCOMPARE(document.value("Page", "Width"), std::optional<QString>("2100"));

    // Unlike a malformed file, a missing file loads successfully, with no sections.
    QVERIFY(document.load(m_dir.filePath(QStringLiteral("no-existe.LST")), &error));
    QVERIFY(document.sections().isEmpty());
}

void TestProfile::sectionsAndKeys()
{
    IniDocument document;
    document.parse("[UsedIdentifiers]\r\nFields=a;b\r\nVariables=v\r\n\r\n[Object1]\r\n"
                   "Type=Text\r\n\r\n[Object2]\r\nType=Line\r\n");
    // Sections keep their spelling and their order in the file.
    QCOMPARE(document.sections(), (QStringList{"UsedIdentifiers", "Object1", "Object2"}));
    QCOMPARE(document.keys("usedidentifiers"), (QStringList{"Fields", "Variables"}));
    QCOMPARE(document.lineOf("Object1", "TYPE"), 6);
    QCOMPARE(document.lineOf("Object1", "Nada"), 0);
    QCOMPARE(document.value("Nada", "Type"), std::nullopt);

    // Removing a section takes its header, its keys and the blank line that followed, up to the
    // next header, as the serialized text below shows.
    document.removeSection("OBJECT1");
    QCOMPARE(document.sections(), (QStringList{"UsedIdentifiers", "Object2"}));
    QCOMPARE(document.value("Object2", "Type"), std::optional<QString>("Line"));
    // Setting an existing key rewrites only its value.
    document.setValue("Object2", "Type", "Rect");
    QCOMPARE(document.serialize(),
             QByteArray("[UsedIdentifiers]\r\nFields=a;b\r\nVariables=v\r\n\r\n[Object2]\r\n"
                        "Type=Rect\r\n"));
}

QTEST_GUILESS_MAIN(TestProfile)
#include "tst_profile.moc"

void TestProfile::undecodableFileIsReportedAndKept_data()
{
    QTest::addColumn<QByteArray>("bytes");
    // Each row holds bytes that the UTF-16 reading rejects: an odd byte count, a high surrogate
    // with no low one, or UTF-16 content without its byte-order mark.
    QTest::newRow("utf-16 cut in the middle of a character")
        << utf16("[CONEXION]\r\nSERVER=xyz\r\n", true).chopped(1);
    QTest::newRow("utf-16 with half a surrogate pair")
        << utf16(QStringLiteral("[CONEXION]\r\nSERVER=") + QChar(0xD83D) + "x\r\n", true);
    QTest::newRow("utf-16 without its mark") << utf16("[CONEXION]\r\nSERVER=xyz\r\n", true).mid(2);
}

void TestProfile::undecodableFileIsReportedAndKept()
{
    QFETCH(QByteArray, bytes);
    writeAll(m_path, bytes);
    IniDocument document;
    QString error;
    // load fails, and the error says the file cannot be read as text.
    QVERIFY(!document.load(m_path, &error));
    QVERIFY2(error.contains("no se puede leer como texto"), qPrintable(error));
    // Reading finds no key, and writing does not replace the file with one that
    // holds only the key written.
    QCOMPARE(profile::getEntry(m_path, "CONEXION", "SERVER", "d"), QString("d"));
    QVERIFY(!profile::setEntry(m_path, "CONEXION", "SERVER", "otro"));
    // The file keeps its exact bytes.
    QCOMPARE(readAll(m_path), bytes);
}
