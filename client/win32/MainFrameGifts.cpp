// Emotes, gifts and props at the table: the requests the frame sends, the
// server's answers and broadcasts, and the effects over the seats (an
// emote picture, a clip, a gift over a seat, an item flying between
// seats) with one chat line per gift, prop or package.

#include "client/win32/MainFrame.h"

#include <cstdio>

#include "client/ItemMessages.h"
#include "client/ItemRules.h"
#include "client/UserNameCheck.h"
#include "table/MahjongClientPlayer.h"
#include "table/TableHost.h"
#include "client/win32/FrameGifts.h"
#include "client/win32/KelmoraApp.h"
#include "client/win32/TableWindow.h"
#include "graphics/win32/WindowUtil.h"
#include "platform/integration/win32/QVRegistry.h"
#include "platform/log/LogFile.h"
#include "rules/MahJongObj.h"
#include "rules/MahJongPlayer.h"
#include "windows/win32/ItemHooks.h"

namespace {

// A COLORREF holds its bytes as 0x00BBGGRR, so 0x209900 is red 0x00, green 0x99, blue 0x20: a
// green line, not the colour an RGB reading would give.
constexpr COLORREF kItemLineColor = 0x209900;
constexpr int kItemLineSize = 10;
// The seats' emote balloon: 80 x 80 with a 20-pixel tail.
constexpr ClipBalloonLook kEmoteBalloonLook{20, -1, 80, 60};

// The format must take a string first and an unsigned number second. With "%s\\Gift\\%u.swf" and 7
// it gives the folder followed by \Gift\7.swf. The compiler can't match a non-literal format to
// these arguments, so a different order would go unnoticed. The result is cut at MAX_PATH * 2 - 1
// characters.
std::string Formatted(const char* format, const std::string& text, std::uint32_t number)
{
    char path[MAX_PATH * 2];
    std::snprintf(path, sizeof path, format, text.c_str(), unsigned(number));
    return path;
}

// The number itself is the key name: key 12 reads the entry "12=" of the section. A missing file,
// section or entry gives an empty string, so a caller's chat line is still built, only without the
// item's name.
std::string IniText(const std::string& file, const char* section, std::uint32_t key)
{
    char name[16];
    std::snprintf(name, sizeof name, "%u", unsigned(key));
    char value[260] = {};
    ::GetPrivateProfileStringA(section, name, "", value, sizeof value, file.c_str());
    return value;
}

// Takes the frame as a pointer because the handlers also come here when they got none; that case
// is logged as 0 bytes.
void LogRefusedItem(const char* handler, const QVMsgFrame* pFrame)
{
    CLogFile::Log(nullptr, "【CMainFrame::%s】malformed message of %u bytes refused", handler,
                  pFrame != nullptr ? unsigned(pFrame->BodyLength()) : 0u);
}

// For messages that go out at once. If no frame can be made, nothing is sent and the caller is not
// told.
void SendBody(CMainFrame& frame, std::uint32_t id, const std::vector<std::uint8_t>& body)
{
    if (QVMsgFramePtr msg = QVMsgFrame::Make(id, 0, body.data(), body.size()))
        frame.SendGameMsg(msg.get());
}

} // namespace

// Creates the state on first use and installs the item windows' hooks with it. Code that only
// hides or closes something tests m_pGifts directly instead, so that it does not create the state
// for nothing.
CFrameGifts& CMainFrame::GiftState()
{
    if (!m_pGifts) {
        m_pGifts = std::make_unique<CFrameGifts>();
        // What the item windows need of the frame.
        kel::ItemHooks& hooks = kel::ItemWindowHooks();
        hooks.isSpectator = [] { return KelmoraApp()->m_bWatcher != 0; };
        // This hook and the next capture the frame's address, so they must not outlive the frame;
        // DestroyGifts puts empty hooks in their place.
        hooks.openShop = [this](const char* path) { OpenShop(path); };
        hooks.prompt = [this](const char* text) { ShowPromptBox(text); };
        hooks.addTool = [](HWND wnd, const char* text) { KelmoraApp()->ToolTip().AddTool(wnd, text); };
        hooks.removeTool = [](HWND wnd) { KelmoraApp()->ToolTip().RemoveTool(wnd, -1); };
    }
    return *m_pGifts;
}

