// The frame as its emotes, gifts, props and shop see it.
#pragma once

#include "client/win32/IFrameGiftsHost.h"

// Adapts the main frame to the interface through which its emotes, gifts, props and shop reach it.
// Each call goes out through one reference, and no state is kept here.
class CMainFrame;

namespace kel {

class FrameGiftsHost final : public IFrameGiftsHost {
public:
    explicit FrameGiftsHost(CMainFrame& frame) : m_Frame(frame) {}

    CWnd& GiftsFrame() override;
    const ThemeLayout* GiftsLayout() const override;
    CAnimTimeline* GiftsTimeline() override;
    UINT FlightDoneMessage() const override;
    CMahJongObj* GiftsGameObject() const override;
    std::uint32_t OwnSeat() const override;
    int SeatOfName(const char* name) const override;
    void SendGift(const QVMsgFrame& msg) override;
    void SendGiftLater(int slot, QVMsgFramePtr block) override;
    void AppendItemLine(const char* text, COLORREF colour, int size) override;
    void RedrawGifts() override;
    void ShowGiftPrompt(const char* text) override;

private:
    // Not owned: the frame has to outlive this object.
    CMainFrame& m_Frame;
};

}  // namespace kel
