// The own info panel at the table's lower right, made once with the frame:
// it shows the own seat's record and hands its mood clicks and its rests
// over the avatar or the mood back to the frame.
#pragma once

#include <cstdint>
#include <memory>

#include "windows/win32/MyInfoWnd.h"

class CMainFrame;

namespace kel {

class FrameMyInfo : public MyInfoHost {
public:
    explicit FrameMyInfo(CMainFrame& frame);
    ~FrameMyInfo() override;
    FrameMyInfo(const FrameMyInfo&) = delete;
    FrameMyInfo& operator=(const FrameMyInfo&) = delete;

    // A child of the frame, shown at its fixed place; false (and logged)
    // when the window cannot be made: the table plays on without it.
    bool Create(CThemeResource* pTheme);
    // Repaints the panel when what it shows of the own record has changed.
    void Refresh();
    CMyInfoWnd* Window() const { return m_pWnd.get(); }

    const CMahJongPlayer* OwnPlayer() override;
    void ClickMoodAtScreen(int x, int y) override;
    void ShowUserTipAtScreen(int x, int y) override;

private:
    struct Shown {
        bool player = false;
        std::int32_t moodId = 0;
        bool negativeState = false;
        bool operator!=(const Shown& o) const
        {
            return player != o.player || moodId != o.moodId || negativeState != o.negativeState;
        }
    };
    Shown Current();

    CMainFrame& m_Frame;
    std::unique_ptr<CMyInfoWnd> m_pWnd;
    Shown m_Shown;
};

} // namespace kel
