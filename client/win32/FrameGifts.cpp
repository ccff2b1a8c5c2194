// Emotes, gifts and props at the table: the requests the frame sends, the
// server's answers and broadcasts, and the effects over the seats (an
// emote picture, a clip, a gift over a seat, an item flying between
// seats) with one chat line per gift, prop or package; and the frame's
// shop, which window.external's calls from the shop pages reach.
#include <afxwin.h>

#include "client/win32/FrameGifts.h"

#include <cstdio>
#include <cstring>

#include "client/GameDispatch.h"
#include "client/ItemMessages.h"
#include "client/ItemRules.h"
#include "client/SeatTips.h"
#include "client/UserNameCheck.h"
#include "client/win32/KelmoraApp.h"
#include "graphics/win32/WindowUtil.h"
#include "platform/integration/win32/QVLangRsc.h"
#include "platform/integration/win32/QVRegistry.h"
#include "platform/log/LogFile.h"
#include "platform/util/QVStartParams.h"
#include "rules/MahJongObj.h"
#include "rules/MahJongPlayer.h"
#include "table/GameMessageList.h"
#include "table/MahjongClientPlayer.h"
#include "ui/win32/ExternalDispatch.h"
#include "windows/win32/GiftPropPopup.h"
#include "windows/win32/ItemHooks.h"

