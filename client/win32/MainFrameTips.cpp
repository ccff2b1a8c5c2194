// The frame's tips: the shared tooltip, the seven tip bubbles, the seat
// tips under the mouse, the novice and wild-tile tips, and the players'
// moods (received from the table, and the own one sent).
#include "client/win32/MainFrame.h"
#include "table/AnimGroups.h"

#include "client/SeatTips.h"
#include "table/MahjongClientObj.h"
#include "table/MahjongClientPlayer.h"
#include "table/TablePlay.h"
#include "client/win32/KelmoraApp.h"
#include "client/win32/ResString.h"
#include "client/win32/TableWindow.h"
#include "client/win32/FrameAnimations.h"
#include "table/FrameAnimPlan.h"
#include "base/GbkText.h"
#include "base/LittleEndian.h"
#include "platform/log/LogFile.h"
#include "windows/win32/DlgSetMood.h"

namespace {

constexpr UINT kNoviceTipString = 13270;
constexpr UINT kHunTipString = 13271;

// The settings that differ from bubble to bubble. Configure tests these for >= 0, so 0 is a real
// value that is passed on and only a negative one leaves the bubble's own default.
struct BubbleSetup {
    int hideDelay;    // -1 keeps the default
    int hideOnClick;  // -1 keeps the default
    unsigned transparency;
    int width, maxHeight;
    int fontIndex;    // -1 keeps the default
};

// Needs a bubble whose Create has succeeded, as CreateTips ensures. Style and minimum size are the
// same for each bubble set up here; the rest comes from the setup record.
void Configure(CTipBubble& bubble, const BubbleSetup& s)
{
    if (s.hideDelay >= 0)
        bubble.SetHideDelay(s.hideDelay);
    if (s.hideOnClick >= 0)
        bubble.SetHideOnClick(s.hideOnClick);
    bubble.SetTransparency(s.transparency);
    bubble.SetStyle(12, 8);
    bubble.SetMinSize(150, 60);
    bubble.SetWidth(s.width, s.maxHeight);
    if (s.fontIndex >= 0)
        bubble.SetFontByIndex(s.fontIndex);
}

// Gives -1 for a null player as well as for one that is not a client player, because dynamic_cast
// yields null for both. Check the range before using the result as an index, as OnMood does.
std::int32_t ViewOf(const CMahJongPlayer* player)
{
    const auto* client = dynamic_cast<const CMahjongClientPlayer*>(player);
    return client != nullptr ? client->GetOrientation() : -1;
}

} // namespace

// Run this after the table exists if the tooltip is to use the theme's font. A missing tooltip is
// only logged and start-up goes on, but a bubble that cannot be created makes the result false.
bool CMainFrame::CreateTips()
{
    CKelmoraApp* app = KelmoraApp();
    HFONT font = nullptr;
    if (m_pTable != nullptr && m_pTable->Theme() != nullptr)
        font = m_pTable->Theme()->GetFont(CThemeResource::kTextFont);
    if (font == nullptr)
        font = static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT));
    if (!app->ToolTip().Create(GetSafeHwnd(), font))
        CLogFile::Log(nullptr, "【CMainFrame::OnCreate】the tooltip window could not be created");
    AddButtonTips();

    for (CTipBubble& b : m_SeatBubbles) {
        if (!b.Create(this))
            return false;
        Configure(b, BubbleSetup{8000, 1, 60, 150, 300, -1});
    }
    if (!m_TipBubble.Create(this) || !m_UserTipBubble.Create(this) || !m_HunTipBubble.Create(this))
        return false;
    // Delay and click mode stay at their defaults here because ShowSeatBubble sets both before
    // each show.
    Configure(m_TipBubble, BubbleSetup{-1, -1, 80, 150, 300, 0});
    // The seat tip stays while the mouse rests on its mark.
    Configure(m_UserTipBubble, BubbleSetup{0, -1, 80, 300, 120, 0});
    // The wild-tile tip is seen for a few seconds: a 1 ms, fully transparent
    // bubble would spend the count without the player ever seeing it.
    Configure(m_HunTipBubble, BubbleSetup{4000, -1, 80, 300, 120, 0});
    return true;
}

// The tooltip belongs to the application, so the frame takes only its own tools out of it. The
// bubbles are hidden here, not destroyed.
void CMainFrame::DestroyTips()
{
    CToolTipObj& tip = KelmoraApp()->ToolTip();
    if (tip.GetSafeHwnd() != nullptr)
        tip.RemoveTool(GetSafeHwnd(), -1);
    for (CTipBubble& b : m_SeatBubbles)
        b.Hide();
    m_TipBubble.Hide();
    m_UserTipBubble.Hide();
    m_HunTipBubble.Hide();
}

