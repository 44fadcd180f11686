// The .reg file model on its own, without the store's files: what a file says, which
// files it refuses and why, and that every edit changes only the lines it must.
#include <QtTest>

#include "text/AnsiText.h"
#include "registry/RegFile.h"
#include "registry/RegFileEncoding.h"
#include "registry/RegLimits.h"
#include "registry/RegLineWriter.h"
#include "support/RegistryBytes.h"

Q_DECLARE_METATYPE(TextEncoding)
Q_DECLARE_METATYPE(RegFormat)

namespace {

const QString kRoot = QStringLiteral("HKEY_CURRENT_USER");

QByteArray V5(const QByteArray& body)
{
    return "Windows Registry Editor Version 5.00\n\n" + body;
}

QByteArray V4(const QByteArray& body)
{
    return "REGEDIT4\n\n" + body;
}

QByteArray Utf16(const QString& strText, bool bMark = true)
{
    QByteArray body;
    EncodeText(strText, TextEncoding::Utf16LE, &body);
    return bMark ? QByteArray("\xFF\xFE", 2) + body : body;
}

QByteArray Gbk(const QString& strText)
{
    QByteArray bytes;
    EncodeText(strText, TextEncoding::Gbk, &bytes);
    return bytes;
}

QStringList PathOf(const QString& strPath)
{
    return strPath.isEmpty() ? QStringList() : strPath.split(QLatin1Char('\\'));
}

// The export a Windows machine makes of its typed-address history: UTF-16LE with a mark,
// CRLF line ends, a blank line after each section.
QByteArray WindowsExport()
{
    return Utf16(QString::fromUtf8(
        "Windows Registry Editor Version 5.00\r\n"
        "\r\n"
        "[HKEY_CURRENT_USER\\Software\\Microsoft\\Internet Explorer\\TypedURLs]\r\n"
        "\"url1\"=\"http://www.example.com/\"\r\n"
        "\"url2\"=\"http://\xE4\xBE\x8B\xE5\xAD\x90.cn/\"\r\n"
        "\"url3\"=\"file:///C:/Users/\\\"Li\\\"/a.html\"\r\n"
        "\r\n"
        "[HKEY_CURRENT_USER\\Software\\Lumo]\r\n"
        "\"Favorites\"=hex(2):25,00,48,00,4f,00,4d,00,45,00,25,00,2f,00,46,00,61,00,76,00,\\\r\n"
        "  00,00\r\n"
        "\"Count\"=dword:0000000c\r\n"
        "\r\n"));
}

QString Zh(const char* pszUtf8)
{
    return QString::fromUtf8(pszUtf8);
}

// Every value of the file, by its key path and name (folded), as read.
using ValueMap = QMap<QString, RegValue>;

void CollectValues(const CRegKeyNode& node, const QString& strPath, ValueMap* pValues)
{
    for (const auto& [strName, entry] : node.ValueEntries())
        pValues->insert(strPath + QLatin1Char('|') + strName, entry.value);
    for (const auto& [strName, pChild] : node.ChildNodes())
        CollectValues(*pChild, strPath + QLatin1Char('\\') + strName, pValues);
}

ValueMap ValuesOf(const CRegFile& file)
{
    ValueMap values;
    CollectValues(file.Tree(), QString(), &values);
    return values;
}

QString ValueKey(const QString& strKey, const QString& strName)
{
    return QLatin1Char('\\') + CRegKeyNode::Fold(strKey) + QLatin1Char('|') + CRegKeyNode::Fold(strName);
}

// A file of key K with the values a and b in the given encoding, and c = "keep"; a
// comment line of raw bytes, when given, comes right after the header.
QByteArray EncodedFile(TextEncoding encoding, RegFormat format, const QString& strA, const QString& strB,
                       const QByteArray& comment = QByteArray())
{
    const QString strLineEnd = encoding == TextEncoding::Utf16LE ? QStringLiteral("\r\n") : QStringLiteral("\n");
    const QString strHeader = (format == RegFormat::Version5 ? QStringLiteral("Windows Registry Editor Version 5.00")
                                                             : QStringLiteral("REGEDIT4"))
                              + strLineEnd + strLineEnd;
    const QString strBody = QStringLiteral("[HKEY_CURRENT_USER\\K]") + strLineEnd + QStringLiteral("\"a\"=\"") + strA
                            + QLatin1Char('"') + strLineEnd + QStringLiteral("\"b\"=\"") + strB + QLatin1Char('"')
                            + strLineEnd + QStringLiteral("\"c\"=\"keep\"") + strLineEnd;
    QByteArray header;
    QByteArray body;
    EncodeText(strHeader, encoding, &header);
    EncodeText(strBody, encoding, &body);
    return ByteOrderMark(encoding) + header + comment + body;
}

struct EditCase {
    const char* pszOp;
    const char* pszPath;
    const char* pszName;
};

DWORD RunEdit(const CRegFile& file, const QString& strOp, const QStringList& path,
              const QString& strName, const RegValue& value, QByteArray* pOut)
{
    if (strOp == QLatin1String("set"))
        return file.WithValue(path, strName, value, pOut);
    if (strOp == QLatin1String("unset"))
        return file.WithoutValue(path, strName, pOut);
    if (strOp == QLatin1String("create"))
        return file.WithKey(path, pOut);
    return file.WithoutKey(path, pOut);
}

}  // namespace

class TestRegistryFile : public QObject {
    Q_OBJECT
private slots:
    void read_data();
    void read();
    void windowsExport();
    void problems_data();
    void problems();
    void edit_data();
    void edit();
    void roundTrip_data();
    void roundTrip();
    void hexLinesStayShort();
    void settleEncoding_data();
    void settleEncoding();
    void encodingRoundTrip_data();
    void encodingRoundTrip();
    void limits_data();
    void limits();
    void valueAtTheLineLimit_data();
    void valueAtTheLineLimit();
    void keyNamesRoundTrip_data();
    void keyNamesRoundTrip();
};

