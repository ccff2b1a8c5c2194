// GIF images: keyed strips, their states, draw modes and regions, the
// animation by a window's timer or a thread, GIF files with their delays,
// and image specs through the skin.
#include <gtest/gtest.h>

#include <afxwin.h>
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "odctrls/paint/win32/ODGifImage.h"
#include "odctrls/paint/ODImageSpec.h"
#include "odctrls/win32/ODInit.h"
#include "tests/support/FileBytes.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/win32/MessagePump.h"
#include "tests/support/win32/ProgramPaths.h"
#include "tests/odctrls/paint/win32/PaintTestPictures.h"

namespace {

using Canvas = kel::test::PaintCanvas;
using kel::test::HostPathOnWine;
using kel::test::MakeGif;
using kel::test::MakeStrip;
using kel::test::Near;
using kel::test::ProgramFolder;
using kel::test::PumpFor;
using kel::test::kFrameColors;

// A plain window whose timer drives an image, as a control would; it
// counts the frame repaints the image asks of it.
class CTimerWnd : public CWnd
{
public:
    // Not owned. The test keeps the image alive while the timer can fire; null makes OnTimer
    // ignore the tick.
    CODGifImage* m_pImage = nullptr;
    int m_nTicks = 0;
    // WM_NCPAINT is handled on the thread that made the window, so the count moves only when that
    // thread dispatches messages.
    std::atomic<int> m_nFramePaints{0};
    BOOL Create()
    {
        // Without WS_VISIBLE the window stays hidden until a test shows it; timer messages arrive
        // all the same.
        return CreateEx(0, AfxRegisterWndClass(0, nullptr, nullptr, nullptr), "t", WS_POPUP, CRect(0, 0, 40, 40),
                        nullptr, 0);
    }

protected:
    afx_msg void OnTimer(UINT_PTR id)
    {
        // 7 is the timer id the tests give to SetOwner. Each accepted tick steps the image once,
        // which lets a test compare m_nTicks with the current frame.
        if (id == 7 && m_pImage) {
            ++m_nTicks;
            m_pImage->ThreadLoop();
        }
    }
    afx_msg void OnNcPaint() { ++m_nFramePaints; }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CTimerWnd, CWnd)
    ON_WM_TIMER()
    ON_WM_NCPAINT()
END_MESSAGE_MAP()

TEST(ODGifImageStrip, KeyedFramesStatesAndDrawModes)
{
    HBITMAP strip = MakeStrip();
    CODGifImage image;
    EXPECT_TRUE(image.IsEmpty());
    // No frames, a negative delay or no bitmap each give 0 and leave the image empty.
    EXPECT_EQ(0, image.CreateFromStrip(strip, 0, 0, 1, 1, 0, FALSE)); // zero strip frames
    EXPECT_EQ(0, image.CreateFromStrip(strip, 0, 4, 1, 4, -1, FALSE));
    EXPECT_EQ(0, image.CreateFromStrip(static_cast<HBITMAP>(nullptr), 0, 4, 1, 4, 0, FALSE));
    EXPECT_TRUE(image.IsEmpty());
    // Two states of two frames in one row.
    ASSERT_EQ(1, image.CreateFromStrip(strip, ODImageSpec::kTopLeft, 4, 2, 2, 100, FALSE));
    EXPECT_EQ(CODGifImage::kStrip, image.GetKind());
    EXPECT_EQ(2, image.GetFrameCount());
    EXPECT_EQ(8, image.GetSize().cx);
    EXPECT_TRUE(image.IsTransparent());

    Canvas canvas(60, 40);
    // 8 pixels from 2 end at 9, so 10 stays white although the rectangle goes on to 30.
    const RECT at{2, 2, 30, 30};
    image.Draw(canvas.DC(), &at, 1);
    EXPECT_TRUE(Near(kFrameColors[2], canvas.At(5, 5)));
    EXPECT_EQ(RGB(255, 255, 255), canvas.At(2, 2)); // key pixel left alone
    EXPECT_EQ(RGB(255, 255, 255), canvas.At(10, 5)); // natural size only
    image.Draw(canvas.DC(), &at, 9); // out of range: state 0
    EXPECT_TRUE(Near(kFrameColors[0], canvas.At(5, 5)));

    Canvas tiled(60, 40);
    // The setter returns the mode it replaces, here the default.
    EXPECT_EQ(CODGifImage::kNatural, image.SetDrawMode(CODGifImage::kTiled));
    // Tiles begin at 0, 8 and 16; the third keeps 4 of its 8 columns, so 19 is coloured and 20 is
    // not.
    const RECT wide{0, 0, 20, 8};
    image.Draw(tiled.DC(), &wide, 0);
    EXPECT_TRUE(Near(kFrameColors[0], tiled.At(12, 4)));
    EXPECT_TRUE(Near(kFrameColors[0], tiled.At(19, 4)));
    EXPECT_EQ(RGB(255, 255, 255), tiled.At(8, 0));  // the second tile's key
    EXPECT_EQ(RGB(255, 255, 255), tiled.At(20, 4)); // clipped to the rectangle
    image.Draw(tiled.DC(), &wide, 1);                // another state: its own tiles
    EXPECT_TRUE(Near(kFrameColors[2], tiled.At(12, 4)));

    Canvas stretched(60, 40);
    image.SetDrawMode(CODGifImage::kStretched);
    // 8 pixels grow to 32, so the key pixel now covers 0 to 3 each way and both samples lie beyond
    // it.
    const RECT big{0, 0, 32, 32};
    image.Draw(stretched.DC(), &big, 0);
    EXPECT_TRUE(Near(kFrameColors[0], stretched.At(16, 16)));
    EXPECT_TRUE(Near(kFrameColors[0], stretched.At(30, 30)));
    ::DeleteObject(strip);
}

TEST(ODGifImageStrip, RegionsOfKeyedAndPlainPictures)
{
    HBITMAP strip = MakeStrip();
    CODGifImage image;
    ASSERT_EQ(1, image.CreateFromStrip(strip, ODImageSpec::kTopLeft, 4, 1, 4, 0, FALSE));
    const RECT at{10, 10, 40, 20};
    // The region follows the rectangle's position, with the key pixel cut out of the corner. The
    // caller deletes it.
    HRGN opaque = image.GetRegion(&at, 0);
    EXPECT_FALSE(::PtInRegion(opaque, 10, 10));
    EXPECT_TRUE(::PtInRegion(opaque, 11, 10));
    EXPECT_FALSE(::PtInRegion(opaque, 18, 11)); // natural size: one frame
    ::DeleteObject(opaque);
    HRGN key = image.GetTransparentRegion(&at, 0);
    ASSERT_NE(nullptr, key);
    EXPECT_TRUE(::PtInRegion(key, 10, 10));
    EXPECT_FALSE(::PtInRegion(key, 11, 10));
    ::DeleteObject(key);

    image.SetDrawMode(CODGifImage::kTiled);
    // Tiles start at 10, 18, 26 and 34, so the second one's key pixel makes a hole at (18, 10);
    // the last tile is cut at 40.
    HRGN tiled = image.GetRegion(&at, 0);
    EXPECT_FALSE(::PtInRegion(tiled, 18, 10));
    EXPECT_TRUE(::PtInRegion(tiled, 19, 10));
    EXPECT_TRUE(::PtInRegion(tiled, 39, 19));
    EXPECT_FALSE(::PtInRegion(tiled, 40, 19));
    ::DeleteObject(tiled);

    CODGifImage plain;
    ASSERT_EQ(1, plain.CreateFromStrip(strip, -1, 4, 1, 4, 0, FALSE));
    // With no key the whole rectangle counts, not just the 8 x 8 frame: (39, 19) is in.
    HRGN whole = plain.GetRegion(&at, 0);
    EXPECT_TRUE(::PtInRegion(whole, 10, 10));
    EXPECT_TRUE(::PtInRegion(whole, 39, 19));
    ::DeleteObject(whole);
    // Null, not an empty region, means that nothing is transparent.
    EXPECT_EQ(nullptr, plain.GetTransparentRegion(&at, 0));
    ::DeleteObject(strip);
}

TEST(ODGifImageAnimation, WindowTimerAdvancesFramesAndStopRewinds)
{
    HBITMAP strip = MakeStrip();
    CODGifImage one;
    ASSERT_EQ(1, one.CreateFromStrip(strip, -1, 4, 1, 1, 0, FALSE));
    // A single frame has nothing to advance to, so Play refuses.
    EXPECT_EQ(0, one.Play());
    EXPECT_FALSE(one.IsPlaying());

    CTimerWnd wnd;
    ASSERT_TRUE(wnd.Create());
    CODGifImage image;
    ASSERT_EQ(1, image.CreateFromStrip(strip, -1, 4, 1, 4, 30, FALSE));
    // A hidden window gathers no update area, and the GetUpdateRect check below would fail.
    wnd.ShowWindow(SW_SHOWNOACTIVATE);
    wnd.m_pImage = &image;
    image.SetOwner(&wnd, 7, TRUE);
    Canvas canvas(20, 20);
    const RECT at{0, 0, 8, 8};
    // Drawn before Play, since a tick needs a last drawn place to invalidate; this makes it 8 x 8.
    image.Draw(canvas.DC(), &at, 0);
    ::ValidateRect(wnd.GetSafeHwnd(), nullptr);
    ASSERT_EQ(1, image.Play());
    EXPECT_EQ(0, image.CreateFromStrip(strip, -1, 4, 1, 4, 30, FALSE)); // refused while playing
    // Timer messages have low priority and can come late, so only two ticks are demanded.
    PumpFor(250);
    EXPECT_GE(wnd.m_nTicks, 2);
    // A tick invalidates the frame where it was last drawn.
    ::ValidateRect(wnd.GetSafeHwnd(), nullptr);
    // Sent directly, the tick runs before the call returns, so the update area, just emptied,
    // comes from it alone.
    wnd.SendMessage(WM_TIMER, 7, 0);
    RECT dirty{};
    EXPECT_TRUE(::GetUpdateRect(wnd.GetSafeHwnd(), &dirty, FALSE));
    EXPECT_EQ(8, dirty.right);
    const int frame = image.GetCurrentFrame();
    // One step per tick, wrapping after four: the 9th tick would show frame 1.
    EXPECT_EQ(wnd.m_nTicks % 4, frame);
    image.Draw(canvas.DC(), &at, 0);
    EXPECT_TRUE(Near(kFrameColors[frame], canvas.At(4, 4)));

    EXPECT_EQ(1, image.StopPlay(TRUE));
    EXPECT_FALSE(image.IsPlaying());
    EXPECT_EQ(0, image.GetCurrentFrame());
    const int ticks = wnd.m_nTicks;
    // Messages are pumped again to show that the timer is gone, not merely unserved.
    PumpFor(100);
    EXPECT_EQ(ticks, wnd.m_nTicks);
    wnd.DestroyWindow();
    ::DeleteObject(strip);
}

TEST(ODGifImageAnimation, WithoutAWindowAThreadAdvancesFrames)
{
    HBITMAP strip = MakeStrip();
    CODGifImage image;
    ASSERT_EQ(1, image.CreateFromStrip(strip, -1, 4, 1, 4, 10, FALSE));
    // No owner is set, so a worker thread does the stepping; Sleep handles no messages, and a
    // window timer could not fire here.
    ASSERT_EQ(1, image.Play());
    ::Sleep(100);
    EXPECT_EQ(1, image.StopPlay(FALSE));
    const int frame = image.GetCurrentFrame();
    ::Sleep(50);
    // The frame must stand still once StopPlay has returned.
    EXPECT_EQ(frame, image.GetCurrentFrame());
    image.Play();
    image.Unload(); // ends the thread before the frames go
    EXPECT_TRUE(image.IsEmpty());
    // -1 stands for no picture, as 0 is a real frame.
    EXPECT_EQ(-1, image.GetCurrentFrame());
    ::DeleteObject(strip);
}

TEST(ODGifImageAnimation, AThreadRepaintingTheFrameNeverWaitsOnTheOwner)
{
    HBITMAP strip = MakeStrip();
    CTimerWnd wnd;
    ASSERT_TRUE(wnd.Create());
    CODGifImage image;
    ASSERT_EQ(1, image.CreateFromStrip(strip, -1, 4, 1, 4, 10, FALSE));
    // With FALSE the repaints go to the window's frame and arrive as WM_NCPAINT.
    image.SetOwner(&wnd, 7, FALSE);
    // Selects the worker thread although an owner window exists.
    image.SetUseTimer(FALSE);
    wnd.m_nFramePaints = 0;
    ASSERT_EQ(1, image.Play());
    // The owner's thread handles nothing while the worker ticks, then stops
    // it: the stop must not wait on a repaint the owner cannot answer.
    ::Sleep(80);
    EXPECT_EQ(1, image.StopPlay(FALSE));
    // The repaints stay pending until the owner pumps, so the count is checked after the stop.
    EXPECT_TRUE(kel::test::PumpUntil([&] { return wnd.m_nFramePaints > 0; }, 1000));
    wnd.DestroyWindow();
    ::DeleteObject(strip);
}

TEST(ODGifImageFile, LoadsFramesAndAnimatesWithTheirDelays)
{
    kel::test::ScratchFolder dir("odctrls");
    const std::string path = HostPathOnWine(dir.File("two.gif"));
    // Indexes 1 and 2 show as red and green, for 5 hundredths of a second each, that is 50 ms.
    const std::vector<std::uint8_t> gif = MakeGif({1, 2}, 5);
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(gif.data()), gif.size());

