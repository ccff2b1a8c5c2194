/*
 * Checks the caption geometry, the caption button states and the dialog frame sizes with plain
 * numbers, without creating a window. Skin supplies image sizes for a style, Compute turns them
 * into rectangles within the caption, and HitTest maps a point back to a part. ODCaptionButtons
 * takes such part codes and decides which button looks hovered or pressed and whether a release
 * counts as a click. ODDialogFrame converts between client and window size.
 */
#include <gtest/gtest.h>

#include "odctrls/dialog/ODCaptionButtons.h"
#include "odctrls/dialog/ODCaptionLayout.h"
#include "odctrls/dialog/ODDialogFrame.h"

namespace {

const kel::QVRect kCaption{0, 0, 300, 25};
constexpr std::uint32_t kAllBoxes = kODStyleCaption | kODStyleSysMenu | kODStyleMinimizeBox | kODStyleMaximizeBox;

// Icon 16 by 16; buttons 20 by 18 (restore 22 by 18).
ODCaptionInput Skin(std::uint32_t style)
{
    ODCaptionInput in;
    in.nStyle = style;
    in.sysMenu = {16, 16};
    in.minimize = {20, 18};
    in.maximize = {20, 18};
    in.close = {20, 18};
    in.restore = {22, 18};
    return in;
}

} // namespace

TEST(CaptionLayout, YRules)
{
    EXPECT_EQ(4, ODCaptionImageTop(kCaption, kODCaptionCentreY, 16)); // (25 - 16) / 2
    // The offset places the image's top edge, 25 - 5 = 20; the image height is not subtracted, so
    // 16 rows from there run past the caption.
    EXPECT_EQ(20, ODCaptionImageTop(kCaption, -5, 16));               // from the bottom
    EXPECT_EQ(0, ODCaptionImageTop(kCaption, 0, 16));                 // 0 is from the top
    // The result includes the caption's own top: 10 + 3 = 13.
    EXPECT_EQ(13, ODCaptionImageTop(kel::QVRect{0, 10, 300, 30}, 3, 16));
}

TEST(CaptionLayout, PartsByStyleAndState)
{
    struct Case
    {
        const char* name;
        std::uint32_t style;
        bool zoomed, iconic;
        // The restore image, 22 wide, replaces maximise when zoomed (274 - 22 = 252, which pushes
        // minimise to 230) and minimise when iconic (252 - 22 = 230).
        kel::QVRect close, maximize, minimize;
        // The left edge of the leftmost button, or the caption's right edge when there are no
        // buttons.
        std::int32_t titleRight;
    };
    // Close at 300 - 4 - 20; the others 2 to the left of their neighbour.
    const Case cases[] = {
        {"all boxes", kAllBoxes, false, false, {276, 3, 296, 21}, {254, 3, 274, 21}, {232, 3, 252, 21}, 232},
        {"zoomed shows restore", kAllBoxes, true, false, {276, 3, 296, 21}, {252, 3, 274, 21}, {230, 3, 250, 21}, 230},
        {"iconic shows restore", kAllBoxes, false, true, {276, 3, 296, 21}, {254, 3, 274, 21}, {230, 3, 252, 21}, 230},
        {"no maximise box", kAllBoxes & ~kODStyleMaximizeBox, false, false, {276, 3, 296, 21}, {}, {254, 3, 274, 21}, 254},
        {"no system menu", kODStyleCaption | kODStyleMinimizeBox | kODStyleMaximizeBox, false, false, {}, {}, {}, 300},
    };
    for (const Case& c : cases) {
        ODCaptionInput in = Skin(c.style);
        in.bZoomed = c.zoomed;
        in.bIconic = c.iconic;
        const ODCaptionLayout layout = ODCaptionLayout::Compute(kCaption, in);
        EXPECT_EQ(c.close, layout.close) << c.name;
        EXPECT_EQ(c.maximize, layout.maximize) << c.name;
        EXPECT_EQ(c.minimize, layout.minimize) << c.name;
        EXPECT_EQ(c.titleRight, layout.title.right) << c.name;
        const bool sysMenu = (c.style & kODStyleSysMenu) != 0;
        // The icon starts 14 from the left and ends at 14 + 16 = 30; the title follows 6 later at
        // 36, or at 6 without an icon. The parentheses keep the macro from splitting the braces at
        // their commas.
        EXPECT_EQ(sysMenu ? (kel::QVRect{14, 4, 30, 20}) : kel::QVRect{}, layout.sysMenu) << c.name;
        EXPECT_EQ(sysMenu ? 36 : 6, layout.title.left) << c.name;
    }
}