void TestRegistryFile::read_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("type");  // -1: no such value
    QTest::addColumn<QByteArray>("data");

    QTest::newRow("string") << V5("[HKEY_CURRENT_USER\\A]\n\"x\"=\"text\"\n") << "A" << "x"
                            << int(REG_SZ) << Sz("text");
    QTest::newRow("regedit4") << V4("[HKEY_CURRENT_USER\\A]\n\"x\"=\"text\"\n") << "A" << "x"
                              << int(REG_SZ) << Sz("text");
    QTest::newRow("escapes") << V5("[HKEY_CURRENT_USER\\A]\n\"x\"=\"C:\\\\dir\\\\ \\\"q\\\"\"\n")
                             << "A" << "x" << int(REG_SZ) << Sz("C:\\dir\\ \"q\"");
    QTest::newRow("string ending in a backslash")
        << V5("[HKEY_CURRENT_USER\\A]\n\"x\"=\"C:\\\\\"\n\"y\"=\"1\"\n") << "A" << "y" << int(REG_SZ) << Sz("1");
    QTest::newRow("escaped quote in the name")
        << V5("[HKEY_CURRENT_USER\\A]\n\"a\\\"b\"=\"v\"\n") << "A" << "a\"b" << int(REG_SZ) << Sz("v");
    QTest::newRow("default value") << V5("[HKEY_CURRENT_USER\\A]\n@=\"d\"\n") << "A" << ""
                                   << int(REG_SZ) << Sz("d");
    QTest::newRow("dword") << V5("[HKEY_CURRENT_USER\\A]\n\"n\"=dword:0000002A\n") << "A" << "n"
                           << int(REG_DWORD) << Dword(42);
    QTest::newRow("binary") << V5("[HKEY_CURRENT_USER\\A]\n\"b\"=hex:00,ff,7f\n") << "A" << "b"
                            << int(REG_BINARY) << QByteArray("\x00\xff\x7f", 3);
    QTest::newRow("empty binary") << V5("[HKEY_CURRENT_USER\\A]\n\"b\"=hex:\n") << "A" << "b"
                                  << int(REG_BINARY) << QByteArray();
    QTest::newRow("expandable string, v5 is utf-16")
        << V5("[HKEY_CURRENT_USER\\A]\n\"e\"=hex(2):25,00,48,00,25,00,00,00\n") << "A" << "e"
        << int(REG_EXPAND_SZ) << Sz("%H%");
    QTest::newRow("expandable string, regedit4 is ansi")
        << V4("[HKEY_CURRENT_USER\\A]\n\"e\"=hex(2):25,48,25,00\n") << "A" << "e"
        << int(REG_EXPAND_SZ) << Sz("%H%");
    QTest::newRow("regedit4 ansi string in gbk")
        << V4("[HKEY_CURRENT_USER\\A]\n\"e\"=hex(2):d6,d0,00\n") << "A" << "e"
        << int(REG_EXPAND_SZ) << Sz("\xE4\xB8\xAD");
    QTest::newRow("multi string") << V5("[HKEY_CURRENT_USER\\A]\n\"m\"=hex(7):61,00,00,00,62,00,00,00,00,00\n")
                                  << "A" << "m" << int(REG_MULTI_SZ) << QByteArray("a\0b\0\0", 5);
    QTest::newRow("other type") << V5("[HKEY_CURRENT_USER\\A]\n\"q\"=hex(b):01,00,00,00,00,00,00,00\n")
                                << "A" << "q" << 11 << QByteArray("\x01\0\0\0\0\0\0\0", 8);
    QTest::newRow("continued hex list")
        << V5("[HKEY_CURRENT_USER\\A]\n\"b\"=hex:01,02,\\\n  03,04,\\\n  05\n\"c\"=dword:1\n")
        << "A" << "c" << int(REG_DWORD) << Dword(1);
    QTest::newRow("continued hex list, its data")
        << V5("[HKEY_CURRENT_USER\\A]\n\"b\"=hex:01,02,\\\n  03,04,\\\n  05\n") << "A" << "b"
        << int(REG_BINARY) << QByteArray("\x01\x02\x03\x04\x05");
    QTest::newRow("crlf") << QByteArray("REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\A]\r\n\"x\"=\"t\"\r\n")
                          << "A" << "x" << int(REG_SZ) << Sz("t");
    QTest::newRow("names without regard to case")
        << V5("[hkey_current_user\\Software\\LUMO]\n\"Name\"=\"v\"\n") << "software\\lumo" << "NAME"
        << int(REG_SZ) << Sz("v");
    QTest::newRow("later line wins")
        << V5("[HKEY_CURRENT_USER\\A]\n\"x\"=\"1\"\n\n[HKEY_CURRENT_USER\\A]\n\"X\"=\"2\"\n") << "A"
        << "x" << int(REG_SZ) << Sz("2");
    QTest::newRow("value deletion")
        << V5("[HKEY_CURRENT_USER\\A]\n\"x\"=\"1\"\n\"x\"=-\n") << "A" << "x" << -1 << QByteArray();
    QTest::newRow("key deletion")
        << V5("[HKEY_CURRENT_USER\\A\\B]\n\"x\"=\"1\"\n[-HKEY_CURRENT_USER\\A]\n") << "A\\B" << "x"
        << -1 << QByteArray();
    QTest::newRow("key made again after deletion")
        << V5("[HKEY_CURRENT_USER\\A]\n\"x\"=\"1\"\n[-HKEY_CURRENT_USER\\A]\n[HKEY_CURRENT_USER\\A]\n\"y\"=\"2\"\n")
        << "A" << "x" << -1 << QByteArray();
    QTest::newRow("comments and blanks")
        << V5("; a comment\n[HKEY_CURRENT_USER\\A]\n   ; indented\n\n\"x\"=\"1\"\n") << "A" << "x"
        << int(REG_SZ) << Sz("1");
    QTest::newRow("values on the root") << V5("[HKEY_CURRENT_USER]\n\"r\"=dword:ffffffff\n") << ""
                                        << "r" << int(REG_DWORD) << Dword(0xFFFFFFFF);
    QTest::newRow("blanks around =") << V5("[HKEY_CURRENT_USER\\A]\n\"x\" = \"1\"\n") << "A" << "x"
                                     << int(REG_SZ) << Sz("1");
    QTest::newRow("utf-8 with mark") << "\xEF\xBB\xBF" + V5("[HKEY_CURRENT_USER\\A]\n\"x\"=\"\xC3\xA9\"\n")
                                     << "A" << "x" << int(REG_SZ) << Sz("\xC3\xA9");
    QTest::newRow("gbk file")
        << V4("[HKEY_CURRENT_USER\\" + Gbk(QString::fromUtf8("\xE4\xB8\xAD")) + "]\n\"x\"=\""
              + Gbk(QString::fromUtf8("\xE6\x96\x87")) + "\"\n")
        << QString::fromUtf8("\xE4\xB8\xAD") << "x" << int(REG_SZ) << Sz("\xE6\x96\x87");
    QTest::newRow("blank file") << QByteArray("\n \n") << "" << "x" << -1 << QByteArray();
    QTest::newRow("header only, no line end") << QByteArray("REGEDIT4") << "" << "x" << -1 << QByteArray();
}

void TestRegistryFile::read()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, path);
    QFETCH(QString, name);
    QFETCH(int, type);
    QFETCH(QByteArray, data);
    const CRegFile file = CRegFile::Parse(bytes, kRoot);
    QCOMPARE(file.FirstProblem().strReason, QString());
    QVERIFY(file.IsWritable());
    const RegValue* pValue = file.FindValue(PathOf(path), name);
    if (type < 0) {
        QVERIFY(!pValue);
        return;
    }
    QVERIFY(pValue);
    QCOMPARE(int(pValue->dwType), type);
    QCOMPARE(pValue->data, data);
}