    CODGifImage image;
    // Blanks around the path are dropped.
    ASSERT_EQ(1, image.LoadFile(("  " + path + " ").c_str()));
    EXPECT_EQ(CODGifImage::kGif, image.GetKind());
    EXPECT_EQ(2, image.GetFrameCount());
    EXPECT_EQ(4, image.GetSize().cx);
    Canvas canvas(20, 20);
    const RECT at{2, 2, 12, 12};
    image.Draw(canvas.DC(), &at, 0);
    EXPECT_EQ(RGB(255, 0, 0), canvas.At(3, 3));
    EXPECT_EQ(RGB(255, 255, 255), canvas.At(7, 7));

    CTimerWnd wnd;
    ASSERT_TRUE(wnd.Create());
    wnd.m_pImage = &image;
    image.SetOwner(&wnd, 7, TRUE);
    ASSERT_EQ(1, image.Play());
    PumpFor(200);
    image.StopPlay(FALSE);
    EXPECT_GE(wnd.m_nTicks, 2);
    image.Draw(canvas.DC(), &at, 0);
    // How many ticks fit is left open, so the expected colour follows the frame that the stop
    // left.
    EXPECT_EQ(image.GetCurrentFrame() == 0 ? RGB(255, 0, 0) : RGB(0, 255, 0), canvas.At(3, 3));
    wnd.DestroyWindow();

