// The skinned button's life: the skin's settings, subclassing, and the
// mouse, clicks and messages. Its pictures, settings and drawing live
// beside it (ODButtonPictures, ODButtonSettings, ODButtonDraw).
#include "odctrls/controls/win32/ODButton.h"

#include "odctrls/controls/ODWebLink.h"
#include "odctrls/controls/win32/ODControlFont.h"
#include "odctrls/win32/ODInit.h"

#include <mmsystem.h>
#include <shellapi.h>

#include <cstring>

namespace {

constexpr const char* kButtonSection = "ODButton";
constexpr std::uintptr_t kButtonTag = 0x1005;
constexpr UINT kTypeMask = 0x1F;

// Registration happens during static initialisation, so the loader knows LoadTheme without any
// button having been created.
const bool g_buttonLoaderRegistered = ODRegisterThemeLoader(ODLoaderStep::Button, &CODButton::LoadTheme);

// The order must match the colour slots, because LoadTheme uses one index for both the key and
// s_crColors.
constexpr const char* kColorKeys[kODBtnSlotCount] = {
    "ColorBkIn",      "ColorFgIn",       "ColorBkOut",        "ColorFgOut",         "ColorBkFocus",
    "ColorFgFocus",   "ColorSolidBorder", "Color3DTopLeft",   "Color3DBottomRight", "ColorCheckFgIn",
    "ColorCheckFgOut", "ColorCheckFgFocus", "ColorRadioFgIn", "ColorRadioFgOut",    "ColorRadioFgFocus"};

} // namespace

// System colours stand in until LoadTheme runs. The entries follow the same slot order as
// kColorKeys.
COLORREF CODButton::s_crColors[kODBtnSlotCount] = {
    ::GetSysColor(COLOR_BTNFACE),      ::GetSysColor(COLOR_BTNTEXT),   ::GetSysColor(COLOR_BTNFACE),
    ::GetSysColor(COLOR_BTNTEXT),      ::GetSysColor(COLOR_BTNFACE),   ::GetSysColor(COLOR_BTNTEXT),
    ::GetSysColor(COLOR_BTNTEXT),      ::GetSysColor(COLOR_BTNHIGHLIGHT), ::GetSysColor(COLOR_BTNSHADOW),
    ::GetSysColor(COLOR_BTNTEXT),      ::GetSysColor(COLOR_BTNTEXT),   ::GetSysColor(COLOR_BTNTEXT),
    ::GetSysColor(COLOR_BTNTEXT),      ::GetSysColor(COLOR_BTNTEXT),   ::GetSysColor(COLOR_BTNTEXT)};
// An image id of 0 means no picture; TakeTheme then passes a null bitmap.
int CODButton::s_nImageChecked = 0;
int CODButton::s_nImageUnchecked = 0;
int CODButton::s_nImageRadioed = 0;
int CODButton::s_nImageUnradioed = 0;
int CODButton::s_nImageIn = 0;
int CODButton::s_nImageOut = 0;
COLORREF CODButton::s_crTransChecked = 0xFFFFFFFF;
COLORREF CODButton::s_crTransUnchecked = 0;
COLORREF CODButton::s_crTransRadioed = 0;
COLORREF CODButton::s_crTransUnradioed = 0;
COLORREF CODButton::s_crTransIn = 0;
COLORREF CODButton::s_crTransOut = 0;
int CODButton::s_nSizeToContent = 1;
int CODButton::s_nMakeIrregular = 0;

IMPLEMENT_DYNAMIC(CODButton, CButton)

BEGIN_MESSAGE_MAP(CODButton, CButton)
    ON_CONTROL_REFLECT_EX(BN_CLICKED, OnClicked)
    ON_WM_CTLCOLOR_REFLECT()
END_MESSAGE_MAP()

CODButton::CODButton()
{
    (void)g_buttonLoaderRegistered;
    std::memset(&m_LogFont, 0, sizeof(m_LogFont));
    std::fill(std::begin(m_bColorSet), std::end(m_bColorSet), FALSE);
    // A new button starts from the class-wide colours as they are now. With every m_bColorSet flag
    // clear, a later ApplyTheme may replace all of them.
    std::copy(std::begin(s_crColors), std::end(s_crColors), m_crColors);
}

CODButton::~CODButton()
{
    ReleasePictures();
}

