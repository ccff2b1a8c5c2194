/*
 * Turns award notices into a popup with two text lines, an amount for each and up to three gif
 * animations. ShowAward fills one line according to the notice's kind and may start an animation,
 * while StartTimer only starts an animation. A notice leaves the other line alone, so a fan award
 * and a combination award can stand together until Reset empties both. Each animation runs on its
 * own window timer, whose ticks advance m_Anim and repaint. Paint draws from the members and the
 * theme, so a change shows only after Repaint.
 */
#include "windows/win32/DlgAward.h"

#include <windowsx.h>

#include <algorithm>
#include <cstdio>

#include "windows/win32/HandEndWindow.h"
#include "graphics/win32/QVGifAnim.h"
#include "graphics/win32/QVGifFile.h"
#include "graphics/win32/ThemeResource.h"
#include "ui/win32/ToolTipObj.h"
#include "platform/log/LogFile.h"

using namespace HandEndPaint;
using namespace HandEndWindow;

namespace {

constexpr UINT kAnimMs = 200;
const COLORREF kAwardTextColor = RGB(106, 234, 202);
const COLORREF kAmountColor = RGB(255, 210, 0);
// The first image serves timers 1 and 2, the second serves timer 3.
const char* const kImages[2] = {"award0.gif", "award1.gif"};

// Fills the one or two "%s" of a resource format; anything else is shown
// as it stands.
std::string FormatTexts(const std::string& format, const std::string& a, const std::string& b, std::int32_t n,
                        bool withNumber)
{
    std::string out;
    int strings = 0;
    // Works in one pass, and inserted text is not scanned again, so a percent sign inside it is
    // copied as it stands. "%s %d" with "Set" and 3 gives "Set 3". A third "%s", or a percent sign
    // at the very end, is left in the output.
    for (std::size_t i = 0; i < format.size(); ++i) {
        if (format[i] == '%' && i + 1 < format.size()) {
            const char c = format[i + 1];
            if (c == 's' && strings < 2) {
                out += strings++ == 0 ? a : b;
                ++i;
                continue;
            }
            if (c == 'd' && withNumber) {
                out += std::to_string(n);
                ++i;
                continue;
            }
        }
        out += format[i];
    }
    return out;
}

} // namespace

CDlgAward::~CDlgAward()
{
    DestroyIfCreated(*this);
}

int CDlgAward::OnCreate()
{
    if (m_Host.theme == nullptr)
        return -1;
    // The buffer covers the whole window the theme gives the popup.
    const kel::QVRect& r = m_Host.theme->Layout().award.rcWnd;
    // The background's key-coloured corners fall away; a theme without the
    // bitmap keeps the plain rectangle.
    ShapeToBitmap(GetSafeHwnd(), *m_Host.theme, "Award.bmp", 20);
    // At least one pixel each way, since a bitmap of zero size could not serve as a buffer.
    return CreateBackBuffer(GetSafeHwnd(), m_Back, std::max(r.Width(), 1), std::max(r.Height(), 1)) ? 0 : -1;
}

std::string CDlgAward::TileText(std::uint32_t code) const
{
    if (m_Host.tileText)
        return m_Host.tileText(code);
    char text[16];
    // Without a host naming function the low 12 bits appear as three hex digits: 0x1023 becomes
    // "023".
    std::snprintf(text, sizeof text, "%03X", code & 0xFFFu);
    return text;
}

