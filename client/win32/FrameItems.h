// The frame's item link: the link to the item service, made with the
// frame's windows and connected when the server turns items on; the three
// item windows (Yes/No, Mopai, find); the item messages of the server; and
// the item mode of the mouse while an item is aimed.
#pragma once

#include <afxwin.h>

#include <cstdint>
#include <memory>

#include "base/QVRect.h"
#include "client/win32/IFrameItemsHost.h"

class CGameDispatcher;
class CItem;
class CItemDlgMopai;
class CItemDlgYesno;
class CItemFindInfo;
class QVMsgFrame;

namespace kel {

class FrameItems {
public:
    explicit FrameItems(std::unique_ptr<IFrameItemsHost> host);
    ~FrameItems();
    FrameItems(const FrameItems&) = delete;
    FrameItems& operator=(const FrameItems&) = delete;

    // The handlers of the item messages in the dispatcher.
    void Bind(CGameDispatcher& dispatcher);

    // Makes the link and its windows once; the dispatcher's unknown ids
    // then go to the item service, and its state answer sets the item
    // state.
    void CreateLink(CGameDispatcher& dispatcher);
    // The service first: its sink must not reach a half-gone link.
    void DestroyLink();
    CItem* Link() const { return m_pItem.get(); }
    IFrameItemsHost& Host() { return *m_pHost; }
    CItemDlgYesno* Yesno() const { return m_pYesno.get(); }
    CItemDlgMopai* Mopai() const { return m_pMopai.get(); }
    CItemFindInfo* FindInfo() const { return m_pFind.get(); }
    // Both Yes/No and Mopai windows are made.
    bool WindowsExist() const;
    // The item state the server last gave the own seat (0: none).
    std::int32_t ItemState() const { return m_nItemState; }

    // Each shown item window closes as its own button would: the Yes/No as
    // by No, the Mopai as by OK, so a use in progress is reported finished
    // and an unused item is given back.
    void ClosePopups();
    // No item is aimed and no item window is up: a discard may go.
    bool LeaveTableFree() const;
    // The listen selection began or ended.
    void OnListenSelect(bool on);
    // The item windows take the theme's look again and are drawn anew.
    void RefreshDialogs();
    // The item service's layer at a frame rectangle, as a player's or a
    // spectator's (nothing while no service is attached).
    void SetUpLayer(const QVRect& area);
    // The frame's mouse while an item is aimed: true when the message was
    // taken.
    bool OnMouse(UINT message, int x, int y);

    // Server messages.
    void OnItemServiceSwitch(QVMsgFrame* pFrame);
    void OnItemList(QVMsgFrame* pFrame);
    void OnItemIds(QVMsgFrame* pFrame);
    void OnItemInfo(QVMsgFrame* pFrame);
    void OnItemCodes(QVMsgFrame* pFrame);
    void OnItemState(QVMsgFrame* pFrame);
    void OnItemReply(QVMsgFrame* pFrame);
    void OnItemRecord(QVMsgFrame* pFrame);
    // The service's answer to the state request.
    void OnItemStateReply(QVMsgFrame* pFrame);

private:
    void CreateWindows();
    void Redraw();

    std::unique_ptr<IFrameItemsHost> m_pHost;
    std::unique_ptr<CItem> m_pItem;
    std::unique_ptr<CItemDlgYesno> m_pYesno;
    std::unique_ptr<CItemDlgMopai> m_pMopai;
    std::unique_ptr<CItemFindInfo> m_pFind;
    bool m_bSwitch = false;
    std::int32_t m_nItemState = 0;
};

}  // namespace kel
