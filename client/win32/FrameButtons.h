// The frame's 22 command buttons: each a skinned button drawn from its theme
// strip in the theme's rectangle, then shown, enabled and given its look and
// tip by command id. The table's operation buttons (1 pass, 2 win, 10
// listen) are the buttons of the same index; a table closed to watchers puts
// the sound button where the watch button was, for every later layout too.
#pragma once

#include <windows.h>

#include <cstdint>

#include "table/CommandButtons.h"
#include "ui/win32/SkinButton.h"

class CMainFrame;
class CThemeResource;

namespace kel {

struct ThemeLayout;

class FrameButtons {
public:
    explicit FrameButtons(CMainFrame& frame) : m_Frame(frame) {}
    FrameButtons(const FrameButtons&) = delete;
    FrameButtons& operator=(const FrameButtons&) = delete;

    // Made from the theme in the frame's OnCreate: false without a theme.
    bool Create();
    // The buttons at the layout's places; their strips and states again.
    void Place(const ThemeLayout& layout);
    void Reskin(CThemeResource& theme);

    CSkinButton* CommandButton(UINT id);
    void ShowCommandButton(UINT id, bool show);
    void EnableCommandButton(UINT id, bool enable);
    void ShowOperationButton(std::int32_t index, bool show);
    // The look of the button's setting (sound, trustee, listen, watchable);
    // SetButtonLook shows the setting on or off, whatever it holds.
    void ApplyButtonStates(UINT id);
    void SetButtonLook(UINT id, bool on);
    void CloseToWatchers();

    // The tips from the resource strings (at most 64 bytes): the buttons'
    // and the seat buttons' added to the shared tooltip, button i's text
    // (1 when it has one), a setting button's after its command, any
    // button's from a string.
    void AddTips();
    int GetButtonTipText(std::int32_t index, char* buffer);
    void UpdateButtonTip(std::int32_t index);
    void SetSettingTip(UINT id, bool on);
    void SetButtonTip(UINT id, std::uint32_t stringId);

private:
    void SkinCommandButton(std::int32_t index, CThemeResource& theme);
    void PlaceSideButton(const ThemeLayout& layout);

    CMainFrame& m_Frame;
    CSkinButton m_Buttons[kCommandButtonCount];
    bool m_bClosedToWatchers = false;
};

} // namespace kel
