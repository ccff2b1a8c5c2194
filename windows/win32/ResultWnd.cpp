/*
 * Shows the end of a hand: the winner's tiles and fans or the drawn picture, the seats' scores and
 * a countdown to the next hand. ShowResult copies the record, resets the state, starts the first
 * timer and lays out and shows the window; the timers then carry it from sound to rolling digits
 * to countdown. Painting goes to the back buffer from state prepared earlier, so a change of state
 * must be followed by a repaint. SetResultData separately stores the raw result message, from
 * which RequestAdvert chooses the advert page.
 */
#include "base/WindowMessages.h"
#include "windows/win32/ResultWnd.h"

#include <windowsx.h>

#include <algorithm>

#include "windows/win32/HandEndWindow.h"
#include "platform/integration/win32/QVRegistry.h"
#include "platform/log/LogFile.h"
#include "table/SeatGeometry.h"
#include "table/TileRenderer.h"
#include "graphics/win32/ThemeResource.h"
#include "base/ScopedLock.h"
#include "table/TileSprite.h"
#include "windows/WinnerHandLayout.h"
#include "base/GbkText.h"
#include "base/win32/RectConvert.h"
#include "platform/net/QVMsgFrame.h"
#include "platform/net/QVTextFormat.h"
#include "graphics/win32/GdiBlit.h"

using namespace HandEndPaint;
using namespace HandEndWindow;
using ResultView::ResultRecord;

namespace {

// The timers form a chain: sound, then digits, then recording and countdown together. A drawn hand
// enters at digits, and the start delay runs beside the chain.
constexpr UINT_PTR kTimerCountdown = 1;
constexpr UINT_PTR kTimerStartDelay = 2;
constexpr UINT_PTR kTimerSound = 4;
constexpr UINT_PTR kTimerDigits = 5;
constexpr UINT_PTR kTimerRecording = 6;
constexpr std::int32_t kRegionBand = 63;
constexpr std::int32_t kTileImage = 19;
constexpr std::int32_t kFaceDownImage = 9;
// The winner's mode picture: the right half for a banker's first-turn win.
constexpr std::int32_t kFirstTurnWinBit = 0x20;
constexpr UINT kAdvertCtrlId = 1000;

const COLORREF kTextColor = RGB(205, 224, 238);
const COLORREF kPointsColor = RGB(255, 191, 0);
const COLORREF kWinTotalColor = RGB(254, 157, 93);
const COLORREF kGroupTotalColor = RGB(254, 101, 93);

const char* const kButtonStrips[3] = {"ResultWndBtnStart.bmp", "WinFirst.bmp", "WinSecond.bmp"};
const UINT kButtonIds[3] = {kCmdResultStart, kCmdFirstWinner, kCmdSecondWinner};

// Shifts a theme rectangle down by dy for the rows of a list; left and right stay as they are.
RECT Moved(const kel::QVRect& r, std::int32_t dy)
{
    return RECT{r.left, r.top + dy, r.right, r.bottom + dy};
}

} // namespace

CResultWnd::CResultWnd(const HandEndHost& host) : CHandEndPopup(host, "ResultWnd", "CResultWnd")
{
    for (auto& s : m_pSprites) {
        s.reset(new CTileSprite(nullptr, nullptr, host.tiles));
        s->SetImageIndex(kTileImage);
    }
    m_pWinTile.reset(new CTileSprite(nullptr, nullptr, host.tiles));
    m_pWinTile->SetImageIndex(kTileImage);
    m_FanHits.reserve(10);
}

CResultWnd::~CResultWnd()
{
    // Done here and not left to the base class, because virtual calls made during the window's
    // destruction still reach this class only while its destructor body runs.
    DestroyIfCreated(*this);
}

std::int32_t CResultWnd::TileWidth() const
{
    // Without a tile set the size is 0, and the layout code receives that value.
    return m_Host.tiles != nullptr ? m_Host.tiles->images[kTileImage].width : 0;
}

std::int32_t CResultWnd::TileHeight() const
{
    return m_Host.tiles != nullptr ? m_Host.tiles->images[kTileImage].height : 0;
}

