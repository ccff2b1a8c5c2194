/*
 * Keeps its items in m_Model and does the painting, scrolling and selecting itself on top of
 * CODScrollCtrl. Mouse handlers turn client points into content points by adding the scroll
 * position, the model decides what changed, and the handlers then notify the parent and repaint.
 * Inserting, deleting or resizing items ends in UpdateSizes, which passes the model's total height
 * on to the scroll base. Colours come from one table shared by the lists: LoadTheme refreshes it
 * and ApplyColors copies it into a window. Painting splits in OnDraw between owner-drawn lists,
 * which go through the virtual DrawItem, and plain ones.
 */
#include "odctrls/lists/win32/ODListBox.h"

#include <windowsx.h>

#include <algorithm>
#include <cstring>

#include "odctrls/controls/win32/ODControlFont.h"
#include "odctrls/paint/win32/ODImageList.h"
#include "odctrls/win32/ODInit.h"
#include "base/win32/GdiHandles.h"

namespace {

constexpr const char* kSection = "ODListBox";
constexpr std::uintptr_t kListBoxTag = 0x1006;
constexpr int kDefaultItemHeight = 12;

// The class-wide skin colours, in the order of the colour slots.
COLORREF g_themeColors[5] = {::GetSysColor(COLOR_WINDOW), ::GetSysColor(COLOR_HIGHLIGHT),
                             ::GetSysColor(COLOR_WINDOWTEXT), ::GetSysColor(COLOR_HIGHLIGHTTEXT), 0x00FF0000};
constexpr const char* kColorKeys[5] = {"ColorNormalBk", "ColorSelBk", "ColorNormalText", "ColorSelText",
                                       "ColorHotText"};

// The initialiser is there for its side effect, registering LoadTheme during static
// initialisation. The constructor mentions the variable so that it counts as used.
const bool g_loaderRegistered = ODRegisterThemeLoader(ODLoaderStep::ListBox, &CODListBox::LoadTheme);

// Equal to a COLORREF of -1. DrawPlainItems skips the fill for it, so whatever is already on the
// device context stays behind the text.
constexpr COLORREF kNoFill = 0xFFFFFFFFu;

// The text pointer borrows the item's own buffer, so a record must not be kept past a change to
// the item or its removal. An item without the text flag gives a null pointer, even if it holds a
// string.
ODLBITEM ToRecord(const kel::ODListBoxItem& item)
{
    ODLBITEM out{};
    out.nHeight = item.nHeight;
    out.pszText = (item.nFlags & kel::ODListBoxItem::kHasText) != 0 ? const_cast<char*>(item.strText.c_str())
                                                                    : nullptr;
    out.dwData = item.dwData;
    out.dwState = item.nState;
    out.dwFlags = item.nFlags;
    out.iImage = item.iImage;
    out.nImagePlace = item.nImagePlace;
    return out;
}

bool KeyDown(int key)
{
    // The high bit tells whether the key is down at this moment; the low bits say nothing about
    // that and are masked off.
    return (::GetAsyncKeyState(key) & 0x8000) != 0;
}

} // namespace

IMPLEMENT_DYNCREATE(CODListBox, CODScrollCtrl)

BEGIN_MESSAGE_MAP(CODListBox, CODScrollCtrl)
    ON_WM_CREATE()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_MOUSEMOVE()
    ON_WM_SIZE()
    ON_WM_ERASEBKGND()
    ON_WM_HSCROLL()
    ON_WM_VSCROLL()
    ON_WM_KEYDOWN()
    ON_WM_GETDLGCODE()
END_MESSAGE_MAP()

void CODListBox::LoadTheme()
{
    for (int i = 0; i < kColorCount; ++i)
        g_themeColors[i] = ODGetColor(kSection, kColorKeys[i], g_themeColors[i]);
}

