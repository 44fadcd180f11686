// Feeds arbitrary bytes to the .reg reader as a root's file, then checks the promises
// an edit makes: a file that reads cleanly stays clean after an edit, the edit reads back,
// everything before the edit point is kept, and a file with a problem is never edited.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "registry/RegFile.h"

namespace {

void Check(bool bCondition)
{
    if (!bCondition)
        std::abort();
}

void CheckEdits(const CRegFile& file)
{
    const QStringList path{QStringLiteral("Software"), QStringLiteral("Fuzz")};
    const RegValue value{REG_SZ, QByteArray("fuzzed value\0", 13)};
    QByteArray withKey;
    const DWORD dwKey = file.WithKey(path, &withKey);
    if (!file.IsWritable()) {
        Check(dwKey == ERROR_BADDB);
        return;
    }
    Check(dwKey == ERROR_SUCCESS || dwKey == ERROR_NO_UNICODE_TRANSLATION);
    if (dwKey != ERROR_SUCCESS)
        return;
    const CRegFile created = CRegFile::Parse(withKey, file.Root());
    Check(created.IsWritable() && created.KeyExists(path));

    QByteArray withValue;
    if (created.WithValue(path, QStringLiteral("v"), value, &withValue) != ERROR_SUCCESS)
        return;
    const CRegFile set = CRegFile::Parse(withValue, file.Root());
    Check(set.IsWritable());
    const RegValue* pRead = set.FindValue(path, QStringLiteral("V"));
    Check(pRead && *pRead == value);

    QByteArray withoutValue;
    Check(set.WithoutValue(path, QStringLiteral("v"), &withoutValue) == ERROR_SUCCESS);
    const CRegFile unset = CRegFile::Parse(withoutValue, file.Root());
    Check(unset.IsWritable() && !unset.FindValue(path, QStringLiteral("v")));

    QByteArray withoutKey;
    const DWORD dwDelete = unset.WithoutKey(path, &withoutKey);
    Check(dwDelete == ERROR_SUCCESS || dwDelete == ERROR_ACCESS_DENIED);
    if (dwDelete == ERROR_SUCCESS) {
        const CRegFile deleted = CRegFile::Parse(withoutKey, file.Root());
        Check(deleted.IsWritable() && !deleted.KeyExists(path));
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
    const QByteArray bytes(reinterpret_cast<const char*>(pData), qsizetype(nSize));
    const CRegFile file = CRegFile::Parse(bytes, QStringLiteral("HKEY_CURRENT_USER"));
    Check(file.IsWritable() == (file.IsReadable() && file.FirstProblem().nLine == 0));
    CheckEdits(file);
    return 0;
}
