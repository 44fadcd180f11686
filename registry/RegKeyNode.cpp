/*
 * Holds a tree of registry keys and finds, changes and compares what is in it. Names are folded
 * before they serve as map keys, so lookups ignore case while nodes and value entries keep a
 * spelling of their own. A node owns its subkeys, so erasing one frees everything below it and
 * leaves pointers into that part dangling. Comparison walks two trees in step and looks at folded
 * names and values, not at spelling, line numbers or sections.
 */
#include "registry/RegKeyNode.h"

namespace {

// Walks two maps keyed by folded names side by side, skipping the excepted name in both.
template <class Map, class Equal>
bool SameEntries(const Map& a, const Map& b, const QString* pstrExcept, Equal equal)
{
    // Without an exception this string is empty, and so is the key of the default value. That is
    // why the tests below check the pointer as well.
    const QString strExcept = pstrExcept ? CRegKeyNode::Fold(*pstrExcept) : QString();
    auto itA = a.begin();
    auto itB = b.begin();
    while (true) {
        if (pstrExcept && itA != a.end() && itA->first == strExcept)
            ++itA;
        if (pstrExcept && itB != b.end() && itB->first == strExcept)
            ++itB;
        // With the exception skipped on both sides, the walks have to end together; an entry left
        // over on one side is a difference.
        if (itA == a.end() || itB == b.end())
            return itA == a.end() && itB == b.end();
        if (itA->first != itB->first || !equal(itA->second, itB->second))
            return false;
        ++itA;
        ++itB;
    }
}

}  // namespace

CRegKeyNode::CRegKeyNode(const QString& strName) : m_strName(strName) {}

QString CRegKeyNode::Fold(const QString& strName)
{
    return strName.toCaseFolded();
}

const CRegKeyNode* CRegKeyNode::Child(const QString& strName) const
{
    const auto it = m_children.find(Fold(strName));
    return it == m_children.end() ? nullptr : it->second.get();
}

CRegKeyNode* CRegKeyNode::MutableChild(const QString& strName)
{
    const auto it = m_children.find(Fold(strName));
    return it == m_children.end() ? nullptr : it->second.get();
}

const CRegKeyNode* CRegKeyNode::Find(const QStringList& path) const
{
    const CRegKeyNode* pNode = this;
    for (const QString& strName : path) {
        pNode = pNode->Child(strName);
        if (!pNode)
            return nullptr;
    }
    return pNode;
}

CRegKeyNode* CRegKeyNode::Find(const QStringList& path)
{
    CRegKeyNode* pNode = this;
    for (const QString& strName : path) {
        pNode = pNode->MutableChild(strName);
        if (!pNode)
            return nullptr;
    }
    return pNode;
}

CRegKeyNode* CRegKeyNode::Ensure(const QStringList& path)
{
    CRegKeyNode* pNode = this;
    for (const QString& strName : path) {
        // operator[] puts a null pointer under a missing name, and it is filled at once. For a key
        // that exists, strName is ignored and the first spelling stays.
        std::unique_ptr<CRegKeyNode>& pChild = pNode->m_children[Fold(strName)];
        if (!pChild)
            pChild = std::make_unique<CRegKeyNode>(strName);
        pNode = pChild.get();
    }
    return pNode;
}

bool CRegKeyNode::Remove(const QStringList& path)
{
    // An empty path means this node, which cannot erase itself. For a path of one name the parent
    // path is empty, and Find returns this node.
    if (path.isEmpty())
        return false;
    CRegKeyNode* pParent = Find(path.mid(0, path.size() - 1));
    return pParent && pParent->m_children.erase(Fold(path.last())) > 0;
}

QStringList CRegKeyNode::StoredCase(const QStringList& path) const
{
    QStringList stored;
    const CRegKeyNode* pNode = this;
    for (const QString& strName : path) {
        // After the first missing key pNode stays null, so the rest of the path is passed through
        // as given.
        pNode = pNode ? pNode->Child(strName) : nullptr;
        stored.append(pNode ? pNode->Name() : strName);
    }
    return stored;
}

const RegValueEntry* CRegKeyNode::Value(const QString& strName) const
{
    const auto it = m_values.find(Fold(strName));
    return it == m_values.end() ? nullptr : &it->second;
}

void CRegKeyNode::SetValue(const QString& strName, const RegValue& value, int nLine)
{
    RegValueEntry& entry = m_values[Fold(strName)];
    // An entry without lines was made just now, since a line is added on each call. Setting "Path"
    // and then "PATH" keeps the name Path, takes the second value and lists both lines.
    if (entry.lines.empty())
        entry.strName = strName;
    entry.value = value;
    entry.lines.push_back(nLine);
}

void CRegKeyNode::DeleteValue(const QString& strName)
{
    m_values.erase(Fold(strName));
}

void CRegKeyNode::AddSection(int nHeader)
{
    m_sections.push_back({nHeader, nHeader});
}

void CRegKeyNode::ExtendSection(int nLine)
{
    if (!m_sections.empty())
        m_sections.back().nLast = nLine;
}

bool CRegKeyNode::SameContent(const CRegKeyNode& other) const
{
    return SameValues(other) && SameChildren(other);
}

bool CRegKeyNode::SameValues(const CRegKeyNode& other, const QString* pstrExcept) const
{
    return SameEntries(m_values, other.m_values, pstrExcept,
                       [](const RegValueEntry& a, const RegValueEntry& b) { return a.value == b.value; });
}

bool CRegKeyNode::SameChildren(const CRegKeyNode& other, const QString* pstrExcept) const
{
    return SameEntries(m_children, other.m_children, pstrExcept,
                       [](const std::unique_ptr<CRegKeyNode>& a, const std::unique_ptr<CRegKeyNode>& b) {
                           // The excepted name is not handed down: it counts among these children
                           // only, and deeper levels are compared in full.
                           return a->SameContent(*b);
                       });
}
