// CArray: the framework's growable array, over std::vector. Indexes out of
// range throw std::out_of_range instead of reaching past the storage.
#pragma once
#include "CObject.h"

#include <stdexcept>
#include <vector>

// Adds growth by index, and insertion and removal in the middle, to a privately held std::vector.
// The plain accessors leave the size alone, while SetAtGrow and both InsertAt forms call SetSize
// when the index lies past the end, which fills the gap with value-initialised elements. Calls
// that grow the array or shift its elements can leave earlier references and GetData() pointers
// stale.
template <class TYPE, class ARG_TYPE = const TYPE&>
class CArray : public CObject {
public:
    CArray() = default;

    INT_PTR GetSize() const { return static_cast<INT_PTR>(m_data.size()); }
    INT_PTR GetCount() const { return GetSize(); }
    BOOL IsEmpty() const { return m_data.empty(); }
    // An empty array gives -1, so a loop running up to and including this bound makes no pass.
    INT_PTR GetUpperBound() const { return GetSize() - 1; }
    // nGrowBy is kept as a capacity hint.
    void SetSize(INT_PTR nNewSize, INT_PTR nGrowBy = -1)
    {
        if (nGrowBy >= 0) m_nGrowBy = nGrowBy;
        if (nNewSize < 0) nNewSize = 0;
        if (static_cast<size_t>(nNewSize) > m_data.capacity() && m_nGrowBy > 0)
            m_data.reserve(static_cast<size_t>(nNewSize + m_nGrowBy));
        m_data.resize(static_cast<size_t>(nNewSize));
    }
    // RemoveAll keeps the capacity, so this is the call that asks for the memory back; the
    // standard lets the library ignore the request.
    void FreeExtra() { m_data.shrink_to_fit(); }
    void RemoveAll() { m_data.clear(); }

    const TYPE& GetAt(INT_PTR nIndex) const { return m_data.at(Index(nIndex)); }
    TYPE& GetAt(INT_PTR nIndex) { return m_data.at(Index(nIndex)); }
    void SetAt(INT_PTR nIndex, ARG_TYPE newElement) { m_data.at(Index(nIndex)) = newElement; }
    TYPE& ElementAt(INT_PTR nIndex) { return m_data.at(Index(nIndex)); }
    const TYPE& ElementAt(INT_PTR nIndex) const { return m_data.at(Index(nIndex)); }
    const TYPE* GetData() const { return m_data.data(); }
    TYPE* GetData() { return m_data.data(); }
    const TYPE& operator[](INT_PTR nIndex) const { return GetAt(nIndex); }
    TYPE& operator[](INT_PTR nIndex) { return ElementAt(nIndex); }

    void SetAtGrow(INT_PTR nIndex, ARG_TYPE newElement)
    {
        if (nIndex < 0) throw std::out_of_range("CArray::SetAtGrow");
        // With 2 elements, index 5 grows the array to 6, and elements 2 to 4 hold default values.
        if (nIndex >= GetSize()) SetSize(nIndex + 1);
        m_data[static_cast<size_t>(nIndex)] = newElement;
    }
    INT_PTR Add(ARG_TYPE newElement)
    {
        m_data.push_back(newElement);
        return GetSize() - 1;
    }
    INT_PTR Append(const CArray& src)
    {
        const INT_PTR old = GetSize();
        m_data.insert(m_data.end(), src.m_data.begin(), src.m_data.end());
        return old;
    }
    void Copy(const CArray& src)
    {
        if (&src != this) m_data = src.m_data;
    }
    void InsertAt(INT_PTR nIndex, ARG_TYPE newElement, INT_PTR nCount = 1)
    {
        if (nIndex < 0) throw std::out_of_range("CArray::InsertAt");
        if (nCount <= 0) return;
        // An index equal to the size is a plain append. With 2 elements, inserting 3 copies at
        // index 4 first grows the array to 4 and ends with 7.
        if (nIndex > GetSize()) SetSize(nIndex);
        // begin() has to be taken after SetSize, since a resize may invalidate iterators.
        m_data.insert(m_data.begin() + nIndex, static_cast<size_t>(nCount), newElement);
    }
    void InsertAt(INT_PTR nStartIndex, const CArray* pNewArray)
    {
        if (nStartIndex < 0 || pNewArray == nullptr) throw std::out_of_range("CArray::InsertAt");
        if (nStartIndex > GetSize()) SetSize(nStartIndex);
        // The source may be this very array, and vector::insert does not accept a range from the
        // vector being changed, hence the separate copy.
        const std::vector<TYPE> copy = pNewArray->m_data;
        m_data.insert(m_data.begin() + nStartIndex, copy.begin(), copy.end());
    }
    void RemoveAt(INT_PTR nIndex, INT_PTR nCount = 1)
    {
        // With 5 elements, RemoveAt(3, 2) leaves 3 and RemoveAt(3, 3) throws. A count of 0 is
        // accepted and removes nothing.
        if (nIndex < 0 || nCount < 0 || nIndex + nCount > GetSize()) throw std::out_of_range("CArray::RemoveAt");
        m_data.erase(m_data.begin() + nIndex, m_data.begin() + nIndex + nCount);
    }

private:
    static size_t Index(INT_PTR nIndex)
    {
        if (nIndex < 0) throw std::out_of_range("CArray index");
        return static_cast<size_t>(nIndex);
    }
    std::vector<TYPE> m_data;
    INT_PTR m_nGrowBy = 0;
};
