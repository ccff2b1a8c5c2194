// The frame's emotes, gifts, props and shop: what it keeps of them (the
// seats' gift records, the user's face packages), the windows that show
// their effects over the seats (made on first use, kept until the frame
// goes), the server's messages of them, the requests it sends, and the shop
// dialog with the gift and prop menu.
#pragma once

#include <afxwin.h>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "client/ItemRules.h"
#include "base/win32/GdiHandles.h"
#include "client/win32/IFrameGiftsHost.h"
#include "client/win32/ShopHost.h"
#include "ui/win32/BalloonTip.h"
#include "ui/win32/DlgPlayFlash.h"
#include "windows/GiveWayAnim.h"
#include "windows/win32/FaceWnd.h"
#include "windows/win32/GiftWnd.h"
#include "windows/win32/ImageTip.h"

class CGameDispatcher;
class CGiftPropPopup;
class CMahJongPlayer;

struct CFrameGifts {
    Items::SeatGifts gifts;
    std::vector<Items::FacePackageRecord> packages;
    std::array<std::unique_ptr<CImageTip>, 4> imageTips;  // by seat
    std::array<std::unique_ptr<CGiftWnd>, 4> giftWnds;    // by view
    CGiveWayAnim giveWay;
    bool giveWayAttached = false;
    kel::BitmapHandle giveWayStrip;  // 13 frames and their 13 masks
    SIZE giveWayCell{0, 0};
    std::unique_ptr<CFaceWnd> faceWnd;  // the emote window, once made
    // Over the views: the balloon an emote's clip plays in, and the clip
    // window that queues prop and gift clips.
    std::array<std::unique_ptr<CBalloonTip>, 4> emoteBalloons;
    std::array<std::unique_ptr<CDlgPlayFlash>, 4> seatClips;
};

namespace kel {

class FrameGifts {
public:
    explicit FrameGifts(std::unique_ptr<IFrameGiftsHost> host);
    ~FrameGifts();
    FrameGifts(const FrameGifts&) = delete;
    FrameGifts& operator=(const FrameGifts&) = delete;

    // The handlers of the emote, gift, prop and package messages.
    void Bind(CGameDispatcher& dispatcher);

    // What is kept, made on first use (the item windows get their hooks
    // with it).
    CFrameGifts& State();
    // The effects' windows go, and the item windows' hooks with them.
    void Destroy();

    // The seat's screen position (0 without a game object).
    std::int32_t SeatView(std::uint32_t seat) const;
    // Command 201: the emote window, made on first use, then shown or hidden.
    void OnFaceCommand();
    // A click on the table hides the emote window when it is up.
    void HideEmotePicker();
    void ShowGiftFlash(std::uint32_t seat, std::uint32_t giftId);
    void HideGiftFlash(std::uint32_t seat);
    // A flying item has landed: its clip or gift over the seat.
    void OnItemFlightDone(WPARAM wParam, LPARAM lParam);

    // Sending.
    void SendReqFace(std::uint32_t kind, std::uint32_t emoteId);
    void RequestFacePackages();
    void SendFacePackagesExpired();
    void SendGiftUse(const char* name, std::uint32_t id, std::uint32_t count, std::uint32_t price);
    void SendPropUse(const char* name, std::uint32_t id, std::uint32_t count);
    void SendFacePackageGift(const char* name, std::uint32_t id, std::uint32_t count);
    // The shop page's report of an item used: type 1 gift, 2 prop, 3 face package.
    void OnShopItemReport(const char* name, std::uint32_t type, std::uint32_t id, std::uint32_t count,
                          std::uint32_t price);

    // Server messages.
    void OnReqFace(QVMsgFrame* pFrame);
    void OnSeatGifts(QVMsgFrame* pFrame);
    void OnFacePackages(QVMsgFrame* pFrame);
    void OnFacePackagesExpire(QVMsgFrame* pFrame);
    void OnGiftBroadcast(QVMsgFrame* pFrame);
    void OnPropBroadcast(QVMsgFrame* pFrame);
    void OnFacePackageBroadcast(QVMsgFrame* pFrame);

    // The shop: window.external's calls from its pages come here while the
    // shop is set up; the purchase addresses are the configured shop host
    // and its page "/getcf.html" (both empty, with a log line, without a
    // host).
    void CreateShop();
    void DestroyShop();
    // Made on first use, signed on, shown.
    void OpenShop(const char* url);
    kel::ShopHost& Shop() { return m_ShopHost; }
    // The own seat's flower health and the name of its flower kind; false
    // without the own seat's player record.
    bool OwnFloraHealth(int& value, std::string& name) const;
    // The own seat's player record as the shop reports it (start-parameter
    // seat), or null without one.
    CMahJongPlayer* ShopPlayer() const;
    // The shop page hears a flower health when the shop exists.
    void TellShopOfFlora(int value, const char* name);
    void TellShopOfOwnFlora();
    // The seat's user name goes to the shop dialog while it is shown.
    void PassNameToShop(std::int32_t seat);
    // The gift and prop menu at a client point, made on first use.
    void ShowItemWnd(int x, int y);
    void HideItemWnd();
    CGiftPropPopup* ItemWnd() const { return m_pItemWnd.get(); }

private:
    void LoadBuyUrls();
    void SeatFlash(std::uint32_t seat, const std::string& clip, int mode);
    // The shop, when open, takes the focus back from what was just shown.
    void RefocusShop();
    bool PlaySeatClip(std::int32_t view, const std::string& clip, int mode, const RECT& rc);
    bool PlayEmoteClip(std::int32_t view, const std::string& clip, const RECT& rc);
    bool ShowSeatPicture(std::uint32_t seat, const std::string& file);
    void FlyItem(const Items::Flight& flight);
    void DrawGiveWay(HDC dc, std::int32_t x, std::int32_t y, std::int32_t frame);
    std::string SeatName(std::uint32_t seat) const;
    std::uint32_t TargetSeat(const char* name) const;
    void HandPackagesToFaceWnd();
    void SendBody(std::uint32_t id, const std::vector<std::uint8_t>& body);

    std::unique_ptr<IFrameGiftsHost> m_pHost;
    std::unique_ptr<CFrameGifts> m_pState;
    kel::ShopHost m_ShopHost;
    std::unique_ptr<CGiftPropPopup> m_pItemWnd;
    CString m_strBuyUrl;
    CString m_strBuyCfUrl;
};

}  // namespace kel
