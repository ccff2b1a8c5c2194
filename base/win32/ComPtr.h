#pragma once
// The owner of one COM interface reference: released on every path, handed
// on only by move or Detach. Out-parameters fill it through Receive().

#include <unknwn.h>

#include <utility>

namespace kel {

template <class T>
class ComPtr {
public:
    ComPtr() = default;
    // Takes over a reference the caller holds.
    explicit ComPtr(T* p) : m_p(p) {}
    ~ComPtr() { Reset(); }
    ComPtr(const ComPtr& o) : m_p(o.m_p)
    {
        if (m_p != nullptr)
            m_p->AddRef();
    }
    ComPtr& operator=(const ComPtr& o)
    {
        if (this != &o) {
            if (o.m_p != nullptr)
                o.m_p->AddRef();
            Reset(o.m_p);
        }
        return *this;
    }
    ComPtr(ComPtr&& o) noexcept : m_p(std::exchange(o.m_p, nullptr)) {}
    ComPtr& operator=(ComPtr&& o) noexcept
    {
        if (this != &o)
            Reset(std::exchange(o.m_p, nullptr));
        return *this;
    }

    // A new reference to p.
    static ComPtr Share(T* p)
    {
        if (p != nullptr)
            p->AddRef();
        return ComPtr(p);
    }

    void Reset(T* p = nullptr)
    {
        T* old = std::exchange(m_p, p);
        if (old != nullptr)
            old->Release();
    }
    T* Detach() { return std::exchange(m_p, nullptr); }
    T* Get() const { return m_p; }
    T* operator->() const { return m_p; }
    explicit operator bool() const { return m_p != nullptr; }
    // Empties the owner and gives the slot an out-parameter writes to.
    T** Receive()
    {
        Reset();
        return &m_p;
    }
    void** ReceiveVoid() { return reinterpret_cast<void**>(Receive()); }

    // QueryInterface into another owner; empty when the object lacks it.
    template <class U>
    ComPtr<U> As(REFIID iid) const
    {
        ComPtr<U> out;
        if (m_p != nullptr && FAILED(m_p->QueryInterface(iid, out.ReceiveVoid())))
            out.Reset();
        return out;
    }

private:
    T* m_p = nullptr;
};

} // namespace kel
