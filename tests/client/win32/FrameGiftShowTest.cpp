// A gift shown over a seat, on a frame window whose table draws from the
// generated theme beside the test: the gift window opens and the seat's
// gift record names the seat.
#include <gtest/gtest.h>

#include "client/win32/FrameGifts.h"
#include "client/win32/KelmoraApp.h"
#include "client/win32/MainFrame.h"
#include "tests/client/win32/FrameWithTable.h"

namespace {

CKelmoraApp g_app;

class FrameGiftShow : public kel::test::FrameWithTable {};

}  // namespace

TEST_F(FrameGiftShow, AGiftWindowOpeningOverASeatNamesTheSeatInItsRecord)
{
    ASSERT_EQ(0u, m_Frame.Gifts().State().gifts.Of(2).seat);
    m_Frame.Gifts().ShowGiftFlash(2, 7);
    EXPECT_NE(nullptr, ::FindWindowExA(m_Frame.GetSafeHwnd(), nullptr, nullptr, "GiftWnd"));
    EXPECT_EQ(2u, m_Frame.Gifts().State().gifts.Of(2).seat);
    // A seat outside the table opens nothing and names nothing.
    m_Frame.Gifts().ShowGiftFlash(4, 7);
    EXPECT_EQ(0u, m_Frame.Gifts().State().gifts.Of(3).seat);
}
