// The link to the platform's room client: its shared block "QV_ROOM_REC"
// names its window, which takes WM_COPYDATA notices and posted messages.
#pragma once

#include <windows.h>

#include <cstdint>

int QVRoomLinkOpen();
void QVRoomLinkClose();
// Sends the 40-byte notice (text, number) with the given wParam; 1 when sent.
int QVRoomNotify(const char* text, std::uint32_t number, WPARAM wParam);
// Posts 0x48E (4, 0) to the room window while the link is open.
int QVRoomPostNotice();
