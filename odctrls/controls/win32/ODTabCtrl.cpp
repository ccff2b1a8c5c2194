/*
 * Paints a tab control's background itself and leaves the page and the tabs to virtual drawing
 * hooks, which are empty here. Colours and image ids start as class-wide values read from the
 * skin; each control copies them when it is built and again on a theme change, so loading must
 * come before applying. WM_PAINT fills the client area, then calls the hooks in a fixed order with
 * one shared DRAWITEMSTRUCT. The scroll arrows are a child window that the native control makes
 * when it needs them, so the search for them is repeated after a resize or an inserted tab until
 * it succeeds.
 */
#include "odctrls/controls/win32/ODTabCtrl.h"

#include <cstring>
#include <utility>

#include "base/win32/GdiHandles.h"
#include "odctrls/ODThemeLoaders.h"
#include "odctrls/win32/ODInit.h"

namespace {

constexpr const char* kTabSection = "ODTabCtrl";
constexpr std::uintptr_t kTabTag = 0x100B;
// Must stay in the order of the FlipImage enum: LoadTheme uses one index for both the key and
// s_nFlipImages, and ApplyFlipImages picks the slots by enum value.
constexpr const char* kFlipKeys[CODTabCtrl::kFlipCount] = {
    "FlipLeftOutImage", "FlipLeftInImage", "FlipRightOutImage", "FlipRightInImage",
    "FlipTopOutImage",  "FlipTopInImage",  "FlipBottomOutImage", "FlipBottomInImage"};

} // namespace

IMPLEMENT_DYNAMIC(CODTabCtrl, CTabCtrl)

COLORREF CODTabCtrl::s_crBorder = 0x143057;
COLORREF CODTabCtrl::s_crSelTab = 0xDCF3FF;
COLORREF CODTabCtrl::s_crBackTab = 0xB5D1E2;
COLORREF CODTabCtrl::s_crTabText = 0;
COLORREF CODTabCtrl::s_crBackTabText = 0;
int CODTabCtrl::s_nBkImage = 0;
int CODTabCtrl::s_nFlipImages[kFlipCount] = {};

namespace {
// The constant exists for its initialiser, which registers LoadTheme while the program's statics
// are being set up.
const bool g_tabLoaderRegistered = ODRegisterThemeLoader(ODLoaderStep::TabCtrl, &CODTabCtrl::LoadTheme);
} // namespace

// Passes each current value as the default, so the built-in colours above serve until a skin has
// its own. Only the shared statics change; a living control takes them over in ApplyTheme.
void CODTabCtrl::LoadTheme()
{
    s_crBorder = ODGetColor(kTabSection, "ColorBorder", s_crBorder);
    s_crSelTab = ODGetColor(kTabSection, "ColorSelTab", s_crSelTab);
    s_crBackTab = ODGetColor(kTabSection, "ColorBackTab", s_crBackTab);
    s_crTabText = ODGetColor(kTabSection, "ColorTabText", s_crTabText);
    s_crBackTabText = ODGetColor(kTabSection, "ColorBackTabText", s_crBackTabText);
    s_nBkImage = ODGetInt(kTabSection, "DefBkImage", s_nBkImage);
    for (int i = 0; i < kFlipCount; ++i)
        s_nFlipImages[i] = ODGetInt(kTabSection, kFlipKeys[i], s_nFlipImages[i]);
}

CODTabCtrl::CODTabCtrl(int nTabMode)
    : m_crBorder(s_crBorder), m_crSelTab(s_crSelTab), m_crBackTab(s_crBackTab), m_crTabText(s_crTabText),
      m_crBackTabText(s_crBackTabText), m_nBkImageId(s_nBkImage)
{
    // PaintItems builds its font from this LOGFONT, so it is filled from the stock GUI font before
    // a caller sets another.
    std::memset(&m_Font, 0, sizeof(m_Font));
    ::GetObjectA(::GetStockObject(DEFAULT_GUI_FONT), sizeof(m_Font), &m_Font);
    // No window exists yet, so this only stores the mode; PreSubclassWindow adds the matching
    // style later. A mode outside 0 to 2 is refused and leaves the member's initial 0.
    SetTabMode(nTabMode);
    if (m_nBkImageId != 0)
        SetBkImageId(m_nBkImageId);
}

BOOL CODTabCtrl::SetTabMode(int nMode)
{
    if (nMode < 0 || nMode > 2)
        return FALSE;
    m_nTabMode = nMode;
    // Modes 1 and 2 both need the owner-draw style and 0 removes it. Without a window there is no
    // style to change.
    if (GetSafeHwnd() != nullptr) {
        if (nMode != 0)
            ModifyStyle(0, TCS_OWNERDRAWFIXED);
        else
            ModifyStyle(TCS_OWNERDRAWFIXED, 0);
        Invalidate();
    }
    return TRUE;
}

