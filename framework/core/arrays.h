// Growable arrays of strings and of object pointers. Indexed access tests the
// index against the bounds and throws CInvalidArgException; storage that
// cannot be obtained throws CMemoryException.
#pragma once

#include <vector>

#include "framework/core/exceptions.h"
#include "framework/core/object.h"
#include "framework/core/text.h"

template <typename Element>
class CBoundedArray : public CObject {
public:
    int GetSize() const { return static_cast<int>(m_elements.size()); }
    int GetCount() const { return GetSize(); }
    int GetUpperBound() const { return GetSize() - 1; }
    bool IsEmpty() const { return m_elements.empty(); }

    const Element& GetAt(int nIndex) const { return m_elements[Checked(nIndex)]; }
    Element& ElementAt(int nIndex) { return m_elements[Checked(nIndex)]; }
    void SetAt(int nIndex, const Element& value) { m_elements[Checked(nIndex)] = value; }
    const Element& operator[](int nIndex) const { return GetAt(nIndex); }
    Element& operator[](int nIndex) { return ElementAt(nIndex); }

    // Appends at the end and answers the new element's index.
    int Add(const Element& value) {
        WithLibraryOutOfMemory([&] { m_elements.push_back(value); });
        return GetUpperBound();
    }

    void RemoveAt(int nIndex, int nCount = 1) {
        if (nCount < 0 || nIndex < 0 || nIndex + nCount > GetSize()) throw CInvalidArgException();
        m_elements.erase(m_elements.begin() + nIndex, m_elements.begin() + nIndex + nCount);
    }

    void RemoveAll() {
        m_elements.clear();
        m_elements.shrink_to_fit();
    }

    // Gives back the room beyond the elements held.
    void FreeExtra() { m_elements.shrink_to_fit(); }

    // Room for at least nCount elements, so later appends do not reallocate.
    void Reserve(int nCount) {
        WithLibraryOutOfMemory([&] { m_elements.reserve(static_cast<std::size_t>(nCount)); });
    }

private:
    std::size_t Checked(int nIndex) const {
        if (nIndex < 0 || nIndex >= GetSize()) throw CInvalidArgException();
        return static_cast<std::size_t>(nIndex);
    }

    std::vector<Element> m_elements;
};

class CStringArray : public CBoundedArray<CString> {};

// Holds pointers it does not own: whoever removes an element deletes the
// object first.
class CObArray : public CBoundedArray<CObject*> {};
