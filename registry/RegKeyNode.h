// One key of a parsed root, with the lines of the file that made it what it is, so that
// an edit can change exactly those lines and leave every other one as it was.
#pragma once

#include <map>
#include <memory>
#include <vector>

#include <QString>
#include <QStringList>

#include "registry/RegValue.h"

// A run of lines that starts with a "[key]" line: the header, and the last line in it
// that is not blank or a comment (a new value goes right after that one).
struct RegSection {
    int nHeader;
    int nLast;
};

struct RegValueEntry {
    QString strName;         // as the file first wrote it
    RegValue value;
    std::vector<int> lines;  // every line that set it since it last came into being
};

class CRegKeyNode {
public:
    explicit CRegKeyNode(const QString& strName);

    const QString& Name() const { return m_strName; }

    // Paths are the names below this node; names compare without regard to case.
    const CRegKeyNode* Find(const QStringList& path) const;
    CRegKeyNode* Find(const QStringList& path);
    CRegKeyNode* Ensure(const QStringList& path);
    bool Remove(const QStringList& path);
    bool HasChildren() const { return !m_children.empty(); }
    const CRegKeyNode* Child(const QString& strName) const;
    // The path in the case the file already uses for the keys that exist.
    QStringList StoredCase(const QStringList& path) const;

    const RegValueEntry* Value(const QString& strName) const;
    void SetValue(const QString& strName, const RegValue& value, int nLine);
    void DeleteValue(const QString& strName);

    void AddSection(int nHeader);
    void ExtendSection(int nLine);
    const std::vector<RegSection>& Sections() const { return m_sections; }

    // Keyed by the folded name.
    using Children = std::map<QString, std::unique_ptr<CRegKeyNode>>;
    using Values = std::map<QString, RegValueEntry>;
    const Children& ChildNodes() const { return m_children; }
    const Values& ValueEntries() const { return m_values; }

    // The same keys and values below, names compared without regard to case. The tree
    // is never deeper than RegLimits::kMaxKeyDepth, so this walk recurses.
    bool SameContent(const CRegKeyNode& other) const;
    // The same values, leaving out the one named (when pstrName is not null).
    bool SameValues(const CRegKeyNode& other, const QString* pstrExcept = nullptr) const;
    // The same subkeys with the same content, leaving out the one named.
    bool SameChildren(const CRegKeyNode& other, const QString* pstrExcept = nullptr) const;

    static QString Fold(const QString& strName);

private:
    CRegKeyNode* MutableChild(const QString& strName);

    QString m_strName;
    Children m_children;
    Values m_values;
    std::vector<RegSection> m_sections;
};