// Fills only the class-wide settings and touches no button; ApplyTheme carries them into an
// instance. Each current value is passed as the fallback for its own key.
void CODButton::LoadTheme()
{
    for (int i = 0; i < kODBtnSlotCount; ++i)
        s_crColors[i] = ODGetColor(kButtonSection, kColorKeys[i], s_crColors[i]);
    s_nImageChecked = ODGetInt(kButtonSection, "ImageBtnChecked", s_nImageChecked);
    s_nImageUnchecked = ODGetInt(kButtonSection, "ImageBtnUnchecked", s_nImageUnchecked);
    s_nImageRadioed = ODGetInt(kButtonSection, "ImageBtnRadioed", s_nImageRadioed);
    s_nImageUnradioed = ODGetInt(kButtonSection, "ImageBtnUnradioed", s_nImageUnradioed);
    s_nImageIn = ODGetInt(kButtonSection, "ImageBtnIn", s_nImageIn);
    s_nImageOut = ODGetInt(kButtonSection, "ImageBtnOut", s_nImageOut);
    // The keys are read as integers, so a COLORREF of 0xFFFFFFFF makes the trip as -1 and comes
    // back unchanged through the casts.
    s_crTransChecked = static_cast<COLORREF>(ODGetInt(kButtonSection, "TransBtnChecked", static_cast<int>(s_crTransChecked)));
    s_crTransUnchecked = static_cast<COLORREF>(ODGetInt(kButtonSection, "TransBtnUnchecked", static_cast<int>(s_crTransUnchecked)));
    s_crTransRadioed = static_cast<COLORREF>(ODGetInt(kButtonSection, "TransBtnRadioed", static_cast<int>(s_crTransRadioed)));
    s_crTransUnradioed = static_cast<COLORREF>(ODGetInt(kButtonSection, "TransBtnUnradioed", static_cast<int>(s_crTransUnradioed)));
    s_crTransIn = static_cast<COLORREF>(ODGetInt(kButtonSection, "TransBtnIn", static_cast<int>(s_crTransIn)));
    s_crTransOut = static_cast<COLORREF>(ODGetInt(kButtonSection, "TransBtnOut", static_cast<int>(s_crTransOut)));
    s_nSizeToContent = ODGetInt(kButtonSection, "SetSizeToContent", s_nSizeToContent);
    s_nMakeIrregular = ODGetInt(kButtonSection, "DefaultMakeIrregular", s_nMakeIrregular);
}

// Takes the skin's pictures and colours for the button's kind.
void CODButton::TakeTheme()
{
    auto image = [](int id) { return id != 0 ? ODGetImage(id, "QVImage") : nullptr; };
    if (m_bCheckBox || m_bRadio) {
        // A check box takes precedence if both kind flags are set.
        const bool check = m_bCheckBox != FALSE;
        SetBitmaps(TRUE, image(check ? s_nImageChecked : s_nImageRadioed), check ? s_crTransChecked : s_crTransRadioed,
                   image(check ? s_nImageUnchecked : s_nImageUnradioed),
                   check ? s_crTransUnchecked : s_crTransUnradioed);
        // The text block stays at the left of the room beside the picture, moved 2 pixels right by
        // the text offset, instead of being centred.
        m_bCentreText = FALSE;
        m_ptText = CPoint(2, 0);
        m_bDrawBorder = FALSE;
        m_ptPressed = CPoint(0, 0);
        SetTransparent(FALSE);
        // The in, out and focus text colours of each kind lie in three consecutive slots, so first
        // + i pairs with slots[i]. Reordering the slots would break this.
        const int first = check ? kODBtnCheckFgIn : kODBtnRadioFgIn;
        const int slots[3] = {kODBtnFgIn, kODBtnFgOut, kODBtnFgFocus};
        // A slot flagged in m_bColorSet keeps the button's own colour over the skin's.
        for (int i = 0; i < 3; ++i)
            if (!m_bColorSet[slots[i]])
                m_crColors[slots[i]] = s_crColors[first + i];
    } else {
        SetBitmaps(TRUE, image(s_nImageIn), s_crTransIn, image(s_nImageOut), s_crTransOut);
        m_nAlign = 3;
        // This runs on every TakeTheme, so a theme change can resize a push button as well as
        // repaint it.
        if (s_nSizeToContent > 0)
            SizeToContent(s_nMakeIrregular);
        m_bDrawBorder = FALSE;
    }
    // From here on ApplyTheme also takes the pictures again, not just the colours.
    m_bThemed = TRUE;
}