void TestRegistryFile::windowsExport()
{
    const QByteArray bytes = WindowsExport();
    const CRegFile file = CRegFile::Parse(bytes, kRoot);
    QVERIFY(file.IsWritable());
    QCOMPARE(file.Encoding(), TextEncoding::Utf16LE);
    QCOMPARE(file.Format(), RegFormat::Version5);
    const QStringList typed = PathOf(QStringLiteral("Software\\Microsoft\\Internet Explorer\\TypedURLs"));
    QCOMPARE(file.FindValue(typed, QStringLiteral("url1"))->data, Sz("http://www.example.com/"));
    QCOMPARE(file.FindValue(typed, QStringLiteral("url2"))->data, Sz("http://\xE4\xBE\x8B\xE5\xAD\x90.cn/"));
    QCOMPARE(file.FindValue(typed, QStringLiteral("url3"))->data, Sz("file:///C:/Users/\"Li\"/a.html"));
    const QStringList lumo = PathOf(QStringLiteral("Software\\Lumo"));
    QCOMPARE(file.FindValue(lumo, QStringLiteral("Favorites"))->data, Sz("%HOME%/Fav"));
    QCOMPARE(file.FindValue(lumo, QStringLiteral("count"))->data, Dword(12));

    // A new value lands after url3 in the same encoding and line ends; all else stays.
    QByteArray out;
    QCOMPARE(file.WithValue(typed, QStringLiteral("url4"), {REG_SZ, Sz("http://d/")}, &out), ERROR_SUCCESS);
    const QByteArray line = Utf16(QStringLiteral("\"url4\"=\"http://d/\"\r\n"), false);
    const QByteArray anchor = Utf16(QStringLiteral("a.html\"\r\n"), false);
    const qsizetype nAt = bytes.indexOf(anchor) + anchor.size();
    QCOMPARE(out, bytes.left(nAt) + line + bytes.mid(nAt));
}

void TestRegistryFile::problems_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("readable");
    QTest::addColumn<int>("line");
    QTest::addColumn<QString>("reason");
    QTest::addColumn<QString>("stillRead");  // a value of key A that must still be read

    QByteArray binary(512, '\0');
    for (int i = 0; i < binary.size(); ++i)
        binary[i] = char((i * 37) & 0xFF);
    QTest::newRow("garbage") << QByteArray("hello world\nnot a registry\n") << false << 1
                             << "not a registry file" << "";
    QTest::newRow("binary") << binary << false << 1 << "not a registry file" << "";
    QTest::newRow("garbage after blank lines") << QByteArray("\n\n[HKEY_CURRENT_USER\\A]\n") << false
                                               << 3 << "not a registry file" << "";
    QTest::newRow("utf-16 without its mark") << Utf16(QStringLiteral("REGEDIT4\r\n"), false) << false
                                             << 1 << "not a registry file" << "";
    QTest::newRow("truncated hex list")
        << V5("[HKEY_CURRENT_USER\\A]\n\"x\"=\"1\"\n\"b\"=hex:01,02,\\\n") << true << 5 << "cut off" << "x";
    QTest::newRow("hex list ending in a comma")
        << V5("[HKEY_CURRENT_USER\\A]\n\"x\"=\"1\"\n\"b\"=hex:01,\\\n\n") << true << 5 << "comma" << "x";
    QTest::newRow("truncated string") << V5("[HKEY_CURRENT_USER\\A]\n\"x\"=\"1\"\n\"y\"=\"abc") << true
                                      << 5 << "closing quote" << "x";
    QTest::newRow("truncated name") << V5("[HKEY_CURRENT_USER\\A]\n\"x\"=\"1\"\n\"y") << true << 5
                                    << "not closed" << "x";
    QTest::newRow("truncated key line") << V5("[HKEY_CURRENT_USER\\A]\n\"x\"=\"1\"\n[HKEY_CURR") << true
                                        << 5 << "closing ]" << "x";
    QTest::newRow("text after a string") << V5("[HKEY_CURRENT_USER\\A]\n\"x\"=\"1\"\n\"y\"=\"2\" junk\n")
                                         << true << 5 << "after the closing quote" << "x";
    QTest::newRow("utf-16 string data of an odd length")
        << V5("[HKEY_CURRENT_USER\\A]\n\"x\"=\"1\"\n\"s\"=hex(2):41,00,42\n") << true << 5 << "not whole UTF-16" << "x";
    QTest::newRow("utf-16 string data with a lone surrogate")
        << V5("[HKEY_CURRENT_USER\\A]\n\"x\"=\"1\"\n\"s\"=hex(1):00,d8,41,00,00,00\n") << true << 5
        << "not whole UTF-16" << "x";
    QTest::newRow("code-page string data that is no text")
        << V4("[HKEY_CURRENT_USER\\A]\n\"x\"=\"1\"\n\"s\"=hex(2):ff,ff,00\n") << true << 5
        << "not whole text" << "x";
    QTest::newRow("hex byte of three digits")
        << V5("[HKEY_CURRENT_USER\\A]\n\"x\"=\"1\"\n\"b\"=hex:01,123,02\n") << true << 5 << "hex digits" << "x";
    QTest::newRow("empty hex byte") << V5("[HKEY_CURRENT_USER\\A]\n\"x\"=\"1\"\n\"b\"=hex:01,,02\n") << true << 5
                                    << "hex digits" << "x";
    QTest::newRow("bad hex digit") << V5("[HKEY_CURRENT_USER\\A]\n\"x\"=\"1\"\n\"b\"=hex:0g\n") << true << 5
                                   << "hex digits" << "x";
    QTest::newRow("dword too long") << V5("[HKEY_CURRENT_USER\\A]\n\"x\"=\"1\"\n\"n\"=dword:123456789\n")
                                    << true << 5 << "dword:" << "x";
    QTest::newRow("unknown data") << V5("[HKEY_CURRENT_USER\\A]\n\"x\"=\"1\"\n\"n\"=qword:1\n") << true << 5
                                  << "unknown kind" << "x";
    QTest::newRow("bad type number") << V5("[HKEY_CURRENT_USER\\A]\n\"x\"=\"1\"\n\"n\"=hex(z):00\n") << true
                                     << 5 << "type number" << "x";
    QTest::newRow("value before any key") << V5("\"x\"=\"1\"\n[HKEY_CURRENT_USER\\A]\n\"x\"=\"1\"\n") << true
                                          << 3 << "before the first key" << "x";
    QTest::newRow("key of another root")
        << V5("[HKEY_CURRENT_USER\\A]\n\"x\"=\"1\"\n[HKEY_LOCAL_MACHINE\\A]\n\"x\"=\"2\"\n") << true << 5
        << "outside HKEY_CURRENT_USER" << "x";
    QTest::newRow("empty key name") << V5("[HKEY_CURRENT_USER\\A]\n\"x\"=\"1\"\n[HKEY_CURRENT_USER\\\\B]\n")
                                    << true << 5 << "empty key name" << "x";
    QTest::newRow("root deletion") << V5("[HKEY_CURRENT_USER\\A]\n\"x\"=\"1\"\n[-HKEY_CURRENT_USER]\n") << true
                                   << 5 << "root cannot be deleted" << "x";
    QTest::newRow("value under a deletion")
        << V5("[HKEY_CURRENT_USER\\A]\n\"x\"=\"1\"\n[-HKEY_CURRENT_USER\\B]\n\"y\"=\"2\"\n") << true << 6
        << "under a key deletion" << "x";
    QTest::newRow("stray line") << V5("[HKEY_CURRENT_USER\\A]\n\"x\"=\"1\"\nx=1\n") << true << 5
                                << "neither a key" << "x";
    QTest::newRow("utf-16 cut off in a code unit")
        << Utf16(QStringLiteral("REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\A]\r\n\"x\"=\"1\"\r\n")) + 'x' << true << 5
        << "odd number of bytes" << "x";
    QTest::newRow("binary after the header") << V5("[HKEY_CURRENT_USER\\A]\n\"x\"=\"1\"\n") + binary << true
                                             << 5 << "" << "x";
}

