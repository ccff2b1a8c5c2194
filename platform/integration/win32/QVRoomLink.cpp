/*
 * Notifies the room client's window, whose handle is read from a block of shared memory. One
 * mapping serves the whole process: QVRoomNotify opens it for its own call if needed, while
 * QVRoomPostNotice works only if it is already open.
 */
#include "base/WindowMessages.h"
#include "platform/integration/win32/QVRoomLink.h"

#include "base/win32/KernelHandles.h"
#include "platform/integration/QVRoomRecords.h"

namespace {

// The room client's record, mapped while the link is open.
kel::MappedView& Link()
{
    static kel::MappedView link;
    return link;
}

HWND RoomWindow()
{
    const kel::MappedView& link = Link();
    if (!link)
        return nullptr;
    const std::uint32_t handle =
        QVRoomWindowFromBlock(static_cast<const std::uint8_t*>(link.Get()), kQVRoomRecSize);
    // The block stores the handle in 32 bits, which is enough for window handles on 64-bit Windows
    // too. IsWindow rejects a handle left behind by a window that is gone.
    HWND hwnd = reinterpret_cast<HWND>(static_cast<std::uintptr_t>(handle));
    return (hwnd != nullptr && IsWindow(hwnd)) ? hwnd : nullptr;
}

} // namespace

int QVRoomLinkOpen()
{
    kel::MappedView& link = Link();
    if (link)
        return 1;
    return link.Open(kQVRoomRecName, FILE_MAP_WRITE, kQVRoomRecSize) ? 1 : 0;
}

void QVRoomLinkClose()
{
    Link().Close();
}

int QVRoomNotify(const char* text, std::uint32_t number, WPARAM wParam)
{
    // Remembers who opened the link, so that a link opened earlier by QVRoomLinkOpen is not closed
    // here.
    const bool opened = !Link();
    if (opened && !QVRoomLinkOpen())
        return 0;
    int sent = 0;
    if (HWND room = RoomWindow()) {
        std::uint8_t notice[kQVRoomNoticeSize];
        QVBuildRoomNotice(notice, text, number);
        COPYDATASTRUCT data{};
        data.dwData = kQVRoomNoticeData;
        data.cbData = kQVRoomNoticeSize;
        data.lpData = notice;
        // The notice lies on this stack frame, so the call must wait until the receiver has read
        // it; a posted message would not. The receiver's answer is ignored, so 1 means only that a
        // window was there.
        SendMessageA(room, WM_COPYDATA, wParam, reinterpret_cast<LPARAM>(&data));
        sent = 1;
    }
    if (opened)
        QVRoomLinkClose();
    return sent;
}

int QVRoomPostNotice()
{
    HWND room = RoomWindow();
    return room != nullptr && PostMessageA(room, WM_KEL_ROOMPOST, 4, 0) ? 1 : 0;
}
