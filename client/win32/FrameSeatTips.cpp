// The frame's seat tips (see FrameSeatTips.h).
#include "client/win32/FrameSeatTips.h"

#include <array>

#include "base/GbkText.h"
#include "base/LittleEndian.h"
#include "client/GameBaseBuild.h"
#include "client/GameDispatch.h"
#include "client/KelmoraSettings.h"
#include "client/SeatButtons.h"
#include "client/win32/KelmoraApp.h"
#include "client/win32/ResString.h"
#include "graphics/ThemeLayout.h"
#include "platform/log/LogFile.h"
#include "rules/MahJongObj.h"
#include "rules/MahJongPlayer.h"
#include "table/GameMessageList.h"
#include "table/MahjongClientPlayer.h"

namespace kel {

namespace {

constexpr UINT kNoviceTipString = 13270;
constexpr UINT kHunTipString = 13271;
constexpr const char* kGiftPage = "/gift.html";

// The tip over the own mood mark as a game starts: 20 px right of its
// corner, opening from there.
constexpr char kMoodTipText[] = "UpdateMood";
constexpr int kMoodTipRight = 20;
constexpr int kMoodTipMode = 2;

// One bubble's settings. In the fields marked so, a negative value means the setter is not called
// at all, while 0 is a real value that is passed on.
struct BubbleSetup {
    int hideDelay;    // -1 keeps the default
    int hideOnClick;  // -1 keeps the default
    unsigned transparency;
    int width, maxHeight;
    int fontIndex;    // -1 keeps the default
};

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

void ShowAt(CTipBubble& bubble, const char* text, const BubblePlace& at)
{
    bubble.ShowTip(text, at.anchorX, at.anchorY, at.tipX, at.tipY, at.mode);
}

// Hands the bubble the anchor, tip and mode its own model already holds, so that only its place on
// the screen is worked out again after the frame has moved.
void KeepPlace(CTipBubble& b)
{
    b.Move(b.Model().m_nAnchorX, b.Model().m_nAnchorY, b.Model().m_nTipX, b.Model().m_nTipY, b.Model().m_nAnchorMode);
}

// The view a player sits at, or -1 for a null player or one that is not a client player;
// dynamic_cast gives null for both. Callers must test for -1 before using it as an index.
std::int32_t ViewOf(const CMahJongPlayer* player)
{
    const auto* client = dynamic_cast<const CMahjongClientPlayer*>(player);
    return client != nullptr ? client->GetOrientation() : -1;
}

std::uint32_t OwnSeat()
{
    // The mask keeps the result within 0 to 3, so it can be compared with the four seats whatever
    // the app holds: a stored 5 reads as 1.
    return KelmoraApp()->m_nOwnSeat & 3u;
}

} // namespace

// The seat tips' own messages of the game's list.
void FrameSeatTips::Bind(CGameDispatcher& dispatcher)
{
// Each handler captures this, so the object must outlive the dispatcher's use of it. The entry
// macro passes every message of the list through KEL_GAME_ROUTE, which picks the binding by the
// message's route.
#define KEL_SEAT_TIPS_BINDING(name, id, handler) dispatcher.SetHandler(id, [this](QVMsgFrame* f) { handler(f); });
#define KEL_SEAT_TIPS_ENTRY(name, id, route, handler) \
    KEL_GAME_ROUTE(SeatTips, route, KEL_SEAT_TIPS_BINDING, name, id, handler)
    KEL_GAME_MESSAGES(KEL_SEAT_TIPS_ENTRY)
#undef KEL_SEAT_TIPS_ENTRY
#undef KEL_SEAT_TIPS_BINDING
}

// ---------------------------------------------------------------- bubbles

bool FrameSeatTips::Create()
{
    // All bubbles share the host's window as owner, so that window must exist before this runs. A
    // failure returns at once and leaves the bubbles made so far; the tip methods test a bubble's
    // handle before they show it.
    CWnd* owner = m_Host.Window();
    for (CTipBubble& b : m_SeatBubbles) {
        if (!b.Create(owner))
            return false;
        // Seat bubbles go after 8000 ms or on a click, and keep the default font.
        Configure(b, BubbleSetup{8000, 1, 60, 150, 300, -1});
    }
    if (!m_TipBubble.Create(owner) || !m_UserTipBubble.Create(owner) || !m_HunTipBubble.Create(owner))
        return false;
    Configure(m_TipBubble, BubbleSetup{-1, -1, 80, 150, 300, 0});
    // The seat tip stays while the mouse rests on its mark.
    Configure(m_UserTipBubble, BubbleSetup{0, -1, 80, 300, 120, 0});
    // The wild-tile tip is seen for a few seconds: a 1 ms, fully transparent
    // bubble would spend the count without the player ever seeing it.
    Configure(m_HunTipBubble, BubbleSetup{4000, -1, 80, 300, 120, 0});
    return true;
}

void FrameSeatTips::Hide()
{
    for (CTipBubble& b : m_SeatBubbles)
        b.Hide();
    m_TipBubble.Hide();
    m_UserTipBubble.Hide();
    m_HunTipBubble.Hide();
}

void FrameSeatTips::FollowFrame()
{
    for (CTipBubble& b : m_SeatBubbles)
        KeepPlace(b);
    for (CTipBubble* b : {&m_TipBubble, &m_UserTipBubble, &m_HunTipBubble})
        KeepPlace(*b);
}

// ---------------------------------------------------------------- tips

void FrameSeatTips::ShowUserTip(int x, int y)
{
    // Collects what a tip may say about each seat, finds the mark under the point and lets the
    // tracker decide whether the bubble is shown, left alone or hidden. It can be called for every
    // mouse move, because an unchanged target ends in Keep and does not touch the bubble.
    CMahJongObj* obj = m_Host.GameObject();
    const ThemeLayout* layout = m_Host.Layout();
    if (obj == nullptr || layout == nullptr || m_UserTipBubble.GetSafeHwnd() == nullptr)
        return;
    // The index is the seat number, not the view. A seat without a named player keeps its default
    // entry, so the indexes do not shift and hit.seat can be used to read the array again below.
    std::array<SeatTipSeat, 4> seats;
    for (std::int32_t s = 0; s < 4; ++s) {
        const CMahJongPlayer* p = obj->GetPlayer(s);
        if (p == nullptr || p->GetUserName()[0] == '\0')
            continue;
        SeatTipSeat& seat = seats[s];
        seat.view = ViewOf(p);
        seat.own = std::uint32_t(s) == OwnSeat();
        seat.moodId = p->GetMoodId();
        seat.userName = p->GetUserName();
        seat.nickName = p->GetNickName();
        seat.moodText = p->GetMoodText();
        const FloraNotice& flora = m_Host.Flora(std::uint32_t(s));
        seat.floraLevel = flora.level;
        seat.floraHealth = flora.health;
        seat.floraMax = flora.maximum;
    }
    // The claim options lie over the own seat, so the hit test is told when the pointer is on
    // them.
    const SeatTipHit hit = FindSeatTip(seats, *layout, x, y, m_Host.OverClaimGroup(x, y));
    // The tracker also gets the bubble's real state, since the bubble may have been hidden by
    // something other than the tracker, such as Hide() or ClickMood.
    switch (m_SeatTip.Update(hit.kind, m_UserTipBubble.IsShown() != FALSE)) {
    case SeatTipTracker::Action::Hide:
        m_UserTipBubble.Hide();
        return;
    case SeatTipTracker::Action::Keep:
        return;
    case SeatTipTracker::Action::Show:
        break;
    }
    // Only Show gets here, so hit.seat is read only when there is a tip to write.
    const SeatTipSeat& seat = seats[hit.seat];
    ShowAt(m_UserTipBubble, SeatTipText(hit.kind, seat).c_str(), PointTipPlace(x, y, SeatTipMode(seat.view)));
}

void FrameSeatTips::ShowUserTipAtScreen(int x, int y)
{
    const POINT pt = m_Host.ToClient(POINT{x, y});
    ShowUserTip(pt.x, pt.y);
}

void FrameSeatTips::ShowNoviceTip(const QVRect& rcTip)
{
    // The count is taken last in the test: a bubble without a window returns first and costs the
    // player no tip.
    if (m_SeatBubbles[0].GetSafeHwnd() == nullptr || !TakeTipCount(m_Host.Settings().nNoviceTipsLeft))
        return;
    ShowAt(m_SeatBubbles[0], ResString(kNoviceTipString).c_str(), NoviceTipPlace(rcTip));
    // Saved right after the count went down, so a restart does not bring the spent tip back.
    m_Host.SaveSettings();
}

void FrameSeatTips::ShowHunTip(int x, int y)
{
    // A tip still on screen returns before the count is touched, so repeated calls use up one tip
    // and not several.
    if (m_HunTipBubble.GetSafeHwnd() == nullptr || m_HunTipBubble.IsShown())
        return;
    // Shown only while tips are left; the count never goes below 0 and is
    // kept at once, so a restart does not show spent tips again.
    if (!TakeTipCount(m_Host.Settings().nWildTipsLeft))
        return;
    ShowAt(m_HunTipBubble, ResString(kHunTipString).c_str(), PointTipPlace(x, y, 2));
    m_Host.SaveSettings();
}

// Shows the general tip with its own delay and click behaviour. These are set anew on each call
// because the one bubble serves different callers, and the last caller's values would otherwise
// stay.
void FrameSeatTips::ShowSeatBubble(const char* text, int anchorMode, int delayMs, int clickMode)
{
    if (m_TipBubble.GetSafeHwnd() == nullptr)
        return;
    if (text == nullptr) {
        m_TipBubble.Hide();
        return;
    }
    // A delay of 0 becomes 6000 ms; 2500 stays 2500.
    m_TipBubble.SetHideDelay(delayMs == 0 ? 6000 : delayMs);
    // Stays at 0,0 when the anchor is not the cursor and the table has no layout.
    POINT at{};
    if (anchorMode == 1) {
        ::GetCursorPos(&at);
        at = m_Host.ToClient(at);
    } else if (const ThemeLayout* layout = m_Host.Layout()) {
        at = POINT{layout->ptShow[3].x, layout->ptShow[3].y};
    }
    m_TipBubble.SetHideOnClick(clickMode);
    // The bubble keeps the anchor mode as its user value, while ShowTip itself is given mode 0
    // because the point is already worked out.
    m_TipBubble.SetUserValue(anchorMode);
    m_TipBubble.ShowTip(text, at.x, at.y, at.x, at.y, 0);
}

void FrameSeatTips::HideGeneralTip()
{
    if (m_TipBubble.GetSafeHwnd() != nullptr && m_TipBubble.IsWindowVisible())
        m_TipBubble.Hide();
}

void FrameSeatTips::ShowOwnMoodHint()
{
    const ThemeLayout* layout = m_Host.Layout();
    if (m_TipBubble.GetSafeHwnd() == nullptr || layout == nullptr)
        return;
    const QVRect& mood = layout->rcMood[Seats::kOwnView];
    // With a mark whose left edge is at 100 the tip points at x 120. Anchor and tip are the same
    // point, so the bubble opens from there.
    const int x = mood.left + kMoodTipRight;
    m_TipBubble.ShowTip(kMoodTipText, x, mood.top, x, mood.top, kMoodTipMode);
}

// ---------------------------------------------------------------- flora

void FrameSeatTips::OnFloraInfo(QVMsgFrame* pFrame)
{
    FloraNotice notice;
    // The order matters: the body is read only from a frame that exists, and the seat is tested
    // only once the notice has been filled. A seat of 4 or more must not get further, because it
    // is used below as a seat number and as a shift.
    if (pFrame == nullptr || !ReadFloraNotice(pFrame->Body(), pFrame->BodyLength(), notice) || notice.seat >= 4) {
        CLogFile::Log(nullptr, "【CMainFrame::OnFloraInfo】short flora message or bad seat refused");
        return;
    }
    // Stored before the player is looked up, so the notice is kept even while there is no game
    // object or nobody at the seat; ShowUserTip reads it back through Flora().
    m_Host.SetFlora(notice);
    CMahJongObj* obj = m_Host.GameObject();
    if (CMahJongPlayer* player = obj != nullptr ? obj->GetPlayer(std::int32_t(notice.seat)) : nullptr) {
        // A risen level shows its mark at the seat when the notice asks for
        // it; a newer mark takes the place of one still showing.
        if (notice.animate != 0 && notice.level > player->GetFlowerKind()) {
            m_Host.RemoveAnimation(m_nLevelUpEntry);
            // The target is a bit mask in which seat 0 is bit 1: seat 2 gives 1 << 3, which is 8.
            // Bit 0 is not used for a seat. The entry is kept so that the next rise can remove
            // this mark.
            m_nLevelUpEntry = m_Host.QueueLevelUp(1u << (notice.seat + 1));
        }
        player->SetFlora(notice.level, notice.health, notice.maximum);
        m_Host.TellShopOfFlora(*player, notice.health, notice.text.c_str());
    }
    m_Host.TellChatOfFlora(notice.seat);
    m_Host.RedrawTable();
}

// ---------------------------------------------------------------- moods

void FrameSeatTips::OnMood(QVMsgFrame* pFrame)
{
    MoodNotice notice;
    if (pFrame == nullptr || !ReadMoodNotice(pFrame->Body(), pFrame->BodyLength(), notice)) {
        CLogFile::Log(nullptr, "【CMainFrame::OnMood】short mood message refused");
        return;
    }
    CMahJongObj* obj = m_Host.GameObject();
    // A notice for the own seat is passed over, since SendOwnMood has already put the own mood
    // into the record.
    if (obj == nullptr || notice.seat >= 4 || notice.seat == OwnSeat())
        return;
    CMahJongPlayer* player = obj->GetPlayer(std::int32_t(notice.seat));
    if (player == nullptr || player->GetUserName()[0] == '\0')
        return;
    player->SetMood(notice.moodId, notice.text.c_str());
    const std::int32_t view = ViewOf(player);
    const ThemeLayout* layout = m_Host.Layout();
    // The record takes the mood in any case; only the bubble depends on the show flag, a layout
    // and a valid view. The test of the view must come before rcMood is indexed, as ViewOf can
    // give -1.
    if (notice.show != 0 && layout != nullptr && view >= 0 && view < 4)
        ShowAt(m_SeatBubbles[notice.seat], player->GetMoodText(), MoodBubblePlace(view, layout->rcMood[view]));
    m_Host.RedrawTable();
}

// Opens the mood dialog for a click on the own mark. Nothing happens for a watcher, for an own
// record that has no mood yet (a negative id), for a point outside the mark, or where the claim
// options cover it.
void FrameSeatTips::ClickMood(int x, int y)
{
    const ThemeLayout* layout = m_Host.Layout();
    CMahJongPlayer* own = m_Host.OwnPlayer();
    if (own == nullptr || layout == nullptr || KelmoraApp()->m_bWatcher || own->GetMoodId() < 0 ||
        !layout->rcMood[Seats::kOwnView].Contains(x, y) || m_Host.OverClaimGroup(x, y))
        return;
    m_UserTipBubble.Hide();
    // The dialog works on copies, so that a cancel leaves the record as it was and the result can
    // be compared with it.
    std::int32_t id = own->GetMoodId();
    std::string text = own->GetMoodText();
    // A cancelled dialog, or one closed with the same id and text, sends nothing.
    if (!m_Host.RunMoodDialog(id, text) || (id == own->GetMoodId() && text == own->GetMoodText()))
        return;
    SendOwnMood(id, text, 1);
}

void FrameSeatTips::ClickMoodAtScreen(int x, int y)
{
    const POINT pt = m_Host.ToClient(POINT{x, y});
    ClickMood(pt.x, pt.y);
}

void FrameSeatTips::SendStoredOwnMood()
{
    CMahJongPlayer* own = m_Host.OwnPlayer();
    // Only a record with a negative mood id takes the stored mood. Once a stored id of 0 or more
    // has been set, further calls return here, so it can be called more than once.
    if (own == nullptr || own->GetMoodId() >= 0)
        return;
    const KelmoraSettings& settings = m_Host.Settings();
    // The char array becomes a temporary string for the call. SendOwnMood writes into that same
    // settings field, and the temporary keeps source and target apart.
    SendOwnMood(settings.nMoodId, settings.szMoodText, 0);
}

// Takes a mood as the own one: first the record and the settings, then the message to the table.
// The local copies are set without waiting for an answer, and OnMood skips notices for the own
// seat.
void FrameSeatTips::SendOwnMood(std::int32_t id, const std::string& text, std::uint32_t show)
{
    if (CMahJongPlayer* own = m_Host.OwnPlayer())
        own->SetMood(id, text.c_str());
    KelmoraSettings& settings = m_Host.Settings();
    settings.nMoodId = id;
    m_bOwnMoodSent = true;
    // The field's size is passed so that a long text is cut to fit it.
    CopyGbkField(settings.szMoodText, sizeof settings.szMoodText, text.c_str());
    std::vector<std::uint8_t> body = BuildMoodBody(KelmoraApp()->m_nOwnSeat, std::uint32_t(id), text.c_str());
    // The show flag is written into the finished body as the little-endian word at bytes 4 to 7,
    // so it must be set before the frame is made from the body, which needs at least 8 bytes.
    WriteU32LE(body.data() + 4, show);
    // When no frame can be made nothing is sent, but the mood stays in the record and the
    // settings.
    if (auto frame = QVMsgFrame::Make(GameMsg::kMood, 0, body.data(), body.size()))
        m_Host.SendGameMsg(*frame);
    m_Host.RedrawTable();
}

// ---------------------------------------------------------------- plates

void FrameSeatTips::OnSeatMouse(UINT message, int x, int y)
{
    std::int32_t seatOfView[4];
    // Asked for anew with every message, since players may have moved between views. seatOfView
    // maps a view to its seat and holds -1 for a view with nobody.
    const SeatClickAreas areas = m_Host.SeatAreas(seatOfView);
    switch (message) {
    case WM_LBUTTONDOWN:
        m_SeatClicks.LeftDown(areas, x, y);
        m_Host.HideItemWnd();
        break;
    case WM_LBUTTONUP: {
        const SeatRelease release = m_SeatClicks.LeftUp(areas, x, y);
        // A release may give both a seat and a name, and the two tests are independent, so one
        // click can pass the name to the shop and also open a page.
        if (release.seatView >= 0 && seatOfView[release.seatView] >= 0)
            m_Host.PassNameToShop(seatOfView[release.seatView]);
        if (release.nameView >= 0) {
            CLogFile::Log(nullptr, "【CMainFrame】the name of view %d clicked", int(release.nameView));
            // A watcher gets the in-game prompt in place of the gift page.
            if (KelmoraApp()->m_bWatcher != 0)
                m_Host.PromptShopInGame();
            else
                m_Host.OpenShop(kGiftPage);
        }
        break;
    }
    case WM_RBUTTONDOWN:
        // A right press that misses the seats closes the item window; one that hits leaves it for
        // the release to show.
        if (!m_SeatClicks.RightDown(areas, x, y))
            m_Host.HideItemWnd();
        break;
    case WM_RBUTTONUP:
        if (m_SeatClicks.RightUp(areas, x, y) >= 0)
            m_Host.ShowItemWnd(x, y);
        break;
    default:
        break;
    }
}

bool FrameSeatTips::SetNameCursor()
{
    POINT at{};
    ::GetCursorPos(&at);
    at = m_Host.ToClient(at);
    std::int32_t seatOfView[4];
    // The name is looked up at the cursor's present place, not at a point passed in.
    const std::int32_t view = SeatClickTracker::NameAt(m_Host.SeatAreas(seatOfView), at.x, at.y);
    // The last view is remembered so that a line is logged only when the name under the cursor
    // changes, and not on each call.
    if (view != m_nHandNameView) {
        m_nHandNameView = view;
        if (view >= 0)
            CLogFile::Log(nullptr, "【CMainFrame】the hand cursor over the name of view %d", int(view));
        else
            CLogFile::Log(nullptr, "【CMainFrame】the arrow cursor off the names");
    }
    // False means the cursor was not touched, and the caller has to set its own.
    if (view < 0)
        return false;
    ::SetCursor(::LoadCursor(nullptr, IDC_HAND));
    return true;
}

} // namespace kel