namespace kel {

namespace {

// A COLORREF is laid out as 0x00BBGGRR, so this is red 0x00, green 0x99 and blue 0x20: a green
// line.
constexpr COLORREF kItemLineColor = 0x209900;
constexpr int kItemLineSize = 10;
// The seats' emote balloon: 80 x 80 with a 20-pixel tail.
constexpr ClipBalloonLook kEmoteBalloonLook{20, -1, 80, 60};
// The gift and prop menu's size; it opens with its corner at the point.
constexpr int kItemWndWidth = 64;
constexpr int kItemWndHeight = 50;

// The format must take a string and then an unsigned number, in that order. "%s\\Gift\\%u.swf"
// with the folder C:\Game and 7 gives C:\Game\Gift\7.swf. The result is cut to 519 characters.
std::string Formatted(const char* format, const std::string& text, std::uint32_t number)
{
    char path[MAX_PATH * 2];
    std::snprintf(path, sizeof path, format, text.c_str(), unsigned(number));
    return path;
}

// Looks up a number written in decimal as the key, so id 12 reads the entry "12" of the section. A
// missing file, section or key gives an empty string, and a value is cut to fit the buffer.
std::string IniText(const std::string& file, const char* section, std::uint32_t key)
{
    char name[16];
    std::snprintf(name, sizeof name, "%u", unsigned(key));
    char value[260] = {};
    ::GetPrivateProfileStringA(section, name, "", value, sizeof value, file.c_str());
    return value;
}

// Shared by the message handlers when a body cannot be parsed. A null frame is logged as 0 bytes.
void LogRefusedItem(const char* handler, const QVMsgFrame* pFrame)
{
    CLogFile::Log(nullptr, "【CMainFrame::%s】malformed message of %u bytes refused", handler,
                  pFrame != nullptr ? unsigned(pFrame->BodyLength()) : 0u);
}

} // namespace

FrameGifts::FrameGifts(std::unique_ptr<IFrameGiftsHost> host) : m_pHost(std::move(host)) {}

FrameGifts::~FrameGifts()
{
    // The item hooks and the external dispatch can point into this object, so both are cut here,
    // in the destructor's body, while the members are still alive.
    Destroy();
    DestroyShop();
}

// The emote, gift, prop and package messages of the game's list.
#define KEL_GIFTS_BINDING(name, id, handler) dispatcher.SetHandler(id, [this](QVMsgFrame* f) { handler(f); });
#define KEL_GIFTS_ENTRY(name, id, route, handler) KEL_GAME_ROUTE(Gifts, route, KEL_GIFTS_BINDING, name, id, handler)

// The handlers capture this object, so it has to stay alive for as long as the dispatcher may call
// them.
void FrameGifts::Bind(CGameDispatcher& dispatcher)
{
    KEL_GAME_MESSAGES(KEL_GIFTS_ENTRY)
}

#undef KEL_GIFTS_ENTRY
#undef KEL_GIFTS_BINDING

void FrameGifts::SendBody(std::uint32_t id, const std::vector<std::uint8_t>& body)
{
    // Make can return null, in which case nothing is sent and the caller is not told.
    if (QVMsgFramePtr msg = QVMsgFrame::Make(id, 0, body.data(), body.size()))
        m_pHost->SendGift(*msg);
}

// Creates the item state on first use. Code that only hides or clears something tests m_pState
// instead, so that it does not create the state for nothing.
CFrameGifts& FrameGifts::State()
{
    if (!m_pState) {
        m_pState = std::make_unique<CFrameGifts>();
        // What the item windows need of the frame.
        kel::ItemHooks& hooks = kel::ItemWindowHooks();
        // The hooks are set together with the state because two of them capture this object;
        // Destroy puts empty hooks back for the same reason.
        hooks.isSpectator = [] { return KelmoraApp()->m_bWatcher != 0; };
        hooks.openShop = [this](const char* path) { OpenShop(path); };
        hooks.prompt = [this](const char* text) { m_pHost->ShowGiftPrompt(text); };
        hooks.addTool = [](HWND wnd, const char* text) { KelmoraApp()->ToolTip().AddTool(wnd, text); };
        hooks.removeTool = [](HWND wnd) { KelmoraApp()->ToolTip().RemoveTool(wnd, -1); };
    }
    return *m_pState;
}

// Takes down the flights and the windows over the seats. The state object itself stays, with its
// window pointers empty, so the show methods would make new windows if they were called again.
void FrameGifts::Destroy()
{
    if (!m_pState)
        return;
    // Flights are stopped and the timeline let go before any window is released.
    m_pState->giveWay.Stop();
    m_pState->giveWay.Attach(nullptr, nullptr, nullptr);
    for (auto& tip : m_pState->imageTips)
        tip.reset();
    for (auto& gift : m_pState->giftWnds)
        gift.reset();
    m_pState->faceWnd.reset();
    for (auto& balloon : m_pState->emoteBalloons) {
        // The window is destroyed while the whole object still exists. Left to the MFC base
        // destructor, it would be destroyed after the derived class's part had already gone.
        if (balloon && balloon->GetSafeHwnd() != nullptr)
            balloon->DestroyWindow();
        balloon.reset();
    }
    for (auto& clip : m_pState->seatClips) {
        if (clip && clip->GetSafeHwnd() != nullptr)
            clip->DestroyWindow();
        clip.reset();
    }
    kel::ItemWindowHooks() = kel::ItemHooks{};
}

// Turns a table seat into the position at which this client draws it, the index of the layout's
// per-view arrays. The result always lies in 0 to 3: without a game or a client player, or with an
// orientation such as -1, it is 0, so callers index without a check of their own.
std::int32_t FrameGifts::SeatView(std::uint32_t seat) const
{
    CMahJongObj* obj = m_pHost->GiftsGameObject();
    if (obj == nullptr || seat >= 4)
        return 0;
    const auto* player = dynamic_cast<const CMahjongClientPlayer*>(obj->GetPlayer(std::int32_t(seat)));
    const std::int32_t view = player != nullptr ? player->GetOrientation() : 0;
    return view >= 0 && view < 4 ? view : 0;
}

// A seat outside 0 to 3, or one without a player, gives an empty name, which then goes into the
// chat line as it is.
std::string FrameGifts::SeatName(std::uint32_t seat) const
{
    CMahJongObj* obj = m_pHost->GiftsGameObject();
    if (obj == nullptr || seat >= 4)
        return std::string();
    const CMahJongPlayer* player = obj->GetPlayer(std::int32_t(seat));
    return player != nullptr ? std::string(player->GetUserName()) : std::string();
}

// Toggles the emote picker. The first call creates and shows it and asks the server for the user's
// packages; later calls hide or show the same window without asking again.
void FrameGifts::OnFaceCommand()
{
    CFrameGifts& items = State();
    if (items.faceWnd && items.faceWnd->GetSafeHwnd() != nullptr) {
        if (items.faceWnd->IsWindowVisible()) {
            items.faceWnd->ShowWindow(SW_HIDE);
        } else {
            items.faceWnd->ShowWindow(SW_SHOW);
            items.faceWnd->SetFocus();
        }
        return;
    }
    auto wnd = std::make_unique<CFaceWnd>();
    if (!wnd->Create(&m_pHost->GiftsFrame(), QVExeFolder(),
                     [this](std::uint32_t kind, std::uint32_t index) { SendReqFace(kind, index); })) {
        CLogFile::Log(nullptr, "【CMainFrame::OnFaceCommand】the emote window could not be created");
        return;
    }
    // The box is given in the frame's client area, 255 pixels wide and 316 high, and is moved to
    // screen coordinates before the window is placed.
    RECT place{750, 290, 1005, 606};
    m_pHost->GiftsFrame().ClientToScreen(&place);
    wnd->SetWindowPos(&CWnd::wndTop, place.left, place.top, place.right - place.left, place.bottom - place.top,
                      SWP_SHOWWINDOW);
    wnd->SetFocus();
    // Stored before the packages are requested, since HandPackagesToFaceWnd fills the window it
    // finds here.
    items.faceWnd = std::move(wnd);
    RequestFacePackages();
}

void FrameGifts::HideEmotePicker()
{
    if (!m_pState || !m_pState->faceWnd)
        return;
    CFaceWnd& wnd = *m_pState->faceWnd;
    if (wnd.GetSafeHwnd() != nullptr && wnd.IsWindowVisible())
        wnd.ShowWindow(SW_HIDE);
}

// ---------------------------------------------------------------- showing over the seats

bool FrameGifts::ShowSeatPicture(std::uint32_t seat, const std::string& file)
{
    const kel::ThemeLayout* layout = m_pHost->GiftsLayout();
    if (seat >= 4 || layout == nullptr)
        return false;
    // One tip is kept for each seat and reused. It enters its slot only once its window exists, so
    // after a failure the next picture tries again.
    std::unique_ptr<CImageTip>& tip = State().imageTips[seat];
    if (!tip) {
        auto made = std::make_unique<CImageTip>(&m_pHost->GiftsFrame());
        if (!made->Create(&m_pHost->GiftsFrame())) {
            CLogFile::Log(nullptr, "【CMainFrame::OnReqFace】create CImageTip wnd failed!");
            return false;
        }
        tip = std::move(made);
    } else {
        tip->Hide();
    }
    // The tip is filed under the seat, but its place depends on the view: the layout's points are
    // ordered as this client draws the table.
    const std::int32_t view = SeatView(seat);
    const POINT anchor{layout->ptTail[view].x, layout->ptTail[view].y};
    return tip->ShowImage(file.c_str(), anchor);
}

// Plays a clip at a seat, or shows its picture when it cannot be played. The mode picks the box:
// for a tail point at (400, 300), mode 0 gives x 360 to 440 and y 180 to 260, above the tail, and
// mode 1 gives x 340 to 440 and y 230 to 330, around it. Other modes span the layout's show and
// tail points.
void FrameGifts::SeatFlash(std::uint32_t seat, const std::string& clip, int mode)
{
    const kel::ThemeLayout* layout = m_pHost->GiftsLayout();
    if (seat >= 4 || layout == nullptr)
        return;
    const std::int32_t view = SeatView(seat);
    const kel::QVPoint show = layout->ptShow[view];
    const kel::QVPoint tail = layout->ptTail[view];
    RECT rc{show.x, show.y, tail.x, tail.y};
    if (mode == 0)
        rc = RECT{tail.x - 40, tail.y - 120, tail.x + 40, tail.y - 40};
    else if (mode == 1)
        rc = RECT{tail.x - 60, tail.y - 70, tail.x + 40, tail.y + 30};
    // The clip windows are placed on the screen, while the layout's points are in the frame's
    // client area.
    m_pHost->GiftsFrame().ClientToScreen(&rc);
    // No clip or no animation player: the clip's picture over the seat.
    if (!QVFileExists(clip.c_str()) || !PlaySeatClip(view, clip, mode, rc))
        ShowSeatPicture(seat, kel::GifOfClip(clip));
    RefocusShop();
}

void FrameGifts::RefocusShop()
{
    // Items are used from the shop: it keeps the focus over what they show.
    CDlgShop* shop = m_ShopHost.Shop();
    if (shop != nullptr && shop->GetSafeHwnd() != nullptr)
        shop->SetFocus();
}

// Returns false when no animation player could be had, which makes SeatFlash fall back to the
// picture. Mode 0 goes to the balloon. The view must lie in 0 to 3, as SeatView guarantees.
bool FrameGifts::PlaySeatClip(std::int32_t view, const std::string& clip, int mode, const RECT& rc)
{
    CFrameGifts& gifts = State();
    if (mode == 0)
        return PlayEmoteClip(view, clip, rc);
    // The other modes queue on the view's own clip window.
    std::unique_ptr<CDlgPlayFlash>& dlg = gifts.seatClips[view];
    // A live window takes the clip into its queue. The box and the mode are used only when the
    // window is made.
    if (dlg && dlg->GetSafeHwnd() != nullptr) {
        dlg->AddItem(clip.c_str());
        return true;
    }
    dlg = std::make_unique<CDlgPlayFlash>(FALSE, nullptr);
    // Both conditions matter: the dialog can exist without a working control in it. On failure the
    // window and the slot are cleared, so the next clip makes a fresh attempt.
    if (!dlg->Create(kDlgPlayFlashTemplate, nullptr) || !dlg->IsCtrlOK()) {
        CLogFile::Log(nullptr, "【CMainFrame::SeatFlash】no animation player for %s", clip.c_str());
        if (dlg->GetSafeHwnd() != nullptr)
            dlg->DestroyWindow();
        dlg.reset();
        return false;
    }
    dlg->Resize(rc, TRUE);
    // Shown without activation, so a clip does not take the keyboard from the window in use.
    dlg->ShowWindow(SW_SHOWNOACTIVATE);
    dlg->Play(clip.c_str(), mode, 1, TRUE);
    return true;
}

bool FrameGifts::PlayEmoteClip(std::int32_t view, const std::string& clip, const RECT& rc)
{
    // An emote's clip plays once in the view's balloon, which the clip's end
    // hides; a new emote replaces what it shows.
    std::unique_ptr<CBalloonTip>& balloon = State().emoteBalloons[view];
    // The balloon is made once for each view and then reused. It is stored only after its window
    // exists and its look is set.
    if (!balloon) {
        auto made = std::make_unique<CBalloonTip>();
        if (!made->Create(&m_pHost->GiftsFrame())) {
            CLogFile::Log(nullptr, "【CMainFrame::SeatFlash】the emote balloon could not be made");
            return false;
        }
        ApplyClipBalloonLook(*made, kEmoteBalloonLook);
        balloon = std::move(made);
    }
    // The body covers the clip's box, its tail pointing down at the seat.
    POINT corner{rc.right - 1, rc.bottom - 1};
    // The right and bottom edges of a RECT lie outside it, hence the 1 taken off: a box ending at
    // (440, 260) gives the corner (439, 259). This point is converted to client coordinates, while
    // the box passed along with it stays in screen coordinates.
    m_pHost->GiftsFrame().ScreenToClient(&corner);
    balloon->Popup(corner.x, corner.y, rc, clip.c_str(), FALSE, 1);
    CDlgPlayFlash* flash = balloon->Flash();
    if (flash == nullptr || !flash->IsCtrlOK()) {
        CLogFile::Log(nullptr, "【CMainFrame::SeatFlash】no animation player for %s", clip.c_str());
        // Without its clip the balloon's own Hide does nothing: the bubble
        // is taken down as a plain one.
        balloon->Hide();
        balloon->CTipBubble::Hide();
        return false;
    }
    return true;
}

// Draws one frame of the flying item. The strip holds the pictures in its first half and their
// masks in its second, so with n frames picture k starts at k cells and its mask at n + k cells.
// The mask is combined first with SRCAND to clear the item's shape, then the picture is added with
// SRCPAINT.
void FrameGifts::DrawGiveWay(HDC dc, std::int32_t x, std::int32_t y, std::int32_t frame)
{
    CFrameGifts& items = State();
    // The strip is loaded at the first draw. If the file cannot be loaded the slot stays empty,
    // and the next draw tries again.
    if (!items.giveWayStrip) {
        const std::string file = QVExeFolder() + "\\default\\GiveWay.bmp";
        items.giveWayStrip.Reset(static_cast<HBITMAP>(
            ::LoadImageA(nullptr, file.c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE | LR_CREATEDIBSECTION)));
        BITMAP bm{};
        if (!items.giveWayStrip || ::GetObjectA(items.giveWayStrip.Get(), sizeof bm, &bm) == 0)
            return;
        // The width is divided by twice the frame count because pictures and masks lie side by
        // side in one row; the height is that of the whole bitmap.
        items.giveWayCell = SIZE{bm.bmWidth / (2 * kel::kGiveWayFrames), bm.bmHeight};
    }
    const SIZE cell = items.giveWayCell;
    if (dc == nullptr || cell.cx <= 0 || frame < 0 || frame >= kel::kGiveWayFrames)
        return;
    kel::BitmapDC strip;
    if (!strip.Open(dc))
        return;
    // Declared after the memory DC, the guard is destroyed before it, so the strip is no longer
    // selected when the DC goes.
    kel::SelectGuard sel(strip.Get(), items.giveWayStrip.Get());
    ::BitBlt(dc, x, y, cell.cx, cell.cy, strip.Get(), (frame + kel::kGiveWayFrames) * cell.cx, 0, SRCAND);
    ::BitBlt(dc, x, y, cell.cx, cell.cy, strip.Get(), frame * cell.cx, 0, SRCPAINT);
}

// Starts an item's flight between two seats and returns at once; what happens on arrival is left
// to OnItemFlightDone. Without a timeline or layout, or with a seat outside 0 to 3, nothing flies.
void FrameGifts::FlyItem(const Items::Flight& flight)
{
    const kel::ThemeLayout* layout = m_pHost->GiftsLayout();
    CAnimTimeline* timeline = m_pHost->GiftsTimeline();
    if (timeline == nullptr || layout == nullptr || flight.from >= 4 || flight.to >= 4)
        return;
    CFrameGifts& items = State();
    // The timeline and the two callbacks are attached once, at the first flight, and serve the
    // later ones too.
    if (!items.giveWayAttached) {
        HWND frame = m_pHost->GiftsFrame().GetSafeHwnd();
        const UINT done = m_pHost->FlightDoneMessage();
        items.giveWay.Attach(
            timeline,
            [this](HDC dc, std::int32_t x, std::int32_t y, std::int32_t f) { DrawGiveWay(dc, x, y, f); },
            [frame, done](std::uint32_t to, std::uint32_t id, std::uint32_t kind) {
                // The arrival is packed into the two message parameters and posted, so its effects
                // start from the frame's message loop and not inside the timeline's callback. The
                // callback holds only the window handle and the message number.
                const auto packed = Items::PackFlightDone(to, id, kind);
                ::PostMessageA(frame, done, packed.first, packed.second);
            });
        items.giveWayAttached = true;
    }
    const kel::QVRect& from = layout->rcAvatar[SeatView(flight.from)];
    const kel::QVRect& to = layout->rcAvatar[SeatView(flight.to)];
    // The flight starts 60 pixels left of the avatar's middle and ends at the middle of the other
    // one, both at the top edge. An avatar from x 100 to 180 gives a start at 80, or an end at
    // 140.
    const kel::GiveWayPoint start{(from.left + from.right) / 2 - 60, from.top};
    const kel::GiveWayPoint end{(to.left + to.right) / 2, to.top};
    if (!items.giveWay.StartMove(flight.to, flight.itemId, flight.kind, start, end))
        CLogFile::Log(nullptr, "【CMainFrame::FlyItem】the flight could not start");
}

// Continues what FlyItem began: a prop plays its clip at the seat it reached, and a gift appears
// in that seat's gift box. Other kinds, such as an emote package, end with the flight.
void FrameGifts::OnItemFlightDone(WPARAM wParam, LPARAM lParam)
{
    const Items::FlightDone done = Items::UnpackFlightDone(wParam, lParam);
    if (done.seat >= 4)
        return;
    if (done.kind == Items::kFlyProp) {
        SeatFlash(done.seat, Formatted("%s\\Props\\%u.swf", QVExeFolder(), done.itemId), 1);
    } else if (done.kind == Items::kFlyGift) {
        ShowGiftFlash(done.seat, done.itemId);
        m_pHost->RedrawGifts();
    }
}

// Shows a gift's clip in the seat's gift box. The window is made at the first gift for that view
// and kept; later gifts show it again, since HideGiftFlash merely hides it, and play the new clip
// in it.
void FrameGifts::ShowGiftFlash(std::uint32_t seat, std::uint32_t giftId)
{
    const kel::ThemeLayout* layout = m_pHost->GiftsLayout();
    if (seat >= 4 || layout == nullptr)
        return;
    const std::int32_t view = SeatView(seat);
    std::unique_ptr<CGiftWnd>& wnd = State().giftWnds[std::size_t(view)];
    if (!wnd) {
        kel::QVRect rc = layout->rcGift[view];
        // The window is inset by 3 pixels on each side, leaving the edge of the box uncovered: a
        // box 100 pixels wide gets a window of 94.
        const RECT box{rc.left + 3, rc.top + 3, rc.right - 3, rc.bottom - 3};
        auto made = std::make_unique<CGiftWnd>();
        if (!made->Create(&m_pHost->GiftsFrame(), box))
            return;
        wnd = std::move(made);
        State().gifts.NoteShownSeat(seat);
        m_pHost->RedrawGifts();
    } else {
        wnd->ShowWindow(SW_SHOW);
    }
    wnd->Play(Formatted("%s\\Gift\\%u.swf", QVExeFolder(), giftId));
}

// Hides the seat's gift window and keeps it for the next gift. The stored gift record is not
// touched here.
void FrameGifts::HideGiftFlash(std::uint32_t seat)
{
    if (seat >= 4 || !m_pState)
        return;
    std::unique_ptr<CGiftWnd>& wnd = m_pState->giftWnds[std::size_t(SeatView(seat))];
    if (wnd && wnd->GetSafeHwnd() != nullptr) {
        wnd->Hide();
        wnd->ShowWindow(SW_HIDE);
    }
}

// ---------------------------------------------------------------- server messages

void FrameGifts::OnReqFace(QVMsgFrame* pFrame)
{
    Items::FaceNotice notice;
    if (pFrame == nullptr || !Items::ParseFaceNotice(pFrame->Body(), pFrame->BodyLength(), notice)) {
        LogRefusedItem("OnReqFace", pFrame);
        return;
    }
    // Kinds 0 and 1 are single pictures from the small and big folders: kind 0 with emote 12 is
    // face\small\12.gif. Higher kinds name an emote package and are handled further down.
    if (notice.kind <= 1) {
        // A picture replaces the emote clip playing over the seat.
        const std::int32_t view = SeatView(notice.seat);
        // Only an existing balloon is hidden; the state is not created for this.
        if (m_pState && view >= 0 && view < 4) {
            std::unique_ptr<CBalloonTip>& balloon = m_pState->emoteBalloons[std::size_t(view)];
            if (balloon)
                balloon->Hide();
        }
        const char* folder = notice.kind == 0 ? "small" : "big";
        ShowSeatPicture(notice.seat,
                        QVExeFolder() + "\\face\\" + folder + "\\" + std::to_string(notice.emoteId) + ".gif");
        RefocusShop();
        return;
    }
    // The reverse of the case above: a package emote takes down the picture still showing over the
    // seat.
    if (m_pState && m_pState->imageTips[notice.seat])
        m_pState->imageTips[notice.seat]->Hide();
    char section[32];
    // Package kinds start at 2, so kind 5 reads the section "Face3". Its Name entry is the folder
    // that holds the package's files.
    std::snprintf(section, sizeof section, "Face%u", unsigned(notice.kind - 2));
    char name[260] = {};
    const std::string ini = QVExeFolder() + "\\face\\Face.ini";
    ::GetPrivateProfileStringA(section, "Name", "", name, sizeof name, ini.c_str());
    const std::string base = QVExeFolder() + "\\face\\" + name + "\\" + std::to_string(notice.emoteId);
    const std::string clip = base + ".swf";
    // An empty name means the package is not listed in the ini file; then neither a clip nor a
    // picture is shown.
    if (name[0] != '\0' && QVFileExists(clip.c_str())) {
        // No call to RefocusShop is needed on this path: SeatFlash makes it itself.
        SeatFlash(notice.seat, clip, 0);
        return;
    }
    // Without the clip the package's button picture stands for it.
    if (name[0] != '\0' && !ShowSeatPicture(notice.seat, kel::GifOfClip(clip)))
        ShowSeatPicture(notice.seat, base + ".bmp");
    RefocusShop();
}

void FrameGifts::OnSeatGifts(QVMsgFrame* pFrame)
{
    std::vector<Items::SeatGiftRecord> records;
    std::size_t dropped = 0;
    if (pFrame == nullptr || !Items::ParseSeatGifts(pFrame->Body(), pFrame->BodyLength(), records, &dropped)) {
        LogRefusedItem("OnSeatGifts", pFrame);
        return;
    }
    if (dropped != 0)
        CLogFile::Log(nullptr, "【CMainFrame::OnSeatGifts】%u records of no seat skipped", unsigned(dropped));
    CFrameGifts& items = State();
    // The message replaces the whole table state, so the old records go first and a seat it does
    // not mention ends up without a gift.
    items.gifts.ClearAll();
    for (const Items::SeatGiftRecord& r : records)
        items.gifts.Store(r.seat, r);
    // Shown only after all records are stored. A gift id of 0 marks a seat without a gift.
    for (std::uint32_t seat = 0; seat < Items::kSeats; ++seat)
        if (items.gifts.Of(seat).giftId != 0)
            ShowGiftFlash(seat, items.gifts.Of(seat).giftId);
}

// Gives the picker the package ids in list order. Without a picker nothing happens; the packages
// stay in the state.
void FrameGifts::HandPackagesToFaceWnd()
{
    CFrameGifts& items = State();
    if (!items.faceWnd || items.faceWnd->GetSafeHwnd() == nullptr)
        return;
    std::vector<std::uint32_t> ids;
    for (const Items::FacePackageRecord& r : items.packages)
        ids.push_back(r.packageId);
    items.faceWnd->RebuildPackages(ids);
}

void FrameGifts::OnFacePackages(QVMsgFrame* pFrame)
{
    std::uint32_t seat = 0;
    std::vector<Items::FacePackageRecord> records;
    if (pFrame == nullptr || !Items::ParseFacePackages(pFrame->Body(), pFrame->BodyLength(), seat, records)) {
        LogRefusedItem("OnFacePackages", pFrame);
        return;
    }
    // The new list replaces the old one completely.
    State().packages = std::move(records);
    if (!State().packages.empty())
        HandPackagesToFaceWnd();
}

void FrameGifts::OnFacePackagesExpire(QVMsgFrame* pFrame)
{
    std::uint32_t seat = 0;
    std::string now;
    if (pFrame == nullptr || !Items::ParseFacePackagesExpire(pFrame->Body(), pFrame->BodyLength(), seat, now)) {
        LogRefusedItem("OnFacePackagesExpire", pFrame);
        return;
    }
    std::vector<Items::FacePackageRecord> kept;
    // The survivors go into a separate list, so a time that cannot be read leaves the current
    // packages untouched.
    if (!Items::FilterExpiredPackages(State().packages, now, kept)) {
        CLogFile::Log(nullptr, "【CMainFrame::OnFacePackagesExpire】unreadable time \"%s\" refused", now.c_str());
        return;
    }
    State().packages = std::move(kept);
    if (!State().packages.empty())
        HandPackagesToFaceWnd();
}

void FrameGifts::OnGiftBroadcast(QVMsgFrame* pFrame)
{
    Items::GiftBroadcast b;
    if (pFrame == nullptr || !Items::ParseGiftBroadcast(pFrame->Body(), pFrame->BodyLength(), b)) {
        LogRefusedItem("OnGiftBroadcast", pFrame);
        return;
    }
    const std::uint32_t own = m_pHost->OwnSeat();
    // The plan settles which effects this client shows, given its own seat; the steps below carry
    // it out in a fixed order. Hiding comes before a new gift can appear at the same seat, and the
    // redraw comes last so that it paints the record just stored.
    const Items::GiftBroadcastPlan plan = Items::PlanGiftBroadcast(b, own);
    if (plan.hide)
        HideGiftFlash(b.receiver);
    if (plan.store)
        State().gifts.Store(b.receiver, b.record);
    if (plan.fly)
        FlyItem(plan.flight);
    if (plan.show)
        ShowGiftFlash(b.receiver, b.record.giftId);
    if (plan.line) {
        const std::string gift = IniText(QVExeFolder() + "\\Gift\\Gift.ini", "GiftInfo", b.record.giftId);
        // A receiver who is not at the table has no seat to look the name up by, so the name comes
        // from the message itself.
        const std::string receiver = b.receiver == Items::kNotSeated ? b.receiverName : SeatName(b.receiver);
        m_pHost->AppendItemLine(Items::GiftLine(SeatName(b.giver), receiver, b.count, gift).c_str(), kItemLineColor,
                       kItemLineSize);
    }
    if (plan.redraw)
        m_pHost->RedrawGifts();
}

void FrameGifts::OnPropBroadcast(QVMsgFrame* pFrame)
{
    Items::PropBroadcast b;
    if (pFrame == nullptr || !Items::ParsePropBroadcast(pFrame->Body(), pFrame->BodyLength(), b)) {
        LogRefusedItem("OnPropBroadcast", pFrame);
        return;
    }
    const std::uint32_t own = m_pHost->OwnSeat();
    // The plan picks between the clip at the target and a flight to it. The chat line below does
    // not depend on the plan: each valid broadcast adds one.
    const Items::PropBroadcastPlan plan = Items::PlanPropBroadcast(b, own);
    if (plan.playOnTarget)
        SeatFlash(b.target, Formatted("%s\\Props\\%u.swf", QVExeFolder(), b.propId), 1);
    if (plan.fly)
        FlyItem(plan.flight);
    const std::string prop = IniText(QVExeFolder() + "\\Props\\Props.ini", "PropInfo", b.propId);
    const std::string target = b.target == Items::kNotSeated ? b.targetName : SeatName(b.target);
    m_pHost->AppendItemLine(Items::PropLine(SeatName(b.user), target, b.count, prop).c_str(), kItemLineColor, kItemLineSize);
}

void FrameGifts::OnFacePackageBroadcast(QVMsgFrame* pFrame)
{
    Items::FacePackageBroadcast b;
    if (pFrame == nullptr || !Items::ParseFacePackageBroadcast(pFrame->Body(), pFrame->BodyLength(), b)) {
        LogRefusedItem("OnFacePackageBroadcast", pFrame);
        return;
    }
    const std::uint32_t own = m_pHost->OwnSeat();
    if (b.receiver != Items::kNotSeated) {
        // The giver's own client already started this flight in SendFacePackageGift, so it is left
        // out here to avoid showing it twice.
        if (b.giver != own)
            FlyItem({b.giver, b.receiver, b.packageId, Items::kFlyFacePackage});
        // The list is extended only while there is a picker. Without one nothing is lost, because
        // creating the picker requests the full list.
        if (b.receiver == own && State().faceWnd) {
            State().packages.push_back(Items::PackageRecordOf(b));
            HandPackagesToFaceWnd();
        }
    }
    const std::string package = IniText(QVExeFolder() + "\\Face\\Face.ini", "FacePackage", b.packageId);
    const std::string receiver = b.receiver == Items::kNotSeated ? b.receiverName : SeatName(b.receiver);
    m_pHost->AppendItemLine(Items::FacePackageLine(SeatName(b.giver), receiver, b.count, package).c_str(), kItemLineColor,
                   kItemLineSize);
}

// ---------------------------------------------------------------- sending

void FrameGifts::SendReqFace(std::uint32_t kind, std::uint32_t emoteId)
{
    // Only the request leaves here. Nothing is drawn yet: the emote appears when OnReqFace handles
    // the server's message.
    SendBody(GameMsg::kReqFace, Items::BuildReqFace(emoteId, m_pHost->OwnSeat(), kind));
}

void FrameGifts::RequestFacePackages()
{
    SendBody(GameMsg::kFacePackagesRequest, Items::BuildSeatWord(m_pHost->OwnSeat()));
}

void FrameGifts::SendFacePackagesExpired()
{
    SendBody(GameMsg::kFacePackagesExpired, Items::BuildSeatWord(m_pHost->OwnSeat()));
}

// Folds every answer outside 0 to 3 into kNotSeated, the single value the senders test. The name
// then travels in the message body and identifies the user.
std::uint32_t FrameGifts::TargetSeat(const char* name) const
{
    const int seat = m_pHost->SeatOfName(name);
    return seat >= 0 && seat < 4 ? std::uint32_t(seat) : Items::kNotSeated;
}

// Shows the sender's own effects at once and hands the message to the host for sending later. A
// user who is not seated gets the message but no effect at the table.
void FrameGifts::SendGiftUse(const char* name, std::uint32_t id, std::uint32_t count, std::uint32_t price)
{
    const std::uint32_t own = m_pHost->OwnSeat();
    const std::uint32_t target = TargetSeat(name);
    if (target != Items::kNotSeated) {
        // The effect depends on the gift the target holds now as well as on the new gift's id and
        // price, so the stored record is read before anything is sent.
        const Items::GiftUseEffect effect = Items::GiftUseEffectFor(target, own, State().gifts.Of(target), id, price);
        if (effect.showOwn)
            ShowGiftFlash(own, id);
        if (effect.fly)
            FlyItem({own, target, effect.flyId, Items::kFlyGift});
    }
    const auto body = Items::BuildItemUse(own, target, name, id, count);
    m_pHost->SendGiftLater(0, QVMsgFrame::Make(GameMsg::kGiftUse, 0, body.data(), body.size()));
}

void FrameGifts::SendPropUse(const char* name, std::uint32_t id, std::uint32_t count)
{
    const std::uint32_t own = m_pHost->OwnSeat();
    // A prop used on oneself plays immediately. One used on another seat flies there first, and
    // OnItemFlightDone plays its clip on arrival. For a user who is not seated neither happens,
    // and the message alone is sent.
    const std::uint32_t target = TargetSeat(name);
    if (target == own)
        SeatFlash(own, Formatted("%s\\Props\\%u.swf", QVExeFolder(), id), 1);
    else if (target != Items::kNotSeated)
        FlyItem({own, target, id, Items::kFlyProp});
    const auto body = Items::BuildItemUse(own, target, name, id, count);
    // The first argument keeps the two deferred kinds apart: 0 for a gift, 1 for a prop.
    m_pHost->SendGiftLater(1, QVMsgFrame::Make(GameMsg::kPropUse, 0, body.data(), body.size()));
}

// Unlike gifts and props, the package message is sent at once and not through SendGiftLater. The
// flight follows only for another player at the table; on arrival it has no further effect.
void FrameGifts::SendFacePackageGift(const char* name, std::uint32_t id, std::uint32_t count)
{
    const std::uint32_t own = m_pHost->OwnSeat();
    const std::uint32_t target = TargetSeat(name);
    SendBody(GameMsg::kFacePackageGift, Items::BuildItemUse(own, target, name, id, count));
    if (target != Items::kNotSeated && target != own)
        FlyItem({own, target, id, Items::kFlyFacePackage});
}

void FrameGifts::OnShopItemReport(const char* name, std::uint32_t type, std::uint32_t id, std::uint32_t count,
                                  std::uint32_t price)
{
    // A name found at the table is accepted without further checks. Any other name has to pass
    // IsValidUserName, or the report is dropped before an effect is shown or a message sent.
    if (TargetSeat(name) == Items::kNotSeated && IsValidUserName(name) == 0) {
        CLogFile::Log(nullptr, "【CMainFrame::OnShopItemReport】no user \"%s\": nothing sent",
                      name != nullptr ? name : "");
        return;
    }
    // A type outside these three is ignored without a log entry.
    switch (type) {
    case Items::kReportGift:
        SendGiftUse(name, id, count, price);
        break;
    case Items::kReportProp:
        SendPropUse(name, id, count);
        break;
    case Items::kReportFacePackage:
        SendFacePackageGift(name, id, count);
        break;
    default:
        break;
    }
}

// ---------------------------------------------------------------- the shop

void FrameGifts::OpenShop(const char* url)
{
    m_ShopHost.OpenShop(url);
}

// Prepares the shop without opening it. The flower query and the item report are installed first,
// and only then is the host set as the handler of the page's external calls, so a call finds both
// in place.
void FrameGifts::CreateShop()
{
    LoadBuyUrls();
    m_ShopHost.SetFloraQuery([this](int& value, std::string& name) { return OwnFloraHealth(value, name); });
    // The shop page's report of a gift, prop or emote package used.
    m_ShopHost.SetItemReport([this](const char* name, int type, int id, int count, int price) {
        OnShopItemReport(name, std::uint32_t(type), std::uint32_t(id), std::uint32_t(count), std::uint32_t(price));
    });
    TheExternalDispatch().SetHandler(&m_ShopHost);
}

// Returns false, with both outputs left as they were, when there is no game or no player at the
// seat.
bool FrameGifts::OwnFloraHealth(int& value, std::string& name) const
{
    const CMahJongPlayer* player = ShopPlayer();
    if (player == nullptr)
        return false;
    value = player->GetFlowerHealth();
    name = GetPropName(player->GetFlowerKind());
    return true;
}

// A seat value of 2 and a spectator's value of 6 both give seat 2, so a spectator's shop shows the
// flower of the player being watched.
CMahJongPlayer* FrameGifts::ShopPlayer() const
{
    CMahJongObj* obj = m_pHost->GiftsGameObject();
    // A spectator of seat s has the seat value s + 4.
    return obj != nullptr ? obj->GetPlayer(QVGetStartParams().m_nSeat % 4) : nullptr;
}

// Reaches the shop only while its window exists. Nothing is kept for later, because a shop opened
// afterwards can ask through the flower query.
void FrameGifts::TellShopOfFlora(int value, const char* name)
{
    CDlgShop* shop = m_ShopHost.Shop();
    if (shop != nullptr && shop->GetSafeHwnd() != nullptr)
        shop->SendFloraHealth(value, name);
}

void FrameGifts::TellShopOfOwnFlora()
{
    int value = 0;
    std::string name;
    if (OwnFloraHealth(value, name))
        TellShopOfFlora(value, name.c_str());
}

void FrameGifts::DestroyShop()
{
    // The dispatch is cleared only if it still points to this host, so a handler set by someone
    // else survives. It is done before the shop closes, so that page calls during the closing no
    // longer arrive here.
    if (TheExternalDispatch().GetHandler() == &m_ShopHost)
        TheExternalDispatch().SetHandler(nullptr);
    m_ShopHost.Close();
    if (m_pItemWnd && m_pItemWnd->GetSafeHwnd() != nullptr)
        m_pItemWnd->DestroyWindow();
    m_pItemWnd.reset();
}

void FrameGifts::LoadBuyUrls()
{
    m_strBuyUrl = QVGetLangRscIni("ShopHost").c_str();
    m_strBuyCfUrl = kel::ShopHost::PageAddress("/getcf.html").c_str();
    // An empty address is only logged; CreateShop carries on and installs its handlers all the
    // same.
    if (m_strBuyCfUrl.IsEmpty())
        CLogFile::Log(nullptr, "【CMainFrame::LoadBuyUrls】no shop host is configured: no purchase page");
}

// Copies a seat's user name into the open shop. A hidden shop is left alone, so its entry does not
// change unseen.
void FrameGifts::PassNameToShop(std::int32_t seat)
{
    CDlgShop* shop = m_ShopHost.Shop();
    if (shop == nullptr || shop->GetSafeHwnd() == nullptr || !shop->IsWindowVisible())
        return;
    CMahJongObj* obj = m_pHost->GiftsGameObject();
    const CMahJongPlayer* player = obj != nullptr ? obj->GetPlayer(seat) : nullptr;
    if (player == nullptr)
        return;
    // The name is read as a field of at most 20 bytes, so one that fills the field without a
    // terminator is not read past its end.
    const std::string name(player->GetUserName(), ::strnlen(player->GetUserName(), 20));
    if (!name.empty())
        shop->OnPlayerName(name.c_str());
}

void FrameGifts::ShowItemWnd(int x, int y)
{
    // The object can outlive its window, so the handle is checked as well as the pointer, and the
    // menu is made again when either is missing.
    if (!m_pItemWnd || m_pItemWnd->GetSafeHwnd() == nullptr) {
        m_pItemWnd = std::make_unique<CGiftPropPopup>();
        if (!m_pItemWnd->Create(&m_pHost->GiftsFrame(), 0, 0, kItemWndWidth, kItemWndHeight)) {
            CLogFile::Log(nullptr, "【CMainFrame::ShowItemWnd】the gift and prop menu could not be created");
            m_pItemWnd.reset();
            return;
        }
    }
    // The point arrives in the frame's client coordinates and is moved to the screen. The menu
    // then opens there on top without taking the activation.
    POINT at{x, y};
    ::ClientToScreen(m_pHost->GiftsFrame().GetSafeHwnd(), &at);
    m_pItemWnd->SetWindowPos(&CWnd::wndTop, at.x, at.y, kItemWndWidth, kItemWndHeight,
                             SWP_NOACTIVATE | SWP_SHOWWINDOW);
}

// The menu is only hidden, so the next ShowItemWnd reuses it; DestroyShop is what destroys it.
void FrameGifts::HideItemWnd()
{
    if (m_pItemWnd && m_pItemWnd->GetSafeHwnd() != nullptr && m_pItemWnd->IsWindowVisible())
        m_pItemWnd->ShowWindow(SW_HIDE);
}

}  // namespace kel