void CDlgAward::ShowAward(const std::uint8_t* body, std::size_t length)
{
    AwardNotice n;
    // ReadNotice is tested last, so a notice arriving without a window or theme is dropped without
    // a log line.
    if (GetSafeHwnd() == nullptr || m_Host.theme == nullptr || !ReadNotice("ShowAward", body, length, n))
        return;
    const kel::ThemeLayout::Award& L = m_Host.theme->Layout().award;
    PlaceOnOwner(*this, m_Host.frame, POINT{L.rcWnd.left, L.rcWnd.top}, L.rcWnd.Width(), L.rcWnd.Height());
    switch (AwardLineOf(n.kind)) {
    case AwardLine::FanName: {
        m_strFirst = FanName(std::int32_t(n.value));
        // Only values up to 100 are kept as an id for the help click; 250 would still get its name
        // text, but -1 turns the click off.
        m_nFanId = n.value <= 100 ? std::int32_t(n.value) : -1;
        m_nFirstAmount = n.amount;
        // Measured with the font Paint uses, so the hover area fits the drawn name. At (20, 30) an
        // extent of 48 by 12 gives the rectangle 20, 30, 68, 42. It must be set before SetFanTool,
        // which hands it to the tooltip.
        const SIZE s = TextExtent(m_Back.Dc(), m_strFirst, TextFont());
        m_rcHover = RECT{L.ptRequest1.x, L.ptRequest1.y, L.ptRequest1.x + s.cx, L.ptRequest1.y + s.cy};
        SetFanTool(std::int32_t(n.value));
        break;
    }
    case AwardLine::TileName:
        m_strFirst = TileText(n.value);
        m_nFirstAmount = n.amount;
        RemoveTools();
        break;
    case AwardLine::SetCount:
        // The name inserted into the format is resource 13210 plus the kind, so a kind of 3 would
        // read 13213.
        m_strSecond = FormatTexts(ResText(13211, "%s %d"), ResText(UINT(13210 + n.kind), ""), "",
                                  std::int32_t(n.value), true);
        m_nSecondAmount = n.amount;
        break;
    case AwardLine::TilePair:
        // The value packs two tile codes, the first in the high 16 bits: 0x00210035 splits into
        // 0x0021 and 0x0035.
        m_strSecond = FormatTexts(ResText(UINT(13210 + n.kind), "%s %s"), TileText(n.value >> 16),
                                  TileText(n.value & 0xFFFF), 0, false);
        m_nSecondAmount = n.amount;
        break;
    case AwardLine::None:
        break;
    }
    // A notice of the award itself only updates the text; one that names a seat also starts the
    // animation for its kind.
    if (n.seat != AwardNotice::kAwardItself)
        StartAnimation(n.kind);
    ShowWindow(SW_SHOWNA);
    Repaint();
}

void CDlgAward::SetFanTool(std::int32_t fanId)
{
    char path[MAX_PATH];
    // The id is padded to three digits, so 7 looks for fan_007.gif, relative to the current
    // directory.
    std::snprintf(path, sizeof path, ".\\help\\fan_%03d.gif", int(fanId));
    kel::BitmapHandle picture;
    CQVGifAnim gif;
    // A file that cannot be loaded leaves the picture empty, which selects the text tooltip below.
    if (gif.LoadFile(path, CQVGifFile::kFromSignature) != 0)
        picture.Reset(gif.RenderFrame(0, 0));
    if (m_Host.toolTip != nullptr) {
        if (picture)
            m_Host.toolTip->SetToolRect(GetSafeHwnd(), 0, &m_rcHover, picture.Get());
        else
            m_Host.toolTip->UpdateTool(GetSafeHwnd(), 0, &m_rcHover, ResText(13218, "").c_str());
    }
    // The tool holds the new picture now: the old one can go.
    m_FanPicture = std::move(picture);
}

void CDlgAward::RemoveTools()
{
    if (m_Host.toolTip != nullptr && GetSafeHwnd() != nullptr)
        m_Host.toolTip->RemoveTool(GetSafeHwnd(), -1);
}

void CDlgAward::StartTimer(const std::uint8_t* body, std::size_t length)
{
    AwardNotice n;
    if (GetSafeHwnd() == nullptr || !ReadNotice("StartTimer", body, length, n))
        return;
    // With an amount of zero the kind is replaced by -1, and TimerOf picks the timer from that.
    StartAnimation(n.amount != 0 ? n.kind : -1);
}

bool CDlgAward::ReadNotice(const char* where, const std::uint8_t* body, std::size_t length, AwardNotice& out)
{
    if (AwardNotice::Read(body, length, out))
        return true;
    // The frame takes an award from 16 bytes on; the popup needs the value
    // word as well.
    CLogFile::Log(nullptr, "【CDlgAward::%s】award of %u bytes refused, %u needed", where, unsigned(length),
                  unsigned(AwardNotice::kBodyBytes));
    return false;
}

void CDlgAward::StartAnimation(std::int32_t kind)
{
    const std::int32_t timer = AwardAnimation::TimerOf(kind);
    m_Anim.Start(timer);
    // The window timer's id is the animation's number, which lets OnTimer pass the id straight to
    // Tick.
    SetTimer(UINT_PTR(timer), kAnimMs, nullptr);
}

