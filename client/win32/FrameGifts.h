// What the frame keeps for emotes, gifts and props: the seats' gift
// records, the user's face packages, and the windows that show the
// effects over the seats (made on first use, kept until the frame goes).
#pragma once

#include <afxwin.h>

#include <array>
#include <memory>
#include <vector>

#include "client/ItemRules.h"
#include "base/win32/GdiHandles.h"
#include "ui/win32/BalloonTip.h"
#include "ui/win32/DlgPlayFlash.h"
#include "windows/GiveWayAnim.h"
#include "windows/win32/FaceWnd.h"
#include "windows/win32/GiftWnd.h"
#include "windows/win32/ImageTip.h"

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