// Takes down the windows and effects but leaves m_pGifts set. GiftState then returns the emptied
// state and does not install the hooks again, so this belongs to the end of the frame's life, not
// to a reset between games.
void CMainFrame::DestroyGifts()
{
    if (!m_pGifts)
        return;
    // The flight is stopped before its callbacks are detached: they draw through this frame and
    // post to its window.
    m_pGifts->giveWay.Stop();
    m_pGifts->giveWay.Attach(nullptr, nullptr, nullptr);
    for (auto& tip : m_pGifts->imageTips)
        tip.reset();
    for (auto& gift : m_pGifts->giftWnds)
        gift.reset();
    m_pGifts->faceWnd.reset();
    for (auto& balloon : m_pGifts->emoteBalloons) {
        // The window is destroyed while its C++ object is still whole, so the derived class's
        // message handlers can run. From a base class destructor they no longer could.
        if (balloon && balloon->GetSafeHwnd() != nullptr)
            balloon->DestroyWindow();
        balloon.reset();
    }
    for (auto& clip : m_pGifts->seatClips) {
        if (clip && clip->GetSafeHwnd() != nullptr)
            clip->DestroyWindow();
        clip.reset();
    }
    // The hooks are global and two of them point at this frame, so they are cleared last, after
    // the windows that may use them.
    kel::ItemWindowHooks() = kel::ItemHooks{};
}

// Turns a seat number into the index of its place on the screen. The result is in 0 to 3 whatever
// happens, and callers index the layout and window arrays with it unchecked. As 0 is also a real
// place, it does not signal failure: callers have to test the seat themselves.
std::int32_t CMainFrame::GetSeatView(std::uint32_t seat) const
{
    CMahJongObj* obj = CurrentGameObject();
    if (obj == nullptr || seat >= 4)
        return 0;
    // The cast gives null for an empty seat as well as for a player of another class; both end up
    // in view 0.
    const auto* player = dynamic_cast<const CMahjongClientPlayer*>(obj->GetPlayer(std::int32_t(seat)));
    const std::int32_t view = player != nullptr ? player->GetOrientation() : 0;
    return view >= 0 && view < 4 ? view : 0;
}

// An empty string stands for no game, a seat of 4 or more, or a seat without a player.
std::string CMainFrame::SeatName(std::uint32_t seat) const
{
    CMahJongObj* obj = CurrentGameObject();
    if (obj == nullptr || seat >= 4)
        return std::string();
    const CMahJongPlayer* player = obj->GetPlayer(std::int32_t(seat));
    return player != nullptr ? std::string(player->GetUserName()) : std::string();
}

// Works as a toggle. The first call builds the window and asks the server for the packages; later
// calls hide or show the same window without asking again.
void CMainFrame::OnFaceCommand()
{
    CFrameGifts& items = GiftState();
    // The handle is tested as well as the object: if the window was destroyed while its object
    // remained, the code below builds a new one.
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
    if (!wnd->Create(this, QVExeFolder(),
                     [this](std::uint32_t kind, std::uint32_t index) { SendReqFace(kind, index); })) {
        CLogFile::Log(nullptr, "【CMainFrame::OnFaceCommand】the emote window could not be created");
        return;
    }
    // The place is given in the frame's client coordinates, 255 wide and 316 high, and becomes a
    // screen rectangle before it is used. The size is not changed by the conversion.
    RECT place{750, 290, 1005, 606};
    ClientToScreen(&place);
    wnd->SetWindowPos(&CWnd::wndTop, place.left, place.top, place.right - place.left, place.bottom - place.top,
                      SWP_SHOWWINDOW);
    wnd->SetFocus();
    // Stored before the request goes out, because HandPackagesToFaceWnd looks for the window here
    // when the answer arrives.
    items.faceWnd = std::move(wnd);
    RequestFacePackages();
}

void CMainFrame::HideEmotePicker()
{
    if (!m_pGifts || !m_pGifts->faceWnd)
        return;
    CFaceWnd& wnd = *m_pGifts->faceWnd;
    if (wnd.GetSafeHwnd() != nullptr && wnd.IsWindowVisible())
        wnd.ShowWindow(SW_HIDE);
}

// ---------------------------------------------------------------- showing over the seats

