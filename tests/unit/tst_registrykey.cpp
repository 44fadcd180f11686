// CRegistryKey against the real store in a temporary folder: every operation's result,
// error and out-parameters, as tables.
#include <QtTest>

#include <cstring>

#include "registry/RegistryKey.h"
#include "registry/RegistryStore.h"
#include "registry/StringList.h"
#include "support/RegistryBytes.h"

namespace {

// A value that no successful case stores, so finding it afterwards shows that an out-parameter was
// not written. The two-byte row of readDWORD_data() also builds on its upper half, so changing it
// means changing that row too.
constexpr DWORD kUntouched = 0xDEADBEEF;

// Fails the nth allocation (0-based) made through it, and every one after.
thread_local int t_nAllocationsLeft = -1;
// Counts down the allocations that may still succeed. With 3, three calls succeed and take the
// counter to 0, and the fourth gets null. A negative counter matches neither test and so never
// fails, which is the resting state between uses.
void* FailingAllocator(std::size_t nCount, std::size_t nSize)
{
    // Tested before the decrement, and 0 is not counted down further, so the failure lasts until a
    // test sets the counter again.
    if (t_nAllocationsLeft == 0)
        return nullptr;
    if (t_nAllocationsLeft > 0)
        --t_nAllocationsLeft;
    // The list built from this memory is later handed to CRegistryKey::FreeStringList(), so it has
    // to come from the C heap and not from new.
    return std::calloc(nCount, nSize);
}

// Stops at the first null entry, and a null list gives no items. An item whose allocation failed
// therefore ends the list here, which is what the allocation tests measure.
QStringList Items(char** ppszList)
{
    QStringList items;
    for (char** pp = ppszList; pp && *pp; ++pp)
        items.append(QString::fromUtf8(*pp));
    return items;
}

// The entry after the last item, and the two after it, are null.
bool EndsWithThreeNulls(char** ppszList, int nItems)
{
    // Reads up to index nItems + 2, so the array must have at least nItems + 3 entries; for
    // "one;two" these are entries 2, 3 and 4. Callers compare the items first, because a failed
    // QCOMPARE returns before a wrong count could lead this past the array.
    return !ppszList[nItems] && !ppszList[nItems + 1] && !ppszList[nItems + 2];
}

}  // namespace

class TestRegistryKey : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void closedObject_data();
    void closedObject();
    void lifecycle();
    void open_data();
    void open();
    void openWithBadParent();
    void readString_data();
    void readString();
    void readDWORD_data();
    void readDWORD();
    void writes();
    void createAndDeleteKey_data();
    void createAndDeleteKey();
    void readStringList_data();
    void readStringList();
    void splitWhenAllocationFails_data();
    void splitWhenAllocationFails();

private:
    void Store(const char* pszName, DWORD dwType, const QByteArray& data);

    // Replaced for each data row, so no row sees keys that another one wrote. Destroying it
    // removes the folder with the store's files.
    std::unique_ptr<QTemporaryDir> m_pDir;
    // Taken in init() and compared in cleanup(): a test that leaves a store handle open fails
    // there even if its own checks passed.
    int m_nHandlesBefore = 0;
};

// Runs before each data row. The environment has to point into the temporary folder before the
// first store call, or CreateKey below would write to the real settings of whoever runs the tests.
void TestRegistryKey::init()
{
    m_pDir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_pDir->isValid());
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_pDir->filePath(QStringLiteral("config"))));
    qputenv("HOME", QFile::encodeName(m_pDir->path()));
    QStandardPaths::setTestModeEnabled(true);
    // Counted before the CreateKey below, so a handle which that call left open would also show up
    // in cleanup().
    m_nHandlesBefore = CRegistryStore::OpenHandleCount();
    QVERIFY(CRegistryKey::CreateKey(HKEY_CURRENT_USER, "Software\\Lumo", nullptr));
}

// By now the test function has returned and its local CRegistryKey objects are destroyed, so the
// handles they held must be closed again. The folder goes after the check; if the check fails, the
// next init() replaces it.
void TestRegistryKey::cleanup()
{
    QCOMPARE(CRegistryStore::OpenHandleCount(), m_nHandlesBefore);
    m_pDir.reset();
}

