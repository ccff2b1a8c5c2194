/*
 * Passes what the emotes, gifts, props and shop ask of their host on to the main frame, which does
 * the work; the timeline is reached through the table's view and the own seat through the
 * application object.
 */
#include <afxwin.h>

#include "client/win32/FrameGiftsHost.h"

#include "client/win32/KelmoraApp.h"
#include "client/win32/MainFrame.h"
#include "client/win32/TableWindow.h"

namespace kel {

CWnd& FrameGiftsHost::GiftsFrame()
{
    return m_Frame;
}

const ThemeLayout* FrameGiftsHost::GiftsLayout() const
{
    return m_Frame.TipLayout();
}

CAnimTimeline* FrameGiftsHost::GiftsTimeline()
{
    // Null while the frame has no table window, so a caller has to check before it queues
    // anything.
    return m_Frame.Table() != nullptr ? &m_Frame.Table()->View().Timeline() : nullptr;
}

UINT FrameGiftsHost::FlightDoneMessage() const
{
    return WM_KEL_ANIMDONE;
}

CMahJongObj* FrameGiftsHost::GiftsGameObject() const
{
    return m_Frame.CurrentGameObject();
}

std::uint32_t FrameGiftsHost::OwnSeat() const
{
    // The mask keeps the low two bits, so the result is 0 to 3 whatever is stored: 5 would give 1.
    return KelmoraApp()->m_nOwnSeat & 3u;
}

int FrameGiftsHost::SeatOfName(const char* name) const
{
    return m_Frame.FindSeatByName(name);
}

void FrameGiftsHost::SendGift(const QVMsgFrame& msg)
{
    m_Frame.SendGameMsg(&msg);
}

void FrameGiftsHost::SendGiftLater(int slot, QVMsgFramePtr block)
{
    m_Frame.SendDeferred(slot, std::move(block));
}

void FrameGiftsHost::AppendItemLine(const char* text, COLORREF colour, int size)
{
    m_Frame.AppendChatText(text, colour, size);
}

void FrameGiftsHost::RedrawGifts()
{
    m_Frame.RedrawTable();
}

void FrameGiftsHost::ShowGiftPrompt(const char* text)
{
    m_Frame.ShowPromptBox(text);
}

}  // namespace kel
