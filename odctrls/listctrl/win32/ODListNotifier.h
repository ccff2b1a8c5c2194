// Sends the grid's notices to the parent of its window as WM_NOTIFY.
#pragma once

#include <windows.h>

#include "odctrls/listctrl/ODListNotify.h"

// True when the grid's window has a parent to notify.
bool ODListHasParent(HWND hwndList);
// Builds the record for the notice and sends it to the parent; returns the
// parent's answer, 0 without a parent. For the get-item-data request the
// parent's answer in the record is copied back into notify.pItem.
std::int32_t ODListSendNotify(HWND hwndList, const ODLCNOTIFY& notify);
