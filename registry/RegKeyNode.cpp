#include "registry/RegKeyNode.h"

CRegKeyNode::CRegKeyNode(const QString& strName) : m_strName(strName) {}

QString CRegKeyNode::Fold(const QString& strName)
{
    return strName.toCaseFolded();
}

CRegKeyNode* CRegKeyNode::Child(const QString& strName) const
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
    return const_cast<CRegKeyNode*>(static_cast<const CRegKeyNode*>(this)->Find(path));
}

CRegKeyNode* CRegKeyNode::Ensure(const QStringList& path)
{
    CRegKeyNode* pNode = this;
    for (const QString& strName : path) {
        std::unique_ptr<CRegKeyNode>& pChild = pNode->m_children[Fold(strName)];
        if (!pChild)
            pChild = std::make_unique<CRegKeyNode>(strName);
        pNode = pChild.get();
    }
    return pNode;
}

bool CRegKeyNode::Remove(const QStringList& path)
{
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
