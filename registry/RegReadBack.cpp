#include "registry/RegReadBack.h"

namespace {

bool IsEmptyKey(const CRegKeyNode& node)
{
    return node.ValueEntries().empty() && !node.HasChildren();
}

}  // namespace

// Walks down the edited key's path. Every key on the way keeps its values and its other
// subkeys as they were, and stays there: deleting a key never takes its parents along.
// Only creating a key may add keys on the way, and those hold nothing but the path.
bool CRegReadBack::Matches(const CRegKeyNode& before, const CRegKeyNode& after, const RegChange& change)
{
    const CRegKeyNode* pBefore = &before;
    const CRegKeyNode* pAfter = &after;
    for (const QString& strName : change.path) {
        if (!pAfter)
            return false;
        if (pBefore) {
            if (!pBefore->SameValues(*pAfter) || !pBefore->SameChildren(*pAfter, &strName))
                return false;
        } else if (change.kind != RegChange::CreateKey || !pAfter->ValueEntries().empty()
                   || pAfter->ChildNodes().size() != 1) {
            return false;
        }
        pBefore = pBefore ? pBefore->Child(strName) : nullptr;
        pAfter = pAfter->Child(strName);
    }
    return MatchesAtKey(pBefore, pAfter, change);
}

bool CRegReadBack::MatchesAtKey(const CRegKeyNode* pBefore, const CRegKeyNode* pAfter,
                                const RegChange& change)
{
    switch (change.kind) {
    case RegChange::SetValue: {
        if (!pBefore || !pAfter || !pBefore->SameChildren(*pAfter)
            || !pBefore->SameValues(*pAfter, &change.strName))
            return false;
        const RegValueEntry* pEntry = pAfter->Value(change.strName);
        return pEntry && pEntry->value == change.value;
    }
    case RegChange::DeleteValue:
        return pBefore && pAfter && pBefore->SameChildren(*pAfter)
               && pBefore->SameValues(*pAfter, &change.strName) && !pAfter->Value(change.strName);
    case RegChange::CreateKey:
        return pAfter && (pBefore ? pBefore->SameContent(*pAfter) : IsEmptyKey(*pAfter));
    case RegChange::DeleteKey:
        return pBefore && !pAfter;
    }
    return false;
}