CODListBox::CODListBox()
{
    (void)g_loaderRegistered;
    RegisterClass();
    for (int i = 0; i < kColorCount; ++i)
        m_Colors[i] = g_themeColors[i];
    // OnCreate sets the working height later, once the window style can be read.
    m_Model.SetDefaultHeight(0);
}

CODListBox::~CODListBox() = default;

void CODListBox::ApplyColors()
{
    for (int i = 0; i < kColorCount; ++i)
        m_Colors[i] = g_themeColors[i];
    if (GetSafeHwnd() != nullptr)
        Invalidate(TRUE);
}

// Returns the colour that was there before, so a caller can put it back. Storing an equal colour
// causes no repaint.
COLORREF CODListBox::SetColor(ColorSlot slot, COLORREF color, BOOL bRedraw)
{
    const COLORREF old = m_Colors[slot];
    m_Colors[slot] = color;
    if (old != color && bRedraw && GetSafeHwnd() != nullptr)
        Invalidate(TRUE);
    return old;
}

COLORREF CODListBox::SetNormalBkColor(COLORREF color, BOOL bRedraw) { return SetColor(kNormalBk, color, bRedraw); }
COLORREF CODListBox::SetSelBkColor(COLORREF color, BOOL bRedraw) { return SetColor(kSelBk, color, bRedraw); }
COLORREF CODListBox::SetNormalTextColor(COLORREF color, BOOL bRedraw) { return SetColor(kNormalText, color, bRedraw); }

int CODListBox::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CODScrollCtrl::OnCreate(lpCreateStruct) == -1)
        return -1;
    // The model is given the style only here, while OnDraw reads the window's style at each paint.
    // Selection and height styles therefore belong in the creation style.
    m_Model.SetStyle(GetStyle());
    // Colours set before the window was created are replaced by the skin's at this point; set a
    // list's own colours after creation.
    ApplyColors();
    CRect client;
    GetClientRect(&client);
    m_PageSize = client.Size();
    m_LineSize = CSize(14, 14);
    m_LogFont = ODLibraryLogFont(-12);
    // An owner-drawn list with one height keeps the height its owner
    // measures; every other list starts at 12.
    int height = kDefaultItemHeight;
    // The index -1 asks for the height common to all items. If MeasureItem answers 20, both the
    // rows and the line scroll step become 20; an answer of 0 leaves them at 12.
    if ((GetStyle() & LBS_OWNERDRAWFIXED) != 0) {
        const int measured = MeasureOne(-1);
        if (measured > 0)
            height = measured;
    }
    m_Model.SetDefaultHeight(height);
    m_LineSize.cy = height;
    UpdateSizes();
    ODTagWindow(GetSafeHwnd(), "ODListBox", kListBoxTag);
    return 0;
}

// Asks MeasureItem for a height by way of a filled-in structure and returns what it leaves in
// itemHeight. The model's default height goes in first, so an override that sets nothing keeps
// that default. An index with no item leaves itemData at 0.
int CODListBox::MeasureOne(int index)
{
    MEASUREITEMSTRUCT measure{};
    measure.CtlType = ODT_LISTBOX;
    measure.CtlID = static_cast<UINT>(GetDlgCtrlID());
    measure.itemID = static_cast<UINT>(index);
    if (const kel::ODListBoxItem* item = m_Model.Item(index))
        measure.itemData = item->dwData;
    measure.itemHeight = static_cast<UINT>(m_Model.GetDefaultHeight());
    CRect client;
    GetClientRect(&client);
    measure.itemWidth = static_cast<UINT>(client.Width());
    MeasureItem(&measure);
    return static_cast<int>(measure.itemHeight);
}

// Hooks for derived classes. Owner-drawn lists get their heights and their pixels from overrides
// of these two.
void CODListBox::MeasureItem(MEASUREITEMSTRUCT*) {}
void CODListBox::DrawItem(DRAWITEMSTRUCT*) {}