    image.SetDrawMode(CODGifImage::kTiled);
    Canvas tiled(20, 20);
    image.Draw(tiled.DC(), &at, 0);
    // Tiles start at 2, 6 and 10; the third is cut at 12.
    EXPECT_NE(RGB(255, 255, 255), tiled.At(11, 11));
    EXPECT_EQ(RGB(255, 255, 255), tiled.At(12, 12));

    CODGifImage missing;
    EXPECT_EQ(0, missing.LoadFile(HostPathOnWine(dir.File("none.gif")).c_str()));
    EXPECT_TRUE(missing.IsEmpty());

    // Pixels of the transparent index leave the DC as it was.
    const std::string clearPath = HostPathOnWine(dir.File("clear.gif"));
    // The only frame is filled with index 3, which is also the transparent one, so the draw
    // changes nothing.
    const std::vector<std::uint8_t> clear = MakeGif({3}, 5, 3);
    std::ofstream(clearPath, std::ios::binary).write(reinterpret_cast<const char*>(clear.data()), clear.size());
    CODGifImage see;
    ASSERT_EQ(1, see.LoadFile(clearPath.c_str()));
    Canvas through(10, 10, RGB(9, 9, 9));
    see.Draw(through.DC(), &at, 0);
    EXPECT_EQ(RGB(9, 9, 9), through.At(3, 3));