void CMainFrame::OnTipsMouseMove(int x, int y)
{
    // The wild-tile tip comes from the table, whose hand test finds the
    // wild tile under the mouse.
    ShowUserTip(x, y);
}

// Null until there is a table with a theme. The pointer leads into that theme, so callers fetch it
// for each use and do not keep it.
const kel::ThemeLayout* CMainFrame::TipLayout() const
{
    return m_pTable != nullptr && m_pTable->Theme() != nullptr ? &m_pTable->Theme()->Layout() : nullptr;
}

bool CMainFrame::OverClaimGroup(int x, int y)
{
    // The claim options shown over the own seat take the pointer first.
    return m_pTable != nullptr && m_pTable->Play().IsOverGroup(x, y);
}

// Takes client coordinates. It gathers what each seat could show, lets FindSeatTip pick the seat
// and kind under the point, and lets the tracker decide whether the bubble is shown, kept or
// hidden.
void CMainFrame::ShowUserTip(int x, int y)
{
    CMahJongObj* obj = CurrentGameObject();
    const kel::ThemeLayout* layout = TipLayout();
    if (obj == nullptr || layout == nullptr || m_UserTipBubble.GetSafeHwnd() == nullptr)
        return;
    // Reduces the seat number to 0-3: a value of 6, for example, becomes 2.
    const std::uint32_t ownSeat = KelmoraApp()->m_nOwnSeat & 3u;
    std::array<kel::SeatTipSeat, 4> seats;
    for (std::int32_t s = 0; s < 4; ++s) {
        const CMahJongPlayer* p = obj->GetPlayer(s);
        // An empty seat is skipped, not removed, so an index in seats stays the seat number and
        // hit.seat can be used directly below.
        if (p == nullptr || p->GetUserName()[0] == '\0')
            continue;
        kel::SeatTipSeat& seat = seats[s];
        seat.view = ViewOf(p);
        seat.own = std::uint32_t(s) == ownSeat;
        seat.moodId = p->GetMoodId();
        seat.userName = p->GetUserName();
        seat.nickName = p->GetNickName();
        seat.moodText = p->GetMoodText();
        // The flora values come from the frame's own copy, which OnFloraInfo fills even when the
        // game object has no player for the seat yet.
        const kel::FloraNotice& flora = m_pSeats->Flora(std::uint32_t(s));
        seat.floraLevel = flora.level;
        seat.floraHealth = flora.health;
        seat.floraMax = flora.maximum;
    }
    const kel::SeatTipHit hit = kel::FindSeatTip(seats, *layout, x, y, OverClaimGroup(x, y));
    // The tracker is told whether the bubble is really up, since it can also go away outside this
    // method: ClickMood hides it directly.
    switch (m_SeatTip.Update(hit.kind, m_UserTipBubble.IsShown() != FALSE)) {
    case kel::SeatTipTracker::Action::Hide:
        m_UserTipBubble.Hide();
        return;
    case kel::SeatTipTracker::Action::Keep:
        return;
    case kel::SeatTipTracker::Action::Show:
        break;
    }
    // hit.seat is read only on Show; the Hide and Keep cases have already returned.
    const kel::SeatTipSeat& seat = seats[hit.seat];
    const kel::BubblePlace at = kel::PointTipPlace(x, y, kel::SeatTipMode(seat.view));
    m_UserTipBubble.ShowTip(kel::SeatTipText(hit.kind, seat).c_str(), at.anchorX, at.anchorY, at.tipX, at.tipY,
                            at.mode);
}

void CMainFrame::ShowUserTipAtScreen(int x, int y)
{
    POINT pt{x, y};
    ScreenToClient(&pt);
    ShowUserTip(pt.x, pt.y);
}

void CMainFrame::ShowNoviceTip(const kel::QVRect& rcTip)
{
    // The window test comes first so that no tip is counted as spent when there is no bubble to
    // show it. This bubble is also the one OnMood uses for seat 0.
    if (m_SeatBubbles[0].GetSafeHwnd() == nullptr || !kel::TakeTipCount(m_Settings.nNoviceTipsLeft))
        return;
    const kel::BubblePlace at = kel::NoviceTipPlace(rcTip);
    m_SeatBubbles[0].ShowTip(kel::ResString(kNoviceTipString).c_str(), at.anchorX, at.anchorY, at.tipX, at.tipY,
                             at.mode);
    KelmoraApp()->SaveSettings(m_Settings);
}