void CDlgAward::Reset()
{
    m_strFirst.clear();
    m_strSecond.clear();
    m_nFirstAmount = m_nSecondAmount = 0;
    m_nFanId = -1;
    m_rcHover = RECT{};
    // An emptied popup has no fan name left to explain.
    RemoveTools();
    // Reset may run before the window exists: the members are cleared all the same and only the
    // hiding is skipped.
    if (GetSafeHwnd() != nullptr)
        ShowWindow(SW_HIDE);
}

void CDlgAward::RoundLengths(std::int32_t& q1, std::int32_t& q2) const
{
    // Both results start at 0 and stay so when the theme or the image is missing.
    q1 = q2 = 0;
    if (m_Host.theme == nullptr)
        return;
    if (ThemeGif* g = m_Host.theme->GetGif(kImages[0]))
        q1 = g->image.GetFrameDelay(0);
    if (ThemeGif* g = m_Host.theme->GetGif(kImages[1]))
        q2 = g->image.GetFrameDelay(0);
}

void CDlgAward::OnTimer(UINT_PTR id)
{
    std::int32_t q1 = 0, q2 = 0;
    RoundLengths(q1, q2);
    // A false result ends this animation's timer. The repaint still follows, so the stopped
    // animation disappears from the buffer.
    if (!m_Anim.Tick(std::int32_t(id), q1, q2))
        KillTimer(id);
    Repaint();
}

void CDlgAward::Paint()
{
    HDC dc = m_Back.Dc();
    if (dc == nullptr || m_Host.theme == nullptr)
        return;
    CThemeResource& theme = *m_Host.theme;
    const kel::ThemeLayout::Award& L = theme.Layout().award;
    DrawBackground(dc, theme, "Award.bmp");
    HFONT font = TextFont();
    DrawTextAt(dc, L.ptRequest1.x, L.ptRequest1.y, m_strFirst, kAwardTextColor, font);
    DrawTextAt(dc, L.ptAward1.x, L.ptAward1.y, std::to_string(std::int32_t(m_nFirstAmount)), kAmountColor, font);
    DrawTextAt(dc, L.ptRequest2.x, L.ptRequest2.y, m_strSecond, kAwardTextColor, font);
    DrawTextAt(dc, L.ptAward2.x, L.ptAward2.y, ResNumber(13219, "+%d", std::int32_t(m_nSecondAmount)), kAmountColor,
               font);
    std::int32_t q1 = 0, q2 = 0;
    RoundLengths(q1, q2);
    // Drawn last, over the texts. Timer 1 belongs to the first amount's row, timers 2 and 3 to the
    // second's, though all three use the first amount's x position.
    for (std::int32_t timer = 1; timer <= 3; ++timer) {
        const std::int32_t c = m_Anim.Counter(timer);
        ThemeGif* g = theme.GetGif(kImages[timer == 3 ? 1 : 0]);
        if (c == AwardAnimation::kStopped || g == nullptr)
            continue;
        const std::int32_t frame = AwardAnimation::Frame(c, timer == 3 ? q2 : q1);
        const std::int32_t y = timer == 1 ? L.ptAward1.y : L.ptAward2.y;
        // Centres the image vertically on the amount's y position: with y at 50 and a height of
        // 24, its top lies at 38.
        const std::int32_t half = g->image.GetHeight() / 2;
        DrawGifFrame(dc, g->image, g->alpha, frame, L.ptAward1.x, y - half);
    }
}

BEGIN_MESSAGE_MAP(CDlgAward, CHandEndPopup)
    ON_WM_CLOSE()
    ON_WM_LBUTTONDOWN()
    ON_WM_TIMER()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

void CDlgAward::OnClose()
{
    if (m_Host.frame != nullptr)
        ::PostMessage(m_Host.frame, WM_CLOSE, 0, 0);
}

void CDlgAward::OnLButtonDown(UINT, CPoint point)
{
    // The click needs a valid fan id, a hit inside the measured name and a host that can show
    // help; otherwise nothing happens.
    if (m_nFanId >= 0 && ::PtInRect(&m_rcHover, point) && m_Host.showFanHelp)
        m_Host.showFanHelp(m_nFanId);
}

void CDlgAward::OnDestroy()
{
    // Removed before the base class handles the message, while the window handle that identifies
    // the tool is still valid.
    RemoveTools();
    CHandEndPopup::OnDestroy();
}