// Copies the class-wide settings into this button. The general colours go first, since TakeTheme
// then overlays the check box or radio text colours on the same slots; the other order would lose
// them. It may be called before the button has a window.
void CODButton::ApplyTheme()
{
    for (int i = 0; i < kODBtnSlotCount; ++i)
        if (!m_bColorSet[i])
            m_crColors[i] = s_crColors[i];
    if (m_bThemed)
        TakeTheme();
    if (GetSafeHwnd() != nullptr)
        Invalidate();
}

// Turns an existing button into an owner-drawn one. BS_OWNERDRAW occupies the same style bits as
// the button's kind, so the kind must be saved in members before the style is rewritten.
void CODButton::PreSubclassWindow()
{
    CButton::PreSubclassWindow();
    const DWORD style = GetStyle();
    m_nType = style & kTypeMask;
    if (m_nType & 0x2)
        m_bCheckBox = TRUE;
    else if (m_nType == BS_AUTORADIOBUTTON)
        m_bRadio = TRUE;
    // The kind flags must be set by now, as they decide which pictures and colours are taken.
    TakeTheme();
    // The owner-draw style cannot also say "default button", so m_bDefault remembers it and
    // WM_GETDLGCODE reports it.
    if (m_nType == BS_DEFPUSHBUTTON) {
        m_bDefault = TRUE;
        m_nType = 0;
    }
    ::SetWindowLongPtrA(GetSafeHwnd(), GWL_STYLE, static_cast<LONG_PTR>((style & ~kTypeMask) | BS_OWNERDRAW));
    ::SetWindowPos(GetSafeHwnd(), nullptr, 0, 0, 0, 0,
                   SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);

    const HWND parent = ::GetParent(GetSafeHwnd());
    // Only a dialog, whose window class is "#32770", is asked for its font. A longer class name is
    // cut to 15 characters and simply fails to match.
    char className[16] = {};
    HFONT parentFont = nullptr;
    if (parent != nullptr && ::GetClassNameA(parent, className, sizeof(className)) > 0 &&
        std::strcmp(className, "#32770") == 0)
        parentFont = reinterpret_cast<HFONT>(::SendMessageA(parent, WM_GETFONT, 0, 0));
    // With no dialog font, or one that cannot be read, the library's font is used, so m_LogFont is
    // filled either way.
    if (parentFont == nullptr || ::GetObject(parentFont, sizeof(m_LogFont), &m_LogFont) == 0)
        m_LogFont = ODLibraryLogFont(-14);
    ODTagWindow(GetSafeHwnd(), "ODButton", kButtonTag);
}

BOOL CODButton::PreTranslateMessage(MSG* pMsg)
{
    // The tooltip sees the mouse only through relayed messages, and it has no window to relay to
    // until it is created.
    if (m_bTooltipCreated)
        m_Tooltip.RelayEvent(pMsg);
    return CButton::PreTranslateMessage(pMsg);
}

void CODButton::SetHovering(BOOL bHover)
{
    // Mouse moves arrive in streams, so the button is repainted only when the state really
    // changes.
    if (m_bHovering == bHover)
        return;
    m_bHovering = bHover;
    Invalidate();
}

// Decides on each mouse move whether the button is hot. Only the move that enters it plays the
// hover sound and asks for a leave message; the following moves stop at the m_bHovering test.
void CODButton::OnHoverMove()
{
    // A press that began elsewhere and is dragged across must not light the button up.
    if ((::GetKeyState(VK_LBUTTON) & 0x8000) && !m_bHovering)
        return;
    if (!m_bFlat)
        return;
    POINT cursor;
    ::GetCursorPos(&cursor);
    // While the button holds the mouse capture it gets moves from outside its area too, so the
    // window under the cursor is checked. GetActiveWindow is null when no window of this thread is
    // active.
    const bool over = ::WindowFromPoint(cursor) == GetSafeHwnd() &&
                      (m_bHoverInactive || ::GetActiveWindow() != nullptr);
    if (!over) {
        SetHovering(FALSE);
        return;
    }
    if (m_bHovering)
        return;
    SetHovering(TRUE);
    PlaySoundRecord(m_Sounds[0]);
    TRACKMOUSEEVENT track = {};
    track.cbSize = sizeof(track);
    // A leave request serves only once, so it is made anew on each entry. WM_MOUSELEAVE then
    // clears the hover state in DefWindowProc.
    track.dwFlags = TME_LEAVE;
    track.hwndTrack = GetSafeHwnd();
    ::TrackMouseEvent(&track);
}

