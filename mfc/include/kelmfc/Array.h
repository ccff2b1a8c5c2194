// CArray: the framework's growable array, over std::vector. Indexes out of
// range throw std::out_of_range instead of reaching past the storage.
#pragma once
#include "Object.h"

#include <stdexcept>
#include <vector>

// Wraps a std::vector behind signed INT_PTR sizes and indexes. Checked access passes through
// Index(), which refuses negatives, and then vector::at(), which refuses positions past the end;
// GetData() hands out the raw storage without either check. The default for ARG_TYPE stands on
// this declaration alone, because C++ does not let the definition repeat it. Growth can move the
// storage, so references and pointers taken earlier may not outlast it.
template <class TYPE, class ARG_TYPE = const TYPE&>
class CArray;

template <class TYPE, class ARG_TYPE>
class CArray : public CObject {
public:
    CArray() = default;

    INT_PTR GetSize() const { return static_cast<INT_PTR>(m_Data.size()); }
    INT_PTR GetCount() const { return GetSize(); }
    BOOL IsEmpty() const { return m_Data.empty(); }
    // nGrowBy is kept as a capacity hint.
    void SetSize(INT_PTR nNewSize, INT_PTR nGrowBy = -1)
    {
        // The default of -1 keeps the hint already stored, while 0 turns the extra room off.
        if (nGrowBy >= 0) m_nGrowBy = nGrowBy;
        if (nNewSize < 0) nNewSize = 0;
        // With capacity 4 and a hint of 10, SetSize(5) reserves room for 15 elements, so the next
        // ten additions need no reallocation.
        if (static_cast<size_t>(nNewSize) > m_Data.capacity() && m_nGrowBy > 0)
            m_Data.reserve(static_cast<size_t>(nNewSize + m_nGrowBy));
        m_Data.resize(static_cast<size_t>(nNewSize));
    }
    void RemoveAll() { m_Data.clear(); }

    const TYPE& GetAt(INT_PTR nIndex) const { return m_Data.at(Index(nIndex)); }
    TYPE& GetAt(INT_PTR nIndex) { return m_Data.at(Index(nIndex)); }
    void SetAt(INT_PTR nIndex, ARG_TYPE newElement) { m_Data.at(Index(nIndex)) = newElement; }
    TYPE& ElementAt(INT_PTR nIndex) { return m_Data.at(Index(nIndex)); }
    const TYPE& ElementAt(INT_PTR nIndex) const { return m_Data.at(Index(nIndex)); }
    const TYPE* GetData() const { return m_Data.data(); }
    TYPE* GetData() { return m_Data.data(); }
    const TYPE& operator[](INT_PTR nIndex) const { return GetAt(nIndex); }
    TYPE& operator[](INT_PTR nIndex) { return ElementAt(nIndex); }

    INT_PTR Add(ARG_TYPE newElement)
    {
        m_Data.push_back(newElement);
        return GetSize() - 1;
    }
    INT_PTR Append(const CArray& src)
    {
        const INT_PTR old = GetSize();
        m_Data.insert(m_Data.end(), src.m_Data.begin(), src.m_Data.end());
        // The old size is the index of the first appended element: 2 elements added to 3 return 3.
        return old;
    }
    void Copy(const CArray& src)
    {
        if (&src != this) m_Data = src.m_Data;
    }

private:
    static size_t Index(INT_PTR nIndex)
    {
        if (nIndex < 0) throw std::out_of_range("CArray index");
        return static_cast<size_t>(nIndex);
    }
    std::vector<TYPE> m_Data;
    INT_PTR m_nGrowBy = 0;
};
