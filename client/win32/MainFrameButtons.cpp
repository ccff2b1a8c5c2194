// The frame's command buttons: one skinned button per command, each drawn
// from its theme strip in the theme's rectangle, with the state frames and
// the first states a hand starts from.
#include "client/win32/MainFrame.h"

#include <cstdio>

#include "client/win32/KelmoraApp.h"
#include "base/win32/RectConvert.h"
#include "client/win32/TableWindow.h"
#include "graphics/win32/ThemeResource.h"
#include "platform/log/LogFile.h"
#include "table/FrameRules.h"
#include "ui/win32/ToolTipObj.h"

namespace {

constexpr UINT kButtonBlinkMs = 250;
// Buttons 0..2 (ready, pass, win) go without a tip.
constexpr std::int32_t kFirstTippedButton = 3;

}  // namespace

// Must run after the button's window exists: ApplyButtonStates reaches the button through
// CommandButton, which gives null for a button without a window, and the states would then be
// dropped silently. The index is not checked here, so the caller keeps it within the button table.
void CMainFrame::SkinCommandButton(std::int32_t index, CThemeResource& theme)
{
    const kel::CommandButtonInfo info = kel::CommandButtonAt(index);
    // Index 7 gives "mainbutton7.bmp". Even an 11-character number makes only 25 characters, so 32
    // bytes leave room for the terminator.
    char name[32];
    std::snprintf(name, sizeof name, "mainbutton%d.bmp", static_cast<int>(index));
    // A theme without this strip leaves the skin unset, but the button still gets its state frames
    // below.
    if (HBITMAP strip = theme.GetBitmap(name))
        m_Buttons[index].SetSkin(strip, info.frames, 0, kButtonBlinkMs);
    ApplyButtonStates(info.id);
}

// Fails only when there is no theme. A single button that cannot be created is logged and skipped,
// and the later calls by id pass over it because CommandButton finds no window.
bool CMainFrame::CreateCommandButtons()
{
    CThemeResource* theme = m_pTable != nullptr ? m_pTable->Theme() : nullptr;
    if (theme == nullptr) {
        CLogFile::Log(nullptr, "【CMainFrame::CreateCommandButtons】no theme: the frame has no buttons");
        return false;
    }
    const bool player = KelmoraApp()->m_bWatcher == 0;
    for (std::int32_t i = 0; i < kel::kCommandButtonCount; ++i) {
        const kel::CommandButtonInfo info = kel::CommandButtonAt(i);
        // The same index picks the command, the theme rectangle and the slot in m_Buttons, so the
        // three tables must keep one order.
        const kel::QVRect& r = theme->Layout().rcMainButton[i];
        const RECT rect{r.left, r.top, r.right, r.bottom};
        CSkinButton& button = m_Buttons[i];
        if (!button.Create("", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, rect, this, info.id)) {
            CLogFile::Log(nullptr, "【CMainFrame::CreateCommandButtons】button %u could not be created", info.id);
            continue;
        }
        SkinCommandButton(i, *theme);
    }
    // A hand starts with nothing to claim, listen to or win, and with the
    // watch and voice buttons for players only.
    for (UINT id : {179u, 171u, 170u, 183u, 180u})
        EnableCommandButton(id, false);
    EnableCommandButton(181, true);
    for (UINT id : {177u, 186u, 182u})
        EnableCommandButton(id, player);
    // Showing and enabling are separate. For a player 186 is enabled above yet hidden here, while
    // 180 and 183 are disabled but stay in view, since each button is created with WS_VISIBLE.
    for (UINT id : {169u, 170u, 179u, 171u, 186u, 187u, 178u})
        ShowCommandButton(id, false);
    return true;
}

// The buffer must hold at least kButtonTipBytes. Returns 1 when a text was loaded and 0 otherwise.
int CMainFrame::GetButtonTipText(std::int32_t index, char* buffer)
{
    if (buffer == nullptr)
        return 0;
    buffer[0] = '\0';
    // The settings and the trustee state are read on each call, so a tip has to be set again after
    // one of them changes.
    const std::uint32_t id = ButtonTipStringId(index, m_Settings.nWatchable, m_Settings.nSoundOn, OwnSeatInTrustee());
    if (id == 0)
        return 0;
    return ::LoadStringA(AfxGetResourceHandle(), id, buffer, kButtonTipBytes) > 0 ? 1 : 0;
}

void CMainFrame::AddButtonTips()
{
    CToolTipObj& tip = KelmoraApp()->ToolTip();
    if (tip.GetSafeHwnd() == nullptr)
        return;
    for (std::int32_t i = kFirstTippedButton; i < kel::kCommandButtonCount; ++i)
        UpdateButtonTip(i);
    // The order must match the third index of SeatButton: 0 kick, 1 sit down, 2 watch.
    static const char* const kSeatTips[3] = {"踢人", "坐下", "旁观"};
    for (int g = 0; g < 2; ++g) {
        for (int v = 0; v < 4; ++v) {
            for (int i = 0; i < 3; ++i) {
                CSkinButton& button = m_pSeats->SeatButton(g, v, i);
                // Of the 2 x 4 x 3 = 24 possible seat buttons, those without a window get no tip.
                if (button.GetSafeHwnd() != nullptr)
                    tip.AddTool(button.GetSafeHwnd(), kSeatTips[i]);
            }
        }
    }
}

