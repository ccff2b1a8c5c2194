/*
 * Turns a right press on the header into a notice to the grid's parent, and lets the base class
 * handle the message unless the parent answers with something other than 0.
 */
#include "odctrls/lists/win32/ODListHeader.h"

#include <windowsx.h>

#include "odctrls/lists/win32/ODListCtrl.h"

LRESULT CODListHeader::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_RBUTTONDOWN) {
        auto* list = dynamic_cast<CODListCtrl*>(GetParent());
        if (list != nullptr) {
            HDHITTESTINFO hit{};
            hit.pt = POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
            const int index = static_cast<int>(SendMessage(HDM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit)));
            int column = -1;
            if (index >= 0) {
                HDITEMA item{};
                item.mask = HDI_LPARAM;
                // The item's lParam gives the column number, whereas the hit test gives the header
                // item. A press beside the items is still reported, with column -1.
                if (GetItem(index, &item))
                    column = static_cast<int>(item.lParam);
            }
            ODLCNOTIFY notify;
            notify.code = ODLCN_HEADERRCLICK;
            notify.nInfo = column;
            notify.iItem = -2;
            notify.iSubItem = column;
            const std::int32_t answer = list->NotifyParent(notify);
            if (answer != 0)
                return answer;
        }
    }
    return CODHeaderCtrl::WindowProc(message, wParam, lParam);
}