// Writes through a key object of its own that closes on return, so the caller's handle counts are
// not disturbed. The bytes go in exactly as given, without an added terminator: text that should
// have one comes from Sz(), and a bare QByteArray makes the unterminated values of
// readString_data().
void TestRegistryKey::Store(const char* pszName, DWORD dwType, const QByteArray& data)
{
    CRegistryKey key(HKEY_CURRENT_USER, "Software\\Lumo");
    QVERIFY(key.IsOpen());
    QVERIFY(key.SetValue(pszName, data.constData(), dwType, DWORD(data.size())));
}

void TestRegistryKey::closedObject_data()
{
    QTest::addColumn<QString>("operation");
    for (const char* psz : {"QueryValue", "ReadString", "ReadDWORD", "ReadStringList", "SetValue",
                            "WriteDWORD", "WriteString"})
        QTest::newRow(psz) << QString::fromLatin1(psz);
}

// A closed object answers 0 (or null) at once: no store call, no error recorded, no
// buffer or out-parameter written.
void TestRegistryKey::closedObject()
{
    QFETCH(QString, operation);
    // A real value under the name used below: an operation that wrongly reached the store would
    // find something to read or overwrite.
    Store("v", REG_SZ, Sz("stored"));
    CRegistryKey key;
    // Closes the object by a failed Open instead of using a fresh one, so that its last error is 2
    // and not 0. An operation that recorded an error, or cleared it, would then be noticed.
    QCOMPARE(key.Open(HKEY_CURRENT_USER, "Software\\Missing"), 0);  // closed, error 2
    char buffer[16];
    std::memset(buffer, '#', sizeof buffer);
    DWORD dwValue = kUntouched;
    DWORD dwError = kUntouched;
    // Taken after the failed Open, which makes store calls itself. From here to the comparison the
    // count must stand still.
    const std::uint64_t nCallsBefore = CRegistryStore::CallCount();
    // Starts at neither 0 nor 1, so the 0 expected below must have come from the operation.
    int nResult = -1;
    if (operation == QLatin1String("QueryValue"))
        nResult = key.QueryValue("v", buffer, sizeof buffer);
    else if (operation == QLatin1String("ReadString"))
        nResult = key.ReadString("v", buffer, sizeof buffer, &dwError);
    else if (operation == QLatin1String("ReadDWORD"))
        nResult = key.ReadDWORD("v", &dwValue, &dwError);
    else if (operation == QLatin1String("ReadStringList"))
        nResult = key.ReadStringList("v", &dwError) ? 1 : 0;
    else if (operation == QLatin1String("SetValue"))
        nResult = key.SetValue("v", "x", REG_SZ, 2);
    else if (operation == QLatin1String("WriteDWORD"))
        nResult = key.WriteDWORD("v", 1, &dwError);
    else
        nResult = key.WriteString("v", "x", &dwError);
    QCOMPARE(nResult, 0);
    QCOMPARE(CRegistryStore::CallCount(), nCallsBefore);
    // The error left by Open. The checks from here on are the same for each operation; where an
    // operation does not take one of the out-parameters, that check holds by itself.
    QCOMPARE(key.LastError(), ERROR_FILE_NOT_FOUND);
    QCOMPARE(dwError, kUntouched);
    QCOMPARE(dwValue, kUntouched);
    QCOMPARE(QByteArray(buffer, sizeof buffer), QByteArray(sizeof buffer, '#'));
    // Looks at the value through an open key: SetValue and WriteString were given "x" for the same
    // name, so "stored" shows that neither got through.
    CRegistryKey check(HKEY_CURRENT_USER, "Software\\Lumo");
    char text[16];
    QVERIFY(check.ReadString("v", text, sizeof text));
    QCOMPARE(text, "stored");
}

