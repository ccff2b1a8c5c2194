// Lays out every family of the gallery with the skin the build generates,
// writes each page's screenshot beside the test (gallery_<family>.bmp) and
// checks it by its pixel samples.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "odctrls/win32/ODInit.h"
#include "tests/gallery/GalleryFamily.h"
#include "tests/support/BmpBytes.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/win32/Canvas.h"
#include "tests/support/win32/MessagePump.h"
#include "tests/support/win32/ProgramPaths.h"

using kel::gallery::Families;
using kel::gallery::Family;
using kel::gallery::GalleryPage;
using kel::gallery::Sample;

namespace {

class CTestApp : public CWinApp
{
};
// MFC finds the application through this one global object, whose constructor registers it before
// main runs.
CTestApp g_app;

// The tips family expects this same value as its kPage, so the two must change together.
constexpr COLORREF kPageColor = RGB(236, 236, 236);

// The generated skin, its resource module named by a full path.
class GeneratedSkin
{
public:
    // Leaves m_bLoaded false when the ini can't be read or lacks the plain ResFile line: an
    // unreadable file gives an empty string, in which the search fails too.
    GeneratedSkin() : m_Dir("gallery")
    {
        std::ifstream in(kel::test::ProgramFolder() + "\\odctrls\\Kelmora_skn.ini", std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        std::string ini = text.str();
        const std::string plain = "ResFile=ODCtrlRes.dll";
        const std::size_t at = ini.find(plain);
        if (at == std::string::npos)
            return;
        ini.replace(at, plain.size(), "ResFile=" + kel::test::ProgramFolder() + "\\ODCtrlRes.dll");
        const std::string path = kel::test::HostPathOnWine(m_Dir.File("Kelmora_skn.ini"));
        // The temporary stream closes at the end of this statement, so the whole file is written
        // before ODInit opens it.
        std::ofstream(path, std::ios::binary) << ini;
        m_bLoaded = ODInit(path.c_str(), 1) == 1;
    }
    // The body runs before m_Dir is destroyed, so the skin is released first. ODExit is paired
    // only with an ODInit that succeeded.
    ~GeneratedSkin()
    {
        if (m_bLoaded)
            ODExit();
    }
    bool Loaded() const { return m_bLoaded; }

private:
    kel::test::ScratchFolder m_Dir;
    bool m_bLoaded = false;
};

// Compares channel by channel. With a tolerance of 8 a channel of 248 accepts 240 but not 239; a
// tolerance of 0 asks for the exact colour.
bool Near(COLORREF a, COLORREF b, int tolerance)
{
    return std::abs(GetRValue(a) - GetRValue(b)) <= tolerance && std::abs(GetGValue(a) - GetGValue(b)) <= tolerance &&
           std::abs(GetBValue(a) - GetBValue(b)) <= tolerance;
}

// A COLORREF keeps red in its lowest byte, so the channels are printed one by one: RGB(30, 50, 90)
// gives #1E325A.
std::string Hex(COLORREF color)
{
    char text[16];
    std::snprintf(text, sizeof(text), "#%02X%02X%02X", GetRValue(color), GetGValue(color), GetBValue(color));
    return text;
}

// A failed ASSERT leaves only this function, so the test still goes on to the next family.
void ShowFamily(const Family& family)
{
    GalleryPage page;
    const CString pageClass =
        AfxRegisterWndClass(0, ::LoadCursor(nullptr, IDC_ARROW), ::CreateSolidBrush(kPageColor), nullptr);
    ASSERT_TRUE(page.CreateEx(0, pageClass, family.name.c_str(), WS_POPUP,
                              CRect(CPoint(40, 40), CSize(family.size.cx, family.size.cy)), nullptr, 0));
    page.ShowWindow(SW_SHOWNOACTIVATE);
    std::vector<Sample> samples = family.build(page);
    samples.push_back(kel::gallery::Nowhere(RECT{0, 0, family.size.cx, family.size.cy}, kel::gallery::kSkinKey,
                                            "the page (a skin picture drawn without the key it carries)"));
    page.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    kel::test::PumpFor(300);

    kel::test::Canvas shot(family.size.cx, family.size.cy);
    {
        RECT from = {0, 0, 0, 0};
        // In the page's own DC the copy starts at (0, 0); in the screen's DC it starts at the
        // window's position. Tooltips are windows of their own, so they appear only in a copy of
        // the screen.
        if (family.fromScreen)
            page.GetWindowRect(&from);
        kel::WindowDC dc(family.fromScreen ? nullptr : page.GetSafeHwnd());
        ::BitBlt(shot.dc(), 0, 0, family.size.cx, family.size.cy, dc.Get(), from.left, from.top, SRCCOPY);
    }
    // Written before the checks, so a page that fails them still leaves its picture.
    kel::test::WriteBmp("gallery_" + family.name + ".bmp", family.size.cx, family.size.cy,
                        [&](int x, int y) { return static_cast<std::uint32_t>(shot.At(x, y)); });
    for (const Sample& sample : samples) {
        // A sample whose area has a width is searched for row by row; otherwise its single point
        // is compared. The search ends at the first match, which leaves that pixel in at for the
        // message.
        if (sample.area.right > sample.area.left) {
            bool found = false;
            POINT at{0, 0};
            for (int y = sample.area.top; y < sample.area.bottom && !found; ++y)
                for (int x = sample.area.left; x < sample.area.right && !found; ++x) {
                    found = Near(shot.At(x, y), sample.color, sample.tolerance);
                    at = POINT{x, y};
                }
            if (sample.absent)
                EXPECT_FALSE(found) << family.name << ": " << sample.what << " shows " << Hex(sample.color) << " at ("
                                    << at.x << ", " << at.y << ")";
            else
                EXPECT_TRUE(found) << family.name << ": " << sample.what << " shows no " << Hex(sample.color);
            continue;
        }
        const COLORREF seen = shot.At(sample.x, sample.y);
        EXPECT_TRUE(Near(seen, sample.color, sample.tolerance))
            << family.name << ": " << sample.what << " at (" << sample.x << ", " << sample.y << ") shows "
            << Hex(seen) << ", expected " << Hex(sample.color);
    }
}

} // namespace

TEST(Gallery, EveryFamilyShowsItsControlsInTheGeneratedSkin)
{
    ::SetCursorPos(1200, 1000); // off every page
    GeneratedSkin skin;
    ASSERT_TRUE(skin.Loaded());
    // With no family registered the loop would pass without drawing anything.
    ASSERT_FALSE(Families().empty());
    for (const Family& family : Families()) {
        SCOPED_TRACE(family.name);
        ShowFamily(family);
    }
}