    CODGifImage bySpec;
    // Kind 1 names a file; the blank after the comma is allowed.
    ODLoadImageSpec(("1, " + path).c_str(), &bySpec);
    EXPECT_EQ(CODGifImage::kGif, bySpec.GetKind());
    EXPECT_EQ(2, bySpec.GetFrameCount());
}

TEST(ODImageSpecFill, SpecsThroughTheSkin)
{
    kel::test::ScratchFolder dir("odctrls");
    const std::string ini = HostPathOnWine(dir.File("Kelmora_skn.ini"));
    std::ofstream(ini, std::ios::binary) << "[Resource]\r\nResFile=" << ProgramFolder() << "\\ODCtrlRes.dll\r\n";
    // Specs of kind 0 take their picture from the DLL named in the ini, so this has to come first.
    ASSERT_EQ(1, ODInit(ini.c_str(), 1));

    CODGifImage single;
    // A short spec falls back to one unkeyed frame of the full 64 pixels.
    ODLoadImageSpec("0,100", &single);
    EXPECT_EQ(CODGifImage::kStrip, single.GetKind());
    EXPECT_EQ(1, single.GetFrameCount());
    EXPECT_FALSE(single.IsTransparent());
    EXPECT_EQ(64, single.GetSize().cx);

    CODGifImage animated;
    // The fields after 100 are key, strip frames, states, frames and delay; 64 / 4 gives frames 16
    // wide.
    ODLoadImageSpec("0,100,0,4,1,4,100", &animated);
    EXPECT_EQ(4, animated.GetFrameCount());
    EXPECT_EQ(16, animated.GetSize().cx);
    EXPECT_EQ(100, animated.GetDelay());
    EXPECT_TRUE(animated.IsTransparent());
    Canvas canvas(20, 20, RGB(0, 0, 0));
    const RECT at{0, 0, 16, 16};
    animated.Draw(canvas.DC(), &at, 0);
    EXPECT_EQ(RGB(0, 0, 0), canvas.At(0, 0)); // the magenta corner is the key
    EXPECT_TRUE(Near(RGB(70, 110, 170), canvas.At(8, 8)));

    CODGifImage none;
    // Unknown kind, absent resource, overlong name and zero strip frames: each must leave the
    // image empty.
    ODLoadImageSpec("2,100", &none);
    ODLoadImageSpec("0,999", &none);
    ODLoadImageSpec(("1," + std::string(600, 'a')).c_str(), &none);
    ODLoadImageSpec("0,100,0,0", &none);
    EXPECT_TRUE(none.IsEmpty());
    ODExit();
}

} // namespace