TEST(CaptionLayout, HitTestOrderAndMissingImages)
{
    ODCaptionInput in = Skin(kAllBoxes);
    ODCaptionLayout layout = ODCaptionLayout::Compute(kCaption, in);
    EXPECT_EQ(ODCaptionSysMenu, layout.HitTest(20, 10));
    EXPECT_EQ(ODCaptionClose, layout.HitTest(276, 3));
    // The last pixel inside {254, 3, 274, 21}: left and top belong to a button, right and bottom
    // do not.
    EXPECT_EQ(ODCaptionMaximize, layout.HitTest(273, 20));
    EXPECT_EQ(ODCaptionMinimize, layout.HitTest(240, 10));
    EXPECT_EQ(ODCaptionNone, layout.HitTest(253, 10)); // the gap between two buttons
    EXPECT_EQ(ODCaptionNone, layout.HitTest(100, 10));
    EXPECT_EQ(ODCaptionNone, layout.HitTest(290, 22)); // below the close button

    // An image that is not loaded takes no room and is never hit.
    in.close = {};
    layout = ODCaptionLayout::Compute(kCaption, in);
    // The gap of 4 goes with the close button; maximise keeps its own 2, so it ends at 300 - 2 =
    // 298 and starts at 278.
    EXPECT_EQ((kel::QVRect{278, 3, 298, 21}), layout.maximize);
    EXPECT_EQ(ODCaptionMaximize, layout.HitTest(290, 10));
}

TEST(CaptionLayout, NeededWidth)
{
    ODCaptionInput in = Skin(kAllBoxes);
    // Left title margin, text, then icon, close, maximise and minimise, each with its gap: 204 in
    // all. A caption that wide leaves exactly 100 for the title.
    EXPECT_EQ(6 + 100 + (14 + 16) + (4 + 20) + (2 + 20) + (2 + 20), ODCaptionNeededWidth(in, 100));
    in.bZoomed = true;
    EXPECT_EQ(6 + 100 + (14 + 16) + (4 + 20) + (2 + 22) + (2 + 20), ODCaptionNeededWidth(in, 100));
    in.nStyle = kODStyleCaption;
    EXPECT_EQ(6 + 100, ODCaptionNeededWidth(in, 100));
}

TEST(CaptionButtons, HoverPressAndRelease)
{
    ODCaptionButtons buttons;
    // The result says whether a state changed, so the caller can skip a repaint. States are
    // indexed 0 close, 1 maximise, 2 minimise.
    EXPECT_TRUE(buttons.Hover(ODCaptionClose));
    EXPECT_EQ(ODCaptionButtonHover, buttons.GetState(0));
    EXPECT_FALSE(buttons.Hover(ODCaptionClose)); // nothing new: no repaint
    EXPECT_TRUE(buttons.Press(ODCaptionClose));
    EXPECT_EQ(ODCaptionButtonPressed, buttons.GetState(0));
    EXPECT_FALSE(buttons.Hover(ODCaptionClose)); // a pressed button stays pressed
    EXPECT_TRUE(buttons.Hover(ODCaptionMaximize));
    EXPECT_EQ(ODCaptionButtonNormal, buttons.GetState(0));
    EXPECT_EQ(ODCaptionButtonHover, buttons.GetState(1));
    EXPECT_TRUE(buttons.Leave());
    EXPECT_FALSE(buttons.Leave());

    EXPECT_TRUE(buttons.Press(ODCaptionMinimize));
    EXPECT_EQ(ODCaptionMinimize, buttons.Release(ODCaptionMinimize));
    EXPECT_EQ(ODCaptionButtonNormal, buttons.GetState(2));

    // A press elsewhere (a caption drag) released over close does not close.
    buttons.Press(ODCaptionNone);
    EXPECT_EQ(ODCaptionNone, buttons.Release(ODCaptionClose));
    buttons.Press(ODCaptionMaximize);
    EXPECT_EQ(ODCaptionNone, buttons.Release(ODCaptionClose));
    buttons.Press(ODCaptionSysMenu);
    // The system menu is hit like a button, but its release is not reported as a click.
    EXPECT_EQ(ODCaptionNone, buttons.Release(ODCaptionSysMenu));

    // There is no button 3, and the 0 returned does not reveal that: the valid call below returns
    // 0 as well.
    EXPECT_EQ(0u, buttons.SetState(3, 2));
    EXPECT_EQ(0u, buttons.GetState(-1));
    EXPECT_EQ(0u, buttons.SetState(1, 2));
    EXPECT_EQ(2u, buttons.GetState(1));
}

TEST(DialogFrame, WindowAndClientByStyle)
{
    ODDialogFrame frame;
    frame.nLeft = 3;
    frame.nTop = 4;
    frame.nRight = 5;
    frame.nBottom = 6;
    frame.nCaptionHeight = 25;
    const kel::QVRect window{100, 100, 400, 300};

    frame.nStyle = kODStyleCaption;
    // The caption height replaces the top border instead of adding to it: 200 + 25 + 6 = 231 high,
    // 200 + 3 + 5 = 208 wide.
    EXPECT_EQ((ODSize{208, 231}), frame.WindowSize({200, 200}));
    EXPECT_EQ((kel::QVRect{103, 125, 395, 294}), frame.ClientRect(window));

    frame.nStyle = kODStyleBorder;
    // Without a caption the top border counts: 200 + 4 + 6 = 210.
    EXPECT_EQ((ODSize{208, 210}), frame.WindowSize({200, 200}));
    EXPECT_EQ((kel::QVRect{103, 104, 395, 294}), frame.ClientRect(window));

    // With neither style the border widths are ignored, although they are still set.
    frame.nStyle = 0;
    EXPECT_EQ((ODSize{200, 200}), frame.WindowSize({200, 200}));
    EXPECT_EQ(window, frame.ClientRect(window));
}