void TestRegistryFile::problems()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, readable);
    QFETCH(int, line);
    QFETCH(QString, reason);
    QFETCH(QString, stillRead);
    const CRegFile file = CRegFile::Parse(bytes, kRoot);
    QCOMPARE(file.IsReadable(), readable);
    QVERIFY(!file.IsWritable());
    QCOMPARE(file.FirstProblem().nLine, line);
    QVERIFY2(file.FirstProblem().strReason.contains(reason), qPrintable(file.FirstProblem().strReason));
    if (!stillRead.isEmpty())
        QVERIFY(file.FindValue({QStringLiteral("A")}, stillRead));
    if (!readable)
        QVERIFY(!file.KeyExists({}));
    // No edit of a file with a problem is ever made.
    QByteArray out("untouched");
    const QStringList a{QStringLiteral("A")};
    QCOMPARE(file.WithValue(a, QStringLiteral("x"), {REG_SZ, Sz("2")}, &out), ERROR_BADDB);
    QCOMPARE(file.WithoutValue(a, QStringLiteral("x"), &out), ERROR_BADDB);
    QCOMPARE(file.WithKey({QStringLiteral("New")}, &out), ERROR_BADDB);
    QCOMPARE(file.WithoutKey(a, &out), ERROR_BADDB);
    QCOMPARE(out, QByteArray("untouched"));
}

void TestRegistryFile::edit_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QString>("op");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("text");  // for set: a REG_SZ text
    QTest::addColumn<int>("result");
    QTest::addColumn<QByteArray>("after");
    QTest::addColumn<QStringList>("opens");  // keys there afterwards

    const QByteArray two = V5("; kept\n[HKEY_CURRENT_USER\\A]\n\"x\"=\"1\"\n; note\n\"y\"=\"2\"\n\n"
                              "[HKEY_CURRENT_USER\\B]\n\"z\"=\"3\"\n");
    QTest::newRow("replace in place") << two << "set" << "a" << "X" << QByteArray("new") << 0
                                      << V5("; kept\n[HKEY_CURRENT_USER\\A]\n\"x\"=\"new\"\n; note\n\"y\"=\"2\"\n\n"
                                            "[HKEY_CURRENT_USER\\B]\n\"z\"=\"3\"\n") << QStringList();
    QTest::newRow("add after the section's last value")
        << two << "set" << "A" << "w" << QByteArray("4") << 0
        << V5("; kept\n[HKEY_CURRENT_USER\\A]\n\"x\"=\"1\"\n; note\n\"y\"=\"2\"\n\"w\"=\"4\"\n\n"
              "[HKEY_CURRENT_USER\\B]\n\"z\"=\"3\"\n") << QStringList();
    QTest::newRow("add to a key with no section of its own")
        << two << "set" << "" << "r" << QByteArray("5") << 0 << two + "\n[HKEY_CURRENT_USER]\n\"r\"=\"5\"\n" << QStringList();
    QTest::newRow("set in a missing key") << two << "set" << "C" << "x" << QByteArray("1") << 2 << QByteArray() << QStringList();
    QTest::newRow("same value again changes nothing") << two << "set" << "B" << "z" << QByteArray("3") << 0
                                                      << two << QStringList();
    QTest::newRow("create a key") << two << "create" << "b\\New" << "" << QByteArray() << 0
                                  << two + "\n[HKEY_CURRENT_USER\\B\\New]\n" << QStringList{"B\\New", "B", "A"};
    QTest::newRow("create an existing key") << two << "create" << "a" << "" << QByteArray() << 0 << two << QStringList();
    QTest::newRow("create in a blank file") << QByteArray() << "create" << "A" << "" << QByteArray() << 0
                                            << V5("[HKEY_CURRENT_USER\\A]\n") << QStringList();
    QTest::newRow("set in a file without a last line end")
        << V5("[HKEY_CURRENT_USER\\A]\n\"x\"=\"1\"") << "set" << "A" << "y" << QByteArray("2") << 0
        << V5("[HKEY_CURRENT_USER\\A]\n\"x\"=\"1\"\n\"y\"=\"2\"\n") << QStringList();
    QTest::newRow("crlf file gets crlf")
        << QByteArray("REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\A]\r\n\"x\"=\"1\"\r\n") << "set" << "A" << "y"
        << QByteArray("2") << 0 << QByteArray("REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\A]\r\n\"x\"=\"1\"\r\n\"y\"=\"2\"\r\n") << QStringList();
    QTest::newRow("delete a value") << two << "unset" << "A" << "y" << QByteArray() << 0
                                    << V5("; kept\n[HKEY_CURRENT_USER\\A]\n\"x\"=\"1\"\n; note\n\n"
                                          "[HKEY_CURRENT_USER\\B]\n\"z\"=\"3\"\n") << QStringList();
    QTest::newRow("delete a missing value") << two << "unset" << "A" << "q" << QByteArray() << 2 << QByteArray() << QStringList();
    QTest::newRow("delete every line that set it")
        << V5("[HKEY_CURRENT_USER\\A]\n\"x\"=\"1\"\n[HKEY_CURRENT_USER\\A]\n\"x\"=\"2\"\n") << "unset" << "A" << "x"
        << QByteArray() << 0 << V5("[HKEY_CURRENT_USER\\A]\n[HKEY_CURRENT_USER\\A]\n") << QStringList();
    QTest::newRow("delete a key") << two << "delete" << "B" << "" << QByteArray() << 0
                                  << V5("; kept\n[HKEY_CURRENT_USER\\A]\n\"x\"=\"1\"\n; note\n\"y\"=\"2\"\n\n")
                                  << QStringList{"A", ""};
    QTest::newRow("delete a key made alone keeps its parents")
        << V5("[HKEY_CURRENT_USER\\A]\n\"x\"=\"1\"\n\n[HKEY_CURRENT_USER\\Software\\P\\Q\\R]\n\"v\"=\"1\"\n\n; end\n")
        << "delete" << "software\\p\\q\\r" << "" << QByteArray() << 0
        << V5("[HKEY_CURRENT_USER\\A]\n\"x\"=\"1\"\n\n[HKEY_CURRENT_USER\\Software\\P\\Q]\n\n; end\n")
        << QStringList{"Software\\P\\Q", "Software\\P", "Software", "A"};
    QTest::newRow("delete a key whose parent has a section of its own")
        << V5("[HKEY_CURRENT_USER\\P]\n[HKEY_CURRENT_USER\\P\\Q]\n") << "delete" << "P\\Q" << "" << QByteArray()
        << 0 << V5("[HKEY_CURRENT_USER\\P]\n") << QStringList{"P"};
    QTest::newRow("delete one of two subkeys")
        << V5("[HKEY_CURRENT_USER\\P\\Q]\n[HKEY_CURRENT_USER\\P\\S]\n") << "delete" << "P\\Q" << ""
        << QByteArray() << 0 << V5("[HKEY_CURRENT_USER\\P\\S]\n") << QStringList{"P\\S", "P"};
    QTest::newRow("delete a key with subkeys")
        << V5("[HKEY_CURRENT_USER\\A\\B]\n") << "delete" << "A" << "" << QByteArray() << 5 << QByteArray() << QStringList();
    QTest::newRow("delete the root") << two << "delete" << "" << "" << QByteArray() << 5 << QByteArray() << QStringList();
    QTest::newRow("delete a missing key") << two << "delete" << "Q" << "" << QByteArray() << 2 << QByteArray() << QStringList();
    QTest::newRow("delete a key that a deleted subkey made")
        << V5("[HKEY_CURRENT_USER\\A\\B]\n[-HKEY_CURRENT_USER\\A\\B]\n") << "delete" << "a" << "" << QByteArray()
        << 0 << V5("[HKEY_CURRENT_USER\\A\\B]\n[-HKEY_CURRENT_USER\\A\\B]\n\n[-HKEY_CURRENT_USER\\A]\n") << QStringList();
    QTest::newRow("set after a later key deletion goes to a new section")
        << V5("[HKEY_CURRENT_USER\\A]\n\"x\"=\"1\"\n[-HKEY_CURRENT_USER\\A]\n[HKEY_CURRENT_USER\\A\\B]\n") << "set"
        << "A" << "x" << QByteArray("2") << 0
        << V5("[HKEY_CURRENT_USER\\A]\n\"x\"=\"1\"\n[-HKEY_CURRENT_USER\\A]\n[HKEY_CURRENT_USER\\A\\B]\n\n"
              "[HKEY_CURRENT_USER\\A]\n\"x\"=\"2\"\n") << QStringList();
}