// Follows one object through open, reopen, failed open and close, watching the store's handle and
// call counters. The steps build on each other: the error recorded by the failed Open is the one
// expected to the end of the test.
void TestRegistryKey::lifecycle()
{
    std::uint64_t nCalls = CRegistryStore::CallCount();
    { CRegistryKey unused; }
    QCOMPARE(CRegistryStore::CallCount(), nCalls);  // nothing opened, nothing closed

    QVERIFY(CRegistryKey::CreateKey(HKEY_CURRENT_USER, "Software\\Other", nullptr));
    CRegistryKey key(HKEY_CURRENT_USER, "Software\\Lumo");
    QVERIFY(key.IsOpen());
    QCOMPARE(CRegistryStore::OpenHandleCount(), m_nHandlesBefore + 1);

    // Open of a second key closes the first before opening.
    QCOMPARE(key.Open(HKEY_CURRENT_USER, "Software\\Other"), 1);
    // Still one handle more than at the start. Had the second Open kept the first handle, the
    // count would be two more.
    QCOMPARE(CRegistryStore::OpenHandleCount(), m_nHandlesBefore + 1);

    // A failed Open leaves the object closed, with the error.
    QCOMPARE(key.Open(HKEY_CURRENT_USER, "Software\\Missing"), 0);
    QVERIFY(!key.IsOpen());
    QCOMPARE(key.LastError(), ERROR_FILE_NOT_FOUND);
    QCOMPARE(CRegistryStore::OpenHandleCount(), m_nHandlesBefore);

    // A successful Open leaves the last error as it was.
    QCOMPARE(key.Open(HKEY_CURRENT_USER, "Software\\Lumo"), 1);
    // LastError() therefore says something only after a call that failed; a 1 from Open does not
    // reset it.
    QCOMPARE(key.LastError(), ERROR_FILE_NOT_FOUND);

    QCOMPARE(key.Close(), 1);
    // Counted again after the Close that did the work, so that the second Close can be shown to
    // make no store call.
    nCalls = CRegistryStore::CallCount();
    QCOMPARE(key.Close(), 0);
    QCOMPARE(CRegistryStore::CallCount(), nCalls);
    QCOMPARE(key.LastError(), ERROR_FILE_NOT_FOUND);
}

// Error 2 is a well-formed path with nothing there, 161 a path that is malformed. A case that
// moves from one to the other means the path check changed, even though Open returns 0 for both.
void TestRegistryKey::open_data()
{
    QTest::addColumn<QByteArray>("subKey");
    // A column of its own, because constData() of a null QByteArray points to an empty string and
    // is not a null pointer. Without it the null row would only repeat the empty one.
    QTest::addColumn<bool>("null");
    QTest::addColumn<int>("result");
    QTest::addColumn<int>("error");
    QTest::newRow("existing") << QByteArray("Software\\Lumo") << false << 1 << 0;
    QTest::newRow("other case") << QByteArray("SOFTWARE\\lumo") << false << 1 << 0;
    // A single backslash at the end is forgiven; one at the start or two in a row, further down,
    // are not.
    QTest::newRow("one trailing backslash") << QByteArray("Software\\Lumo\\") << false << 1 << 0;
    QTest::newRow("empty is the root") << QByteArray("") << false << 1 << 0;
    QTest::newRow("null is the root") << QByteArray() << true << 1 << 0;
    QTest::newRow("missing") << QByteArray("Software\\Missing") << false << 0 << 2;
    QTest::newRow("missing below missing") << QByteArray("No\\Such\\Key") << false << 0 << 2;
    QTest::newRow("leading backslash") << QByteArray("\\Software") << false << 0 << 161;
    QTest::newRow("doubled backslash") << QByteArray("Software\\\\Lumo") << false << 0 << 161;
    QTest::newRow("control character") << QByteArray("Soft\tware") << false << 0 << 161;
    // A key is written as one line of a text file, as writes() shows, so a name with a line break
    // could not be read back as the same key.
    QTest::newRow("line break") << QByteArray("Soft\nware") << false << 0 << 161;
    QTest::newRow("not utf-8") << QByteArray("Soft\xffware") << false << 0 << 161;
    // This row and the next mark the limit from both sides: 256 characters are refused as a bad
    // name with 161, while 255 pass the name check and fail with 2 because no such key exists.
    QTest::newRow("name over 255") << QByteArray(256, 'k') << false << 0 << 161;
    QTest::newRow("name of 255 that does not exist") << QByteArray(255, 'k') << false << 0 << 2;
}

