// The maps from Win32 handles to the library objects that own them.
//
// Permanent entries (an object that owns its handle) are shared by all
// threads, so an object made on one thread is found from any other.
// Temporary wrappers (FromHandle of a handle nobody owns) belong to the
// thread that asked and are deleted at its next idle time or when it ends;
// they never release the handle they wrap.
#pragma once

#include <memory>
#include <mutex>
#include <shared_mutex>
#include <unordered_map>

namespace kelmfc {

template <class T, class H, H T::*Handle>
class HandleMap {
public:
    static T* Permanent(H h)
    {
        if (h == nullptr) return nullptr;
        std::shared_lock<std::shared_mutex> lock(Mutex());
        auto it = Perm().find(h);
        return it == Perm().end() ? nullptr : it->second;
    }

    // FALSE when another object already owns the handle.
    static bool SetPermanent(H h, T* p)
    {
        std::unique_lock<std::shared_mutex> lock(Mutex());
        auto [it, inserted] = Perm().emplace(h, p);
        return inserted || it->second == p;
    }

    static void RemovePermanent(H h, const T* p)
    {
        std::unique_lock<std::shared_mutex> lock(Mutex());
        auto it = Perm().find(h);
        if (it != Perm().end() && it->second == p) Perm().erase(it);
    }

    static T* FromHandle(H h)
    {
        if (h == nullptr) return nullptr;
        if (T* p = Permanent(h)) return p;
        auto& temp = Temp().map;
        auto it = temp.find(h);
        if (it != temp.end()) return it->second.get();
        auto obj = std::make_unique<T>();
        obj.get()->*Handle = h;
        T* raw = obj.get();
        temp.emplace(h, std::move(obj));
        return raw;
    }

    // Drops the thread's wrappers (and the table that held them).
    static void DeleteTemp()
    {
        TempMap*& m = TempSlot();
        delete m;
        m = nullptr;
    }

private:
    struct TempMap {
        std::unordered_map<H, std::unique_ptr<T>> map;
        void Clear()
        {
            // Wrappers never own their handles: drop the handle first.
            for (auto& entry : map) entry.second.get()->*Handle = nullptr;
            map.clear();
        }
        ~TempMap() { Clear(); }
    };

    static std::shared_mutex& Mutex()
    {
        static std::shared_mutex m;
        return m;
    }
    static std::unordered_map<H, T*>& Perm()
    {
        static std::unordered_map<H, T*> m;
        return m;
    }
    // The table is reached through a plain thread-local pointer: thread-local
    // objects with destructors are not reliably torn down with MinGW's
    // emulated TLS, so the library deletes the table itself (at idle time
    // and when one of its threads ends).
    static TempMap*& TempSlot()
    {
        static thread_local TempMap* m = nullptr;
        return m;
    }
    static TempMap& Temp()
    {
        TempMap*& m = TempSlot();
        if (m == nullptr) m = new TempMap;
        return *m;
    }
};

}  // namespace kelmfc
