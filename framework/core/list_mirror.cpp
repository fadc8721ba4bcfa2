// The list mirror's tree, kept balanced by random priorities.
#include "framework/core/list_mirror.h"

// Keeps entries as nodes of a tree ordered by position, with a second lookup from text key to
// nodes. Insert cuts the tree at the index, joins the new node between the halves and files it
// under its key. A search takes the key's nodes and climbs parent links to work out their current
// indexes. A node's number stays fixed until Clear, while its list index may shift with later
// insertions.
void CListMirror::Insert(int nIndex, const CString& strText) {
    if (nIndex < 0 || nIndex > GetCount()) return;
    const int nNode = GetCount();
    Node node;
    node.priority = NextPriority();
    m_nodes.push_back(node);
    int nFirst = -1;
    int nRest = -1;
    Split(m_nRoot, nIndex, nFirst, nRest);
    m_nRoot = Merge(Merge(nFirst, nNode), nRest);
    // IndexOf climbs until it meets a negative parent, so the root must keep no old link.
    SetParent(m_nRoot, -1);
    m_nodesByKey[m_keyOf(strText)].push_back(nNode);
}

void CListMirror::Clear() {
    m_nodes.clear();
    m_nRoot = -1;
    m_nodesByKey.clear();
}

int CListMirror::FindStringExact(int nIndexStart, const CString& strText) const {
    if (strText.IsEmpty()) return -1;
    const auto found = m_nodesByKey.find(m_keyOf(strText));
    if (found == m_nodesByKey.end()) return -1;
    const int nCount = GetCount();
    // With 5 entries, a start of 1 searches from 2; a start of 4, the last, wraps to 0.
    const int nFrom = (nIndexStart >= 0 && nIndexStart + 1 < nCount) ? nIndexStart + 1 : 0;
    // The first equal entry at or after nFrom, else the first of all: the
    // control's search wraps around the end of the list.
    int nFirstAfter = -1;
    int nFirstOfAll = -1;
    for (const int nNode : found->second) {
        // A key's nodes stand in insertion order, not list order, so each index is compared.
        const int nIndex = IndexOf(nNode);
        if (nIndex >= nFrom && (nFirstAfter < 0 || nIndex < nFirstAfter)) nFirstAfter = nIndex;
        if (nFirstOfAll < 0 || nIndex < nFirstOfAll) nFirstOfAll = nIndex;
    }
    return nFirstAfter >= 0 ? nFirstAfter : nFirstOfAll;
}

void CListMirror::Recount(int nNode) { At(nNode).size = 1 + SizeOf(At(nNode).left) + SizeOf(At(nNode).right); }

void CListMirror::SetParent(int nChild, int nParent) {
    if (nChild >= 0) At(nChild).parent = nParent;
}

void CListMirror::Split(int nTree, int nCount, int& nFirst, int& nRest) {
    if (nTree < 0) {
        nFirst = nRest = -1;
        return;
    }
    const int nLeftSize = SizeOf(At(nTree).left);
    // With 2 entries on the left and nCount 4, the root is the third, and the right subtree gives
    // the remaining 4 - 2 - 1 = 1.
    if (nLeftSize < nCount) {
        int nRightFirst = -1;
        Split(At(nTree).right, nCount - nLeftSize - 1, nRightFirst, nRest);
        At(nTree).right = nRightFirst;
        SetParent(nRightFirst, nTree);
        nFirst = nTree;
    } else {
        int nLeftRest = -1;
        Split(At(nTree).left, nCount, nFirst, nLeftRest);
        At(nTree).left = nLeftRest;
        SetParent(nLeftRest, nTree);
        nRest = nTree;
    }
    Recount(nTree);
}

// All of nFirst's entries come before nRest's. The root with the higher priority stays on top; the
// caller sets the result's parent.
int CListMirror::Merge(int nFirst, int nRest) {
    if (nFirst < 0) return nRest;
    if (nRest < 0) return nFirst;
    if (At(nFirst).priority > At(nRest).priority) {
        const int nRight = Merge(At(nFirst).right, nRest);
        At(nFirst).right = nRight;
        SetParent(nRight, nFirst);
        Recount(nFirst);
        return nFirst;
    }
    const int nLeft = Merge(nFirst, At(nRest).left);
    At(nRest).left = nLeft;
    SetParent(nLeft, nRest);
    Recount(nRest);
    return nRest;
}

int CListMirror::IndexOf(int nNode) const {
    const auto node = [&](int n) -> const Node& { return m_nodes[static_cast<std::size_t>(n)]; };
    int nIndex = SizeOf(node(nNode).left);
    for (int nChild = nNode, nParent = node(nNode).parent; nParent >= 0;
         nChild = nParent, nParent = node(nParent).parent) {
        // Coming up from a right child, the parent and its left subtree all stand earlier in the
        // list.
        if (node(nParent).right == nChild) nIndex += SizeOf(node(nParent).left) + 1;
    }
    return nIndex;
}

// A fixed xorshift sequence: the tree's shape does not depend on the run.
std::uint32_t CListMirror::NextPriority() {
    m_nPriorityState ^= m_nPriorityState << 13;
    m_nPriorityState ^= m_nPriorityState >> 17;
    m_nPriorityState ^= m_nPriorityState << 5;
    return m_nPriorityState;
}