// Takes a table index and works the text out from the present settings, whereas SetButtonTip takes
// a command id and a given string.
void CMainFrame::UpdateButtonTip(std::int32_t index)
{
    CToolTipObj& tip = KelmoraApp()->ToolTip();
    const kel::CommandButtonInfo info = kel::CommandButtonAt(index);
    CSkinButton* button = CommandButton(info.id);
    char text[kButtonTipBytes];
    if (tip.GetSafeHwnd() == nullptr || button == nullptr || !GetButtonTipText(index, text))
        return;
    tip.AddTool(button->GetSafeHwnd(), text);
}

void CMainFrame::SetSettingTip(UINT id, bool on)
{
    SetButtonTip(id, SettingTipStringId(id, on));
}

void CMainFrame::SetButtonTip(UINT id, std::uint32_t stringId)
{
    CToolTipObj& tip = KelmoraApp()->ToolTip();
    CSkinButton* button = CommandButton(id);
    char text[kButtonTipBytes];
    // A string id of 0 or a failed load leaves the tip as it was.
    if (tip.GetSafeHwnd() == nullptr || button == nullptr || stringId == 0 ||
        ::LoadStringA(AfxGetResourceHandle(), stringId, text, kButtonTipBytes) <= 0)
        return;
    tip.AddTool(button->GetSafeHwnd(), text);
}

// The lookup behind the calls that work by command id: null means an unknown id or a button
// without a window, so callers test the result. The negative index is ruled out before the array
// is touched.
CSkinButton* CMainFrame::CommandButton(UINT id)
{
    const std::int32_t i = kel::CommandButtonIndex(id);
    if (i < 0 || m_Buttons[i].GetSafeHwnd() == nullptr)
        return nullptr;
    return &m_Buttons[i];
}

void CMainFrame::ShowCommandButton(UINT id, bool show)
{
    if (CSkinButton* b = CommandButton(id))
        b->ShowWindow(show ? SW_SHOW : SW_HIDE);
}

void CMainFrame::CloseToWatchers()
{
    m_bClosedToWatchers = true;
    ShowCommandButton(kCmdWatchable, false);
    if (const kel::ThemeLayout* layout = TipLayout())
        PlaceSideButton(*layout);
}

void CMainFrame::PlaceSideButton(const kel::ThemeLayout& layout)
{
    CSkinButton* side = CommandButton(kCmdSound);
    const std::int32_t watch = kel::CommandButtonIndex(kCmdWatchable);
    if (side == nullptr || watch < 0)
        return;
    // The place comes from the theme's rectangle for the watch button, not from where a window now
    // stands, so repeated calls give the same result.
    const RECT place = kel::ToWinRect(kel::SideButtonPlace(layout.rcMainButton[watch]));
    side->MoveWindow(&place, FALSE);
}

void CMainFrame::EnableCommandButton(UINT id, bool enable)
{
    if (CSkinButton* b = CommandButton(id))
        b->EnableWindow(enable ? TRUE : FALSE);
}

void CMainFrame::ShowOperationButton(std::int32_t index, bool show)
{
    const kel::CommandButtonInfo button = kel::CommandButtonAt(index);
    if (button.id == 0)
        return;
    EnableCommandButton(button.id, show);
    ShowCommandButton(button.id, show);
    // The table under a hidden button shows again.
    Invalidate(FALSE);
}

void CMainFrame::ApplyButtonStates(UINT id)
{
    // Any id other than sound, trustee and listen takes the watchable setting. For an id without
    // state frames the value does not matter, because SetButtonLook stops when CommandButtonStates
    // refuses it.
    const bool on = id == kCmdSound     ? m_Settings.nSoundOn != 0
                    : id == kCmdTrustee ? OwnSeatInTrustee()
                    : id == kCmdListen  ? m_pTable != nullptr && m_pTable->Play().IsListenSelect()
                                        : m_Settings.nWatchable != 0;
    SetButtonLook(id, on);
}

void CMainFrame::SetButtonLook(UINT id, bool on)
{
    CSkinButton* b = CommandButton(id);
    kel::ButtonStateFrames states;
    if (b == nullptr || !kel::CommandButtonStates(id, on, states))
        return;
    // Each of the four button states gets its own first frame and frame count from the strip.
    for (int s = 0; s < 4; ++s)
        b->SetStateOffset(s, states.first[s], states.count[s]);
    b->Invalidate(FALSE);
}