void CODTabCtrl::SetMarkedItem(int nItem)
{
    m_nMarkedItem = nItem;
    if (GetSafeHwnd() != nullptr)
        Invalidate();
}

// Returns the colour it replaces, so a caller can put it back later.
COLORREF CODTabCtrl::SetColorMember(COLORREF* member, COLORREF color)
{
    const COLORREF previous = std::exchange(*member, color);
    if (GetSafeHwnd() != nullptr)
        Invalidate();
    return previous;
}

COLORREF CODTabCtrl::SetBorderColor(COLORREF color) { return SetColorMember(&m_crBorder, color); }
COLORREF CODTabCtrl::SetBackTabColor(COLORREF color) { return SetColorMember(&m_crBackTab, color); }

// Hides CWnd::SetFont and sends no WM_SETFONT: the font is used by PaintItems, and the native
// control is not told of it. Null keeps the present font.
void CODTabCtrl::SetFont(const LOGFONT* pFont, BOOL bRedraw)
{
    if (pFont == nullptr)
        return;
    m_Font = *pFont;
    if (bRedraw && GetSafeHwnd() != nullptr)
        Invalidate();
}

void CODTabCtrl::GetFont(LOGFONT* pFont) const
{
    if (pFont != nullptr)
        *pFont = m_Font;
}

BOOL CODTabCtrl::SetBkImage(HBITMAP hBitmap)
{
    if (hBitmap == nullptr)
        return FALSE;
    return m_BkImage.CreateFromStrip(hBitmap, -1, 2, 2, 1, 0, FALSE) != 0;
}

BOOL CODTabCtrl::SetBkImageId(int nId)
{
    // The handle owns the loaded bitmap and frees it on return, after SetBkImage has cut its
    // states from it. A failed load arrives there as null and gives FALSE.
    kel::BitmapHandle bitmap(ODGetImage(nId, "QVImage"));
    return SetBkImage(bitmap.Get());
}

// Overwrites the control's own colours too, including those set through SetBorderColor and
// SetBackTabColor.
void CODTabCtrl::ApplyTheme()
{
    m_crBorder = s_crBorder;
    m_crSelTab = s_crSelTab;
    m_crBackTab = s_crBackTab;
    m_crTabText = s_crTabText;
    m_crBackTabText = s_crBackTabText;
    m_nBkImageId = s_nBkImage;
    if (m_nBkImageId != 0)
        SetBkImageId(m_nBkImageId);
    ApplyFlipImages();
}

void CODTabCtrl::ApplyFlipImages()
{
    const bool vertical = GetSafeHwnd() != nullptr && (GetStyle() & TCS_VERTICAL) != 0;
    // Each arrow takes an out and in pair from the base. For vertical tabs the base is 4, so the
    // second arrow (index 1) uses slots 6 and 7, the bottom pair.
    const int base = vertical ? kFlipTopOut : kFlipLeftOut;
    for (int index = 0; index < 2; ++index) {
        CODButton* button = m_Spin.GetSafeHwnd() != nullptr ? m_Spin.GetButton(index) : nullptr;
        // Before the arrows are subclassed there are no buttons to skin; SubclassSpin calls this
        // method again once there are.
        if (button == nullptr || button->GetSafeHwnd() == nullptr)
            continue;
        const int out = s_nFlipImages[base + 2 * index];
        const int in = s_nFlipImages[base + 2 * index + 1];
        auto image = [](int id) { return id != 0 ? ODGetImage(id, "QVImage") : nullptr; };
        button->SetBitmaps(TRUE, image(in), CODButton::kNoKey, image(out), CODButton::kNoKey);
        button->SetWindowText("");
    }
}

void CODTabCtrl::SubclassSpin()
{
    if (m_bSpinSubclassed || GetSafeHwnd() == nullptr)
        return;
    for (HWND child = ::GetWindow(GetSafeHwnd(), GW_CHILD); child != nullptr;
         child = ::GetWindow(child, GW_HWNDNEXT)) {
        // UPDOWN_CLASSA, "msctls_updown32", has 15 characters, so it just fits with its
        // terminator.
        char className[16] = {};
        ::GetClassNameA(child, className, sizeof(className));
        if (std::strcmp(className, UPDOWN_CLASSA) != 0)
            continue;
        if (m_Spin.SubclassWindow(child)) {
            m_bSpinSubclassed = TRUE;
            // The arrows appear late: they take the skin's images now, not
            // only at the next theme change.
            ApplyFlipImages();
        }
        return;
    }
}

