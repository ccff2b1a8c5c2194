#include "platform/integration/win32/QVRoomLink.h"

#include "platform/integration/QVRoomRecords.h"

namespace {

struct RoomLink
{
    HANDLE mapping = nullptr;
    std::uint8_t* view = nullptr;
};

RoomLink& Link()
{
    static RoomLink link;
    return link;
}

HWND RoomWindow()
{
    const RoomLink& link = Link();
    if (link.view == nullptr)
        return nullptr;
    const std::uint32_t handle = QVRoomWindowFromBlock(link.view, kQVRoomRecSize);
    HWND hwnd = reinterpret_cast<HWND>(static_cast<std::uintptr_t>(handle));
    return (hwnd != nullptr && IsWindow(hwnd)) ? hwnd : nullptr;
}

} // namespace

int QVRoomLinkOpen()
{
    RoomLink& link = Link();
    if (link.view != nullptr)
        return 1;
    link.mapping = OpenFileMappingA(FILE_MAP_ALL_ACCESS, FALSE, kQVRoomRecName);
    if (link.mapping == nullptr)
        return 0;
    link.view = static_cast<std::uint8_t*>(MapViewOfFile(link.mapping, FILE_MAP_WRITE, 0, 0, kQVRoomRecSize));
    if (link.view == nullptr) {
        CloseHandle(link.mapping);
        link.mapping = nullptr;
        return 0;
    }
    return 1;
}

void QVRoomLinkClose()
{
    RoomLink& link = Link();
    if (link.view != nullptr)
        UnmapViewOfFile(link.view);
    if (link.mapping != nullptr)
        CloseHandle(link.mapping);
    link = RoomLink();
}

int QVRoomNotify(const char* text, std::uint32_t number, WPARAM wParam)
{
    const bool opened = Link().view == nullptr;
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
    return room != nullptr && PostMessageA(room, kQVRoomPostMessage, 4, 0) ? 1 : 0;
}