bool CMainFrame::ShowSeatPicture(std::uint32_t seat, const std::string& file)
{
    // False means that no picture was shown, which lets OnReqFace try another file. Without a
    // layout there is no place to anchor it. The tips are kept by seat, while clips, balloons and
    // gift windows are kept by view, so the two indexes must not be mixed.
    const kel::ThemeLayout* layout = TipLayout();
    if (seat >= 4 || layout == nullptr)
        return false;
    std::unique_ptr<CImageTip>& tip = GiftState().imageTips[seat];
    if (!tip) {
        auto made = std::make_unique<CImageTip>(this);
        if (!made->Create(this)) {
            CLogFile::Log(nullptr, "【CMainFrame::OnReqFace】create CImageTip wnd failed!");
            return false;
        }
        tip = std::move(made);
    } else {
        // The tip is reused, so the picture it still shows is taken down before it moves on to the
        // next one.
        tip->Hide();
    }
    const std::int32_t view = GetSeatView(seat);
    const POINT anchor{layout->ptTail[view].x, layout->ptTail[view].y};
    return tip->ShowImage(file.c_str(), anchor);
}

void CMainFrame::SeatFlash(std::uint32_t seat, const std::string& clip, int mode)
{
    const kel::ThemeLayout* layout = TipLayout();
    if (seat >= 4 || layout == nullptr)
        return;
    const std::int32_t view = GetSeatView(seat);
    const kel::QVPoint show = layout->ptShow[view];
    const kel::QVPoint tail = layout->ptTail[view];
    // Modes 0 and 1 replace this box with one measured from the tail point; other modes span from
    // the show point to the tail. With the tail at (400, 300), mode 0 gives (360, 180) to (440,
    // 260), 80 x 80 and wholly above the tail, and mode 1 gives (340, 230) to (440, 330), 100 x
    // 100 around it.
    RECT rc{show.x, show.y, tail.x, tail.y};
    if (mode == 0)
        rc = RECT{tail.x - 40, tail.y - 120, tail.x + 40, tail.y - 40};
    else if (mode == 1)
        rc = RECT{tail.x - 60, tail.y - 70, tail.x + 40, tail.y + 30};
    // The clip windows are placed in screen coordinates. The fallback picture does not use this
    // box: ShowSeatPicture finds its own anchor from the seat.
    ClientToScreen(&rc);
    // No clip or no animation player: the clip's picture over the seat.
    if (!QVFileExists(clip.c_str()) || !PlaySeatClip(view, clip, mode, rc))
        ShowSeatPicture(seat, kel::GifOfClip(clip));
    RefocusShop();
}

void CMainFrame::RefocusShop()
{
    // Items are used from the shop: it keeps the focus over what they show.
    CDlgShop* shop = m_ShopHost.Shop();
    if (shop != nullptr && shop->GetSafeHwnd() != nullptr)
        shop->SetFocus();
}

// Expects a view from GetSeatView, since it indexes with it unchecked, and a box in screen
// coordinates. False tells SeatFlash that nothing is playing, so that it shows the picture
// instead.
bool CMainFrame::PlaySeatClip(std::int32_t view, const std::string& clip, int mode, const RECT& rc)
{
    CFrameGifts& gifts = GiftState();
    if (mode == 0)
        return PlayEmoteClip(view, clip, rc);
    // The other modes queue on the view's own clip window.
    std::unique_ptr<CDlgPlayFlash>& dlg = gifts.seatClips[view];
    // A window that already exists just gets the clip added. The box and mode of this call are not
    // passed on, so they count only for the clip that opens the window.
    if (dlg && dlg->GetSafeHwnd() != nullptr) {
        dlg->AddItem(clip.c_str());
        return true;
    }
    dlg = std::make_unique<CDlgPlayFlash>(FALSE, nullptr);
    // Create can succeed although the player control is missing, so both are checked. In that case
    // the window is destroyed and the slot emptied, and the next clip for this view starts afresh.
    if (!dlg->Create(kDlgPlayFlashTemplate, nullptr) || !dlg->IsCtrlOK()) {
        CLogFile::Log(nullptr, "【CMainFrame::SeatFlash】no animation player for %s", clip.c_str());
        if (dlg->GetSafeHwnd() != nullptr)
            dlg->DestroyWindow();
        dlg.reset();
        return false;
    }
    dlg->Resize(rc, TRUE);
    // Shown without activation, so that a clip starting over a seat does not take the focus from
    // the window the user is working in.
    dlg->ShowWindow(SW_SHOWNOACTIVATE);
    dlg->Play(clip.c_str(), mode, 1, TRUE);
    return true;
}

