/*
 * Answers the seat tips' requests by passing them on to the main frame and its table, seats, chat,
 * gifts and settings. The tips call it through the interface and so need to know none of those
 * parts. It keeps no state but the frame reference, so the frame must outlive it and each answer
 * is as fresh as the frame's own. The table may be absent, and the methods that use it directly
 * test for that; the seats and the chat are used without a test and must exist by then.
 */
#include "client/win32/FrameSeatTipsHost.h"

#include "client/win32/FrameAnimations.h"
#include "client/win32/FrameChat.h"
#include "client/win32/FrameGifts.h"
#include "client/win32/KelmoraApp.h"
#include "client/win32/MainFrame.h"
#include "client/win32/TableWindow.h"
#include "graphics/win32/ThemeResource.h"
#include "table/AnimGroups.h"
#include "table/FrameAnimPlan.h"
#include "table/MahjongClientObj.h"
#include "table/MahjongClientPlayer.h"
#include "windows/win32/DlgSetMood.h"

namespace kel {

CMahJongObj* FrameSeatTipsHost::GameObject()
{
    return m_Frame.CurrentGameObject();
}

CMahJongPlayer* FrameSeatTipsHost::OwnPlayer()
{
    return m_Frame.CurrentOwnPlayer();
}

const ThemeLayout* FrameSeatTipsHost::Layout()
{
    return m_Frame.TipLayout();
}

bool FrameSeatTipsHost::OverClaimGroup(int x, int y)
{
    // The claim options shown over the own seat take the pointer first.
    return m_Frame.m_pTable != nullptr && m_Frame.m_pTable->Play().IsOverGroup(x, y);
}

// Gives the click areas by view and fills seatOfView with the seat at each view. Areas come from
// the plates first and are then replaced by the theme's; who sits where comes last, from the game
// object.
SeatClickAreas FrameSeatTipsHost::SeatAreas(std::int32_t seatOfView[4])
{
    SeatClickAreas areas;
    // Set before the first return, so the caller can read all four entries even without a table or
    // a game.
    for (int v = 0; v < 4; ++v)
        seatOfView[v] = -1;
    CTableWindow* table = m_Frame.m_pTable;
    if (table == nullptr)
        return areas;
    for (int v = 0; v < 4; ++v) {
        // The table's plates stand in for a theme that gives no areas.
        areas.seat[v] = table->Layout().namePlate[v];
        areas.name[v] = areas.seat[v];
    }
    if (CThemeResource* theme = table->Theme()) {
        for (int v = 0; v < 4; ++v) {
            areas.seat[v] = theme->Layout().rcSeatArea[v];
            areas.name[v] = theme->Layout().rcNameArea[v];
        }
    }
    CMahjongClientObj* obj = table->GameObject();
    if (obj == nullptr)
        return areas;
    for (std::int32_t s = 0; s < obj->GetPlayerCount() && s < 4; ++s) {
        const CMahjongClientPlayer* p = obj->GetClientPlayer(s);
        if (p == nullptr)
            continue;
        // The mask keeps the view within the four array entries. If a player sat at view 2, entry
        // 2 would hold that player's seat number.
        const std::int32_t v = p->GetOrientation() & 3;
        seatOfView[v] = s;
        areas.occupied[v] = true;
        // An occupied view counts as named only once the player's info has arrived and the user
        // name is not empty.
        areas.named[v] = p->HasInfo() && p->GetUserName()[0] != '\0';
    }
    return areas;
}

const FloraNotice& FrameSeatTipsHost::Flora(std::uint32_t seat)
{
    return m_Frame.m_pSeats->Flora(seat);
}

void FrameSeatTipsHost::SetFlora(const FloraNotice& notice)
{
    m_Frame.m_pSeats->SetFlora(notice);
}

int FrameSeatTipsHost::SendGameMsg(const QVMsgFrame& frame)
{
    return m_Frame.SendGameMsg(&frame);
}

void FrameSeatTipsHost::RedrawTable()
{
    m_Frame.RedrawTable();
}

KelmoraSettings& FrameSeatTipsHost::Settings()
{
    return m_Frame.m_Settings;
}

void FrameSeatTipsHost::SaveSettings()
{
    KelmoraApp()->SaveSettings(m_Frame.m_Settings);
}

bool FrameSeatTipsHost::RunMoodDialog(std::int32_t& id, std::string& text)
{
    // Without a table or theme the dialog still opens, with null bitmaps. The call returns only
    // when the modal dialog closes, and true stands for OK alone.
    CThemeResource* theme = m_Frame.m_pTable != nullptr ? m_Frame.m_pTable->Theme() : nullptr;
    HBITMAP strip = theme != nullptr ? theme->GetBitmap("Mood.png") : nullptr;
    HBITMAP mask = theme != nullptr ? theme->GetBitmap("Mood_Alpha.png") : nullptr;
    CDlgSetMood dlg(id, text, strip, mask, &m_Frame);
    return dlg.DoModal() == IDOK;
}

std::uint32_t FrameSeatTipsHost::QueueLevelUp(std::uint32_t target)
{
    // A step for each of the image's first frame delay (100 ms without the
    // image).
    return m_Frame.QueueFrameAnimation(AnimGroup::kLevelUp, m_Frame.FrameAnims().LevelUpDelay(100), kLevelUpSteps,
                                       target);
}

void FrameSeatTipsHost::RemoveAnimation(std::uint32_t entry)
{
    m_Frame.RemoveFrameAnimation(entry);
}

void FrameSeatTipsHost::TellShopOfFlora(const CMahJongPlayer& player, int health, const char* text)
{
    FrameGifts& gifts = m_Frame.Gifts();
    // Players are compared by address, so a notice about someone other than the shop's player does
    // not reach the shop.
    if (&player == gifts.ShopPlayer())
        gifts.TellShopOfFlora(health, text);
}

void FrameSeatTipsHost::TellChatOfFlora(std::uint32_t seat)
{
    m_Frame.m_pChat->TellOfFlora(seat);
}

void FrameSeatTipsHost::PassNameToShop(std::int32_t seat)
{
    m_Frame.Gifts().PassNameToShop(seat);
}

void FrameSeatTipsHost::OpenShop(const char* page)
{
    m_Frame.OpenShop(page);
}

void FrameSeatTipsHost::PromptShopInGame()
{
    m_Frame.PromptShopInGame();
}

void FrameSeatTipsHost::ShowItemWnd(int x, int y)
{
    m_Frame.Gifts().ShowItemWnd(x, y);
}

void FrameSeatTipsHost::HideItemWnd()
{
    m_Frame.Gifts().HideItemWnd();
}

CWnd* FrameSeatTipsHost::Window()
{
    return &m_Frame;
}

POINT FrameSeatTipsHost::ToClient(POINT screen)
{
    // The point was passed by value, so the caller's screen point stays unchanged.
    m_Frame.ScreenToClient(&screen);
    return screen;
}

} // namespace kel