void TestRegistryKey::open()
{
    QFETCH(QByteArray, subKey);
    QFETCH(bool, null);
    QFETCH(int, result);
    QFETCH(int, error);
    CRegistryKey key;
    QCOMPARE(key.Open(HKEY_CURRENT_USER, null ? nullptr : subKey.constData()), result);
    // Result and state have to agree: a failed Open must not leave a half-open object.
    QCOMPARE(key.IsOpen(), result == 1);
    QCOMPARE(int(key.LastError()), error);
}

void TestRegistryKey::openWithBadParent()
{
    CRegistryKey key;
    QCOMPARE(key.Open(nullptr, "Software"), 0);
    QCOMPARE(key.LastError(), ERROR_INVALID_HANDLE);
    int notAHandle = 0;
    // Not null, but the address of a plain int that the store never gave out. It must be turned
    // down as a handle instead of being followed as one.
    QCOMPARE(key.Open(reinterpret_cast<HKEY>(&notAHandle), "Software"), 0);
    QCOMPARE(key.LastError(), ERROR_INVALID_HANDLE);
}

// The size column is what ReadString is told, not what the test allocates. The rows move around
// one rule: the text and its terminator must both fit, whether or not the terminator was stored.
// On failure the buffer still ends up as an empty string, unless its size is 0.
void TestRegistryKey::readString_data()
{
    QTest::addColumn<int>("type");  // -1: no value stored
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("result");
    QTest::addColumn<int>("error");
    QTest::addColumn<QByteArray>("text");

    QTest::newRow("fits with room") << int(REG_SZ) << Sz("abc") << 10 << 1 << 0 << QByteArray("abc");
    // Three letters and the stored terminator are four bytes, the full size. The next row is one
    // byte longer and fails with 234, leaving an empty text and not a cut-off one.
    QTest::newRow("needs exactly the buffer") << int(REG_SZ) << Sz("abc") << 4 << 1 << 0 << QByteArray("abc");
    QTest::newRow("one byte too long") << int(REG_SZ) << Sz("abcd") << 4 << 0 << 234 << QByteArray();
    QTest::newRow("far too long") << int(REG_SZ) << Sz(QByteArray(5000, 'x')) << 2048 << 0 << 234 << QByteArray();
    // Four stored bytes without a terminator leave the fifth byte for ReadString to add one.
    QTest::newRow("no terminator, room for one") << int(REG_SZ) << QByteArray("abcd") << 5 << 1 << 0
                                                 << QByteArray("abcd");
    // The four bytes alone would fit, but then nothing could end the text, so this counts as too
    // long just like five bytes with a terminator.
    QTest::newRow("no terminator, fills the buffer") << int(REG_SZ) << QByteArray("abcd") << 4 << 0 << 234
                                                     << QByteArray();
    QTest::newRow("empty text") << int(REG_SZ) << Sz("") << 1 << 1 << 0 << QByteArray();
    QTest::newRow("no bytes") << int(REG_SZ) << QByteArray() << 1 << 1 << 0 << QByteArray();
    QTest::newRow("missing") << -1 << QByteArray() << 2048 << 0 << 2 << QByteArray();
    // The four bytes of a number are handed over as they are and read as text up to the first zero
    // byte, giving "AB".
    QTest::newRow("type is not asked") << int(REG_DWORD) << QByteArray("AB\0\0", 4) << 8 << 1 << 0
                                       << QByteArray("AB");
    QTest::newRow("binary without terminator") << int(REG_BINARY) << QByteArray("xyz") << 8 << 1 << 0
                                               << QByteArray("xyz");
    QTest::newRow("expandable") << int(REG_EXPAND_SZ) << Sz("%HOME%") << 2048 << 1 << 0 << QByteArray("%HOME%");
    // Sizes count bytes, not characters: one character of three UTF-8 bytes and its terminator
    // fill four.
    QTest::newRow("chinese") << int(REG_SZ) << Sz("\xE4\xB8\xAD") << 4 << 1 << 0 << QByteArray("\xE4\xB8\xAD");
    // With size 0 there is not even room for a terminator, so this is a bad argument (87) and not
    // a value that is too long (234).
    QTest::newRow("no room for anything") << int(REG_SZ) << Sz("a") << 0 << 0 << 87 << QByteArray("#");
}