void CODTabCtrl::PreSubclassWindow()
{
    CTabCtrl::PreSubclassWindow();
    // Applies a mode chosen before the window existed, when SetTabMode could only store it.
    if (m_nTabMode != 0)
        ModifyStyle(0, TCS_OWNERDRAWFIXED);
    SubclassSpin();
    ODTagWindow(GetSafeHwnd(), "ODTabCtrl", kTabTag);
}

void CODTabCtrl::DrawItem(DRAWITEMSTRUCT*) {}
void CODTabCtrl::DrawPage(DRAWITEMSTRUCT*) {}
void CODTabCtrl::DrawItemText(DRAWITEMSTRUCT*) {}

COLORREF CODTabCtrl::GetBackColor(DRAWITEMSTRUCT*)
{
    return ::GetSysColor(COLOR_BTNFACE);
}

COLORREF CODTabCtrl::GetTextColor(DRAWITEMSTRUCT*)
{
    return ::GetSysColor(COLOR_WINDOWTEXT);
}

void CODTabCtrl::Paint()
{
    PAINTSTRUCT ps;
    HDC dc = ::BeginPaint(GetSafeHwnd(), &ps);
    CRect client;
    ::GetClientRect(GetSafeHwnd(), &client);
    // ExtTextOut with ETO_OPAQUE and no text fills the rectangle with the background colour, so no
    // brush is needed.
    const COLORREF oldBk = ::SetBkColor(dc, m_crBackTab);
    ::ExtTextOutA(dc, 0, 0, ETO_OPAQUE, &client, nullptr, 0, nullptr);
    ::SetBkColor(dc, oldBk);

    PaintItems(dc, client);
    ::EndPaint(GetSafeHwnd(), &ps);
}

void CODTabCtrl::PaintItems(HDC dc, const CRect& client)
{
    LOGFONT font = m_Font;
    const bool vertical = (GetStyle() & TCS_VERTICAL) != 0;
    // lfEscapement counts tenths of a degree, so 900 turns the text by 90 degrees for vertical
    // tabs.
    if (vertical)
        font.lfEscapement = 900;
    // Both branches yield the present alignment, so the restore at the end is right whether or not
    // it was changed.
    const UINT oldAlign = vertical ? ::SetTextAlign(dc, TA_RIGHT) : ::GetTextAlign(dc);
    kel::FontHandle made(::CreateFontIndirectA(&font));
    // Declared after the font handle, so it is destroyed first and the font is out of the DC
    // before it is deleted.
    const kel::SelectGuard selection(dc, made.Get());

    DRAWITEMSTRUCT item = {};
    item.CtlType = ODT_TAB;
    item.CtlID = static_cast<UINT>(GetDlgCtrlID());
    item.hwndItem = GetSafeHwnd();
    item.hDC = dc;
    item.itemAction = ODA_DRAWENTIRE;

    CRect display = client;
    ::SendMessageA(GetSafeHwnd(), TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&display));
    item.rcItem = client;
    // The page starts two pixels above the display area: with display.top at 24 it runs from 22
    // down to the client's bottom.
    item.rcItem.top = display.top - 2;
    DrawPage(&item);

    const int count = GetItemCount();
    const int current = GetCurSel();
    auto drawTab = [&](int index, UINT state) {
        item.itemID = static_cast<UINT>(index);
        item.itemState = state;
        ::SendMessageA(GetSafeHwnd(), TCM_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item.rcItem));
        DrawItem(&item);
        DrawItemText(&item);
    };
    // Draws from last to first, so a lower tab overlaps its right neighbour. With four tabs and
    // tab 1 current the order is 3, 2, 0, 1.
    for (int i = count - 1; i >= 0; --i)
        if (i != current)
            drawTab(i, 0);
    // The current tab last, over its neighbours.
    if (current >= 0 && current < count)
        drawTab(current, ODS_SELECTED);

    ::SetTextAlign(dc, oldAlign);
}

LRESULT CODTabCtrl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == ODGetChangeThemeMsg()) {
        // The statics are reloaded first because ApplyTheme copies from them.
        LoadTheme();
        ApplyTheme();
        Invalidate();
        return CTabCtrl::WindowProc(message, wParam, lParam);
    }
    switch (message) {
    case WM_ERASEBKGND:
        // Claims the erase as done, since Paint fills the whole client area; a separate erase
        // would only flicker.
        return 1;
    case WM_PAINT:
        Paint();
        return 0;
    case WM_SIZE:
    case TCM_INSERTITEMA: {
        // The native control runs first because it may create the arrows while handling the
        // message; only then can SubclassSpin find them.
        const LRESULT result = CTabCtrl::WindowProc(message, wParam, lParam);
        SubclassSpin();
        return result;
    }
    default:
        return CTabCtrl::WindowProc(message, wParam, lParam);
    }
}