// A positive horizontal extent wins over the window: an extent of 300 in a client area 200 wide
// gives 300, and an extent of 0 gives 200.
int CODListBox::ContentWidth() const
{
    if (m_nHorzExtent > 0)
        return m_nHorzExtent;
    CRect client;
    GetClientRect(&client);
    return client.Width();
}

// Must follow each change to the items, their heights or the extent, or the scroll range stays at
// the old content. Without a window it does nothing; OnCreate calls it again, so items added
// earlier are counted then.
void CODListBox::UpdateSizes()
{
    if (GetSafeHwnd() == nullptr)
        return;
    SetScrollSizes(MM_TEXT, CSize(m_nHorzExtent, m_Model.GetTotalHeight()), m_PageSize, m_LineSize);
}

// Copies the record into a model item, so the caller's text buffer may go away afterwards. Text is
// taken only when the text flag is set and the pointer is not null. The record's dwState is not
// used: a new item cannot be inserted as selected.
int CODListBox::InsertItem(int index, const ODLBITEM* pItem)
{
    if (pItem == nullptr)
        return -1;
    kel::ODListBoxItem item;
    item.nHeight = pItem->nHeight;
    if ((pItem->dwFlags & kel::ODListBoxItem::kHasText) != 0 && pItem->pszText != nullptr)
        item.strText = pItem->pszText;
    item.dwData = pItem->dwData;
    item.nFlags = pItem->dwFlags;
    item.iImage = pItem->iImage;
    item.nImagePlace = pItem->nImagePlace;
    const int at = m_Model.Insert(index, item);
    // Measured after the insertion because MeasureOne reads the item's data back from the model,
    // and at the index the model returned, which need not be the one asked for.
    if (m_Model.IsVariable() && GetSafeHwnd() != nullptr)
        m_Model.SetItemHeight(at, MeasureOne(at));
    UpdateSizes();
    if (GetSafeHwnd() != nullptr)
        Invalidate(FALSE);
    return at;
}

int CODListBox::AddString(const char* text, DWORD itemData)
{
    // The cast only fits the text to the record's char pointer; InsertItem copies from it and
    // writes nothing through it. The image index is -1 and the image flag is left out, so no image
    // is drawn.
    ODLBITEM item{0, const_cast<char*>(text), itemData, 0, kel::ODListBoxItem::kHasText, -1, 0};
    return InsertItem(GetCount(), &item);
}

int CODListBox::InsertString(int index, const char* text)
{
    ODLBITEM item{0, const_cast<char*>(text), 0, 0, kel::ODListBoxItem::kHasText, -1, 0};
    return InsertItem(index, &item);
}

int CODListBox::DeleteString(int index)
{
    const int count = m_Model.Delete(index);
    if (count < 0)
        return LB_ERR;
    UpdateSizes();
    if (GetSafeHwnd() != nullptr)
        Invalidate(FALSE);
    return count;
}

void CODListBox::ResetContent()
{
    // An empty list returns early, which spares a repaint with erasing.
    if (GetCount() == 0)
        return;
    m_Model.Reset();
    if (GetSafeHwnd() != nullptr) {
        // The size is given as zero in both directions instead of through UpdateSizes, which would
        // keep the horizontal extent. The extent itself survives and returns with the next
        // UpdateSizes.
        SetScrollSizes(MM_TEXT, CSize(0, 0), m_PageSize, m_LineSize);
        Invalidate(TRUE);
    }
}

int CODListBox::GetText(int index, CString& text) const
{
    const kel::ODListBoxItem* item = m_Model.Item(index);
    if (item == nullptr)
        return LB_ERR;
    text = item->strText.c_str();
    // The length in bytes without the terminator, so "Name" gives 4. An item with empty text gives
    // 0, which differs from LB_ERR for a bad index.
    return static_cast<int>(item->strText.size());
}

void CODListBox::SetText(int index, const char* text)
{
    if (m_Model.SetText(index, text) && GetSafeHwnd() != nullptr)
        Invalidate(TRUE);
}

