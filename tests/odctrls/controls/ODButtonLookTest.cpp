/*
 * Checks the calculations behind a button's look: colour slots chosen from state flags, shading,
 * the places of picture and text, and darkening or greying single pixels. The tests are
 * independent and compare exact results, so a change in precedence or rounding shows here.
 */
#include <gtest/gtest.h>

#include "odctrls/controls/ODButtonLook.h"

TEST(ButtonLook, SlotsFollowTheState)
{
    struct Case
    {
        ODButtonState state;
        int back;
        int text;
    };
    // The first flag wins over the third. The second changes only the back slot, and the fourth
    // gives -1 for the text slot.
    const Case cases[] = {
        {{false, false, false, false}, kODBtnBkOut, kODBtnFgOut},
        {{true, false, false, false}, kODBtnBkIn, kODBtnFgIn},
        {{false, true, false, false}, kODBtnBkIn, kODBtnFgOut},
        {{false, false, true, false}, kODBtnBkFocus, kODBtnFgFocus},
        {{true, false, true, false}, kODBtnBkIn, kODBtnFgIn},
        {{false, false, true, true}, kODBtnBkFocus, -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ODButtonBackSlot(c.state), c.back);
        EXPECT_EQ(ODButtonTextSlot(c.state), c.text);
    }
}

TEST(ButtonLook, ShadeStopsAtTheChannelWithTheLeastRoom)
{
    EXPECT_EQ(ODShadeColor(0x102030, 16), 0x203040u);
    // Green is 240 and has 15 left, so all three channels move by 15 instead of 40 and keep their
    // differences.
    EXPECT_EQ(ODShadeColor(0x10F020, 40), 0x1FFF2Fu);  // green reaches 255 first
    EXPECT_EQ(ODShadeColor(0x406080, -100), 0x002040u); // red reaches 0 first
    EXPECT_EQ(ODShadeColor(0xFFFFFF, 255), 0xFFFFFFu);
}

TEST(ButtonLook, PictureLayoutPerAlignment)
{
    const kel::QVRect client{0, 0, 100, 40};
    ODBtnLayout l = ODLayoutButtonPicture(client, 16, 16, 0, true, 3, 3);
    EXPECT_EQ(l.pictureX, 3);
    EXPECT_EQ(l.pictureY, 12);
    EXPECT_EQ(l.text.left, 19);
    // With the flag false the picture is centred, (100 - 16) / 2 = 42, and the margin of 3 plays
    // no part.
    l = ODLayoutButtonPicture(client, 16, 16, 0, false, 3, 3);
    EXPECT_EQ(l.pictureX, 42);
    l = ODLayoutButtonPicture(client, 16, 16, 1, true, 3, 3);
    EXPECT_EQ(l.pictureX, 42);
    EXPECT_EQ(l.pictureY, 3);
    EXPECT_EQ(l.text.top, 19);
    // The picture starts at 100 - 16 - 3 = 81, which is also where the text must end.
    l = ODLayoutButtonPicture(client, 16, 16, 2, true, 3, 3);
    EXPECT_EQ(l.pictureX, 81);
    EXPECT_EQ(l.text.left, 3);
    EXPECT_EQ(l.text.right, 81);
    l = ODLayoutButtonPicture(client, 100, 40, 3, true, 3, 3);
    EXPECT_EQ(l.pictureX, 0);
    EXPECT_EQ(l.pictureY, 0);
    EXPECT_EQ(l.text.right, 100);
}

TEST(ButtonLook, DarkAndGreyPixelsKeepTheTopByte)
{
    EXPECT_EQ(ODDarkPixel(0xFFC86428u), 0xFF964B1Eu); // (200, 100, 40) -> (150, 75, 30)
    // Three quarters of each channel, cut down: 1, 2, 3 become 0, 1, 2.
    EXPECT_EQ(ODDarkPixel(0x00010203u), 0x00000102u);
    EXPECT_EQ(ODGreyPixel(0x80FF0000u), 0x804C4C4Cu); // 0.299 * 255 = 76
    EXPECT_EQ(ODGreyPixel(0x00FFFFFFu), 0x00FFFFFFu);
}
