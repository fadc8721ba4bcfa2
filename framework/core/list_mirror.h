// CListMirror: a copy of a sorted list control's entries, kept in the
// control's own order, that answers the control's exact-match search without
// a message to the control. The control sorts by rules of the system, so the
// mirror never sorts: it places each entry at the index the control's add
// answered, and so knows every entry's index as the control does.
//
// Equality is by key: two texts are equal when the key function gives both
// the same key, which must be the control's notion of "equal, letter case
// ignored" (checked against the real control by the window tests).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "framework/core/text.h"

class CListMirror {
public:
    using KeyFunction = std::function<std::string(const CString& strText)>;

    explicit CListMirror(KeyFunction keyOf) : m_keyOf(std::move(keyOf)) {}

    // The control has inserted the text at nIndex; an index outside 0 to
    // GetCount() (an add that failed) records nothing.
    void Insert(int nIndex, const CString& strText);
    void Clear();
    int GetCount() const { return static_cast<int>(m_nodes.size()); }

    // The control's exact-match answer: the index of the first entry equal
    // to the text, searching from the entry after nIndexStart to the end and
    // then from the first entry, so the whole list is searched (an
    // nIndexStart outside the list searches from the first entry). -1 when
    // no entry is equal, and always for the empty text, as the control does.
    int FindStringExact(int nIndexStart, const CString& strText) const;

private:
    // The entries in the control's order form a tree whose in-order walk is
    // that order (a randomly balanced tree, split and merged by position),
    // so inserting at an index and finding an entry's index take time
    // logarithmic in the list's length.
    struct Node {
        int left = -1;
        int right = -1;
        int parent = -1;
        int size = 1;
        std::uint32_t priority = 0;
    };

    int SizeOf(int nNode) const { return nNode < 0 ? 0 : m_nodes[static_cast<std::size_t>(nNode)].size; }
    Node& At(int nNode) { return m_nodes[static_cast<std::size_t>(nNode)]; }
    void Recount(int nNode);
    void SetParent(int nChild, int nParent);
    // Splits a tree into its first nCount entries and the rest.
    void Split(int nTree, int nCount, int& nFirst, int& nRest);
    int Merge(int nFirst, int nRest);
    int IndexOf(int nNode) const;
    std::uint32_t NextPriority();

    KeyFunction m_keyOf;
    std::vector<Node> m_nodes;
    int m_nRoot = -1;
    // Every entry of a key, as nodes; a list may hold equal entries (a
    // route named twice), and the search must find the right one of them.
    std::unordered_map<std::string, std::vector<int>> m_nodesByKey;
    std::uint32_t m_nPriorityState = 0x9E3779B9u;
};
