// The default listener: its defaults, and Forward reaching a derived
// class's event handler.
#include <gtest/gtest.h>

#include "windows/TimelineListenerBase.h"

namespace {

// Checks the base listener's default answers and that an event sent through Forward ends in the
// overridden handler.
class Counting : public CTimelineListenerBase
{
public:
    using CTimelineListenerBase::CTimelineListenerBase;
    // Adding 100 keeps this answer apart from the base class's 0.
    int OnAnimEvent(std::uint32_t event, AnimEntry*) override { return static_cast<int>(event) + 100; }
};

TEST(TimelineListenerBase, DefaultsAndForwarding)
{
    int owner = 0;
    CTimelineListenerBase base(&owner);
    AnimEntry entry;
    EXPECT_EQ(6, base.GetValue());
    EXPECT_EQ(&owner, base.GetOwner());
    EXPECT_EQ(0, base.OnAnimEvent(kAnimAdvanced, &entry));
    EXPECT_EQ(0, base.Forward(kAnimAdvanced, &entry));
    EXPECT_EQ(1, base.IsReady());

    Counting derived;
    // Forward is called through the base type, so the answer can only come from Counting by
    // virtual dispatch.
    CTimelineListenerBase& asBase = derived;
    EXPECT_EQ(100 + kAnimRemoved, asBase.Forward(kAnimRemoved, &entry));
}

} // namespace
