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
// The aliases for each kind live in platform/base/win32/GdiHandles.h and
// platform/base/win32/KernelHandles.h.

#include <utility>

#include "platform/base/win32/GdiCount.h"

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
    UniqueHandle(UniqueHandle&& o) noexcept : m_h(std::exchange(o.m_h, Traits::Empty())) {}
    UniqueHandle& operator=(UniqueHandle&& o) noexcept
    {
        if (this != &o) {
            Reset();
            m_h = std::exchange(o.m_h, Traits::Empty());
        }
        return *this;
    }

    Handle Get() const { return m_h; }
    explicit operator bool() const { return Traits::IsValid(m_h); }

    // Gives the handle up: the caller releases it from now on.
    Handle Release()
    {
        if (Traits::IsValid(m_h)) Forget();
        return std::exchange(m_h, Traits::Empty());
    }

    // Releases the handle held and takes `h` (which may be empty).
    void Reset(Handle h = Traits::Empty())
    {
        if (h == m_h && Traits::IsValid(h)) return;
        if (Traits::IsValid(m_h)) {
            Forget();
            Traits::Close(m_h);
        }
        m_h = h;
        if (Traits::IsValid(m_h) && Traits::kCountsAsGdi) NoteGdiAcquired();
    }

    // Releases the handle held and gives the address a system function
    // writes the new one to. Only for kinds outside the GDI count, whose
    // handles would otherwise arrive uncounted.
    Handle* Receive()
    {
        static_assert(!Traits::kCountsAsGdi, "a GDI handle is taken through Reset, so that it is counted");
        Reset();
        return &m_h;
    }

private:
    void Forget()
    {
        if (Traits::kCountsAsGdi) NoteGdiReleased();
    }

    Handle m_h = Traits::Empty();
};

} // namespace kel
