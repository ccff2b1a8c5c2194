// CMap: the framework's hash map with POSITION iteration (in insertion
// order), over std::unordered_map.
#pragma once
#include "Object.h"

#include <unordered_map>

// Keeps each entry in its own heap node, linked in insertion order, and finds it through an
// unordered_map from key to node. Inserts go through operator[], which SetAt also uses, while
// Lookup leaves the map unchanged. Nodes are freed only by RemoveAll, which the destructor calls,
// so a reference from operator[] stays good until then, even when the index rehashes.
template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
class CMap : public CObject {
    struct CAssoc {
        CAssoc* pNext;
        CAssoc* pPrev;
        KEY key;
        VALUE value;
    };

public:
    explicit CMap(INT_PTR nBlockSize = 10) { (void)nBlockSize; }
    ~CMap() override { RemoveAll(); }

    INT_PTR GetCount() const { return static_cast<INT_PTR>(m_Index.size()); }
    INT_PTR GetSize() const { return GetCount(); }
    BOOL IsEmpty() const { return m_Index.empty(); }

    BOOL Lookup(ARG_KEY key, VALUE& rValue) const
    {
        auto it = m_Index.find(key);
        if (it == m_Index.end()) return FALSE;
        rValue = it->second->value;
        return TRUE;
    }
    VALUE& operator[](ARG_KEY key)
    {
        auto it = m_Index.find(key);
        if (it != m_Index.end()) return it->second->value;
        // A missing key is added at the tail with a value-initialised VALUE, even if the caller
        // only reads: on an empty map of int, m[5] yields 0 and GetCount becomes 1.
        CAssoc* p = new CAssoc{nullptr, m_pTail, KEY(key), VALUE()};
        if (m_pTail != nullptr)
            m_pTail->pNext = p;
        else
            m_pHead = p;
        m_pTail = p;
        m_Index.emplace(p->key, p);
        return p->value;
    }
    void SetAt(ARG_KEY key, ARG_VALUE newValue) { (*this)[key] = newValue; }
    void RemoveAll()
    {
        m_Index.clear();
        while (m_pHead != nullptr) {
            CAssoc* next = m_pHead->pNext;
            delete m_pHead;
            m_pHead = next;
        }
        m_pTail = nullptr;
    }

private:
    std::unordered_map<KEY, CAssoc*> m_Index;
    CAssoc* m_pHead = nullptr;
    CAssoc* m_pTail = nullptr;
};