void TestRegistryFile::edit()
{
    QFETCH(QByteArray, before);
    QFETCH(QString, op);
    QFETCH(QString, path);
    QFETCH(QString, name);
    QFETCH(QByteArray, text);
    QFETCH(int, result);
    QFETCH(QByteArray, after);
    QFETCH(QStringList, opens);
    const CRegFile file = CRegFile::Parse(before, kRoot);
    QVERIFY(file.IsWritable());
    QByteArray out;
    const RegValue value{REG_SZ, Sz(text)};
    QCOMPARE(int(RunEdit(file, op, PathOf(path), name, value, &out)), result);
    QCOMPARE(out, after);
    if (result != 0)
        return;
    // The edit did what it says.
    const CRegFile reread = CRegFile::Parse(out, kRoot);
    QVERIFY(reread.IsWritable());
    if (op == QLatin1String("set"))
        QCOMPARE(reread.FindValue(PathOf(path), name)->data, value.data);
    else if (op == QLatin1String("unset"))
        QVERIFY(!reread.FindValue(PathOf(path), name));
    else
        QCOMPARE(reread.KeyExists(PathOf(path)), op == QLatin1String("create"));
    for (const QString& strKey : opens)
        QVERIFY2(reread.KeyExists(PathOf(strKey)), qPrintable(strKey));
}

void TestRegistryFile::roundTrip_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<int>("type");
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<int>("result");
    QTest::addColumn<QByteArray>("line");  // the line written, in UTF-8; empty: not checked

    const QByteArray bin200 = [] {
        QByteArray b;
        for (int i = 0; i < 200; ++i)
            b.append(char(i));
        return b;
    }();
    const QString zh = QString::fromUtf8("\xE4\xB8\xAD");
    const struct {
        const char* pszName;
        QByteArray file;
    } files[] = {
        {"v5 utf-8", V5("[HKEY_CURRENT_USER\\K]\n")},
        {"regedit4 utf-8", V4("[HKEY_CURRENT_USER\\K]\n")},
        {"v5 utf-16", Utf16(QStringLiteral("Windows Registry Editor Version 5.00\r\n\r\n[HKEY_CURRENT_USER\\K]\r\n"))},
        {"regedit4 gbk", V4("; " + Gbk(zh) + "\n[HKEY_CURRENT_USER\\K]\n")},
    };
    for (const auto& f : files) {
        const QByteArray n(f.pszName);
        const bool bV5 = n.startsWith("v5");
        QTest::newRow(QByteArray(n + ": string").constData()) << f.file << int(REG_SZ) << Sz("a \"b\" \\c") << 0
                                      << QByteArray("\"v\"=\"a \\\"b\\\" \\\\c\"");
        QTest::newRow(QByteArray(n + ": chinese").constData()) << f.file << int(REG_SZ) << Sz("\xE4\xB8\xAD\xE6\x96\x87") << 0
                                       << QByteArray("\"v\"=\"\xE4\xB8\xAD\xE6\x96\x87\"");
        QTest::newRow(QByteArray(n + ": empty string, its terminator").constData()) << f.file << int(REG_SZ) << Sz("") << 0
                                                            << QByteArray("\"v\"=\"\"");
        QTest::newRow(QByteArray(n + ": string without terminator").constData()) << f.file << int(REG_SZ) << QByteArray("abc") << 0
                                                         << (bV5 ? QByteArray("\"v\"=hex(1):61,00,62,00,63,00")
                                                                 : QByteArray("\"v\"=hex(1):61,62,63"));
        QTest::newRow(QByteArray(n + ": no bytes at all").constData()) << f.file << int(REG_SZ) << QByteArray() << 0
                                               << QByteArray("\"v\"=hex(1):");
        QTest::newRow(QByteArray(n + ": line break inside").constData()) << f.file << int(REG_SZ) << Sz("a\r\nb") << 0 << QByteArray();
        QTest::newRow(QByteArray(n + ": nul inside").constData()) << f.file << int(REG_SZ) << QByteArray("a\0b\0", 4) << 0 << QByteArray();
        QTest::newRow(QByteArray(n + ": expandable").constData()) << f.file << int(REG_EXPAND_SZ) << Sz("%HOME%/x") << 0 << QByteArray();
        QTest::newRow(QByteArray(n + ": multi").constData()) << f.file << int(REG_MULTI_SZ) << QByteArray("a\0b\0\0", 5) << 0 << QByteArray();
        QTest::newRow(QByteArray(n + ": dword").constData()) << f.file << int(REG_DWORD) << Dword(0xDEADBEEF) << 0
                                     << QByteArray("\"v\"=dword:deadbeef");
        QTest::newRow(QByteArray(n + ": dword of three bytes").constData()) << f.file << int(REG_DWORD) << QByteArray("\1\2\3") << 0
                                                    << QByteArray("\"v\"=hex(4):01,02,03");
        QTest::newRow(QByteArray(n + ": binary").constData()) << f.file << int(REG_BINARY) << bin200 << 0 << QByteArray();
        QTest::newRow(QByteArray(n + ": none").constData()) << f.file << int(REG_NONE) << QByteArray() << 0 << QByteArray("\"v\"=hex(0):");
        QTest::newRow(QByteArray(n + ": big type number").constData()) << f.file << int(0x12345678) << QByteArray("\xff") << 0
                                               << QByteArray("\"v\"=hex(12345678):ff");
        QTest::newRow(QByteArray(n + ": string not utf-8").constData()) << f.file << int(REG_SZ) << Sz("\xff\xfe") << 1113 << QByteArray();
        QTest::newRow(QByteArray(n + ": emoji").constData()) << f.file << int(REG_SZ) << Sz("\xF0\x9F\x98\x80")
                                     << (n.contains("gbk") ? 1113 : 0) << QByteArray();
    }
}

