#pragma once
// The one owner of a system handle: it releases the handle the way the
// handle's kind must be released, on every path, and hands it on only by
// move or by Release. What "empty" means, how a handle is released and
// whether it counts as a live GDI object come from the kind's traits:
//
//   struct Traits {
//       using Handle = ...;
//       static Handle Empty();
//       static bool IsValid(Handle h);
//       static void Close(Handle h);
//       static constexpr bool kCountsAsGdi = ...;
//   };
//
// The aliases for each kind live in base/win32/GdiHandles.h and
// base/win32/KernelHandles.h.

#include <utility>

#include "base/win32/GdiCount.h"

namespace kel {

template <class Traits>
class UniqueHandle {
public:
    using Handle = typename Traits::Handle;

    UniqueHandle() = default;
    explicit UniqueHandle(Handle h) { Reset(h); }
    ~UniqueHandle() { Reset(); }
    UniqueHandle(const UniqueHandle&) = delete;
    UniqueHandle& operator=(const UniqueHandle&) = delete;
    UniqueHandle(UniqueHandle&& o) noexcept : m_H(std::exchange(o.m_H, Traits::Empty())) {}
    UniqueHandle& operator=(UniqueHandle&& o) noexcept
    {
        if (this != &o) {
            Reset();
            m_H = std::exchange(o.m_H, Traits::Empty());
        }
        return *this;
    }

    Handle Get() const { return m_H; }
    explicit operator bool() const { return Traits::IsValid(m_H); }

    // Gives the handle up: the caller releases it from now on.
    Handle Release()
    {
        if (Traits::IsValid(m_H)) Forget();
        return std::exchange(m_H, Traits::Empty());
    }

    // Releases the handle held and takes `h` (which may be empty).
    void Reset(Handle h = Traits::Empty())
    {
        if (h == m_H && Traits::IsValid(h)) return;
        if (Traits::IsValid(m_H)) {
            Forget();
            Traits::Close(m_H);
        }
        m_H = h;
        if (Traits::IsValid(m_H) && Traits::kCountsAsGdi) NoteGdiAcquired();
    }

    // Releases the handle held and gives the address a system function
    // writes the new one to. Only for kinds outside the GDI count, whose
    // handles would otherwise arrive uncounted.
    Handle* Receive()
    {
        static_assert(!Traits::kCountsAsGdi, "a GDI handle is taken through Reset, so that it is counted");
        Reset();
        return &m_H;
    }

private:
    void Forget()
    {
        if (Traits::kCountsAsGdi) NoteGdiReleased();
    }

    Handle m_H = Traits::Empty();
};

} // namespace kel
