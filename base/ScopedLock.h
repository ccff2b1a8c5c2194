#pragma once
// Holds an object's own lock for a scope: the object's Lock on the way in,
// its Unlock on every way out. The classes that guard their state with a
// lock of their own (the game object, the players, the animation timeline,
// the theme store) are taken this way, never by a bare Lock / Unlock pair.

namespace kel {

template <class T>
class ScopedLock {
public:
    explicit ScopedLock(T& object) : m_Object(&object) { m_Object->Lock(); }
    // Holds nothing when `object` is null.
    explicit ScopedLock(T* object) : m_Object(object)
    {
        if (m_Object) m_Object->Lock();
    }
    ~ScopedLock()
    {
        if (m_Object) m_Object->Unlock();
    }
    ScopedLock(const ScopedLock&) = delete;
    ScopedLock& operator=(const ScopedLock&) = delete;

private:
    T* m_Object;
};

} // namespace kel