void TestRegistryFile::roundTrip()
{
    QFETCH(QByteArray, file);
    QFETCH(int, type);
    QFETCH(QByteArray, data);
    QFETCH(int, result);
    QFETCH(QByteArray, line);
    const CRegFile before = CRegFile::Parse(file, kRoot);
    QVERIFY(before.IsWritable());
    QByteArray out;
    const RegValue value{DWORD(type), data};
    const QStringList key{QStringLiteral("K")};
    QCOMPARE(int(before.WithValue(key, QStringLiteral("v"), value, &out)), result);
    if (result != 0) {
        QVERIFY(out.isEmpty());
        return;
    }
    QVERIFY(out.startsWith(file));  // the new value comes after everything there was
    const CRegFile after = CRegFile::Parse(out, kRoot);
    QCOMPARE(after.FirstProblem().strReason, QString());
    QCOMPARE(after.Encoding(), before.Encoding());
    QCOMPARE(after.Format(), before.Format());
    QVERIFY(after.FindValue(key, QStringLiteral("v")));
    QCOMPARE(int(after.FindValue(key, QStringLiteral("v"))->dwType), type);
    QCOMPARE(after.FindValue(key, QStringLiteral("v"))->data, data);
    if (!line.isEmpty()) {
        const QString strAdded = DecodeText(QByteArrayView(out).sliced(file.size()), before.Encoding());
        QCOMPARE(strAdded.trimmed(), QString::fromUtf8(line));
    }
}

void TestRegistryFile::hexLinesStayShort()
{
    const CRegFile file = CRegFile::Parse(V5("[HKEY_CURRENT_USER\\K]\n"), kRoot);
    QByteArray out;
    QCOMPARE(file.WithValue({QStringLiteral("K")}, QStringLiteral("a long value name"),
                            {REG_BINARY, QByteArray(1000, '\x5a')}, &out),
             ERROR_SUCCESS);
    const QList<QByteArray> lines = out.split('\n');
    QVERIFY(lines.size() > 40);
    for (const QByteArray& line : lines)
        QVERIFY2(line.size() <= 80, line.constData());
}

void TestRegistryFile::settleEncoding_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<TextEncoding>("encoding");

    const QString strOld = Zh("\xE6\x97\xA7\xE5\x9D\x80");  // 旧址: not valid UTF-8 in GBK
    const QString strZh = Zh("\xE4\xB8\xAD\xE6\x96\x87");   // 中文: nor this
    const QString strLooks = Zh("\xE5\xB0\x8F\xE5\xAD\xA6");  // 小学: valid UTF-8 in GBK
    QTest::newRow("ascii only") << V5("[HKEY_CURRENT_USER\\K]\n") << TextEncoding::Utf8;
    QTest::newRow("utf-8 mark") << "\xEF\xBB\xBF" + V5("[HKEY_CURRENT_USER\\K]\n") << TextEncoding::Utf8WithBom;
    QTest::newRow("utf-16 mark") << Utf16(QStringLiteral("REGEDIT4\r\n")) << TextEncoding::Utf16LE;
    QTest::newRow("utf-8") << EncodedFile(TextEncoding::Utf8, RegFormat::Version5, strOld, strZh)
                           << TextEncoding::Utf8;
    QTest::newRow("gbk") << EncodedFile(TextEncoding::Gbk, RegFormat::Regedit4, strOld, strZh) << TextEncoding::Gbk;
    QTest::newRow("gbk, part of it valid utf-8")
        << EncodedFile(TextEncoding::Gbk, RegFormat::Regedit4, strLooks, strZh) << TextEncoding::Gbk;
    QTest::newRow("gbk, all of it valid utf-8: utf-8 is preferred")
        << EncodedFile(TextEncoding::Gbk, RegFormat::Regedit4, strLooks, strLooks) << TextEncoding::Utf8;
    // 小学 weighs two bytes for UTF-8, 丂 (0x81 0x40) one byte against: even is not enough.
    QTest::newRow("gbk, weighed exactly even")
        << EncodedFile(TextEncoding::Gbk, RegFormat::Regedit4, strLooks, Zh("\xE4\xB8\x82")) << TextEncoding::Gbk;
    QTest::newRow("utf-8 with one stray byte")
        << EncodedFile(TextEncoding::Utf8, RegFormat::Version5, strOld, strZh, "; caf\xE9\n") << TextEncoding::Utf8;
    QTest::newRow("stray byte in an ascii file") << V5("; caf\xE9\n[HKEY_CURRENT_USER\\K]\n") << TextEncoding::Gbk;
}

void TestRegistryFile::settleEncoding()
{
    QFETCH(QByteArray, bytes);
    QFETCH(TextEncoding, encoding);
    QCOMPARE(CRegFileEncoding::Settle(bytes), encoding);
    QCOMPARE(CRegFile::Parse(bytes, kRoot).Encoding(), encoding);
}

