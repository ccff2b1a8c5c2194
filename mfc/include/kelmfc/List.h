// CList: the framework's doubly linked list with POSITION iteration. A
// POSITION stays valid until its element is removed.
#pragma once
#include "Object.h"

// Stores copies of the elements in separately allocated nodes and hands out node addresses, cast
// to POSITION, as iterators. Insertions all end in Link and removals in Unlink, the two places
// that keep the neighbour pointers, both ends and the count in step. In an empty list both ends
// are null, and the methods that read or remove the head or tail do not test for that, so check
// IsEmpty first.
template <class TYPE, class ARG_TYPE = const TYPE&>
class CList : public CObject {
    // The field order matters: Link fills a node by position, as next, previous, data.
    struct CNode {
        CNode* pNext;
        CNode* pPrev;
        TYPE data;
    };

public:
    // The block size is accepted but has no effect, as nodes are allocated one at a time.
    explicit CList(INT_PTR nBlockSize = 10) { (void)nBlockSize; }
    ~CList() override { RemoveAll(); }

    INT_PTR GetCount() const { return m_nCount; }
    INT_PTR GetSize() const { return m_nCount; }
    BOOL IsEmpty() const { return m_nCount == 0; }

    TYPE& GetHead() { return m_pHead->data; }
    const TYPE& GetHead() const { return m_pHead->data; }
    TYPE& GetTail() { return m_pTail->data; }
    const TYPE& GetTail() const { return m_pTail->data; }

    // The value is copied out first because Unlink deletes the node.
    TYPE RemoveHead()
    {
        CNode* p = m_pHead;
        TYPE value = p->data;
        Unlink(p);
        return value;
    }
    TYPE RemoveTail()
    {
        CNode* p = m_pTail;
        TYPE value = p->data;
        Unlink(p);
        return value;
    }
    POSITION AddHead(ARG_TYPE newElement) { return InsertBefore(GetHeadPosition(), newElement); }
    POSITION AddTail(ARG_TYPE newElement) { return InsertAfter(GetTailPosition(), newElement); }
    // Walks the other list backwards so that its order is kept: adding {1, 2} to {3} puts 2 in
    // front, then 1, giving {1, 2, 3}. It must be a different list, or the walk would keep meeting
    // the nodes it adds.
    void AddHead(const CList* pNewList)
    {
        for (POSITION pos = pNewList->GetTailPosition(); pos != nullptr;) AddHead(pNewList->GetPrev(pos));
    }
    void AddTail(const CList* pNewList)
    {
        for (POSITION pos = pNewList->GetHeadPosition(); pos != nullptr;) AddTail(pNewList->GetNext(pos));
    }
    void RemoveAll()
    {
        while (m_pHead != nullptr) Unlink(m_pHead);
    }

    POSITION GetHeadPosition() const { return Pos(m_pHead); }
    POSITION GetTailPosition() const { return Pos(m_pTail); }
    // Returns the current element and moves rPosition on, to null after the last one. To remove
    // the element returned, keep a copy of the position from before the call; rPosition already
    // points past it.
    TYPE& GetNext(POSITION& rPosition)
    {
        CNode* p = Node(rPosition);
        rPosition = Pos(p->pNext);
        return p->data;
    }
    const TYPE& GetNext(POSITION& rPosition) const
    {
        CNode* p = Node(rPosition);
        rPosition = Pos(p->pNext);
        return p->data;
    }
    TYPE& GetPrev(POSITION& rPosition)
    {
        CNode* p = Node(rPosition);
        rPosition = Pos(p->pPrev);
        return p->data;
    }
    const TYPE& GetPrev(POSITION& rPosition) const
    {
        CNode* p = Node(rPosition);
        rPosition = Pos(p->pPrev);
        return p->data;
    }
    TYPE& GetAt(POSITION position) { return Node(position)->data; }
    const TYPE& GetAt(POSITION position) const { return Node(position)->data; }
    void SetAt(POSITION pos, ARG_TYPE newElement) { Node(pos)->data = newElement; }
    void RemoveAt(POSITION position) { Unlink(Node(position)); }

    // A null position inserts at the head (InsertBefore) or tail (InsertAfter).
    POSITION InsertBefore(POSITION position, ARG_TYPE newElement)
    {
        if (position == nullptr) return Link(nullptr, m_pHead, newElement);
        CNode* next = Node(position);
        return Link(next->pPrev, next, newElement);
    }
    POSITION InsertAfter(POSITION position, ARG_TYPE newElement)
    {
        if (position == nullptr) return Link(m_pTail, nullptr, newElement);
        CNode* prev = Node(position);
        return Link(prev, prev->pNext, newElement);
    }

    // The search starts behind startAfter, so passing the last result finds the next duplicate: in
    // {5, 7, 5}, looking for 5 gives the first element, then the third, then null.
    POSITION Find(ARG_TYPE searchValue, POSITION startAfter = nullptr) const
    {
        CNode* p = startAfter != nullptr ? Node(startAfter)->pNext : m_pHead;
        for (; p != nullptr; p = p->pNext)
            if (p->data == searchValue) return Pos(p);
        return nullptr;
    }
    // Zero-based and walked from the head, so the cost grows with the index. Out of range gives
    // null.
    POSITION FindIndex(INT_PTR nIndex) const
    {
        if (nIndex < 0 || nIndex >= m_nCount) return nullptr;
        CNode* p = m_pHead;
        while (nIndex-- > 0) p = p->pNext;
        return Pos(p);
    }

private:
    static POSITION Pos(CNode* p) { return reinterpret_cast<POSITION>(p); }
    static CNode* Node(POSITION pos) { return reinterpret_cast<CNode*>(pos); }

    // prev and next must be neighbours, with null standing for an end of the list. The node is
    // allocated before any pointer changes, so an exception from new or from copying the value
    // leaves the list as it was.
    POSITION Link(CNode* prev, CNode* next, ARG_TYPE value)
    {
        CNode* p = new CNode{next, prev, value};
        if (prev != nullptr)
            prev->pNext = p;
        else
            m_pHead = p;
        if (next != nullptr)
            next->pPrev = p;
        else
            m_pTail = p;
        ++m_nCount;
        return Pos(p);
    }
    // Closes the gap before deleting the node. For the only node both neighbours are null, so head
    // and tail both become null.
    void Unlink(CNode* p)
    {
        if (p->pPrev != nullptr)
            p->pPrev->pNext = p->pNext;
        else
            m_pHead = p->pNext;
        if (p->pNext != nullptr)
            p->pNext->pPrev = p->pPrev;
        else
            m_pTail = p->pPrev;
        --m_nCount;
        delete p;
    }

    CNode* m_pHead = nullptr;
    CNode* m_pTail = nullptr;
    INT_PTR m_nCount = 0;
};
