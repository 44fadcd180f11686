// Feeds arbitrary bytes to the .reg reader as a root's file, then checks the promises
// an edit makes: a file that reads cleanly stays clean after an edit, the edit reads back
// and leaves every other value as it was, and a file with a problem is never edited.
// The edits write text in and out of every encoding (ASCII, Chinese that GBK holds,
// Chinese whose GBK bytes look like UTF-8, an emoji) over names the file already has.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include <QMap>

#include "registry/RegFile.h"

namespace {

void Check(bool bCondition)
{
    if (!bCondition)
        std::abort();
}

// A value the file holds: its key's path and its name.
struct ValueAt {
    QStringList path;
    QString strName;
};

using ValueMap = QMap<QString, RegValue>;

QString MapKey(const QStringList& path, const QString& strName)
{
    QStringList folded;
    for (const QString& strKey : path)
        folded.append(CRegKeyNode::Fold(strKey));
    return folded.join(QLatin1Char('\\')) + QLatin1Char('|') + CRegKeyNode::Fold(strName);
}

// The tree is never deeper than the reader's key limit, so this may recurse.
void Collect(const CRegKeyNode& node, QStringList* pPath, ValueMap* pValues, std::vector<ValueAt>* pFound)
{
    for (const auto& entry : node.ValueEntries()) {
        pValues->insert(MapKey(*pPath, entry.second.strName), entry.second.value);
        if (pFound->size() < 4)
            pFound->push_back({*pPath, entry.second.strName});
    }
    for (const auto& child : node.ChildNodes()) {
        pPath->append(child.second->Name());
        Collect(*child.second, pPath, pValues, pFound);
        pPath->removeLast();
    }
}

ValueMap ValuesOf(const CRegFile& file, std::vector<ValueAt>* pFound = nullptr)
{
    ValueMap values;
    std::vector<ValueAt> found;
    QStringList path;
    Collect(file.Tree(), &path, &values, pFound ? pFound : &found);
    return values;
}

RegValue TextValue(unsigned nPick)
{
    static const char* const texts[] = {
        "fuzzed value",
        "\xE5\xB0\x8F\xE5\xAD\xA6",  // its GBK bytes are valid UTF-8
        "\xE6\xB5\x8B\xE8\xAF\x95",  // its GBK bytes are not
        "\xF0\x9F\x98\x80",          // no GBK at all
    };
    const QByteArray text(texts[nPick % 4]);
    return {REG_SZ, text + '\0'};
}

// An edit either reads back exactly, or is refused with a reason and no bytes.
void CheckEdit(const CRegFile& file, DWORD dwError, const QByteArray& out, const ValueMap& expected)
{
    if (dwError != ERROR_SUCCESS) {
        Check(dwError == ERROR_NO_UNICODE_TRANSLATION || dwError == ERROR_INVALID_DATA);
        Check(out.isEmpty());
        return;
    }
    const CRegFile after = CRegFile::Parse(out, file.Root());
    Check(after.IsWritable());
    // The file may settle on another encoding after an edit only where nothing it holds
    // depends on it (what is left beyond ASCII is in comments): every value must read
    // exactly as expected.
    Check(ValuesOf(after) == expected);
}

// Overwrites one of the names the file has, then deletes another one.
void CheckExistingNames(const CRegFile& file, unsigned nPick)
{
    std::vector<ValueAt> found;
    const ValueMap before = ValuesOf(file, &found);
    if (found.empty())
        return;
    const RegValue value = TextValue(nPick);
    const ValueAt& target = found[nPick % found.size()];
    ValueMap expected = before;
    expected.insert(MapKey(target.path, target.strName), value);
    QByteArray out;
    CheckEdit(file, file.WithValue(target.path, target.strName, value, &out), out, expected);

    const ValueAt& other = found[(nPick + 1) % found.size()];
    expected = before;
    expected.remove(MapKey(other.path, other.strName));
    out.clear();
    CheckEdit(file, file.WithoutValue(other.path, other.strName, &out), out, expected);
}

void CheckEdits(const CRegFile& file, unsigned nPick)
{
    const QStringList path{QStringLiteral("Software"), QStringLiteral("Fuzz")};
    const RegValue value = TextValue(nPick);
    QByteArray withKey;
    const DWORD dwKey = file.WithKey(path, &withKey);
    if (!file.IsWritable()) {
        Check(dwKey == ERROR_BADDB);
        return;
    }
    CheckExistingNames(file, nPick);
    Check(dwKey == ERROR_SUCCESS || dwKey == ERROR_NO_UNICODE_TRANSLATION);
    if (dwKey != ERROR_SUCCESS)
        return;
    const CRegFile created = CRegFile::Parse(withKey, file.Root());
    Check(created.IsWritable() && created.KeyExists(path));
    Check(ValuesOf(created) == ValuesOf(file));

    QByteArray withValue;
    const DWORD dwSet = created.WithValue(path, QStringLiteral("v"), value, &withValue);
    ValueMap expected = ValuesOf(created);
    expected.insert(MapKey(path, QStringLiteral("v")), value);
    CheckEdit(created, dwSet, withValue, expected);
    if (dwSet != ERROR_SUCCESS)
        return;
    const CRegFile set = CRegFile::Parse(withValue, file.Root());

    QByteArray withoutValue;
    const DWORD dwUnset = set.WithoutValue(path, QStringLiteral("V"), &withoutValue);
    expected.remove(MapKey(path, QStringLiteral("v")));
    CheckEdit(set, dwUnset, withoutValue, expected);
    if (dwUnset != ERROR_SUCCESS)
        return;
    const CRegFile unset = CRegFile::Parse(withoutValue, file.Root());

    QByteArray withoutKey;
    const DWORD dwDelete = unset.WithoutKey(path, &withoutKey);
    Check(dwDelete == ERROR_SUCCESS || dwDelete == ERROR_ACCESS_DENIED
          || dwDelete == ERROR_NO_UNICODE_TRANSLATION);
    if (dwDelete == ERROR_SUCCESS) {
        const CRegFile deleted = CRegFile::Parse(withoutKey, file.Root());
        Check(deleted.IsWritable() && !deleted.KeyExists(path) && deleted.KeyExists(path.mid(0, 1)));
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
    const QByteArray bytes(reinterpret_cast<const char*>(pData), qsizetype(nSize));
    const CRegFile file = CRegFile::Parse(bytes, QStringLiteral("HKEY_CURRENT_USER"));
    Check(file.IsWritable() == (file.IsReadable() && file.FirstProblem().nLine == 0));
    // Which text to write comes from the input too, so that every one meets every file.
    unsigned nPick = 0;
    for (size_t i = 0; i < nSize; i += 97)
        nPick += pData[i];
    CheckEdits(file, nPick);
    return 0;
}
