// Stand-in of the platform's avatar control: draws a plain figure with the
// player's name under it and the state badge it was given, and answers
// every call of the avatar's table with 1.
#include <windows.h>

#include <cstring>
#include <string>

#include "base/win32/GdiHandles.h"
#include "standins/QVCtrlKit/StandinExports.h"

namespace {

// {7D3F2A10-5C4B-4E8A-9B21-3A6C0F1E7A02}
const CLSID CLSID_AvatarControl = {0x7d3f2a10, 0x5c4b, 0x4e8a, {0x9b, 0x21, 0x3a, 0x6c, 0x0f, 0x1e, 0x7a, 0x02}};

constexpr long kNameBufferSize = 116;

class AvatarControl final : public kel::StandinControl {
public:
    AvatarControl() : StandinControl(CLSID_AvatarControl) {}

protected:
    HRESULT OnCall(DISPID dispid, WORD, const std::vector<kel::StandinArg>& args, VARIANT* result) override
    {
        // The ids the control accepts are 1 to 27 and 38 to 40. Most have no effect here beyond
        // their answer.
        const bool known = (dispid >= 1 && dispid <= 27) || (dispid >= 38 && dispid <= 40);
        if (!known)
            return DISP_E_MEMBERNOTFOUND;
        if (dispid == 8 && args.size() == 2 && args[0].pointer != nullptr) {
            // The name buffer, read through its pointer within its size.
            const long size = args[1].number > 0 && args[1].number <= kNameBufferSize ? args[1].number : 0;
            const char* buffer = static_cast<const char*>(args[0].pointer);
            // The read stops at a zero byte or at the given size, whichever comes first. A size of
            // 116 is accepted; 117, 0 or a negative one counts as 0 and gives an empty name.
            m_strName.assign(buffer, strnlen(buffer, static_cast<std::size_t>(size)));
            Redraw();
        }
        // SetBadge reads args[0] to args[4] without a check of its own, so this count test must
        // stay ahead of it.
        if (dispid == 10 && args.size() == 5)
            SetBadge(args);
        if (dispid == 23 || dispid == 24)
            Redraw();
        // These three ids leave the result untouched; the other accepted ids answer 1.
        if (dispid != 16 && dispid != 39 && dispid != 40)
            SetLong(result, 1);
        return S_OK;
    }

    void Paint(HDC dc, const RECT& rc) override
    {
        const kel::BrushHandle back(::CreateSolidBrush(RGB(0xD8, 0xE6, 0xF0)));
        ::FillRect(dc, &rc, back.Get());
        {
            // The block ends the selection, and then the brush, before the text and the badge are
            // drawn.
            const kel::BrushHandle body(::CreateSolidBrush(RGB(0x3A, 0x6E, 0x9E)));
            const kel::SelectGuard selection(dc, body.Get());
            // Only the centre follows the width; sizes and heights are fixed pixels from the top.
            const int cx = (rc.left + rc.right) / 2;
            ::Ellipse(dc, cx - 22, rc.top + 20, cx + 22, rc.top + 64);
            ::RoundRect(dc, cx - 36, rc.top + 70, cx + 36, rc.top + 160, 24, 24);
        }
        ::SetBkMode(dc, TRANSPARENT);
        RECT text{rc.left, rc.top + 164, rc.right, rc.top + 186};
        ::DrawTextA(dc, m_strName.c_str(), -1, &text, DT_CENTER | DT_SINGLELINE | DT_NOPREFIX);
        if (m_hBadge) {
            // Declared before the selection, so the bitmap is deselected before the memory context
            // goes.
            const kel::MemoryDC memory(dc);
            const kel::SelectGuard selection(memory.Get(), m_hBadge.Get());
            ::BitBlt(dc, m_rcBadge.left, m_rcBadge.top, m_rcBadge.right - m_rcBadge.left,
                     m_rcBadge.bottom - m_rcBadge.top, memory.Get(), 0, 0, SRCCOPY);
        }
    }

private:
    // The host keeps its bitmap; the control draws a copy of its own.
    void SetBadge(const std::vector<kel::StandinArg>& args)
    {
        // The old copy goes first, so a call with a null pointer or handle removes the badge.
        m_hBadge.Reset();
        // The argument points at a bitmap handle and is not the handle itself.
        const HBITMAP* source = static_cast<const HBITMAP*>(args[4].pointer);
        if (source != nullptr && *source != nullptr)
            m_hBadge.Reset(static_cast<HBITMAP>(::CopyImage(*source, IMAGE_BITMAP, 0, 0, 0)));
        // Left, top, width and height become edges: 10, 20, 16, 16 gives 10, 20, 26, 36.
        m_rcBadge = RECT{args[0].number, args[1].number, args[0].number + args[2].number,
                         args[1].number + args[3].number};
        Redraw();
    }

    std::string m_strName;
    kel::BitmapHandle m_hBadge;
    RECT m_rcBadge{};
};

const kel::StandinClass kAvatarClass{&CLSID_AvatarControl, "QVAvatar.QVAvatarCtrl.1", "QVAvatar Control",
                                     [] { return static_cast<kel::StandinControl*>(new AvatarControl); }};

} // namespace

KEL_STANDIN_EXPORTS(kAvatarClass)