void CMainFrame::ShowHunTip(int x, int y)
{
    // Tested before the count is taken: ten calls while the bubble is up spend one tip, not ten.
    if (m_HunTipBubble.GetSafeHwnd() == nullptr || m_HunTipBubble.IsShown())
        return;
    // Shown only while tips are left; the count never goes below 0 and is
    // kept at once, so a restart does not show spent tips again.
    if (!kel::TakeTipCount(m_Settings.nWildTipsLeft))
        return;
    const kel::BubblePlace at = kel::PointTipPlace(x, y, 2);
    m_HunTipBubble.ShowTip(kel::ResString(kHunTipString).c_str(), at.anchorX, at.anchorY, at.tipX, at.tipY,
                           at.mode);
    KelmoraApp()->SaveSettings(m_Settings);
}

// A null text hides the bubble. Anchor mode 1 places it at the mouse; other modes use the layout's
// ptShow[3], or the client origin when there is no layout.
void CMainFrame::ShowSeatBubble(const char* text, int anchorMode, int delayMs, int clickMode)
{
    if (m_TipBubble.GetSafeHwnd() == nullptr)
        return;
    if (text == nullptr) {
        m_TipBubble.Hide();
        return;
    }
    // 0 stands for 6000 ms; 2500, say, is passed on as it is.
    m_TipBubble.SetHideDelay(delayMs == 0 ? 6000 : delayMs);
    POINT at{};
    if (anchorMode == 1) {
        ::GetCursorPos(&at);
        ScreenToClient(&at);
    } else if (const kel::ThemeLayout* layout = TipLayout()) {
        at = POINT{layout->ptShow[3].x, layout->ptShow[3].y};
    }
    m_TipBubble.SetHideOnClick(clickMode);
    // The caller's anchor mode is kept as the user value, because ShowTip itself gets mode 0 in
    // either case.
    m_TipBubble.SetUserValue(anchorMode);
    m_TipBubble.ShowTip(text, at.x, at.y, at.x, at.y, 0);
}

// Hands each bubble the anchor, tip point and mode its own model holds, so nothing is worked out
// again from seats or mouse. Hidden bubbles are included.
void CMainFrame::FollowFrameWithTips()
{
    for (CTipBubble& b : m_SeatBubbles)
        b.Move(b.Model().m_nAnchorX, b.Model().m_nAnchorY, b.Model().m_nTipX, b.Model().m_nTipY,
               b.Model().m_nAnchorMode);
    for (CTipBubble* b : {&m_TipBubble, &m_UserTipBubble, &m_HunTipBubble})
        b->Move(b->Model().m_nAnchorX, b->Model().m_nAnchorY, b->Model().m_nTipX, b->Model().m_nTipY,
                b->Model().m_nAnchorMode);
}

void CMainFrame::OnFloraInfo(QVMsgFrame* pFrame)
{
    kel::FloraNotice notice;
    // The order matters: notice.seat is looked at only once the body has been read in full.
    if (pFrame == nullptr || !kel::ReadFloraNotice(pFrame->Body(), pFrame->BodyLength(), notice) ||
        notice.seat >= 4) {
        CLogFile::Log(nullptr, "【CMainFrame::OnFloraInfo】short flora message or bad seat refused");
        return;
    }
    // Stored before the player is looked up, so the notice is kept even without a game object.
    m_pSeats->SetFlora(notice);
    CMahJongObj* obj = CurrentGameObject();
    if (CMahJongPlayer* player = obj != nullptr ? obj->GetPlayer(std::int32_t(notice.seat)) : nullptr) {
        // A risen level shows its mark at the seat when the notice asks for
        // it, a frame for each of the image's first frame delay (100 ms
        // without the image).
        if (notice.animate != 0 && notice.level > player->GetFlowerKind()) {
            // One entry serves all seats, so a new rise replaces a mark still playing, even at
            // another seat. The seat mask starts at bit 1: seat 0 gives 2, seat 3 gives 16.
            RemoveFrameAnimation(m_nFloraLevelUpEntry);
            m_nFloraLevelUpEntry = QueueFrameAnimation(kel::AnimGroup::kLevelUp, FrameAnims().LevelUpDelay(100),
                                                       kel::kLevelUpSteps, 1u << (notice.seat + 1));
        }
        // Must follow the level test above, which compares the notice with the level the player
        // had before it.
        player->SetFlora(notice.level, notice.health, notice.maximum);
        if (player == ShopPlayer())
            TellShopOfFlora(notice.health, notice.text.c_str());
    }
    TellChatOfFlora(notice.seat);
    RedrawTable();
}