void TestRegistryKey::readString()
{
    QFETCH(int, type);
    QFETCH(QByteArray, stored);
    QFETCH(int, size);
    QFETCH(int, result);
    QFETCH(int, error);
    QFETCH(QByteArray, text);
    if (type >= 0)
        Store("v", DWORD(type), stored);
    CRegistryKey key(HKEY_CURRENT_USER, "Software\\Lumo");
    // Eight guard bytes lie behind the part ReadString may use. For size 4 the buffer has 12
    // bytes, and bytes 4 to 11 must still be '#' afterwards. Size 0 gets one byte more, so that a
    // stray terminator would hit the buffer and be seen.
    QByteArray buffer(qMax(size, 1) + 8, '#');
    DWORD dwError = kUntouched;
    QCOMPARE(key.ReadString("v", buffer.data(), DWORD(size), &dwError), result);
    QCOMPARE(int(dwError), error);
    // On an open key the out-parameter and the object's last error match. The object is new in
    // each row, so a success leaves both at 0.
    QCOMPARE(int(key.LastError()), error);
    if (size == 0) {
        QCOMPARE(buffer, QByteArray(buffer.size(), '#'));  // not even the first byte
        return;
    }
    // This constructor stops at the first zero byte. If ReadString had left none, the '#' bytes
    // behind would become part of the text and the comparison would fail.
    QCOMPARE(QByteArray(buffer.constData()), text);  // terminated inside the buffer
    QCOMPARE(buffer.mid(size), QByteArray(8, '#'));  // and nothing written past it
}

void TestRegistryKey::readDWORD_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<int>("result");
    QTest::addColumn<int>("error");
    QTest::addColumn<uint>("value");
    QTest::newRow("number") << int(REG_DWORD) << Dword(42) << 1 << 0 << 42u;
    QTest::newRow("missing") << -1 << QByteArray() << 0 << 2 << uint(kUntouched);
    // Six bytes with the terminator do not fit into four, so the number stays untouched instead of
    // taking the first four.
    QTest::newRow("larger than four bytes") << int(REG_SZ) << Sz("hello") << 0 << 234 << uint(kUntouched);
    // Fewer than four bytes are accepted, and the rest of the variable keeps its old content.
    // 0xDEADBEEF lies in memory as EF BE AD DE; the stored 01 02 replace the first two, which
    // reads back as 0xDEAD0201 on a little-endian machine.
    QTest::newRow("two bytes fill two") << int(REG_BINARY) << QByteArray("\x01\x02") << 1 << 0 << 0xDEAD0201u;
}

void TestRegistryKey::readDWORD()
{
    QFETCH(int, type);
    QFETCH(QByteArray, stored);
    QFETCH(int, result);
    QFETCH(int, error);
    QFETCH(uint, value);
    if (type >= 0)
        Store("n", DWORD(type), stored);
    CRegistryKey key(HKEY_CURRENT_USER, "Software\\Lumo");
    DWORD dwValue = kUntouched;
    DWORD dwError = kUntouched;
    QCOMPARE(key.ReadDWORD("n", &dwValue, &dwError), result);
    QCOMPARE(int(dwError), error);
    QCOMPARE(uint(dwValue), value);
}