void CODButton::PlaySoundRecord(const Sound& sound)
{
    if (sound.set)
        PlayButtonSound(sound.pszName, sound.module, sound.flags);
}

void CODButton::PlayButtonSound(LPCSTR pszName, HMODULE hModule, DWORD dwFlags)
{
    ::PlaySoundA(pszName, hModule, dwFlags);
}

HBRUSH CODButton::CtlColor(CDC*, UINT)
{
    // The button paints every pixel itself.
    return static_cast<HBRUSH>(::GetStockObject(NULL_BRUSH));
}

void CODButton::OpenLink() const
{
    // Only web addresses are opened: anything else could start a program.
    if (m_strLink.IsEmpty() || !ODIsWebLink(m_strLink))
        return;
    SHELLEXECUTEINFOA info = {};
    info.cbSize = sizeof(info);
    // A failed launch shows no system error box, and the result is not checked.
    info.fMask = SEE_MASK_FLAG_NO_UI;
    info.lpVerb = "open";
    info.lpFile = m_strLink;
    info.nShow = SW_SHOWMAXIMIZED;
    ::ShellExecuteExA(&info);
}

// Walks the dialog group from this button and clears every other checked radio of this class. The
// caller has already checked this one, which the walk skips.
void CODButton::UncheckGroupRadios()
{
    const HWND parent = ::GetParent(GetSafeHwnd());
    if (parent == nullptr)
        return;
    HWND item = ::GetNextDlgGroupItem(parent, GetSafeHwnd(), FALSE);
    // The group is a ring, so the walk normally ends back at this button; the guard bounds it
    // should the ring never return here.
    for (int guard = 0; item != nullptr && item != GetSafeHwnd() && guard < 1024; ++guard) {
        // Only windows with a permanent MFC object are found, so plain controls in the group give
        // null and are left alone.
        CODButton* other = dynamic_cast<CODButton*>(CWnd::FromHandlePermanent(item));
        if (other != nullptr && other->m_bRadio && other->m_bChecked) {
            other->m_bChecked = FALSE;
            other->Invalidate();
        }
        item = ::GetNextDlgGroupItem(parent, item, FALSE);
    }
}

// Runs when the control reflects its own BN_CLICKED. A check box toggles and stops there; a radio
// or push button goes on to the drop menu or, without one, to the link.
BOOL CODButton::OnClicked()
{
    SetFocus();
    PlaySoundRecord(m_Sounds[1]);
    if (m_bRadio) {
        // An owner-drawn button gets no automatic checking from Windows, so the state is kept and
        // changed here.
        m_bChecked = TRUE;
        UncheckGroupRadios();
        Invalidate();
    }
    if (m_bCheckBox) {
        m_bChecked = !m_bChecked;
        Invalidate();
        return FALSE;
    }
    if (m_pMenu) {
        CRect rect;
        GetWindowRect(&rect);
        // DrawItem shows the button pressed while this is set. UpdateWindow paints that at once,
        // before Track takes over until the menu closes.
        m_bMenuShown = TRUE;
        Invalidate();
        UpdateWindow();
        // Sent, not posted, so the receiver has finished with the popup before it opens.
        if (m_hNotify != nullptr)
            ::SendMessageA(m_hNotify, m_nNotifyMsg, reinterpret_cast<WPARAM>(m_pMenu->Popup()), m_lNotifyParam);
        const UINT command = m_pMenu->Track(GetSafeHwnd(), rect.left, rect.bottom);
        m_bMenuShown = FALSE;
        Invalidate();
        // Posted, so the owner handles the command after this click has been dealt with. 0 means
        // nothing was chosen.
        if (command != 0 && m_hMenuOwner != nullptr)
            ::PostMessageA(m_hMenuOwner, WM_COMMAND, command, 0);
    } else {
        OpenLink();
    }
    return FALSE; // the parent still hears of the click
}