// ---------------------------------------------------------------- moods

void CMainFrame::OnMood(QVMsgFrame* pFrame)
{
    kel::MoodNotice notice;
    if (pFrame == nullptr || !kel::ReadMoodNotice(pFrame->Body(), pFrame->BodyLength(), notice)) {
        CLogFile::Log(nullptr, "【CMainFrame::OnMood】short mood message refused");
        return;
    }
    CMahJongObj* obj = CurrentGameObject();
    // The own seat's mood is ignored here because SendOwnMood has already set it locally.
    if (obj == nullptr || notice.seat >= 4 || notice.seat == (KelmoraApp()->m_nOwnSeat & 3u))
        return;
    CMahJongPlayer* player = obj->GetPlayer(std::int32_t(notice.seat));
    if (player == nullptr || player->GetUserName()[0] == '\0')
        return;
    // Set before the bubble is shown, since the bubble reads its text back from the player.
    player->SetMood(notice.moodId, notice.text.c_str());
    const std::int32_t view = ViewOf(player);
    const kel::ThemeLayout* layout = TipLayout();
    // The view test guards rcMood[view] against the -1 of ViewOf. The place goes by view, while
    // the bubble itself is picked by seat number.
    if (notice.show != 0 && layout != nullptr && view >= 0 && view < 4) {
        const kel::BubblePlace at = kel::MoodBubblePlace(view, layout->rcMood[view]);
        m_SeatBubbles[notice.seat].ShowTip(player->GetMoodText(), at.anchorX, at.anchorY, at.tipX, at.tipY,
                                           at.mode);
    }
    RedrawTable();
}

// The caller's id and text are the dialog's starting values; use them as an answer only when the
// result is true. Without a theme the dialog gets null bitmaps.
bool CMainFrame::RunMoodDialog(std::int32_t& id, std::string& text)
{
    CThemeResource* theme = m_pTable != nullptr ? m_pTable->Theme() : nullptr;
    HBITMAP strip = theme != nullptr ? theme->GetBitmap("Mood.png") : nullptr;
    HBITMAP mask = theme != nullptr ? theme->GetBitmap("Mood_Alpha.png") : nullptr;
    CDlgSetMood dlg(id, text, strip, mask, this);
    return dlg.DoModal() == IDOK;
}

void CMainFrame::ClickMood(int x, int y)
{
    CKelmoraApp* app = KelmoraApp();
    const kel::ThemeLayout* layout = TipLayout();
    CMahJongPlayer* own = CurrentOwnPlayer();
    // The null tests must stay in front, as the later terms use own and layout. Watchers and a
    // negative mood id get no dialog.
    if (own == nullptr || layout == nullptr || app->m_bWatcher || own->GetMoodId() < 0 ||
        !layout->rcMood[Seats::kOwnView].Contains(x, y) || OverClaimGroup(x, y))
        return;
    m_UserTipBubble.Hide();
    std::int32_t id = own->GetMoodId();
    std::string text = own->GetMoodText();
    // Nothing is sent on cancel, or on OK with both id and text unchanged; a change to either one
    // is enough.
    if (!RunMoodDialog(id, text) || (id == own->GetMoodId() && text == own->GetMoodText()))
        return;
    SendOwnMood(id, text, 1);
}

void CMainFrame::ClickMoodAtScreen(int x, int y)
{
    POINT pt{x, y};
    ScreenToClient(&pt);
    ClickMood(pt.x, pt.y);
}

// Applies the mood locally first, then sends it. Without an own player the settings are still
// updated and the message still goes out.
void CMainFrame::SendOwnMood(std::int32_t id, std::string text, std::uint32_t show)
{
    CKelmoraApp* app = KelmoraApp();
    if (CMahJongPlayer* own = CurrentOwnPlayer())
        own->SetMood(id, text.c_str());
    m_Settings.nMoodId = id;
    m_bOwnMoodSent = true;
    kel::CopyGbkField(m_Settings.szMoodText, sizeof m_Settings.szMoodText, text.c_str());
    std::vector<std::uint8_t> body = BuildMoodBody(app->m_nOwnSeat, std::uint32_t(id), text.c_str());
    // Overwrites bytes 4 to 7 of the finished body, low byte first: a show of 1 becomes 01 00 00
    // 00. It has to come after BuildMoodBody and before the frame is made from the body.
    kel::WriteU32LE(body.data() + 4, show);
    if (auto frame = QVMsgFrame::Make(GameMsg::kMood, 0, body.data(), body.size()))
        SendGameMsg(frame.get());
    RedrawTable();
}
