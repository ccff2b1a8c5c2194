/*
 * Turns a notice into a WM_NOTIFY message for the window's parent. One shared header is filled
 * first, then the notice code picks which of two record layouts follows it. Both records live on
 * the stack, which works because SendMessageA returns only after the parent has handled the
 * message.
 */
#include "odctrls/listctrl/win32/ODListNotifier.h"

#include "odctrls/listctrl/win32/ODListNotifyRecords.h"

bool ODListHasParent(HWND hwndList) { return hwndList != nullptr && ::GetParent(hwndList) != nullptr; }

std::int32_t ODListSendNotify(HWND hwndList, const ODLCNOTIFY& notify)
{
    HWND parent = hwndList != nullptr ? ::GetParent(hwndList) : nullptr;
    if (parent == nullptr) {
        return 0;
    }
    NMHDR hdr{};
    hdr.hwndFrom = hwndList;
    hdr.idFrom = static_cast<UINT_PTR>(::GetDlgCtrlID(hwndList));
    hdr.code = static_cast<UINT>(notify.code);

    if (notify.code == ODLCN_GETITEMDATA) {
        if (notify.pItem == nullptr) {
            return 0;
        }
        // The record holds its own copy of the item, so the parent's changes reach the caller only
        // through the copy back after the send.
        ODLCNMITEMDATA record{};
        record.hdr = hdr;
        record.item = *notify.pItem;
        const LRESULT answer =
            ::SendMessageA(parent, WM_NOTIFY, hdr.idFrom, reinterpret_cast<LPARAM>(&record));
        // The text stays in the list's own buffer unless the parent pointed
        // elsewhere; the list bounds whatever it reads from there.
        *notify.pItem = record.item;
        return static_cast<std::int32_t>(answer);
    }
    ODLCNMITEM record{};
    record.hdr = hdr;
    record.nInfo = notify.nInfo;
    record.hit[0] = notify.hit[0];
    record.hit[1] = notify.hit[1];
    record.hit[2] = notify.hit[2];
    record.pNode = notify.pNode;
    record.iItem = notify.iItem;
    record.iSubItem = notify.iSubItem;
    record.nValue1 = notify.nValue1;
    record.nValue2 = notify.nValue2;
    // Nothing is copied back on this path: notify is const, and of the parent's reaction only the
    // answer returns.
    return static_cast<std::int32_t>(
        ::SendMessageA(parent, WM_NOTIFY, hdr.idFrom, reinterpret_cast<LPARAM>(&record)));
}