int CResultWnd::OnCreate()
{
    if (!ShapeAndBuffer(*this, m_Host.theme, "ResultWnd.bmp", kRegionBand, m_Back, "CResultWnd"))
        return -1;
    const RECT none{0, 0, 1, 1};
    for (std::size_t i = 0; i < m_Buttons.size(); ++i) {
        // Only the start button is visible from the beginning; ShowResult decides about the two
        // winner buttons for each record.
        const DWORD visible = i == 0 ? WS_VISIBLE : 0;
        if (!m_Buttons[i].Create("", WS_CHILD | BS_OWNERDRAW | visible, none, this, kButtonIds[i]))
            return -1;
    }
    SkinButtons();
    const kel::ThemeLayout::ResultWnd& L = m_Host.theme->Layout().resultWnd;
    if (!m_ScrollBar.Create(this, kel::ToWinRect(L.rcScrollBar), 0, GetSafeHwnd(), Bitmap("Scrollbar.bmp")))
        return -1;
    m_ScrollBar.ShowWindow(SW_HIDE);
    // A platform without its advert control leaves the advert area empty;
    // so does the control until it is given an advert, when it shows.
    if (!m_ctrlWeb.Create(nullptr, 0, kel::ToWinRect(L.rcAdvert), this, kAdvertCtrlId))
        CLogFile::Log(nullptr, "【CResultWnd::OnCreate】call m_ctrlWeb.Create() failed");
    m_strDefaultAdvert = QVSharePath() + "\\gg.htm";
    // SWP_NOSIZE leaves the button sizes alone, so this step sets positions only.
    for (std::size_t i = 0; i < m_Buttons.size(); ++i)
        m_Buttons[i].SetWindowPos(nullptr, L.ptBtn[i].x, L.ptBtn[i].y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    return 0;
}

void CResultWnd::SkinButtons()
{
    for (std::size_t i = 0; i < m_Buttons.size(); ++i)
        if (m_Buttons[i].GetSafeHwnd() != nullptr)
            m_Buttons[i].SetSkin(Bitmap(kButtonStrips[i]), 4, 0, 250);
}

void CResultWnd::SetLayout()
{
    if (GetSafeHwnd() == nullptr)
        return;
    SkinButtons();
    m_ScrollBar.SetStrip(Bitmap("Scrollbar.bmp"));
    // Tile positions come from the theme's layout, so a new theme means placing the shown winner's
    // tiles again. A drawn hand has no tiles to place.
    if (m_bHasRecord && !m_Record.drawn)
        LayoutWinner(m_nShown);
}

void CResultWnd::StopTimers()
{
    // KillTimer on a timer that is not running simply fails, so this can be called in any state.
    for (UINT_PTR id : {kTimerCountdown, kTimerStartDelay, kTimerSound, kTimerDigits, kTimerRecording})
        KillTimer(id);
}

std::uint32_t CResultWnd::RequestAdvert()
{
    // Cleared first, so each early return leaves "no advert" behind and not the id of the previous
    // one.
    m_dwAdvert = 0;
    if (m_nStored == 0)
        return 0;
    std::string account, nick;
    // The names stay empty for a drawn hand or when the shown place has no winner.
    if (!m_Record.drawn && m_Record.HasWinner(m_nShown)) {
        const std::int32_t winner = std::int32_t(m_Record.winner[m_nShown] & 3u);
        account = m_Host.accountName ? m_Host.accountName(winner) : std::string();
        nick = m_Host.shownName ? m_Host.shownName(winner) : std::string();
    }
    const auto advert =
        CQVAdCtrl::ChoosePage(m_Stored.data(), m_nStored, account.c_str(), nick.c_str(), m_strDefaultAdvert.c_str());
    if (!advert)
        return 0;
    // The control is called (method 9) on this window's thread, after the
    // show.
    m_ctrlWeb.PostAdvert(*advert);
    m_dwAdvert = advert->m_dwAdvertId;
    return m_dwAdvert;
}

std::string CResultWnd::SeatName(std::int32_t seat) const
{
    std::string name = m_Host.shownName ? m_Host.shownName(seat) : std::string();
    // A seat without a shown name falls back to its account name.
    if (name.empty() && m_Host.accountName)
        name = m_Host.accountName(seat);
    // Cut to 19 bytes, never through a double-byte character.
    name.resize(kel::GbkWholePrefix(name.data(), name.size(), 19));
    return name;
}

// Shows a result, or hides the window and stops its timers when record is null. Returns the id of
// the advert requested, 0 if there is none. The order matters: record and shown winner are set
// first, because the sound, advert, layout and text steps all read them.
std::uint32_t CResultWnd::ShowResult(const ResultRecord* record)
{
    if (GetSafeHwnd() == nullptr)
        return 0;
    if (record == nullptr) {
        ShowWindow(SW_HIDE);
        StopTimers();
        return 0;
    }
    const std::int32_t own = m_Host.ownSeat & 3;
    // Copied, because timers and repaints use the record long after this call returns.
    m_Record = *record;
    m_bHasRecord = true;
    m_nShown = m_Record.shown;
    m_bDoubleWin = m_Host.doubleWinMode && m_Host.doubleWinMode();
    for (std::int32_t k = 0; k < 2; ++k) {
        // Button 0 is start, so winner k has button 1 + k. The button of the winner already shown
        // is disabled, since pressing it would change nothing.
        CSkinButton& b = m_Buttons[std::size_t(1 + k)];
        const bool show = m_bDoubleWin && !m_Record.drawn && m_Record.HasWinner(k);
        b.EnableWindow(k != m_nShown);
        b.ShowWindow(show ? SW_SHOWNA : SW_HIDE);
    }
    // A minimised frame is restored before the popup is placed relative to it.
    if (m_Host.frame != nullptr && ::IsIconic(m_Host.frame))
        ::ShowWindow(m_Host.frame, SW_RESTORE);

    // This only loads the countdown; StepDigits starts its timer once the digits have come to
    // rest.
    m_Countdown.Start(m_Record.countdown);
    for (std::int32_t s = 0; s < 4; ++s)
        m_Digits[std::size_t(s)] = ScoreDigits::For(m_Record.scores[s]);
    m_bCountdownStarted = false;
    m_nRollLimit = DigitRollLimit(m_Host.theme != nullptr ? m_Host.theme->Layout().resultWnd.nNumber : 0);

    const std::int32_t sound = ResultView::ResultSoundId(m_Record, m_nShown, own);
    const bool queued = m_Host.playSound && m_Host.playSound(sound);
    // Timers left from an earlier result would otherwise fire into this one. It must come before
    // the SetTimer calls below, or it would kill them too.
    StopTimers();
    if (m_Record.drawn)
        SetTimer(kTimerDigits, 100, nullptr);
    else
        SetTimer(kTimerSound, queued ? 4000 : 1000, nullptr);

    const std::uint32_t advert = RequestAdvert();

    CSkinButton& start = m_Buttons[0];
    if (m_Host.spectator) {
        start.EnableWindow(FALSE);
    } else if (ResultView::StartButtonWaits(m_Record, own)) {
        start.EnableWindow(FALSE);
        // The delay is in seconds and the timer takes milliseconds, so a startDelay of 3 becomes
        // 3000.
        SetTimer(kTimerStartDelay, UINT(m_Record.startDelay) * 1000u, nullptr);
    } else {
        start.EnableWindow(TRUE);
    }

    // Cleared for a drawn hand as well, which skips LayoutWinner and would otherwise keep the
    // previous winner's tiles and fans.
    m_FanHits.clear();
    m_nSprites = 0;
    m_bWinTileShown = false;
    m_nFirstLine = 0;
    if (m_Record.drawn)
        m_ScrollBar.ShowWindow(SW_HIDE);
    else
        LayoutWinner(m_nShown);

    // The names must be filled before ComposeWinnerText, which takes them from m_Names. Seats
    // beyond the player count get empty names.
    for (std::int32_t s = 0; s < 4; ++s)
        m_Names[std::size_t(s)] = s < m_Host.players ? SeatName(s) : std::string();
    ComposeWinnerText();

    // The buffer is painted before the window is shown, so the first WM_PAINT, forced by
    // UpdateWindow, already finds the new result.
    Paint();
    POINT at{0, 0};
    if (m_Host.theme != nullptr)
        at = POINT{m_Host.theme->Layout().resultWnd.ptResultWnd.x, m_Host.theme->Layout().resultWnd.ptResultWnd.y};
    PlaceOnOwner(*this, m_Host.frame, at, m_Back.Width(), m_Back.Height());
    ShowWindow(SW_SHOWNA);
    Invalidate(FALSE);
    UpdateWindow();
    return advert;
}

// Checks and stores a raw result message. The header's body length must fit both the store and the
// bytes received; on refusal the earlier message stays untouched.
bool CResultWnd::SetResultData(const std::uint8_t* block, std::size_t length)
{
    constexpr std::size_t kHead = 8;
    if (block == nullptr || length < kHead) {
        CLogFile::Log(nullptr, "【CResultWnd::SetResultData】message of %u bytes refused", unsigned(length));
        return false;
    }
    const std::uint32_t body = ReadQVFrameLead(block).bodyLength;
    const std::size_t whole = kHead + std::size_t(body);
    // The body is compared with the store less the 8-byte head, so a huge length cannot slip
    // through by overflowing a sum. A body of 100 needs 108 bytes: a length of 107 is refused,
    // while bytes beyond 108 are ignored.
    if (body > kMessageStore - kHead || whole > length) {
        CLogFile::Log(nullptr, "【CResultWnd::SetResultData】message with a body of %u bytes refused (%u kept)",
                      unsigned(body), unsigned(kMessageStore));
        return false;
    }
    std::copy(block, block + whole, m_Stored.begin());
    // The rest is zeroed so that no bytes of a longer earlier message remain behind this one.
    std::fill(m_Stored.begin() + std::ptrdiff_t(whole), m_Stored.end(), 0);
    m_nStored = whole;
    // The first result message since start-up brings its advert at once
    // for a playing seat; later ones while the window shows.
    const bool first = !m_bStoredBefore;
    m_bStoredBefore = true;
    if (IsWindowVisible() || (first && !m_Host.spectator && !m_Host.noPlayRole))
        RequestAdvert();
    return true;
}

void CResultWnd::Refresh()
{
    if (GetSafeHwnd() == nullptr || !IsWindowVisible() || !m_bDoubleWin || m_Record.drawn || !m_Record.HasWinner(1))
        return;
    // With two winners, 1 - m_nShown switches between 0 and 1, so each call shows the other one.
    ShowWinner(1 - m_nShown);
}

void CResultWnd::ComposeWinnerText()
{
    m_strWinner.clear();
    const ResultView::WinnerLine line = ResultView::WinnerLineOf(m_Record, m_nShown);
    // A seat outside 0 to 3 gives an empty name instead of reading past m_Names.
    const auto name = [this](std::int32_t seat) {
        return seat >= 0 && seat < 4 ? m_Names[std::size_t(seat)] : std::string();
    };
    switch (line.textId) {
    case ResultView::kWinnerSelfDrawnText:
        m_strWinner = QVFormatText(ResText(line.textId, "%s 自摸和牌"), {name(line.winner)});
        break;
    case ResultView::kWinnerOnDiscardText:
        m_strWinner = QVFormatText(ResText(line.textId, "%s 和牌，%s 点炮"), {name(line.winner), name(line.supplier)});
        break;
    case ResultView::kWinnerRobbedKongText:
        m_strWinner =
            QVFormatText(ResText(line.textId, "%s 抢杠和，%s 被抢杠"), {name(line.winner), name(line.supplier)});
        break;
    // No matching text leaves the line empty, as cleared at the top.
    default:
        break;
    }
}

void CResultWnd::ShowWinner(std::int32_t k)
{
    // A request for a winner the record does not have is ignored, so the current view stays.
    if (!m_bHasRecord || m_Record.drawn || !m_Record.HasWinner(k))
        return;
    m_nShown = k;
    m_nSprites = 0;
    // The other winner has a fan list of its own, so the view goes back to its top.
    m_nFirstLine = 0;
    LayoutWinner(k);
    ComposeWinnerText();
    // For k = 0 this disables button 1 and enables button 2; for k = 1 it disables button 2 and
    // enables button 1.
    m_Buttons[std::size_t(1 + k)].EnableWindow(FALSE);
    m_Buttons[std::size_t(2 - k)].EnableWindow(TRUE);
    Repaint();
}

// Prepares all that PaintWinner draws for winner k: hand and flower sprites, the separate winning
// tile, the fan list and its scroll bar. It paints nothing itself.
void CResultWnd::LayoutWinner(std::int32_t k)
{
    if (m_Host.theme == nullptr)
        return;
    const kel::ThemeLayout::ResultWnd& L = m_Host.theme->Layout().resultWnd;
    const FanResult empty{};
    // Without a fan result an empty one is used, so the code below needs no special case.
    const FanResult& fan = m_Record.hasFan[k] ? m_Record.fan[k] : empty;
    HandLayoutMetrics m;
    m.tileWidth = TileWidth();
    m.tileHeight = TileHeight();
    m.faceUpImage = kTileImage;
    m.faceDownImage = kFaceDownImage;
    const std::size_t room = std::size_t(kHandSprites);
    // The winning tile stands on its own, so the hand leaves its copy out;
    // a first-turn win shows no winning tile and keeps the whole hand.
    const std::uint32_t winCode = m_Record.winTile[k] != 0 ? m_Record.winTile[k] : std::uint32_t(fan.winCode);
    const bool firstTurn = (fan.winFlags & kFirstTurnWinBit) != 0;
    // A first-turn win hides the tile in single-win mode, so 0 is passed below and nothing is left
    // out of the hand. In double-win mode a known winning tile is shown either way.
    m_bWinTileShown = winCode != 0 && (m_bDoubleWin || !firstTurn);
    std::vector<WinnerTilePlace> places = LayoutWinnerHand(fan, L.ptHandTile, m, room, m_bWinTileShown ? winCode : 0);
    const kel::QVPoint flowerStart =
        m_bDoubleWin ? DoubleWinFlowerStart(m_Back.Width(), m.tileWidth, L.ptWinTile.y) : L.ptFlowerTile;
    // Hand and flowers share one sprite array. The hand is placed first and the flowers get what
    // is left; the unsigned subtraction relies on the hand never exceeding room.
    const std::vector<WinnerTilePlace> flowers =
        LayoutFlowers(fan, flowerStart, m, m_bDoubleWin, room - places.size());
    places.insert(places.end(), flowers.begin(), flowers.end());
    // Place i goes to sprite i, and painting stops at this count, so sprites left over from a
    // longer hand are not drawn.
    m_nSprites = std::int32_t(places.size());
    // The hand's wild tiles shaded as on the table.
    const std::uint32_t wild = m_Host.currentWild ? m_Host.currentWild() : 0;
    const std::int32_t wildMode = m_Host.wildMode ? m_Host.wildMode() : 0;
    for (std::size_t i = 0; i < places.size(); ++i) {
        CTileSprite& s = *m_pSprites[i];
        s.SetHunValue(wild);
        s.SetHunMode(wildMode);
        s.SetImageIndex(places[i].image);
        s.SetCode(places[i].code);
        s.SetPos(places[i].x, places[i].y);
    }
    m_pWinTile->SetCode(winCode);
    // Only x depends on the mode; y comes from the theme in both.
    m_pWinTile->SetPos(m_bDoubleWin ? DoubleWinTileX(m_Back.Width(), m.tileWidth) : L.ptWinTile.x, L.ptWinTile.y);

    m_FanHits.clear();
    if (m_Record.hasFan[k] && m_Host.recordFanHits)
        m_Host.recordFanHits(fan, m_FanHits);
    // The bar is set after the hits are collected, because its range follows from their number.
    SetFanListBar(m_ScrollBar, kFanPage, std::int32_t(m_FanHits.size()));
}

void CResultWnd::StepDigits()
{
    bool moving = false;
    // Step stands left of the || so that it runs for each seat; the other way round, the first
    // moving seat would stop the rest from stepping.
    for (auto& d : m_Digits)
        moving = d.Step(m_nRollLimit) || moving;
    if (!moving) {
        KillTimer(kTimerDigits);
        SetTimer(kTimerRecording, 1000, nullptr);
        // With no time left in the record, no countdown starts and the player has to press the
        // button.
        if (m_Countdown.Left() > 0) {
            SetTimer(kTimerCountdown, 1000, nullptr);
            m_bCountdownStarted = true;
        }
    }
}

// Reached from the button and from the end of the countdown alike.
void CResultWnd::Start()
{
    if (m_Host.stopRecord)
        m_Host.stopRecord();
    // Posted, not sent, so this handler returns before the frame acts on the command.
    if (m_Host.frame != nullptr)
        ::PostMessage(m_Host.frame, WM_COMMAND, kCmdFrameReady, 0);
    // Stops a countdown that is still running when the button is pressed, so it cannot trigger a
    // second start.
    KillTimer(kTimerCountdown);
}

void CResultWnd::OnTimer(UINT_PTR id)
{
    switch (id) {
    case kTimerCountdown:
        if (m_Countdown.Tick()) {
            Start();
            // Returns without the repaint at the end, since the frame has just been told to go on.
            return;
        }
        break;
    case kTimerStartDelay:
        m_Buttons[0].EnableWindow(TRUE);
        // Windows timers repeat, so the ones meant to fire once kill themselves in their own case.
        KillTimer(kTimerStartDelay);
        break;
    case kTimerSound:
        KillTimer(kTimerSound);
        SetTimer(kTimerDigits, 100, nullptr);
        break;
    case kTimerDigits:
        StepDigits();
        break;
    case kTimerRecording:
        if (m_Host.stopRecord)
            m_Host.stopRecord();
        KillTimer(kTimerRecording);
        break;
    default:
        return;
    }
    Repaint();
}

void CResultWnd::OnButton(UINT id)
{
    // The message map sends clicks of any control id here; ids other than the three buttons are
    // ignored.
    switch (id) {
    case kCmdResultStart:
        Start();
        break;
    case kCmdFirstWinner:
        ShowWinner(0);
        break;
    case kCmdSecondWinner:
        ShowWinner(1);
        break;
    default:
        break;
    }
}

// ---------------------------------------------------------------- painting

void CResultWnd::Paint()
{
    HDC dc = m_Back.Dc();
    if (dc == nullptr || m_Host.theme == nullptr)
        return;
    CThemeResource& theme = *m_Host.theme;
    // Held for the whole paint, because the helpers called below also read the theme's layout and
    // bitmaps.
    kel::ScopedLock<CThemeResource> lock(theme);
    // The background goes first and covers the previous picture; everything above it is drawn anew
    // each time.
    DrawBitmap(dc, 0, 0, Bitmap("ResultWnd.bmp"));
    const kel::ThemeLayout::ResultWnd& L = theme.Layout().resultWnd;
    if (m_bHasRecord) {
        if (m_Record.drawn) {
            DrawStripCell(dc, L.ptDrawn.x, L.ptDrawn.y, Bitmap("ResultWndDrawn.bmp"), 1, 0);
            DrawStripCell(dc, L.ptDrawnText.x, L.ptDrawnText.y, Bitmap("winstate.bmp"), 3, 2);
        } else {
            PaintWinner(dc);
        }
        PaintRoundEnd(dc);
        PaintSeats(dc);
        PaintCountdown(dc);
    }
}

void CResultWnd::PaintWinner(HDC dc)
{
    const kel::ThemeLayout::ResultWnd& L = m_Host.theme->Layout().resultWnd;
    const std::int32_t k = m_nShown;
    const FanResult empty{};
    const FanResult& fan = m_Record.hasFan[k] ? m_Record.fan[k] : empty;
    // Without a renderer the tiles are left out, but the texts and fans still appear.
    if (m_Host.renderer != nullptr)
        for (std::int32_t i = 0; i < m_nSprites; ++i)
            m_Host.renderer->DrawTile(dc, *m_pSprites[std::size_t(i)]);
    const bool firstTurn = (fan.winFlags & kFirstTurnWinBit) != 0;
    if (!m_bDoubleWin) {
        HBITMAP mode = Bitmap("WinMode.bmp");
        const SIZE s = GetBitmapDimension(mode);
        // The picture holds two halves side by side, so it needs at least 2 pixels. At a width of
        // 120, half is 60: a normal win copies from x = 0, a first-turn win from x = 60. Source
        // and target sizes are equal, so nothing is scaled.
        if (s.cx >= 2) {
            kel::MemoryDC src(dc);
            kel::SelectGuard sel(src.Get(), mode);
            const std::int32_t half = s.cx / 2;
            const std::int32_t w = std::min(half, L.rcWinMode.Width());
            const std::int32_t h = std::min<std::int32_t>(s.cy, L.rcWinMode.Height());
            ::TransparentBlt(dc, L.rcWinMode.left, L.rcWinMode.top, w, h, src.Get(), firstTurn ? half : 0, 0, w, h,
                             kKey);
        }
    }
    if (m_bWinTileShown && m_Host.renderer != nullptr)
        m_Host.renderer->DrawTile(dc, *m_pWinTile);
    // Beside the win-mode picture: who won, and off whose tile. The
    // double-win picture takes that place and marks the winners' names.
    if (!m_bDoubleWin)
        DrawTextIn(dc, kel::ToWinRect(L.rcMark), m_strWinner, kTextColor, DT_LEFT | DT_VCENTER | DT_SINGLELINE,
                   BoldFont());
    PaintFans(dc, fan);
    if (m_bDoubleWin)
        PaintDoubleWin(dc);
}

void CResultWnd::PaintFans(HDC dc, const FanResult& fan)
{
    const kel::ThemeLayout::ResultWnd& L = m_Host.theme->Layout().resultWnd;
    HFONT font = TextFont();
    const std::int32_t h = L.rcFans.Height();
    // The span is worked out from the scroll position, and rows are counted from its first line.
    // With first = 3 and a row height of 16, hit 3 is drawn at offset 0 and hit 4 at 16.
    const FanLineSpan span = VisibleFanLines(std::int32_t(m_FanHits.size()), m_nFirstLine, kFanLines);
    for (std::int32_t i = span.first; i < span.end; ++i) {
        const FanHit& hit = m_FanHits[std::size_t(i)];
        const RECT box = Moved(L.rcFans, (i - span.first) * h);
        DrawTextIn(dc, box, FanName(hit.id), kTextColor, DT_LEFT | DT_VCENTER | DT_SINGLELINE, font);
        DrawTextIn(dc, box, ResNumber(13103, "%d", hit.points), kPointsColor, DT_RIGHT | DT_VCENTER | DT_SINGLELINE,
                   font);
    }
    // The total's row is at least 16 high, even when the theme's fan rows are lower.
    const RECT total{L.rcFans.left, L.ptFan.y, L.rcFans.right, L.ptFan.y + std::max(h, 16)};
    DrawTextIn(dc, total, ResNumber(13103, "%d", fan.total), kPointsColor, DT_RIGHT | DT_VCENTER | DT_SINGLELINE,
               BoldFont());
}

void CResultWnd::PaintDoubleWin(HDC dc)
{
    const kel::ThemeLayout::ResultWnd& L = m_Host.theme->Layout().resultWnd;
    HFONT font = BoldFont();
    HBITMAP back = Bitmap("ResultGroupBkg.bmp");
    {
        kel::MemoryDC src(dc);
        kel::SelectGuard sel(src.Get(), back);
        // The smaller of picture and theme box is used for source and target, so the picture is
        // cut, not stretched.
        const SIZE s = GetBitmapDimension(back);
        ::TransparentBlt(dc, L.rcGroupBkg.left, L.rcGroupBkg.top, std::min<std::int32_t>(s.cx, L.rcGroupBkg.Width()),
                         std::min<std::int32_t>(s.cy, L.rcGroupBkg.Height()), src.Get(), 0, 0,
                         std::min<std::int32_t>(s.cx, L.rcGroupBkg.Width()),
                         std::min<std::int32_t>(s.cy, L.rcGroupBkg.Height()), kKey);
    }
    const std::int32_t first = m_Record.hasFan[0] ? m_Record.fan[0].total : 0;
    const std::int32_t second = m_Record.hasFan[1] ? m_Record.fan[1].total : 0;
    const UINT centre = DT_CENTER | DT_VCENTER | DT_SINGLELINE;
    DrawTextIn(dc, kel::ToWinRect(L.rcFirstWin), ResNumber(13103, "%d", first), kWinTotalColor, centre, font);
    DrawTextIn(dc, kel::ToWinRect(L.rcSecondWin), ResNumber(13103, "%d", second), kWinTotalColor, centre, font);
    // Seats of equal parity, 0 and 2 or 1 and 3, count as one side. Winners at 0 and 2 with 24 and
    // 16 fans give a group total of 40; winners at 0 and 1 give the total of the one shown.
    const bool sameSide = m_Record.HasWinner(1) && (m_Record.winner[0] & 1) == (m_Record.winner[1] & 1);
    const std::int32_t group = sameSide ? first + second : (m_nShown == 0 ? first : second);
    DrawTextIn(dc, kel::ToWinRect(L.rcGroupWin), ResNumber(13103, "%d", group), kGroupTotalColor, centre, font);
    // "1和" / "2和" just left of each winner's centred name.
    HFONT nameFont = TextFont();
    for (std::int32_t k = 0; k < 2; ++k) {
        if (!m_Record.HasWinner(k))
            continue;
        const std::int32_t seat = std::int32_t(m_Record.winner[k]);
        const std::int32_t d = SeatOrientation(m_Host.players, seat, m_Host.ownSeat & 3) & 3;
        const kel::QVRect& box = L.rcNickName[d];
        const SIZE name = TextExtent(dc, m_Names[std::size_t(seat)], nameFont);
        const std::string mark = k == 0 ? "1和" : "2和";
        const SIZE ms = TextExtent(dc, mark, nameFont);
        // The name is centred in its box, so its left edge is computed first. With the box at 100,
        // a width of 80 and a name of 40, right is 100 + 20 - 3 = 117, and a 20-pixel mark covers
        // 97 to 117.
        const std::int32_t right = box.left + (box.Width() - name.cx) / 2 - 3;
        const RECT r{right - ms.cx, box.top, right, box.bottom};
        DrawTextIn(dc, r, mark, kPointsColor, DT_RIGHT | DT_VCENTER | DT_SINGLELINE, nameFont);
    }
}

void CResultWnd::PaintRoundEnd(HDC dc)
{
    // A first value of 0 means there is nothing to show, whatever the second holds.
    if (m_Record.roundEnd[0] == 0)
        return;
    const kel::ThemeLayout::ResultWnd& L = m_Host.theme->Layout().resultWnd;
    HFONT font = TextFont();
    const std::string first = ResNumber(13226, "%d", std::int32_t(m_Record.roundEnd[0]));
    const RECT tip = kel::ToWinRect(L.rcRoundEndTip);
    if (m_Record.roundEnd[1] == 0) {
        DrawTextIn(dc, tip, first, kTextColor, DT_CENTER | DT_VCENTER | DT_SINGLELINE, font);
        return;
    }
    // Two values share the one rectangle, the first at its top and the second at its bottom; a
    // single value is centred above.
    DrawTextIn(dc, tip, first, kTextColor, DT_CENTER | DT_TOP | DT_SINGLELINE, font);
    DrawTextIn(dc, tip, ResNumber(13227, "%d", std::int32_t(m_Record.roundEnd[1])), kTextColor,
               DT_CENTER | DT_BOTTOM | DT_SINGLELINE, font);
}

void CResultWnd::PaintSeats(HDC dc)
{
    const kel::ThemeLayout::ResultWnd& L = m_Host.theme->Layout().resultWnd;
    HFONT font = TextFont();
    const std::int32_t players = std::clamp(m_Host.players, 0, 4);
    for (std::int32_t seat = 0; seat < players; ++seat) {
        // The seat is turned into a position relative to the own seat, which indexes the theme's
        // boxes; position 3 is the own player and gets separate strips.
        const std::int32_t d = SeatOrientation(players, seat, m_Host.ownSeat & 3) & 3;
        const bool own = d == 3;
        const ScoreDigits& digits = m_Digits[std::size_t(seat)];
        // The digits stand right-aligned in their five cells without
        // leading zeros; the sign moves in to just before the first one.
        const kel::QVRect& box = L.rcScore[d];
        const std::int32_t first = digits.FirstDrawn();
        // Counts the leading cells left empty. If first is two past the leftmost shown digit and a
        // cell is 12 wide, blank is 2 and the sign moves 24 pixels to the right.
        const std::int32_t blank = first - (ScoreDigits::kDigits - ScoreDigits::kShown);
        const std::int32_t shift = blank * box.Width();
        if (digits.sign != 0)
            DrawStripCell(dc, L.ptSign[d].x + shift, L.ptSign[d].y,
                          Bitmap(own ? "resultsign2.bmp" : "resultsign1.bmp"), 2, digits.sign > 0 ? 0 : 1);
        // A scale of 0 draws no mark; 1 and 2 pick the first and second cell of the strip.
        if (digits.scale > 0)
            DrawStripCell(dc, L.ptDigit[d].x, L.ptDigit[d].y, Bitmap("ResultMark.bmp"), 2, digits.scale - 1);
        HBITMAP strip = Bitmap(own ? "resultnumber2.bmp" : "resultnumber1.bmp");
        // The value drawn is the rolling digit, so each repaint shows the roll as far as
        // StepDigits has taken it.
        for (std::int32_t i = first; i < ScoreDigits::kDigits; ++i) {
            const std::int32_t column = i - (ScoreDigits::kDigits - ScoreDigits::kShown);
            DrawStripCell(dc, box.left + column * box.Width(), box.top, strip, m_nRollLimit, digits.rolling[i]);
        }
        DrawTextIn(dc, kel::ToWinRect(L.rcNickName[d]), m_Names[std::size_t(seat)], kTextColor,
                   DT_CENTER | DT_VCENTER | DT_SINGLELINE, font);
    }
}

void CResultWnd::PaintCountdown(HDC dc)
{
    // Nothing is drawn while the digits still roll, nor once the time has run out.
    if (!m_bCountdownStarted || m_Countdown.Left() < 1)
        return;
    const kel::QVRect& box = m_Host.theme->Layout().resultWnd.rcTimer;
    HBITMAP strip = Bitmap("timernumber.bmp");
    DrawStripCell(dc, box.left, box.top, strip, 10, m_Countdown.Tens());
    // The theme gives one cell, for the tens; the units go one cell width to its right.
    DrawStripCell(dc, box.left + box.Width(), box.top, strip, 10, m_Countdown.Units());
}

// ---------------------------------------------------------------- messages

void CResultWnd::ClipChildren(HDC dc)
{
    // Leaves the buttons and a shown scroll bar out of the drawing, so copying the buffer does not
    // paint over them.
    ClipButtons(dc, m_Buttons);
    ClipShownChild(dc, GetSafeHwnd(), m_ScrollBar);
}

BEGIN_MESSAGE_MAP(CResultWnd, CHandEndPopup)
    ON_CONTROL_RANGE(BN_CLICKED, 0, 0xFFFF, OnButton)
    ON_MESSAGE(WM_KEL_SETFIRSTLINE, OnSetFirstLine)
    ON_MESSAGE(WM_KEL_ADVERTNOTICE, OnAdvertNotice)
    ON_WM_TIMER()
    ON_WM_NCHITTEST()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

LRESULT CResultWnd::OnSetFirstLine(WPARAM wParam, LPARAM)
{
    // Only the index is stored here; PaintFans turns it into the visible lines during the repaint.
    m_nFirstLine = std::int32_t(wParam);
    Repaint();
    return 0;
}

LRESULT CResultWnd::OnAdvertNotice(WPARAM wParam, LPARAM lParam)
{
    if (m_Host.sendPlatform174)
        m_Host.sendPlatform174(std::uint32_t(wParam), std::uint32_t(lParam));
    return 0;
}

LRESULT CResultWnd::OnNcHitTest(CPoint)
{
    // Answering "caption" for each point lets Windows drag the window by its face. Buttons and
    // scroll bar are windows of their own and get their own hit tests.
    return HTCAPTION;
}

void CResultWnd::OnDestroy()
{
    // The timers are stopped and the scroll bar destroyed while this window's handle is still
    // valid, before the base class does its own cleanup.
    StopTimers();
    if (m_ScrollBar.GetSafeHwnd() != nullptr)
        m_ScrollBar.DestroyWindow();
    CHandEndPopup::OnDestroy();
}