LRESULT CODButton::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == ODGetChangeThemeMsg()) {
        // The class-wide settings must be fresh before ApplyTheme copies them. Each button that
        // gets the message reloads them.
        LoadTheme();
        ApplyTheme();
        ::InvalidateRect(GetSafeHwnd(), nullptr, TRUE);
        return CButton::DefWindowProc(message, wParam, lParam);
    }
    switch (message) {
    case WM_MOUSEMOVE: {
        const LRESULT result = CButton::DefWindowProc(message, wParam, lParam);
        OnHoverMove();
        return result;
    }
    case WM_MOUSELEAVE:
    case WM_CANCELMODE:
    case WM_KILLFOCUS:
        SetHovering(FALSE);
        break;
    case WM_ACTIVATE:
        if (LOWORD(wParam) == WA_INACTIVE)
            SetHovering(FALSE);
        break;
    case WM_ENABLE:
        if (!wParam) {
            // A disabled window gets no more mouse input that would end the hover, so it ends
            // here.
            SetHovering(FALSE);
            const HWND parent = ::GetParent(GetSafeHwnd());
            // Focus left on a disabled button would swallow the keyboard, so it moves to the next
            // tab stop, or to the parent if there is none.
            if (parent != nullptr && ::GetFocus() == GetSafeHwnd()) {
                const HWND next = ::GetNextDlgTabItem(parent, GetSafeHwnd(), FALSE);
                ::SetFocus(next != nullptr ? next : parent);
            }
        }
        break;
    case WM_SETCURSOR:
        if (m_hCursor) {
            ::SetCursor(m_hCursor.Get());
            // TRUE stops further processing, which would put the class cursor back.
            return TRUE;
        }
        break;
    case WM_GETDLGCODE: {
        LRESULT code = CButton::DefWindowProc(message, wParam, lParam);
        // The dialog manager learns from this code which button is the default, as the window
        // style no longer tells it.
        code |= m_bDefault ? DLGC_DEFPUSHBUTTON : DLGC_UNDEFPUSHBUTTON;
        if (m_bRadio)
            code |= DLGC_RADIOBUTTON;
        return code;
    }
    case BM_SETSTYLE: {
        const UINT type = static_cast<UINT>(wParam) & kTypeMask;
        if (type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON)
            m_bDefault = type == BS_DEFPUSHBUTTON;
        // The dialog manager sends this message to move the default mark, which would wipe out
        // owner drawing. Clearing 0x14 and setting BS_OWNERDRAW (0x0B) leaves the low five bits at
        // exactly 0x0B, whatever type came in.
        wParam = (wParam & ~static_cast<WPARAM>(0x14)) | BS_OWNERDRAW;
        break;
    }
    case BM_SETCHECK:
        // There is no third state: indeterminate counts as checked.
        m_bChecked = wParam == BST_CHECKED || wParam == BST_INDETERMINATE;
        Invalidate();
        return 0;
    case BM_GETCHECK:
        return m_bChecked;
    case WM_MEASUREITEM: {
        auto* item = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
        // Track is given this window as owner, so the open menu's item messages arrive here. One
        // the menu declines goes on to the default handling.
        if (m_pMenu && item != nullptr && item->CtlType == ODT_MENU && m_pMenu->MeasureItem(item))
            return TRUE;
        break;
    }
    case WM_DRAWITEM: {
        // The button draws itself through its parent; a WM_DRAWITEM sent to
        // it comes from its open menu.
        auto* item = reinterpret_cast<DRAWITEMSTRUCT*>(lParam);
        if (m_pMenu && item != nullptr && item->CtlType == ODT_MENU && m_pMenu->DrawItem(item))
            return TRUE;
        break;
    }
    case WM_MENUCHAR: {
        LRESULT result = 0;
        if (m_pMenu && m_pMenu->MenuChar(LOWORD(wParam), HIWORD(wParam), reinterpret_cast<HMENU>(lParam), &result))
            return result;
        break;
    }
    case WM_SYSCOLORCHANGE: {
        const LRESULT result = CButton::DefWindowProc(message, wParam, lParam);
        SetDefaultColors(TRUE);
        return result;
    }
    default:
        break;
    }
    return CButton::DefWindowProc(message, wParam, lParam);
}