// A bad index gives 0, which cannot be told from an item whose data is 0; check the index against
// GetCount where that matters.
DWORD CODListBox::GetItemData(int index) const
{
    const kel::ODListBoxItem* item = m_Model.Item(index);
    return item != nullptr ? item->dwData : 0;
}

int CODListBox::SetItemData(int index, DWORD data)
{
    return m_Model.SetData(index, data) ? 0 : LB_ERR;
}

int CODListBox::GetItem(int index, ODLBITEM* pItem) const
{
    const kel::ODListBoxItem* item = m_Model.Item(index);
    if (item == nullptr || pItem == nullptr)
        return 0;
    *pItem = ToRecord(*item);
    return 1;
}

void CODListBox::SetItemHeight(int index, int height)
{
    m_Model.SetItemHeight(index, height);
    // With one height for all rows, a line step scrolls by exactly one row. The step is kept at 1
    // or more so that a height of 0 does not stop line scrolling.
    if (!m_Model.IsVariable())
        m_LineSize.cy = std::max(height, 1);
    UpdateSizes();
}

// Measures with the font that DrawPlainItems uses, in pixels and without text indent or image.
// Gives 0 for a bad index, an empty text or a failed device context.
int CODListBox::GetTextWidth(int index) const
{
    const kel::ODListBoxItem* item = m_Model.Item(index);
    if (item == nullptr || item->strText.empty())
        return 0;
    const kel::WindowDC dc(GetSafeHwnd());
    if (!dc)
        return 0;
    const kel::FontHandle font(::CreateFontIndirectA(&m_LogFont));
    // Declared after the font so that it is destroyed first: a font has to be out of the device
    // context before it is deleted.
    const kel::SelectGuard keep(dc.Get(), font.Get());
    SIZE size{};
    ::GetTextExtentPoint32A(dc.Get(), item->strText.data(), static_cast<int>(item->strText.size()), &size);
    return size.cx;
}

void CODListBox::Sort(CompareFunc compare)
{
    if (compare != nullptr) {
        m_Model.Sort([compare](const kel::ODListBoxItem& a, const kel::ODListBoxItem& b) {
            // These records live for one comparison only, so a comparer must not keep the pointers
            // it is given.
            const ODLBITEM ra = ToRecord(a);
            const ODLBITEM rb = ToRecord(b);
            return compare(&ra, &rb);
        });
    } else {
        // Without a comparer the texts go in the user's language order, as
        // the system's own lists order them ("a" beside "A", not after "Z").
        m_Model.Sort([](const kel::ODListBoxItem& a, const kel::ODListBoxItem& b) {
            return ::lstrcmpA(a.strText.c_str(), b.strText.c_str());
        });
    }
    if (GetSafeHwnd() != nullptr && IsWindowVisible())
        Invalidate(TRUE);
}

// Adds the match to the selection through SetSel and sends no notice to the parent, unlike
// SetCurSel. A negative result means nothing matched and the selection is untouched.
int CODListBox::SelectString(int start, const char* text)
{
    const int found = m_Model.FindStringExact(start, text);
    if (found >= 0) {
        m_Model.SetSel(found, true);
        if (GetSafeHwnd() != nullptr)
            Invalidate(FALSE);
    }
    return found;
}

void CODListBox::SetCurSel(int index)
{
    if (!m_Model.SetCurSel(index))
        return;
    // Sent for a change made by code too, where the system's list box stays silent. A parent that
    // calls SetCurSel from its LBN_SELCHANGE handler comes back into this method.
    Notify(LBN_SELCHANGE);
    if (GetSafeHwnd() != nullptr)
        Invalidate(FALSE);
}

void CODListBox::SetSel(int index, BOOL select)
{
    m_Model.SetSel(index, select != FALSE);
    if (GetSafeHwnd() != nullptr)
        Invalidate(FALSE);
}