void TestRegistryFile::encodingRoundTrip_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("readA");  // what the untouched values read as, before any edit
    QTest::addColumn<QString>("readB");
    QTest::addColumn<QString>("op");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("result");

    const QString strOld = Zh("\xE6\x97\xA7\xE5\x9D\x80");    // 旧址
    const QString strZh = Zh("\xE4\xB8\xAD\xE6\x96\x87");     // 中文
    const QString strLooks = Zh("\xE5\xB0\x8F\xE5\xAD\xA6");  // 小学, whose GBK bytes are valid UTF-8
    const QByteArray looksGbk = Gbk(strLooks);
    const struct {
        const char* pszName;
        QByteArray file;
        QString strA;
        QString strB;
        bool bGbk;
    } files[] = {
        {"utf-8", EncodedFile(TextEncoding::Utf8, RegFormat::Version5, strOld, strZh), strOld, strZh, false},
        {"utf-8 with mark", EncodedFile(TextEncoding::Utf8WithBom, RegFormat::Version5, strOld, strZh), strOld, strZh,
         false},
        {"utf-16le", EncodedFile(TextEncoding::Utf16LE, RegFormat::Version5, strOld, strZh), strOld, strZh, false},
        {"gbk", EncodedFile(TextEncoding::Gbk, RegFormat::Regedit4, strOld, strZh), strOld, strZh, true},
        // One value keeps it GBK: deleting that one would make the rest read as UTF-8.
        {"gbk that looks like utf-8", EncodedFile(TextEncoding::Gbk, RegFormat::Regedit4, strLooks, strZh), strLooks,
         strZh, true},
        // Nothing tells it from UTF-8, so it is UTF-8 for good, and stays that way.
        {"gbk that is all valid utf-8", EncodedFile(TextEncoding::Gbk, RegFormat::Regedit4, strLooks, strLooks),
         QString::fromUtf8(looksGbk), QString::fromUtf8(looksGbk), false},
        {"utf-8 with one stray byte",
         EncodedFile(TextEncoding::Utf8, RegFormat::Version5, strOld, strZh, "; caf\xE9\n"), strOld, strZh, false},
    };
    const struct {
        const char* pszName;
        QString strText;
    } texts[] = {
        {"ascii", QStringLiteral("plain")},
        {"xiaoxue", strLooks},
        {"ceshi", Zh("\xE6\xB5\x8B\xE8\xAF\x95")},  // 测试, not valid UTF-8 in GBK
        {"emoji", Zh("\xF0\x9F\x98\x80")},
    };
    for (const auto& f : files) {
        for (const auto& t : texts) {
            for (const char* pszOp : {"new value", "replace", "delete another"}) {
                const QByteArray op(pszOp);
                int nResult = 0;
                if (f.bGbk && qstrcmp(t.pszName, "emoji") == 0)
                    nResult = 1113;  // GBK cannot hold it
                else if (qstrcmp(f.pszName, "gbk that looks like utf-8") == 0 && op == "delete another"
                         && qstrcmp(t.pszName, "ceshi") != 0)
                    nResult = 1113;  // all that is left would read as UTF-8
                QTest::newRow(QByteArray(QByteArray(f.pszName) + " x " + t.pszName + " x " + op).constData())
                    << f.file << f.strA << f.strB << QString::fromLatin1(pszOp) << t.strText << nResult;
            }
        }
    }
}

// Success means a fresh parse reads the value back and every other value as it was;
// anything else is refused and writes nothing.
void TestRegistryFile::encodingRoundTrip()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, readA);
    QFETCH(QString, readB);
    QFETCH(QString, op);
    QFETCH(QString, text);
    QFETCH(int, result);
    const QStringList key{QStringLiteral("K")};
    const CRegFile before = CRegFile::Parse(file, kRoot);
    QVERIFY(before.IsWritable());
    QCOMPARE(before.FindValue(key, QStringLiteral("a"))->data, Sz(readA.toUtf8()));
    QCOMPARE(before.FindValue(key, QStringLiteral("b"))->data, Sz(readB.toUtf8()));

    const RegValue value{REG_SZ, Sz(text.toUtf8())};
    ValueMap expected = ValuesOf(before);
    QByteArray out;
    DWORD dwError = 0;
    if (op == QLatin1String("replace")) {
        dwError = before.WithValue(key, QStringLiteral("a"), value, &out);
        expected[ValueKey(QStringLiteral("K"), QStringLiteral("a"))] = value;
    } else {
        dwError = before.WithValue(key, QStringLiteral("new"), value, &out);
        expected[ValueKey(QStringLiteral("K"), QStringLiteral("new"))] = value;
        if (dwError == ERROR_SUCCESS && op == QLatin1String("delete another")) {
            const CRegFile withNew = CRegFile::Parse(out, kRoot);
            QVERIFY(withNew.IsWritable());
            out.clear();
            dwError = withNew.WithoutValue(key, QStringLiteral("b"), &out);
            expected.remove(ValueKey(QStringLiteral("K"), QStringLiteral("b")));
        }
    }
    QCOMPARE(int(dwError), result);
    if (dwError != ERROR_SUCCESS) {
        QVERIFY(out.isEmpty());
        return;
    }
    const CRegFile after = CRegFile::Parse(out, kRoot);
    QCOMPARE(after.FirstProblem().strReason, QString());
    QCOMPARE(after.Encoding(), before.Encoding());
    QVERIFY(ValuesOf(after) == expected);
}

void TestRegistryFile::limits_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("line");        // of the first problem; 0: none
    QTest::addColumn<QString>("reason");
    QTest::addColumn<QString>("last");    // a value of key A after the line in question, "" if none
    QTest::addColumn<int>("maxMs");

    const QByteArray head = V5("[HKEY_CURRENT_USER\\A]\n\"x\"=\"1\"\n");
    const auto deepKey = [&](int nDepth) -> QByteArray {
        QByteArray line = "[HKEY_CURRENT_USER";
        line.reserve(nDepth * 2 + 32);
        for (int i = 0; i < nDepth; ++i)
            line += "\\k";
        return head + line + "]\n\"deep\"=\"1\"\n[HKEY_CURRENT_USER\\A]\n\"z\"=\"2\"\n";
    };
    QTest::newRow("key as deep as allowed") << deepKey(RegLimits::kMaxKeyDepth) << 0 << "" << "z" << 2000;
    QTest::newRow("key one level deeper") << deepKey(RegLimits::kMaxKeyDepth + 1) << 5 << "levels deep" << "z"
                                          << 2000;
    QTest::newRow("key 400,000 levels deep, 800 KB") << deepKey(400000) << 5 << "levels deep" << "z" << 2000;

    // Exports wrap a long hex list into many continuation lines.
    QByteArray hexLines = head + "\"" + QByteArray(170 * 1024, 'n') + "\"=hex:00,\\\n";
    while (hexLines.size() < 340 * 1024)
        hexLines += "  00,01,02,03,04,05,06,07,08,09,0a,0b,0c,0d,0e,0f,10,11,12,13,14,15,16,17,\\\n";
    hexLines += "  ff\n\"z\"=\"2\"\n";
    QTest::newRow("long name, 340 KB of hex continuation lines") << hexLines << 0 << "" << "z" << 2000;

    QByteArray longLine = head + "\"big\"=hex:";
    longLine.reserve(RegLimits::kMaxLineBytes + 1024);
    while (longLine.size() <= RegLimits::kMaxLineBytes + 64)
        longLine += "5a,5a,5a,5a,5a,5a,5a,5a,5a,5a,5a,5a,5a,5a,5a,5a,5a,5a,5a,5a,5a,5a,5a,5a,\\\n";
    longLine += "5a\n\"z\"=\"2\"\n";
    QTest::newRow("one line longer than allowed") << longLine << 5 << "line longer than" << "z" << 15000;

    QByteArray longFile = head;
    longFile.reserve(RegLimits::kMaxFileBytes + 1024);
    const QByteArray filler(100, 'f');
    for (int i = 0; longFile.size() <= RegLimits::kMaxFileBytes + 64; ++i)
        longFile += "\"v" + QByteArray::number(i) + "\"=\"" + filler + "\"\n";
    const int nReadLines = int(longFile.left(RegLimits::kMaxFileBytes).count('\n'));
    QTest::newRow("file larger than allowed") << longFile << nReadLines + 1 << "file larger than" << "v0" << 20000;
}