// Checks the same writes at three levels: the raw bytes and types from the store, the number
// through ReadDWORD, and the exact text of the file. The order of the writes matters, because the
// file lists the values in that order.
void TestRegistryKey::writes()
{
    CRegistryKey key(HKEY_CURRENT_USER, "Software\\Lumo");
    DWORD dwError = kUntouched;
    QCOMPARE(key.WriteString("empty", "", &dwError), 1);
    QCOMPARE(dwError, ERROR_SUCCESS);
    QCOMPARE(key.WriteString("text", "abc"), 1);
    QCOMPARE(key.WriteDWORD("n", 42, &dwError), 1);
    // A null name means the key's default value. Below it is queried with the name "" and appears
    // in the file as "@".
    QCOMPARE(key.WriteString(nullptr, "default"), 1);
    // Refused without storing anything: the file text at the end has no line for this name.
    QCOMPARE(key.WriteString("null text", nullptr, &dwError), 0);
    QCOMPARE(dwError, ERROR_INVALID_PARAMETER);

    // The terminator is stored with the text: an empty text is one byte.
    const struct {
        const char* pszName;
        DWORD dwType;
        QByteArray data;
    } expected[] = {{"empty", REG_SZ, Sz("")}, {"text", REG_SZ, Sz("abc")}, {"n", REG_DWORD, Dword(42)},
                    {"", REG_SZ, Sz("default")}};
    for (const auto& e : expected) {
        // Goes to the store directly, since the key object's read methods return neither the type
        // nor the number of stored bytes.
        HKEY hKey = nullptr;
        QCOMPARE(CRegistryStore::OpenKey(HKEY_CURRENT_USER, "Software\\Lumo", &hKey), ERROR_SUCCESS);
        DWORD dwType = 0;
        char data[16];
        // Goes in as the room in data and comes back as the number of bytes stored, so it has to
        // be set again for each value.
        DWORD cbData = sizeof data;
        QCOMPARE(CRegistryStore::QueryValue(hKey, e.pszName, &dwType, data, &cbData), ERROR_SUCCESS);
        // Before the comparisons, because a failed QCOMPARE returns at once and would leave the
        // handle open.
        CRegistryStore::CloseKey(hKey);
        QCOMPARE(dwType, e.dwType);
        QCOMPARE(QByteArray(data, int(cbData)), e.data);
    }
    DWORD dwValue = 0;
    QCOMPARE(key.ReadDWORD("n", &dwValue), 1);
    QCOMPARE(dwValue, 42u);

    // The key object is still open here, so this also shows that a write is in the file when the
    // call returns and does not wait for Close.
    QFile file(CRegistryStore::RootFilePath(HKEY_CURRENT_USER));
    QVERIFY(file.open(QIODevice::ReadOnly));
    // 42 is written as eight hexadecimal digits, 0000002a. The terminators stored with the texts
    // do not appear in this form.
    QCOMPARE(file.readAll(), QByteArray("Windows Registry Editor Version 5.00\n\n"
                                        "[HKEY_CURRENT_USER\\Software\\Lumo]\n"
                                        "\"empty\"=\"\"\n\"text\"=\"abc\"\n\"n\"=dword:0000002a\n"
                                        "@=\"default\"\n"));
}

// Each row names one call and what must be true after it. The last column lists keys that must
// open afterwards, so for a refused call it shows that the tree was left alone.
void TestRegistryKey::createAndDeleteKey_data()
{
    QTest::addColumn<QList<QByteArray>>("setup");  // keys made (+) and deleted (-) first
    QTest::addColumn<QByteArray>("subKey");
    QTest::addColumn<QString>("op");
    QTest::addColumn<int>("result");
    QTest::addColumn<QList<QByteArray>>("opens");  // afterwards, also through a handle opened before
    using Keys = QList<QByteArray>;
    const Keys none;
    QTest::newRow("create new, with missing parents") << none << QByteArray("Software\\A\\B\\C") << "create"
                                                      << 1 << Keys{"Software\\A\\B", "Software\\A", "Software\\Lumo"};
    QTest::newRow("create existing") << none << QByteArray("Software\\Lumo") << "create" << 1
                                     << Keys{"Software"};
    QTest::newRow("create existing in other case") << none << QByteArray("software\\LUMO") << "create" << 1
                                                   << Keys{"Software\\Lumo"};
    QTest::newRow("create with a bad name") << none << QByteArray("Software\\\\x") << "create" << 0
                                            << Keys{"Software\\Lumo"};
    // 512 levels is the deepest key allowed. The full path is joined first and then one level is
    // removed, so levels becomes the 511-level parent that the row expects to exist as well; the
    // next row adds a 513th level and is refused.
    QByteArrayList levels(512, "k");
    const QByteArray deepest = levels.join('\\');
    levels.removeLast();
    QTest::newRow("create as deep as a key may be") << none << deepest << "create" << 1
                                                   << Keys{levels.join('\\'), "k"};
    QTest::newRow("create one level deeper") << none << deepest + "\\k" << "create" << 0 << Keys{"Software\\Lumo"};
    // Brackets, quotes, semicolons and equal signs have a meaning in the file's syntax. As part of
    // a key name they must survive being written and read again.
    QTest::newRow("create odd but fine characters") << none << QByteArray("Software\\a]b [c] \"d\" ;e =f")
                                                    << "create" << 1 << Keys{"Software"};
    QTest::newRow("delete a leaf") << none << QByteArray("Software\\Lumo") << "delete" << 1
                                   << Keys{"Software"};
    QTest::newRow("delete a key made alone, its parents stay")
        << Keys{"+Software\\A\\B\\C"} << QByteArray("Software\\A\\B\\C") << "delete" << 1
        << Keys{"Software\\A\\B", "Software\\A", "Software", "Software\\Lumo"};
    // B was never created by name, only as a parent of C. It must outlive C as a key in its own
    // right and become deletable once C is gone.
    QTest::newRow("delete the parent it left")
        << Keys{"+Software\\A\\B\\C", "-Software\\A\\B\\C"} << QByteArray("Software\\A\\B") << "delete" << 1
        << Keys{"Software\\A", "Software"};
    // Deleting is not recursive: Software still contains Lumo, so the call is refused and both
    // stay.
    QTest::newRow("delete a key with subkeys") << none << QByteArray("Software") << "delete" << 0
                                               << Keys{"Software", "Software\\Lumo"};
    QTest::newRow("delete a missing key") << none << QByteArray("Software\\Missing") << "delete" << 0
                                          << Keys{"Software\\Lumo"};
    QTest::newRow("delete the root") << none << QByteArray("") << "delete" << 0 << Keys{"Software\\Lumo"};
}