void CODListBox::ClearSel()
{
    m_Model.ClearSel();
    if (GetSafeHwnd() != nullptr)
        Invalidate(FALSE);
}

int CODListBox::GetSelItems(int maxItems, int* pItems) const
{
    if (pItems == nullptr || maxItems <= 0)
        return 0;
    const std::vector<std::int32_t> items = m_Model.GetSelItems();
    // The buffer size limits the copy: with 5 items selected and room for 3, the first 3 indices
    // are written and 3 is returned.
    const int n = std::min(maxItems, static_cast<int>(items.size()));
    std::copy_n(items.begin(), n, pItems);
    return n;
}

BOOL CODListBox::SetNotify(BOOL notify)
{
    const BOOL old = m_bNotify;
    m_bNotify = notify;
    return old;
}

void CODListBox::Notify(UINT code)
{
    if (!m_bNotify || GetSafeHwnd() == nullptr)
        return;
    CWnd* parent = GetParent();
    if (parent == nullptr)
        return;
    // Packed as the standard controls do it, the control id in the low word and the code in the
    // high word. SendMessage returns only after the parent's handler has run, so the model must be
    // up to date before Notify is called.
    parent->SendMessage(WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), code), reinterpret_cast<LPARAM>(GetSafeHwnd()));
}

// The rectangle is in content coordinates, measured from the top of the first item and not from
// the visible area. IsItemVisible gives the client rectangle.
void CODListBox::GetItemRect(int index, RECT* pRect) const
{
    if (pRect == nullptr)
        return;
    pRect->left = 0;
    pRect->top = m_Model.GetItemTop(index);
    pRect->right = ContentWidth();
    pRect->bottom = pRect->top + m_Model.GetItemHeight(index);
}

// Takes the scroll position off the item's rectangle and compares it with the client area. An item
// at 120 to 132 with the list scrolled by 100 lies at 20 to 32; in a client area 30 high it counts
// as visible only if bPartial is set. The rectangle in pOut is filled in even when the answer is
// FALSE.
BOOL CODListBox::IsItemVisible(int index, RECT* pOut, BOOL bPartial) const
{
    CRect item;
    GetItemRect(index, &item);
    item.OffsetRect(-GetDeviceScrollPosition());
    if (pOut != nullptr)
        *pOut = item;
    CRect client;
    GetClientRect(&client);
    CRect common;
    if (!common.IntersectRect(&item, &client))
        return FALSE;
    return bPartial || common == item;
}

int CODListBox::GetTopIndex() const
{
    CRect client;
    GetClientRect(&client);
    return m_Model.GetTopIndex(GetDeviceScrollPosition().y, client.Height());
}

void CODListBox::SetTopIndex(int index)
{
    if (!m_Model.IsValid(index))
        return;
    // Keeps the horizontal position and puts the item's top at the upper edge, as far as the
    // scroll range allows.
    ScrollToDevicePosition(GetDeviceScrollPosition().x, m_Model.GetItemTop(index));
    Invalidate(FALSE);
}

int CODListBox::ItemFromPoint(int x, int y) const
{
    const CPoint pos = GetDeviceScrollPosition();
    // With the list scrolled down by 100, a click at client y 5 is content y 105; with rows 12
    // high that lies in item 8, which spans 96 to 108.
    return m_Model.ItemFromPoint(x + pos.x, y + pos.y, ContentWidth());
}

void CODListBox::SetHorizontalExtent(int width)
{
    m_nHorzExtent = std::max(width, 0);
    UpdateSizes();
}

int CODListBox::SetTextIndent(int indent)
{
    const int old = m_nTextIndent;
    m_nTextIndent = indent;
    return old;
}

