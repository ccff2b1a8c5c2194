// The scoped holder of an object's own lock: taken on the way in, given
// back on every way out, and nothing held for no object.
#include <gtest/gtest.h>

#include <stdexcept>

#include "base/ScopedLock.h"

namespace {

// A lockable that counts how deep it is held.
struct Counted {
    int depth = 0;
    int taken = 0;
    void Lock()
    {
        ++depth;
        ++taken;
    }
    void Unlock() { --depth; }
};

TEST(ScopedLock, HoldsForTheScopeAndGivesBackOnEveryWayOut)
{
    Counted object;
    {
        kel::ScopedLock<Counted> hold(object);
        EXPECT_EQ(object.depth, 1);
        kel::ScopedLock<Counted> again(&object);  // re-entrant objects nest
        EXPECT_EQ(object.depth, 2);
    }
    EXPECT_EQ(object.depth, 0);

    try {
        kel::ScopedLock<Counted> hold(object);
        throw std::runtime_error("leaves the scope");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(object.depth, 0);
    EXPECT_EQ(object.taken, 3);
}

TEST(ScopedLock, NoObjectHoldsNothing)
{
    Counted* none = nullptr;
    kel::ScopedLock<Counted> hold(none);  // must not touch anything
    SUCCEED();
}

} // namespace