void TestRegistryKey::createAndDeleteKey()
{
    QFETCH(QList<QByteArray>, setup);
    QFETCH(QByteArray, subKey);
    QFETCH(QString, op);
    QFETCH(int, result);
    QFETCH(QList<QByteArray>, opens);
    for (const QByteArray& step : setup) {
        // The first character is the + or -, the rest is the path.
        const QByteArray key = step.mid(1);
        QVERIFY(step.startsWith('+') ? CRegistryKey::CreateKey(HKEY_CURRENT_USER, key.constData(), nullptr)
                                     : CRegistryKey::DeleteKey(HKEY_CURRENT_USER, key.constData()));
    }
    // Handles opened before the call, on the keys that must stay.
    std::vector<std::unique_ptr<CRegistryKey>> held;
    for (const QByteArray& key : opens) {
        held.push_back(std::make_unique<CRegistryKey>(HKEY_CURRENT_USER, key.constData()));
        // Dropped just for creates. In a delete row each listed key must exist already; one that
        // failed to open stays in the list and makes the WriteDWORD at the end fail.
        if (op == QLatin1String("create") && !held.back()->IsOpen())
            held.pop_back();  // made by the call itself
    }
    const bool bCreate = op == QLatin1String("create");
    // Counted with the held keys open, so the comparison below concerns the static call alone.
    const int nHandles = CRegistryStore::OpenHandleCount();
    const int nResult = bCreate ? CRegistryKey::CreateKey(HKEY_CURRENT_USER, subKey.constData(), "class")
                                : CRegistryKey::DeleteKey(HKEY_CURRENT_USER, subKey.constData());
    QCOMPARE(nResult, result);
    QCOMPARE(CRegistryStore::OpenHandleCount(), nHandles);  // nothing left open
    // After a create the key must open, after a delete it must not. For a refused call neither
    // follows, so that is left to the opens column.
    if (result == 1) {
        CRegistryKey key;
        QCOMPARE(key.Open(HKEY_CURRENT_USER, subKey.constData()), bCreate ? 1 : 0);
    }
    for (const QByteArray& key : opens) {
        CRegistryKey fresh;
        QVERIFY2(fresh.Open(HKEY_CURRENT_USER, key.constData()), key.constData());
    }
    for (const auto& pHeld : held) {
        DWORD dwError = kUntouched;
        // Writing proves more than IsOpen(), which would still be true for a handle whose key had
        // been removed underneath it.
        QVERIFY(pHeld->WriteDWORD("still", 1, &dwError));
        QCOMPARE(dwError, ERROR_SUCCESS);
    }
}