// The CODImageList object is made once and refilled later, so a pointer from GetODImageList stays
// good across calls while its images change. A null list leaves it empty.
void CODListBox::SetImageList(CImageList* pList)
{
    if (!m_pImageList)
        m_pImageList = std::make_unique<CODImageList>();
    else
        m_pImageList->Free();
    if (pList != nullptr)
        m_pImageList->CreateFromImageList(pList);
    if (GetSafeHwnd() != nullptr)
        Invalidate(TRUE);
}

// Keeps only the font's description and builds a font from it for each paint, so the caller may
// delete its CFont afterwards.
void CODListBox::SetFont(CFont* pFont, BOOL bRedraw)
{
    if (pFont == nullptr || pFont->GetSafeHandle() == nullptr)
        return;
    LOGFONT font{};
    if (::GetObjectA(pFont->GetSafeHandle(), sizeof(font), &font) != sizeof(font))
        return;
    m_LogFont = font;
    // A LOGFONT height is negative when it means character height, hence the absolute value: -16
    // gives rows of 16.
    SetItemHeight(-1, std::abs(static_cast<int>(font.lfHeight)));
    if (bRedraw && GetSafeHwnd() != nullptr)
        Invalidate(TRUE);
}

void CODListBox::OnDraw(CDC* pDC)
{
    if (!GetRedraw())
        return;
    if ((GetStyle() & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE)) != 0)
        DrawOwnerItems(pDC);
    else
        DrawPlainItems(pDC);
}

void CODListBox::DrawOwnerItems(CDC* pDC)
{
    // Item rectangles are passed in content coordinates, so the device context must have its
    // origin shifted by the scroll position. The background rectangle is moved by the same amount
    // to cover the visible part.
    const CPoint pos = GetDeviceScrollPosition();
    DRAWITEMSTRUCT draw{};
    draw.CtlType = ODT_LISTBOX;
    draw.CtlID = static_cast<UINT>(GetDlgCtrlID());
    draw.hwndItem = GetSafeHwnd();
    draw.hDC = pDC->GetSafeHdc();
    // The first call carries the item number -1 and the whole visible area, so an override can
    // paint the background; it must test for -1 before it looks up an item.
    draw.itemID = static_cast<UINT>(-1);
    draw.itemAction = ODA_DRAWENTIRE;
    GetClientRect(&draw.rcItem);
    if (m_nHorzExtent > 0)
        draw.rcItem.right = draw.rcItem.left + m_nHorzExtent;
    ::OffsetRect(&draw.rcItem, pos.x, pos.y);
    DrawItem(&draw);
    // Starts at the first row in view and stops at the first one out of view, so the cost does not
    // grow with the list. The lower bound of 0 covers a top index of -1.
    for (int i = std::max(GetTopIndex(), 0); i < GetCount() && IsItemVisible(i, nullptr, TRUE); ++i) {
        const kel::ODListBoxItem* item = m_Model.Item(i);
        // Each item gets this same action whether selected or not; an override should draw the
        // whole item and read itemState for its look.
        draw.itemAction = ODA_SELECT;
        draw.itemID = static_cast<UINT>(i);
        draw.itemData = item->dwData;
        GetItemRect(i, &draw.rcItem);
        draw.itemState = (m_Model.IsSelected(i) ? ODS_SELECTED : 0) | (i == m_Model.GetHot() ? ODS_HOTLIGHT : 0);
        DrawItem(&draw);
    }
}