bool CMainFrame::PlayEmoteClip(std::int32_t view, const std::string& clip, const RECT& rc)
{
    // An emote's clip plays once in the view's balloon, which the clip's end
    // hides; a new emote replaces what it shows.
    std::unique_ptr<CBalloonTip>& balloon = GiftState().emoteBalloons[view];
    if (!balloon) {
        auto made = std::make_unique<CBalloonTip>();
        if (!made->Create(this)) {
            CLogFile::Log(nullptr, "【CMainFrame::SeatFlash】the emote balloon could not be made");
            return false;
        }
        ApplyClipBalloonLook(*made, kEmoteBalloonLook);
        balloon = std::move(made);
    }
    // The body covers the clip's box, its tail pointing down at the seat.
    POINT corner{rc.right - 1, rc.bottom - 1};
    // The corner goes back to client coordinates while rc stays in screen coordinates: Popup is
    // given both. The 1 is taken off because a RECT's right and bottom lie just outside it. For a
    // tail at client (400, 300) the box ends at (440, 260) and the corner is (439, 259).
    ScreenToClient(&corner);
    balloon->Popup(corner.x, corner.y, rc, clip.c_str(), FALSE, 1);
    // Checked after Popup, so on failure the bubble may already be on the screen and has to be
    // removed before SeatFlash falls back to the picture.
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

// Called by the flight for each picture it draws. The strip is loaded on the first call and kept;
// if loading fails the slot stays empty, nothing is drawn, and the next call tries again.
void CMainFrame::DrawGiveWay(HDC dc, std::int32_t x, std::int32_t y, std::int32_t frame)
{
    CFrameGifts& items = GiftState();
    if (!items.giveWayStrip) {
        const std::string file = QVExeFolder() + "\\default\\GiveWay.bmp";
        items.giveWayStrip.Reset(static_cast<HBITMAP>(
            ::LoadImageA(nullptr, file.c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE | LR_CREATEDIBSECTION)));
        BITMAP bm{};
        if (!items.giveWayStrip || ::GetObjectA(items.giveWayStrip.Get(), sizeof bm, &bm) == 0)
            return;
        // The strip holds two cells for each frame, first all the pictures and then all their
        // masks, hence the 2 in the division.
        items.giveWayCell = SIZE{bm.bmWidth / (2 * kel::kGiveWayFrames), bm.bmHeight};
    }
    const SIZE cell = items.giveWayCell;
    // A cell width of 0 means that the bitmap's size could not be read or that it is narrower than
    // one pixel per cell.
    if (dc == nullptr || cell.cx <= 0 || frame < 0 || frame >= kel::kGiveWayFrames)
        return;
    kel::BitmapDC strip;
    if (!strip.Open(dc))
        return;
    // Declared after strip, so it is destroyed first, while the DC still exists. The two copies
    // below work as a pair: the mask is ANDed to black out the item's shape, then the picture is
    // ORed into the hole. If there were 8 frames of 50 pixels, frame 2 would take its mask from x
    // = 500 and its picture from x = 100. Swapping the copies would spoil the picture.
    kel::SelectGuard sel(strip.Get(), items.giveWayStrip.Get());
    ::BitBlt(dc, x, y, cell.cx, cell.cy, strip.Get(), (frame + kel::kGiveWayFrames) * cell.cx, 0, SRCAND);
    ::BitBlt(dc, x, y, cell.cx, cell.cy, strip.Get(), frame * cell.cx, 0, SRCPAINT);
}

// Sends an item from one avatar to another. Both ends must be seats at the table; for anything
// else it returns quietly, so the callers' messages and chat lines do not depend on it.
void CMainFrame::FlyItem(const Items::Flight& flight)
{
    const kel::ThemeLayout* layout = TipLayout();
    if (m_pTable == nullptr || layout == nullptr || flight.from >= 4 || flight.to >= 4)
        return;
    CFrameGifts& items = GiftState();
    if (!items.giveWayAttached) {
        // The end-of-flight callback keeps the window handle rather than the frame. It posts a
        // message instead of calling the frame, so what follows the landing runs later from the
        // message loop and not inside the animation's own step.
        HWND frame = GetSafeHwnd();
        items.giveWay.Attach(
            &m_pTable->View().Timeline(),
            [this](HDC dc, std::int32_t x, std::int32_t y, std::int32_t f) { DrawGiveWay(dc, x, y, f); },
            [frame](std::uint32_t to, std::uint32_t id, std::uint32_t kind) {
                const auto packed = Items::PackFlightDone(to, id, kind);
                ::PostMessageA(frame, WM_KEL_ANIMDONE, packed.first, packed.second);
            });
        items.giveWayAttached = true;
    }
    const kel::QVRect& from = layout->rcAvatar[GetSeatView(flight.from)];
    const kel::QVRect& to = layout->rcAvatar[GetSeatView(flight.to)];
    // Both points lie on the avatar's top edge. For an avatar from x = 100 to 200 the flight
    // starts at x = 90, or ends at x = 150.
    const kel::GiveWayPoint start{(from.left + from.right) / 2 - 60, from.top};
    const kel::GiveWayPoint end{(to.left + to.right) / 2, to.top};
    if (!items.giveWay.StartMove(flight.to, flight.itemId, flight.kind, start, end))
        CLogFile::Log(nullptr, "【CMainFrame::FlyItem】the flight could not start");
}

// Continues what FlyItem began once the item has landed: a prop plays its clip over the seat, a
// gift opens its window. A face package matches neither branch, so its flight is the whole effect.
void CMainFrame::OnItemFlightDone(WPARAM wParam, LPARAM lParam)
{
    const Items::FlightDone done = Items::UnpackFlightDone(wParam, lParam);
    // The values come out of a window message, so the seat is tested again before use.
    if (done.seat >= 4)
        return;
    if (done.kind == Items::kFlyProp) {
        SeatFlash(done.seat, Formatted("%s\\Props\\%u.swf", QVExeFolder(), done.itemId), 1);
    } else if (done.kind == Items::kFlyGift) {
        ShowGiftFlash(done.seat, done.itemId);
        RedrawTable();
    }
}

// One window per view is created on demand and then reused, with each new gift played in it. If
// creation fails the slot stays empty and the next gift tries again.
void CMainFrame::ShowGiftFlash(std::uint32_t seat, std::uint32_t giftId)
{
    const kel::ThemeLayout* layout = TipLayout();
    if (seat >= 4 || layout == nullptr)
        return;
    const std::int32_t view = GetSeatView(seat);
    std::unique_ptr<CGiftWnd>& wnd = GiftState().giftWnds[std::size_t(view)];
    if (!wnd) {
        kel::QVRect rc = layout->rcGift[view];
        // The window is set 3 pixels inside the layout's gift box on each side: 100 to 160 becomes
        // 103 to 157.
        const RECT box{rc.left + 3, rc.top + 3, rc.right - 3, rc.bottom - 3};
        auto made = std::make_unique<CGiftWnd>();
        if (!made->Create(this, box))
            return;
        wnd = std::move(made);
        GiftState().gifts.NoteShownSeat(seat);
        RedrawTable();
    } else {
        wnd->ShowWindow(SW_SHOW);
    }
    wnd->Play(Formatted("%s\\Gift\\%u.swf", QVExeFolder(), giftId));
}

// The window is hidden but kept, which is why ShowGiftFlash shows an existing one again before
// playing. With no gift state there is nothing to hide, and none is created.
void CMainFrame::HideGiftFlash(std::uint32_t seat)
{
    if (seat >= 4 || !m_pGifts)
        return;
    std::unique_ptr<CGiftWnd>& wnd = m_pGifts->giftWnds[std::size_t(GetSeatView(seat))];
    if (wnd && wnd->GetSafeHwnd() != nullptr) {
        wnd->Hide();
        wnd->ShowWindow(SW_HIDE);
    }
}

// ---------------------------------------------------------------- server messages

void CMainFrame::OnReqFace(QVMsgFrame* pFrame)
{
    // Kinds 0 and 1 are single pictures from the small and big folders; higher kinds name an emote
    // package. The seat indexes imageTips directly further down, so this handler relies on
    // ParseFaceNotice for its range.
    Items::FaceNotice notice;
    if (pFrame == nullptr || !Items::ParseFaceNotice(pFrame->Body(), pFrame->BodyLength(), notice)) {
        LogRefusedItem("OnReqFace", pFrame);
        return;
    }
    if (notice.kind <= 1) {
        // A picture replaces the emote clip playing over the seat.
        const std::int32_t view = GetSeatView(notice.seat);
        if (m_pGifts && view >= 0 && view < 4) {
            std::unique_ptr<CBalloonTip>& balloon = m_pGifts->emoteBalloons[std::size_t(view)];
            if (balloon)
                balloon->Hide();
        }
        const char* folder = notice.kind == 0 ? "small" : "big";
        ShowSeatPicture(notice.seat,
                        QVExeFolder() + "\\face\\" + folder + "\\" + std::to_string(notice.emoteId) + ".gif");
        RefocusShop();
        return;
    }
    // The reverse of the case above: a package emote removes the picture still standing over the
    // seat.
    if (m_pGifts && m_pGifts->imageTips[notice.seat])
        m_pGifts->imageTips[notice.seat]->Hide();
    char section[32];
    // Package kinds start at 2 and sections at 0, so kind 3 reads the section "Face1". Its Name
    // entry is the folder that holds the package's files.
    std::snprintf(section, sizeof section, "Face%u", unsigned(notice.kind - 2));
    char name[260] = {};
    const std::string ini = QVExeFolder() + "\\face\\Face.ini";
    ::GetPrivateProfileStringA(section, "Name", "", name, sizeof name, ini.c_str());
    const std::string base = QVExeFolder() + "\\face\\" + name + "\\" + std::to_string(notice.emoteId);
    const std::string clip = base + ".swf";
    // SeatFlash returns the focus to the shop itself, so this path can leave early. A section
    // without a name shows nothing at all, since the path would otherwise point at the face folder
    // itself.
    if (name[0] != '\0' && QVFileExists(clip.c_str())) {
        SeatFlash(notice.seat, clip, 0);
        return;
    }
    // Without the clip the package's button picture stands for it.
    if (name[0] != '\0' && !ShowSeatPicture(notice.seat, kel::GifOfClip(clip)))
        ShowSeatPicture(notice.seat, base + ".bmp");
    RefocusShop();
}

void CMainFrame::OnSeatGifts(QVMsgFrame* pFrame)
{
    std::vector<Items::SeatGiftRecord> records;
    std::size_t dropped = 0;
    if (pFrame == nullptr || !Items::ParseSeatGifts(pFrame->Body(), pFrame->BodyLength(), records, &dropped)) {
        LogRefusedItem("OnSeatGifts", pFrame);
        return;
    }
    if (dropped != 0)
        CLogFile::Log(nullptr, "【CMainFrame::OnSeatGifts】%u records of no seat skipped", unsigned(dropped));
    CFrameGifts& items = GiftState();
    // The message is the full state of the table, so the old gifts are dropped first; a seat it
    // does not mention ends up without one. Gift id 0 below means no gift.
    items.gifts.ClearAll();
    for (const Items::SeatGiftRecord& r : records)
        items.gifts.Store(r.seat, r);
    for (std::uint32_t seat = 0; seat < Items::kSeats; ++seat)
        if (items.gifts.Of(seat).giftId != 0)
            ShowGiftFlash(seat, items.gifts.Of(seat).giftId);
}

// Does nothing until the emote window exists. The list is not lost to the user: OnFaceCommand asks
// the server for it when it creates the window.
void CMainFrame::HandPackagesToFaceWnd()
{
    CFrameGifts& items = GiftState();
    if (!items.faceWnd || items.faceWnd->GetSafeHwnd() == nullptr)
        return;
    std::vector<std::uint32_t> ids;
    for (const Items::FacePackageRecord& r : items.packages)
        ids.push_back(r.packageId);
    items.faceWnd->RebuildPackages(ids);
}

void CMainFrame::OnFacePackages(QVMsgFrame* pFrame)
{
    std::uint32_t seat = 0;
    std::vector<Items::FacePackageRecord> records;
    if (pFrame == nullptr || !Items::ParseFacePackages(pFrame->Body(), pFrame->BodyLength(), seat, records)) {
        LogRefusedItem("OnFacePackages", pFrame);
        return;
    }
    GiftState().packages = std::move(records);
    // An empty list is stored but not handed over, so the window is not rebuilt for it.
    if (!GiftState().packages.empty())
        HandPackagesToFaceWnd();
}

void CMainFrame::OnFacePackagesExpire(QVMsgFrame* pFrame)
{
    std::uint32_t seat = 0;
    std::string now;
    if (pFrame == nullptr || !Items::ParseFacePackagesExpire(pFrame->Body(), pFrame->BodyLength(), seat, now)) {
        LogRefusedItem("OnFacePackagesExpire", pFrame);
        return;
    }
    // The remaining packages are collected in a second list and moved over only after the time was
    // understood. An unreadable time therefore leaves the current packages as they were.
    std::vector<Items::FacePackageRecord> kept;
    if (!Items::FilterExpiredPackages(GiftState().packages, now, kept)) {
        CLogFile::Log(nullptr, "【CMainFrame::OnFacePackagesExpire】unreadable time \"%s\" refused", now.c_str());
        return;
    }
    GiftState().packages = std::move(kept);
    if (!GiftState().packages.empty())
        HandPackagesToFaceWnd();
}

void CMainFrame::OnGiftBroadcast(QVMsgFrame* pFrame)
{
    Items::GiftBroadcast b;
    if (pFrame == nullptr || !Items::ParseGiftBroadcast(pFrame->Body(), pFrame->BodyLength(), b)) {
        LogRefusedItem("OnGiftBroadcast", pFrame);
        return;
    }
    // The mask keeps the own seat in 0 to 3, the range the seat comparisons expect: 5 would become
    // 1.
    const std::uint32_t own = KelmoraApp()->m_nOwnSeat & 3u;
    const Items::GiftBroadcastPlan plan = Items::PlanGiftBroadcast(b, own);
    // The plan's steps run in this order on purpose. Hiding comes first, as a later hide would
    // remove the gift that the show step has just put on the same seat.
    if (plan.hide)
        HideGiftFlash(b.receiver);
    if (plan.store)
        GiftState().gifts.Store(b.receiver, b.record);
    if (plan.fly)
        FlyItem(plan.flight);
    if (plan.show)
        ShowGiftFlash(b.receiver, b.record.giftId);
    if (plan.line) {
        const std::string gift = IniText(QVExeFolder() + "\\Gift\\Gift.ini", "GiftInfo", b.record.giftId);
        // A receiver who is not seated has no player to take the name from, so the message brings
        // it along.
        const std::string receiver = b.receiver == Items::kNotSeated ? b.receiverName : SeatName(b.receiver);
        AppendChatText(Items::GiftLine(SeatName(b.giver), receiver, b.count, gift).c_str(), kItemLineColor,
                       kItemLineSize);
    }
    if (plan.redraw)
        RedrawTable();
}

void CMainFrame::OnPropBroadcast(QVMsgFrame* pFrame)
{
    Items::PropBroadcast b;
    if (pFrame == nullptr || !Items::ParsePropBroadcast(pFrame->Body(), pFrame->BodyLength(), b)) {
        LogRefusedItem("OnPropBroadcast", pFrame);
        return;
    }
    // Unlike a gift, a prop gets its chat line in every case; the plan decides only about the clip
    // and the flight.
    const std::uint32_t own = KelmoraApp()->m_nOwnSeat & 3u;
    const Items::PropBroadcastPlan plan = Items::PlanPropBroadcast(b, own);
    if (plan.playOnTarget)
        SeatFlash(b.target, Formatted("%s\\Props\\%u.swf", QVExeFolder(), b.propId), 1);
    if (plan.fly)
        FlyItem(plan.flight);
    const std::string prop = IniText(QVExeFolder() + "\\Props\\Props.ini", "PropInfo", b.propId);
    const std::string target = b.target == Items::kNotSeated ? b.targetName : SeatName(b.target);
    AppendChatText(Items::PropLine(SeatName(b.user), target, b.count, prop).c_str(), kItemLineColor, kItemLineSize);
}

void CMainFrame::OnFacePackageBroadcast(QVMsgFrame* pFrame)
{
    Items::FacePackageBroadcast b;
    if (pFrame == nullptr || !Items::ParseFacePackageBroadcast(pFrame->Body(), pFrame->BodyLength(), b)) {
        LogRefusedItem("OnFacePackageBroadcast", pFrame);
        return;
    }
    const std::uint32_t own = KelmoraApp()->m_nOwnSeat & 3u;
    if (b.receiver != Items::kNotSeated) {
        // The own seat's flight was already started by SendFacePackageGift when the gift was sent;
        // without this test the giver would see it twice.
        if (b.giver != own)
            FlyItem({b.giver, b.receiver, b.packageId, Items::kFlyFacePackage});
        // A new package is added only if the emote window exists. Otherwise the request made when
        // it is first opened brings the whole list.
        if (b.receiver == own && GiftState().faceWnd) {
            GiftState().packages.push_back(Items::PackageRecordOf(b));
            HandPackagesToFaceWnd();
        }
    }
    const std::string package = IniText(QVExeFolder() + "\\Face\\Face.ini", "FacePackage", b.packageId);
    const std::string receiver = b.receiver == Items::kNotSeated ? b.receiverName : SeatName(b.receiver);
    AppendChatText(Items::FacePackageLine(SeatName(b.giver), receiver, b.count, package).c_str(), kItemLineColor,
                   kItemLineSize);
}

// ---------------------------------------------------------------- sending

void CMainFrame::SendReqFace(std::uint32_t kind, std::uint32_t emoteId)
{
    // Nothing is shown here: the emote appears when the server's notice reaches OnReqFace.
    SendBody(*this, GameMsg::kReqFace, Items::BuildReqFace(emoteId, KelmoraApp()->m_nOwnSeat & 3u, kind));
}

void CMainFrame::RequestFacePackages()
{
    SendBody(*this, GameMsg::kFacePackagesRequest, Items::BuildSeatWord(KelmoraApp()->m_nOwnSeat & 3u));
}

void CMainFrame::SendFacePackagesExpired()
{
    SendBody(*this, GameMsg::kFacePackagesExpired, Items::BuildSeatWord(KelmoraApp()->m_nOwnSeat & 3u));
}

namespace {

// Any result of the name search outside 0 to 3 becomes kNotSeated, so callers have a single value
// to test before they use the target as a seat.
std::uint32_t TargetSeat(const CMainFrame& frame, const char* name)
{
    const int seat = frame.FindSeatByName(name);
    return seat >= 0 && seat < 4 ? std::uint32_t(seat) : Items::kNotSeated;
}

} // namespace

void CMainFrame::SendGiftUse(const char* name, std::uint32_t id, std::uint32_t count, std::uint32_t price)
{
    const std::uint32_t own = KelmoraApp()->m_nOwnSeat & 3u;
    const std::uint32_t target = TargetSeat(*this, name);
    if (target != Items::kNotSeated) {
        // Worked out from the gift the target holds now, before the request goes out. The effect
        // is shown at once rather than after the answer, and the item to fly is the one the effect
        // names, which need not be the id being sent.
        const Items::GiftUseEffect effect = Items::GiftUseEffectFor(target, own, GiftState().gifts.Of(target), id, price);
        if (effect.showOwn)
            ShowGiftFlash(own, id);
        if (effect.fly)
            FlyItem({own, target, effect.flyId, Items::kFlyGift});
    }
    const auto body = Items::BuildItemUse(own, target, name, id, count);
    SendDeferred(0, QVMsgFrame::Make(GameMsg::kGiftUse, 0, body.data(), body.size()));
}

void CMainFrame::SendPropUse(const char* name, std::uint32_t id, std::uint32_t count)
{
    const std::uint32_t own = KelmoraApp()->m_nOwnSeat & 3u;
    const std::uint32_t target = TargetSeat(*this, name);
    // A prop used on oneself plays directly. For another seat it flies first, and OnItemFlightDone
    // plays the clip on landing. For someone not at the table there is no effect, but the request
    // below is still sent with the name.
    if (target == own)
        SeatFlash(own, Formatted("%s\\Props\\%u.swf", QVExeFolder(), id), 1);
    else if (target != Items::kNotSeated)
        FlyItem({own, target, id, Items::kFlyProp});
    const auto body = Items::BuildItemUse(own, target, name, id, count);
    SendDeferred(1, QVMsgFrame::Make(GameMsg::kPropUse, 0, body.data(), body.size()));
}

void CMainFrame::SendFacePackageGift(const char* name, std::uint32_t id, std::uint32_t count)
{
    const std::uint32_t own = KelmoraApp()->m_nOwnSeat & 3u;
    const std::uint32_t target = TargetSeat(*this, name);
    // Sent immediately, whereas gifts and props go through SendDeferred. The flight is for other
    // seats only; giving to oneself or to someone away from the table shows none.
    SendBody(*this, GameMsg::kFacePackageGift, Items::BuildItemUse(own, target, name, id, count));
    if (target != Items::kNotSeated && target != own)
        FlyItem({own, target, id, Items::kFlyFacePackage});
}

void CMainFrame::OnShopItemReport(const char* name, std::uint32_t type, std::uint32_t id, std::uint32_t count,
                                  std::uint32_t price)
{
    // Someone at the table is accepted without a further check. For anyone else the name has to
    // pass IsValidUserName, or the item is neither sent nor shown.
    if (TargetSeat(*this, name) == Items::kNotSeated && IsValidUserName(name) == 0) {
        CLogFile::Log(nullptr, "【CMainFrame::OnShopItemReport】no user \"%s\": nothing sent",
                      name != nullptr ? name : "");
        return;
    }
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