// In these rows a semicolon ends an item, and text after the last one counts as an item only if it
// is not empty. So "one;two;" has two items, ";" has one empty item and ";;" has two.
void TestRegistryKey::readStringList_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("stored");
    QTest::addColumn<bool>("list");
    QTest::addColumn<QStringList>("items");
    QTest::addColumn<int>("error");
    QTest::newRow("three items") << QByteArray("one;two;three") << true << true
                                 << QStringList{"one", "two", "three"} << 0;
    QTest::newRow("trailing semicolon adds none") << QByteArray("one;two;") << true << true
                                                  << QStringList{"one", "two"} << 0;
    QTest::newRow("leading semicolon") << QByteArray(";one") << true << true << QStringList{"", "one"} << 0;
    QTest::newRow("two in a row") << QByteArray("one;;two") << true << true << QStringList{"one", "", "two"} << 0;
    QTest::newRow("only a semicolon") << QByteArray(";") << true << true << QStringList{""} << 0;
    QTest::newRow("two semicolons") << QByteArray(";;") << true << true << QStringList{"", ""} << 0;
    QTest::newRow("one item") << QByteArray("one") << true << true << QStringList{"one"} << 0;
    // No list, yet no error either. A null result alone does not mean failure; the error tells
    // this row from the missing value below it.
    QTest::newRow("empty") << QByteArray("") << true << false << QStringList() << 0;
    QTest::newRow("no such value") << QByteArray() << false << false << QStringList() << 2;
    // 2497 letters, ";b" and the terminator are exactly 2500 bytes. The last row has 2500 letters
    // and a terminator, one byte more than fits.
    QTest::newRow("fills the 2500 bytes") << QByteArray(2497, 'a') + ";b" << true << true
                                          << QStringList{QString(2497, 'a'), "b"} << 0;
    QTest::newRow("larger than 2500 bytes") << QByteArray(2500, 'a') << true << false << QStringList() << 234;
}

void TestRegistryKey::readStringList()
{
    QFETCH(QByteArray, text);
    QFETCH(bool, stored);
    QFETCH(bool, list);
    QFETCH(QStringList, items);
    QFETCH(int, error);
    if (stored)
        Store("list", REG_SZ, Sz(text));
    CRegistryKey key(HKEY_CURRENT_USER, "Software\\Lumo");
    DWORD dwError = kUntouched;
    char** ppszList = key.ReadStringList("list", &dwError);
    QCOMPARE(int(dwError), error);
    QCOMPARE(ppszList != nullptr, list);
    if (ppszList) {
        QCOMPARE(Items(ppszList), items);
        QVERIFY(EndsWithThreeNulls(ppszList, int(items.size())));
    }
    // In the rows without a list this is a null pointer as well. Freeing nothing must be harmless,
    // so callers need not test first.
    CRegistryKey::FreeStringList(ppszList);
    CRegistryKey::FreeStringList(nullptr);
}

// The array is allocated first and then the items in order. For 3, the array, "a" and "b" succeed
// and "c" fails, leaving a shorter list that is still properly ended. Only a failure of the array
// itself gives null.
void TestRegistryKey::splitWhenAllocationFails_data()
{
    QTest::addColumn<int>("failAt");  // the first allocation that fails: 0 is the array
    QTest::addColumn<bool>("list");
    QTest::addColumn<QStringList>("items");
    QTest::newRow("the array") << 0 << false << QStringList();
    QTest::newRow("the first item") << 1 << true << QStringList();
    QTest::newRow("the third item") << 3 << true << QStringList{"a", "b"};
    QTest::newRow("none") << -1 << true << QStringList{"a", "b", "c", "d"};
}

void TestRegistryKey::splitWhenAllocationFails()
{
    QFETCH(int, failAt);
    QFETCH(bool, list);
    QFETCH(QStringList, items);
    t_nAllocationsLeft = failAt;
    char** ppszList = SplitStringList("a;b;c;d", FailingAllocator);
    // Back to never failing before the checks, since a failed check returns from the function at
    // once.
    t_nAllocationsLeft = -1;
    QCOMPARE(ppszList != nullptr, list);
    if (ppszList) {
        QCOMPARE(Items(ppszList), items);
        QVERIFY(EndsWithThreeNulls(ppszList, int(items.size())));
    }
    CRegistryKey::FreeStringList(ppszList);
}

// A core application without a GUI, so the test runs on a machine without a display.
QTEST_GUILESS_MAIN(TestRegistryKey)
#include "tst_registrykey.moc"