void CODListBox::DrawPlainItems(CDC* pDC)
{
    const HDC dc = pDC->GetSafeHdc();
    const CPoint pos = GetDeviceScrollPosition();
    CRect back;
    GetClientRect(&back);
    if (m_nHorzExtent > 0)
        back.right = back.left + m_nHorzExtent;
    back.OffsetRect(pos);
    // A back image takes the place of the background colour, and with kNoFill neither is drawn.
    if (HasBackImage()) {
        DrawBackImage(pDC, &back);
    } else if (m_Colors[kNormalBk] != kNoFill) {
        const kel::BrushHandle brush(::CreateSolidBrush(m_Colors[kNormalBk]));
        ::FillRect(dc, &back, brush.Get());
    }
    // Without this, DrawText would paint its own background box over the fill or the picture
    // behind the text.
    const int oldMode = ::SetBkMode(dc, TRANSPARENT);
    const kel::DcColorsGuard colours(dc);
    const kel::FontHandle font(::CreateFontIndirectA(&m_LogFont));
    const kel::SelectGuard keepFont(dc, font.Get());
    for (int i = std::max(GetTopIndex(), 0); i < GetCount() && IsItemVisible(i, nullptr, TRUE); ++i) {
        const kel::ODListBoxItem* item = m_Model.Item(i);
        CRect rect;
        GetItemRect(i, &rect);
        rect.left += m_nTextIndent;
        CRect textRect = rect;
        CRect highlight = rect;
        // The item under the mouse is drawn just like a selected one.
        const bool selected = m_Model.IsSelected(i) || i == m_Model.GetHot();
        if ((item->nFlags & kel::ODListBoxItem::kHasImage) != 0 && m_pImageList && item->iImage >= 0) {
            const int cx = m_pImageList->GetImageWidth();
            // Centres the image in the row: a 16-pixel image in a row of 20 starts 2 pixels down,
            // and in a row of 12 it starts 2 pixels above the row.
            const int y = rect.top + (rect.Height() - m_pImageList->GetImageHeight()) / 2;
            m_pImageList->DrawItem(pDC, item->iImage, rect.left, y,
                                   CODImageList::kTransparent | (selected ? CODImageList::kSelected : 0));
            // With an indent of 4 and an image 16 wide, the highlight starts at 20 and the text at
            // 22. For any image place other than 0 the text starts at 4, over the image.
            highlight.left = rect.left + cx;
            textRect.left = item->nImagePlace == 0 ? rect.left + cx + 2 : rect.left;
        }
        // An item without text gets no highlight bar; its selection shows only in the way the
        // image is drawn.
        if ((item->nFlags & kel::ODListBoxItem::kHasText) == 0)
            continue;
        // Unselected rows are filled too, so a back image shows behind the text only if the normal
        // background is kNoFill.
        const COLORREF fill = m_Colors[selected ? kSelBk : kNormalBk];
        if (fill != kNoFill) {
            const kel::BrushHandle brush(::CreateSolidBrush(fill));
            ::FillRect(dc, &highlight, brush.Get());
        }
        ::SetTextColor(dc, m_Colors[selected ? kSelText : kNormalText]);
        ::DrawTextA(dc, item->strText.c_str(), static_cast<int>(item->strText.size()), &textRect,
                    DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    }
    ::SetBkMode(dc, oldMode);
}

void CODListBox::OnLButtonDown(UINT nFlags, CPoint point)
{
    CODScrollCtrl::OnLButtonDown(nFlags, point);
    // Takes the focus so that the arrow keys reach this list after a click.
    SetFocus();
    const int index = ItemFromPoint(point.x, point.y);
    // Both notices depend on the model's answer, and the parent already finds the new selection
    // when they arrive.
    if (m_Model.Click(index, KeyDown(VK_CONTROL), KeyDown(VK_SHIFT))) {
        Notify(kNotifyItemClick);
        Notify(LBN_SELCHANGE);
    }
    Invalidate(FALSE);
}

void CODListBox::OnLButtonDblClk(UINT nFlags, CPoint point)
{
    // Sent wherever the double click lands; the parent learns the item from the selection and not
    // from the notice.
    Notify(LBN_DBLCLK);
    CODScrollCtrl::OnLButtonDblClk(nFlags, point);
}

void CODListBox::OnMouseMove(UINT nFlags, CPoint point)
{
    CODScrollCtrl::OnMouseMove(nFlags, point);
    // The mouse moves far more often than the item under it changes, so the list repaints only
    // when the model reports a new one.
    if (m_Model.Hover(ItemFromPoint(point.x, point.y)))
        Invalidate(FALSE);
}

void CODListBox::OnSize(UINT nType, int cx, int cy)
{
    CODScrollCtrl::OnSize(nType, cx, cy);
    // MeasureItem is told the client width, so row heights may depend on it; a change of height
    // alone needs no new measuring.
    if (m_Model.IsVariable() && cx != m_nLastMeasuredWidth) {
        // Stored before measuring, so that a size message arriving during MeasureAll with the same
        // width does not start it again.
        m_nLastMeasuredWidth = cx;
        MeasureAll();
    }
}

void CODListBox::MeasureAll()
{
    for (int i = 0; i < GetCount(); ++i)
        m_Model.SetItemHeight(i, MeasureOne(i));
    CRect client;
    GetClientRect(&client);
    m_PageSize = client.Size();
    UpdateSizes();
}

// Reports the background as erased without touching it. OnDraw paints it together with the items,
// which avoids a flash of empty window.
BOOL CODListBox::OnEraseBkgnd(CDC*)
{
    return TRUE;
}

// The scroll message carries the thumb position in 16 bits, so in a long list 70000 would arrive
// as 70000 - 65536 = 4464. While the thumb is dragged the full 32-bit position is read from the
// scroll bar instead; if that fails, the message's value is used.
UINT CODListBox::TrackPosition(int nBar, UINT nSBCode, UINT nPos) const
{
    if (nSBCode != SB_THUMBTRACK)
        return nPos;
    SCROLLINFO info{};
    info.cbSize = sizeof(info);
    if (!GetScrollInfo(nBar, &info, SIF_TRACKPOS))
        return nPos;
    return static_cast<UINT>(info.nTrackPos);
}

void CODListBox::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
{
    CODScrollCtrl::OnHScroll(nSBCode, TrackPosition(SB_HORZ, nSBCode, nPos), pScrollBar);
}

void CODListBox::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
{
    CODScrollCtrl::OnVScroll(nSBCode, TrackPosition(SB_VERT, nSBCode, nPos), pScrollBar);
}

void CODListBox::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    CODScrollCtrl::OnKeyDown(nChar, nRepCnt, nFlags);
    // Shift, Ctrl and Alt are held for a click that follows; pressing them
    // must not fold a selection of several items into one.
    if (nChar == VK_SHIFT || nChar == VK_CONTROL || nChar == VK_MENU)
        return;
    // Keys other than up and down reach the model as well, with both arguments false.
    const kel::ODListBoxKeyResult result = m_Model.Key(nChar == VK_UP, nChar == VK_DOWN);
    if (result.nItem >= 0 && !IsItemVisible(result.nItem, nullptr, TRUE)) {
        // Moves the view by one row in the direction of the step: scrolled to 100 with rows of 20,
        // a step of 1 gives 120. The first and last items go to fixed positions instead, 0 and the
        // item's own top.
        int y = GetDeviceScrollPosition().y + m_Model.GetItemHeight(result.nItem) * result.nStep;
        if (result.nItem == 0)
            y = 0;
        else if (result.nItem == GetCount() - 1)
            y = m_Model.GetItemTop(result.nItem);
        ScrollToDevicePosition(GetDeviceScrollPosition().x, y);
    }
    if (result.bChanged)
        Notify(LBN_SELCHANGE);
    Invalidate(FALSE);
}

UINT CODListBox::OnGetDlgCode()
{
    // Keeps a dialog from taking the arrow keys to move the focus between its controls.
    return CODScrollCtrl::OnGetDlgCode() | DLGC_WANTARROWS;
}

LRESULT CODListBox::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == ODGetChangeThemeMsg()) {
        // The shared table must be reloaded before ApplyColors copies from it; the other way round
        // the window would keep the old skin until the next change.
        LoadTheme();
        ApplyColors();
    }
    return CODScrollCtrl::DefWindowProc(message, wParam, lParam);
}
