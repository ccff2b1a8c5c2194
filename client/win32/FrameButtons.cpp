// The frame's command buttons (see FrameButtons.h).
#include "client/win32/FrameButtons.h"

#include <cstdio>
#include <string>

#include "base/win32/RectConvert.h"
#include "client/win32/KelmoraApp.h"
#include "client/win32/MainFrame.h"
#include "client/win32/TableWindow.h"
#include "graphics/win32/ThemeResource.h"
#include "platform/log/LogFile.h"
#include "table/FrameRules.h"
#include "table/TablePlay.h"
#include "ui/win32/ToolTipObj.h"

namespace kel {

namespace {

// A button's tip from the resource strings: at most 64 bytes.
constexpr int kButtonTipBytes = 64;
constexpr UINT kButtonBlinkMs = 250;
// Buttons 0..2 (ready, pass, win) go without a tip.
constexpr std::int32_t kFirstTippedButton = 3;

// The theme's picture strip of command button `index`.
std::string StripName(std::int32_t index)
{
    // The number is the button's index, not its command id, and has no padding: index 10 gives
    // "mainbutton10.bmp".
    return "mainbutton" + std::to_string(index) + ".bmp";
}

}  // namespace

// Shared by Create and Reskin. When the theme has no strip for this index, SetSkin is left out and
// the button keeps the skin it has.
void FrameButtons::SkinCommandButton(std::int32_t index, CThemeResource& theme)
{
    const CommandButtonInfo info = CommandButtonAt(index);
    if (HBITMAP strip = theme.GetBitmap(StripName(index)))
        m_Buttons[index].SetSkin(strip, info.frames, 0, kButtonBlinkMs);
    // Done with or without a new strip, so the button's look follows the setting as it stands now.
    ApplyButtonStates(info.id);
}

bool FrameButtons::Create()
{
    // The theme is reached through the table window, so the table has to exist before the buttons
    // are made; without either one no button is created.
    CThemeResource* theme = m_Frame.m_pTable != nullptr ? m_Frame.m_pTable->Theme() : nullptr;
    if (theme == nullptr) {
        CLogFile::Log(nullptr, "【CMainFrame::CreateCommandButtons】no theme: the frame has no buttons");
        return false;
    }
    const bool player = KelmoraApp()->m_bWatcher == 0;
    for (std::int32_t i = 0; i < kCommandButtonCount; ++i) {
        const CommandButtonInfo info = CommandButtonAt(i);
        const QVRect& r = theme->Layout().rcMainButton[i];
        // The window's size is settled here from the strip and its frame count, since Place later
        // moves the buttons without resizing them, the emote button excepted.
        const RECT rect = CSkinButton::SkinnedRect(theme->GetBitmap(StripName(i)), info.frames,
                                                   RECT{r.left, r.top, r.right, r.bottom});
        // Made in the state a hand starts with, not shown or enabled and
        // then changed.
        const CommandButtonStart start = CommandButtonStartState(info.id, player);
        // WS_DISABLED works the other way round from WS_VISIBLE: a button that starts shown but
        // not enabled gets both, one that starts hidden but enabled gets neither.
        const DWORD style = WS_CHILD | BS_OWNERDRAW | (start.shown ? WS_VISIBLE : 0) | (start.enabled ? 0 : WS_DISABLED);
        CSkinButton& button = m_Buttons[i];
        // A button that fails is logged and skipped, and the rest are still made. Its slot stays
        // without a window, so CommandButton returns null for it and the later calls pass over it;
        // Create itself still returns true.
        if (!button.Create("", style, rect, &m_Frame, info.id)) {
            CLogFile::Log(nullptr, "【CMainFrame::CreateCommandButtons】button %u could not be created", info.id);
            continue;
        }
        SkinCommandButton(i, *theme);
    }
    return true;
}

// Goes by window, not by visibility: hidden buttons are moved too, so they are in the right place
// when shown.
void FrameButtons::Place(const ThemeLayout& layout)
{
    // The emote button takes its whole rectangle; the others keep the size
    // of their strip's frame.
    const std::int32_t faceButton = CommandButtonIndex(kCmdFaceWnd);
    for (std::int32_t i = 0; i < kCommandButtonCount; ++i) {
        if (m_Buttons[i].GetSafeHwnd() == nullptr)
            continue;
        const QVRect& r = layout.rcMainButton[i];
        // An empty rectangle for the emote button takes the other branch, which keeps its present
        // size instead of shrinking the window to nothing.
        if (i == faceButton && r.Width() > 0 && r.Height() > 0) {
            const RECT rect = ToWinRect(r);
            m_Buttons[i].MoveWindow(&rect, FALSE);
        } else {
            // The zero width and height are ignored because of SWP_NOSIZE, and the null window
            // because of SWP_NOZORDER.
            m_Buttons[i].SetWindowPos(nullptr, r.left, r.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        }
    }
    // Has to follow the loop, which has just put the sound button back in its own rectangle.
    if (m_bClosedToWatchers)
        PlaceSideButton(layout);
}

void FrameButtons::Reskin(CThemeResource& theme)
{
    for (std::int32_t i = 0; i < kCommandButtonCount; ++i) {
        if (m_Buttons[i].GetSafeHwnd() != nullptr)
            SkinCommandButton(i, theme);
    }
}

// The buffer must hold kButtonTipBytes bytes. It is emptied before anything can fail, so a return
// of 0 for a missing string leaves an empty text.
int FrameButtons::GetButtonTipText(std::int32_t index, char* buffer)
{
    if (buffer == nullptr)
        return 0;
    buffer[0] = '\0';
    const KelmoraSettings& settings = m_Frame.m_Settings;
    // The string is chosen from the settings and the trustee state at the time of the call, so a
    // tip has to be fetched again after one of them changes.
    const std::uint32_t id =
        ButtonTipStringId(index, settings.nWatchable, settings.nSoundOn, m_Frame.OwnSeatInTrustee());
    if (id == 0)
        return 0;
    return ::LoadStringA(AfxGetResourceHandle(), id, buffer, kButtonTipBytes) > 0 ? 1 : 0;
}

void FrameButtons::AddTips()
{
    CToolTipObj& tip = KelmoraApp()->ToolTip();
    if (tip.GetSafeHwnd() == nullptr)
        return;
    for (std::int32_t i = kFirstTippedButton; i < kCommandButtonCount; ++i)
        UpdateButtonTip(i);
    static const char* const kSeatTips[3] = {"踢人", "坐下", "旁观"};
    for (int g = 0; g < 2; ++g) {
        for (int v = 0; v < 4; ++v) {
            for (int i = 0; i < 3; ++i) {
                // Two groups of four places with three buttons each, 24 in all; i picks both the
                // button and its text, so the order of kSeatTips must match SeatButton's.
                CSkinButton& button = m_Frame.m_pSeats->SeatButton(g, v, i);
                if (button.GetSafeHwnd() != nullptr)
                    tip.AddTool(button.GetSafeHwnd(), kSeatTips[i]);
            }
        }
    }
}

// Goes from index to id and back through CommandButton to get its check for a missing window.
// Without a text the function leaves early and the tool's present tip is not touched.
void FrameButtons::UpdateButtonTip(std::int32_t index)
{
    CToolTipObj& tip = KelmoraApp()->ToolTip();
    const CommandButtonInfo info = CommandButtonAt(index);
    CSkinButton* button = CommandButton(info.id);
    char text[kButtonTipBytes];
    if (tip.GetSafeHwnd() == nullptr || button == nullptr || !GetButtonTipText(index, text))
        return;
    tip.AddTool(button->GetSafeHwnd(), text);
}

// The caller passes the state, whereas GetButtonTipText reads it from the settings.
void FrameButtons::SetSettingTip(UINT id, bool on)
{
    SetButtonTip(id, SettingTipStringId(id, on));
}

void FrameButtons::SetButtonTip(UINT id, std::uint32_t stringId)
{
    CToolTipObj& tip = KelmoraApp()->ToolTip();
    CSkinButton* button = CommandButton(id);
    char text[kButtonTipBytes];
    // The order matters: the string is loaded into text last, once the tooltip, the button and the
    // id are known to be there.
    if (tip.GetSafeHwnd() == nullptr || button == nullptr || stringId == 0 ||
        ::LoadStringA(AfxGetResourceHandle(), stringId, text, kButtonTipBytes) <= 0)
        return;
    tip.AddTool(button->GetSafeHwnd(), text);
}

// Null stands both for an id that is no command button and for a button whose window was not made,
// so callers need one test only.
CSkinButton* FrameButtons::CommandButton(UINT id)
{
    const std::int32_t i = CommandButtonIndex(id);
    if (i < 0 || m_Buttons[i].GetSafeHwnd() == nullptr)
        return nullptr;
    return &m_Buttons[i];
}

void FrameButtons::ShowCommandButton(UINT id, bool show)
{
    if (CSkinButton* b = CommandButton(id))
        b->ShowWindow(show ? SW_SHOW : SW_HIDE);
}

void FrameButtons::CloseToWatchers()
{
    // Nothing in this class clears the flag again. It is set before the move, so that without a
    // layout now the next Place still moves the sound button.
    m_bClosedToWatchers = true;
    ShowCommandButton(kCmdWatchable, false);
    if (const ThemeLayout* layout = m_Frame.TipLayout())
        PlaceSideButton(*layout);
}

void FrameButtons::PlaceSideButton(const ThemeLayout& layout)
{
    CSkinButton* side = CommandButton(kCmdSound);
    // Only the watch button's rectangle in the layout is needed, so its being hidden makes no
    // difference.
    const std::int32_t watch = CommandButtonIndex(kCmdWatchable);
    if (side == nullptr || watch < 0)
        return;
    const RECT place = ToWinRect(SideButtonPlace(layout.rcMainButton[watch]));
    side->MoveWindow(&place, FALSE);
}

void FrameButtons::EnableCommandButton(UINT id, bool enable)
{
    if (CSkinButton* b = CommandButton(id))
        b->EnableWindow(enable ? TRUE : FALSE);
}

void FrameButtons::ShowOperationButton(std::int32_t index, bool show)
{
    const CommandButtonInfo button = CommandButtonAt(index);
    if (button.id == 0)
        return;
    // Enabled and shown go together here, so a hidden operation button is also disabled.
    EnableCommandButton(button.id, show);
    ShowCommandButton(button.id, show);
    // The table under a hidden button shows again.
    m_Frame.Invalidate(FALSE);
}

void FrameButtons::ApplyButtonStates(UINT id)
{
    const KelmoraSettings& settings = m_Frame.m_Settings;
    CTableWindow* table = m_Frame.m_pTable;
    // Ids other than sound, trustee and listen all read nWatchable; whether the id has a look to
    // set at all is decided by CommandButtonStates in SetButtonLook. Listen counts as off while
    // there is no table.
    const bool on = id == kCmdSound     ? settings.nSoundOn != 0
                    : id == kCmdTrustee ? m_Frame.OwnSeatInTrustee()
                    : id == kCmdListen  ? table != nullptr && table->Play().IsListenSelect()
                                        : settings.nWatchable != 0;
    SetButtonLook(id, on);
}

void FrameButtons::SetButtonLook(UINT id, bool on)
{
    CSkinButton* b = CommandButton(id);
    ButtonStateFrames states;
    if (b == nullptr || !CommandButtonStates(id, on, states))
        return;
    // Each of the button's four states gets its own run of frames in the strip, given as first
    // frame and count.
    for (int s = 0; s < 4; ++s)
        b->SetStateOffset(s, states.first[s], states.count[s]);
    b->Invalidate(FALSE);
}

} // namespace kel