// What goes past a limit is a problem of the file, found in time linear in its size;
// the file is read up to there and never written.
void TestRegistryFile::limits()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, line);
    QFETCH(QString, reason);
    QFETCH(QString, last);
    QFETCH(int, maxMs);
    QElapsedTimer timer;
    timer.start();
    {
        const CRegFile file = CRegFile::Parse(bytes, kRoot);
        QVERIFY(file.IsReadable());
        QCOMPARE(file.FirstProblem().nLine, line);
        QVERIFY2(file.FirstProblem().strReason.contains(reason), qPrintable(file.FirstProblem().strReason));
        QCOMPARE(file.IsWritable(), line == 0);
        const QStringList a{QStringLiteral("A")};
        QCOMPARE(file.FindValue(a, QStringLiteral("x"))->data, Sz("1"));
        if (!last.isEmpty())
            QVERIFY(file.FindValue(a, last));
        QByteArray out;
        QCOMPARE(file.WithValue(a, QStringLiteral("y"), {REG_SZ, Sz("2")}, &out),
                 line == 0 ? ERROR_SUCCESS : ERROR_BADDB);
    }  // and the tree is freed, however deep the file tried to make it
    QVERIFY2(timer.elapsed() < maxMs, qPrintable(QString::number(timer.elapsed()) + QStringLiteral(" ms")));
}

// A value whose line is exactly as long as a line may be is written, and read back;
// one byte more is refused and leaves the file as it was.
void TestRegistryFile::valueAtTheLineLimit_data()
{
    QTest::addColumn<int>("over");  // bytes beyond 32 MiB
    QTest::addColumn<int>("result");
    QTest::newRow("exactly 32 MiB") << 0 << int(ERROR_SUCCESS);
    QTest::newRow("one byte more") << 1 << int(ERROR_INVALID_DATA);
}

void TestRegistryFile::valueAtTheLineLimit()
{
    QFETCH(int, over);
    QFETCH(int, result);
    const QString strLineEnd = QStringLiteral("\n");
    QString strShort;
    QCOMPARE(CRegLineWriter::ValueLines(QStringLiteral("big"), {REG_SZ, Sz("")}, RegFormat::Version5, TextEncoding::Utf8,
                                        strLineEnd, &strShort),
             DWORD(ERROR_SUCCESS));
    const qsizetype nText = 32 * 1024 * 1024 + over - strShort.toUtf8().size();
    const QByteArray text(nText, 'x');
    const CRegFile file = CRegFile::Parse(V5("[HKEY_CURRENT_USER\\A]\n\"x\"=\"1\"\n"), kRoot);
    QByteArray out;
    QCOMPARE(int(file.WithValue({QStringLiteral("A")}, QStringLiteral("big"), {REG_SZ, Sz(text)}, &out)), result);
    if (result != int(ERROR_SUCCESS))
        return;
    const CRegFile written = CRegFile::Parse(out, kRoot);
    QCOMPARE(written.FirstProblem().nLine, 0);
    const RegValue* pEntry = written.FindValue({QStringLiteral("A")}, QStringLiteral("big"));
    QVERIFY(pEntry);
    QCOMPARE(pEntry->data.size(), Sz(text).size());

    // A file's line of 32 MiB with its line end is read as well.
    const QByteArray head = V5("[HKEY_CURRENT_USER\\A]\n");
    const QByteArray line = "\"big\"=\"" + QByteArray(32 * 1024 * 1024 - 9, 'x') + "\"\n";
    QCOMPARE(line.size(), 32 * 1024 * 1024);
    const CRegFile read = CRegFile::Parse(head + line, kRoot);
    QCOMPARE(read.FirstProblem().nLine, 0);
    QVERIFY(read.FindValue({QStringLiteral("A")}, QStringLiteral("big")));
}

void TestRegistryFile::keyNamesRoundTrip_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("closing bracket") << QStringLiteral("a]b]");
    QTest::newRow("opening bracket") << QStringLiteral("[x");
    QTest::newRow("dash first") << QStringLiteral("-x");
    QTest::newRow("quote and equals") << QStringLiteral("\"a\"=b");
    QTest::newRow("semicolon") << QStringLiteral(";not a comment");
    QTest::newRow("blanks around") << QStringLiteral("  spaced  ");
    QTest::newRow("chinese") << QString::fromUtf8("\xE6\x94\xB6\xE8\x97\x8F\xE5\xA4\xB9");
}

void TestRegistryFile::keyNamesRoundTrip()
{
    QFETCH(QString, name);
    const CRegFile file = CRegFile::Parse(V5("[HKEY_CURRENT_USER\\K]\n"), kRoot);
    const QStringList path{QStringLiteral("K"), name};
    QByteArray created;
    QCOMPARE(file.WithKey(path, &created), ERROR_SUCCESS);
    const CRegFile withKey = CRegFile::Parse(created, kRoot);
    QByteArray withValue;
    QCOMPARE(withKey.WithValue(path, name, {REG_SZ, Sz(name.toUtf8())}, &withValue), ERROR_SUCCESS);
    const CRegFile after = CRegFile::Parse(withValue, kRoot);
    QCOMPARE(after.FirstProblem().strReason, QString());
    QCOMPARE(after.StoredCase(path), path);
    QCOMPARE(after.FindValue(path, name)->data, Sz(name.toUtf8()));
}

QTEST_GUILESS_MAIN(TestRegistryFile)
#include "tst_registryfile.moc"
