/*
 * Implements a skinned popup menu window with columns, bands and cascading submenus. LoadTheme
 * fills static theme values, and ApplyTheme copies them into each menu except where a caller has
 * set its own colour. Create must come before rows are added, since it empties the row model and
 * the item and submenu lists that run parallel to it. TrackPopup then measures the rows, sizes and
 * places the window, and OnPaint draws it from the same border, band and metric values.
 * Destruction runs from parent to children, and PostNcDestroy either deletes the object or resets
 * it for another Create.
 */
#include "odctrls/menu/win32/ODMenu.h"

#include <shellapi.h>

#include <algorithm>

#include "base/WindowMessages.h"
#include "odctrls/ODThemeLoaders.h"
#include "odctrls/controls/win32/ODControlFont.h"
#include "odctrls/controls/win32/ODSkinText.h"
#include "odctrls/menu/ODMenuPlacement.h"
#include "odctrls/paint/win32/ODBufferDC.h"
#include "odctrls/paint/win32/ODImageList.h"
#include "odctrls/win32/ODInit.h"
#include "base/win32/GdiHandles.h"

namespace {

constexpr const char* kSection = "ODMenu";
// Marks a colour table entry that has not been set, and is also what the colour accessors return
// for an index out of range.
constexpr COLORREF kNone = static_cast<COLORREF>(-1);

// The order is that of ODFrameSlot, since ApplyTheme casts the index to a slot. The four edges
// must stay ahead of the four corners, because the index also decides between tiled and natural
// drawing.
constexpr const char* kFrameKeys[8] = {"EdgeLeftImg",    "EdgeRightImg",    "EdgeTopImg",        "EdgeBottomImg",
                                       "EdgeLeftTopImg", "EdgeRightTopImg", "EdgeLeftBottomImg", "EdgeRightBottomImg"};
// Runs parallel to kPlainDefaults and s_crPlain, so a new colour needs an entry at the same index
// in all three.
constexpr const char* kPlainKeys[CODMenu::kPlainColors] = {"ColumnColor", "TextBkColor", "ImageBkColor",
                                                           "SepHiLightColor", "SepShadowColor"};
constexpr COLORREF kPlainDefaults[CODMenu::kPlainColors] = {0x0000FF, 0xAFD0E1, 0xAFD0E1, 0xECFFFF, 0x3B5279};

// The item colours and the table entry each feeds: normal background,
// highlighted background, highlighted edge, highlighted text, disabled text.
struct Feed
{
    int kind;
    int state;
};
// Entry i says where m_crItem[i] goes in the colour table: m_crItem[1], for example, feeds the
// background of a highlighted row. The constructor and ApplyTheme fill m_crItem in this same
// order.
constexpr Feed kFeeds[5] = {{kODMenuColorBk, ODMenuRowNormal},
                            {kODMenuColorBk, ODMenuRowHighlighted},
                            {kODMenuColorEdge, ODMenuRowHighlighted},
                            {kODMenuColorText, ODMenuRowHighlighted},
                            {kODMenuColorText, ODMenuRowDisabled}};

// Registration happens during static initialisation, before any menu exists, and the constant
// itself serves only to trigger it.
const bool g_loaderRegistered = ODRegisterThemeLoader(ODLoaderStep::Menu, &CODMenu::LoadTheme);

void ClearTable(ODMenuColorTable& table)
{
    for (auto& kind : table)
        for (COLORREF& c : kind) c = kNone;
}

} // namespace

char CODMenu::s_szFrameImages[8][128] = {};
COLORREF CODMenu::s_crPlain[kPlainColors] = {0x0000FF, 0xAFD0E1, 0xAFD0E1, 0xECFFFF, 0x3B5279};
COLORREF CODMenu::s_crItemBkNormal = 0xAFD0E1;
COLORREF CODMenu::s_crItemBkMove = 0x5D7D9C;
COLORREF CODMenu::s_crItemEdgeMove = 0x5D7D9C;
COLORREF CODMenu::s_crItemTextNormal = 0xFFFFFF;
COLORREF CODMenu::s_crItemTextDisable = ::GetSysColor(COLOR_GRAYTEXT);

BEGIN_MESSAGE_MAP(CODMenu, CWnd)
    ON_WM_PAINT()
    ON_WM_MOUSEMOVE()
    ON_MESSAGE(WM_MOUSELEAVE, OnMouseLeave)
    ON_WM_KILLFOCUS()
    ON_WM_DESTROY()
    ON_WM_LBUTTONUP()
    ON_WM_TIMER()
    ON_WM_KEYDOWN()
    ON_MESSAGE(WM_KEL_MENUCLOSETREE, OnCloseTree)
END_MESSAGE_MAP()

void CODMenu::LoadTheme()
{
    // Only the shared statics change here. A menu that already exists takes the new values when
    // its own ApplyTheme runs, and items already added keep the colours they were given.
    for (int i = 0; i < 8; ++i) ODReadSkinText(kSection, kFrameKeys[i], s_szFrameImages[i]);
    for (int i = 0; i < kPlainColors; ++i) s_crPlain[i] = ODGetInt(kSection, kPlainKeys[i], s_crPlain[i]);
    s_crItemBkNormal = ODGetInt(kSection, "ItemBkNormalColor", s_crItemBkNormal);
    s_crItemBkMove = ODGetInt(kSection, "ItemBkMoveColor", s_crItemBkMove);
    s_crItemEdgeMove = ODGetInt(kSection, "ItemEdgeMoveColor", s_crItemEdgeMove);
    s_crItemTextNormal = ODGetInt(kSection, "ItemTextNormalColor", s_crItemTextNormal);
    s_crItemTextDisable = ODGetInt(kSection, "ItemTextDisableColor", s_crItemTextDisable);
}

CODMenu::CODMenu(BOOL bAutoDelete) : m_bAutoDelete(bAutoDelete)
{
    std::copy(std::begin(s_crPlain), std::end(s_crPlain), m_crPlain);
    m_crItem[0] = s_crItemBkNormal;
    // The highlighted background comes from the edge key and the edge from
    // the background key, as the skins expect.
    m_crItem[1] = s_crItemEdgeMove;
    m_crItem[2] = s_crItemBkMove;
    m_crItem[3] = s_crItemTextNormal;
    m_crItem[4] = s_crItemTextDisable;
    // Clearing comes before feeding, so every table entry outside the five fed ones starts as
    // kNone.
    ClearTable(m_ItemColors);
    FeedItemColors();
    // A fallback that stays in use until Create finds a font on the parent window or SetFont
    // supplies one.
    m_Font = ODLibraryLogFont(-12);
    for (BandData& band : m_Bands) band.gradient.SetColors(0xFF0000, 0xFF0000);
}

CODMenu::~CODMenu()
{
    if (GetSafeHwnd()) DestroyWindow();
}

void CODMenu::FeedItemColors()
{
    for (int i = 0; i < 5; ++i) m_ItemColors[kFeeds[i].kind][kFeeds[i].state] = m_crItem[i];
}

void CODMenu::ApplyTheme()
{
    for (int i = 0; i < 8; ++i) {
        CODGifImage& image = Image(static_cast<ODFrameSlot>(i));
        ODLoadImageSpec(s_szFrameImages[i], &image);
        // Edges have to cover a side of any length and so are tiled, while corners keep their own
        // size.
        image.SetDrawMode(i < 4 ? CODGifImage::kTiled : CODGifImage::kNatural);
    }
    for (int i = 0; i < kPlainColors; ++i)
        if (!m_bPlainOverride[i]) m_crPlain[i] = s_crPlain[i];
    // Same order as kFeeds, with the edge colour second and the background colour third, matching
    // the exchange made in the constructor.
    const COLORREF statics[5] = {s_crItemBkNormal, s_crItemEdgeMove, s_crItemBkMove, s_crItemTextNormal,
                                 s_crItemTextDisable};
    for (int i = 0; i < 5; ++i)
        if (!m_bItemOverride[i]) m_crItem[i] = statics[i];
    // The table is what AddItem copies from, so it has to be refreshed after m_crItem changes.
    FeedItemColors();
}

BOOL CODMenu::Create(CWnd* pParent, int nColumns, BOOL bTopMost)
{
    // Zero columns is accepted and gives an empty menu; only a negative count is refused.
    if (nColumns < 0) return FALSE;
    if (GetSafeHwnd()) {
        // The previous showing goes, but the object stays: a root that
        // deletes itself with its window is being built again.
        m_bRecreating = TRUE;
        // DestroyWindow runs OnDestroy and PostNcDestroy before it returns. Without the flag,
        // PostNcDestroy would delete a self-deleting root while this method is still using it.
        DestroyWindow();
        m_bRecreating = FALSE;
    }
    m_hParentWnd = pParent ? pParent->GetSafeHwnd() : nullptr;
    LPCTSTR cls = AfxRegisterWndClass(0, ::LoadCursor(nullptr, IDC_ARROW), nullptr, nullptr);
    if (!CreateEx(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, cls, "ODMenu", WS_POPUP | WS_CHILD, 0, 0, 10, 10,
                  m_hParentWnd, nullptr))
        return FALSE;
    // The window is always created topmost, so a caller who does not want that has it lowered
    // here, without moving or activating it.
    if (!bTopMost) ::SetWindowPos(m_hWnd, HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);

    m_szTip = m_szDefaultTip;
    m_Tooltip.SetOwnerTip(this, m_szTip.c_str(), CODTooltip::kControlTipWidth);
    // Widths that are not zero also tell TrackPopup that this menu has a border whose sides may be
    // taken from the edge images.
    const int widths[4] = {1, 1, 1, 1};
    SetBorderWidths(nullptr, widths);

    // The model, the items and the submenus must agree on the column count, as all three are
    // indexed with the same column and row.
    m_Model.Reset(nColumns);
    m_Items.clear();
    m_Items.resize(static_cast<std::size_t>(nColumns));
    m_SubMenus.assign(static_cast<std::size_t>(nColumns), {});

    m_ColumnImage.SetOwner(this, kColumnImageTimer, TRUE);
    for (int i = 0; i < 8; ++i) Image(static_cast<ODFrameSlot>(i)).SetOwner(this, kFrameTimerFirst + i, TRUE);

    ApplyTheme();
    const HWND fontSource = m_hParentWnd ? m_hParentWnd : m_hWnd;
    // A window that uses the system font answers WM_GETFONT with null, and m_Font then stays as it
    // was.
    if (const HFONT font = reinterpret_cast<HFONT>(::SendMessageA(fontSource, WM_GETFONT, 0, 0)))
        ::GetObjectA(font, sizeof(m_Font), &m_Font);
    m_bDestroying = FALSE;
    m_bClosePosted = FALSE;
    return TRUE;
}

int CODMenu::AddItem(CString text, UINT nId, CString tipText, BOOL bCommandWithSubmenu, int nColumn)
{
    const int index = m_Model.AddItem(static_cast<LPCSTR>(text), nId, static_cast<LPCSTR>(tipText),
                                      bCommandWithSubmenu != FALSE, nColumn);
    // A row the model refuses must not reach the parallel lists, or every later row would be
    // paired with the wrong item.
    if (index < 0) return index;
    std::unique_ptr<CODMenuItem> item;
    // Empty text means a separator. It gets a null item, but still takes a place in the lists so
    // that indexes stay aligned with the model.
    if (!text.IsEmpty()) {
        item = std::make_unique<CODMenuItem>();
        // The item receives its own copy of the colours, font and image list pointer. Later calls
        // to SetItemColor, SetFont or SetImageList therefore affect only rows added after them.
        std::copy(&m_ItemColors[0][0], &m_ItemColors[0][0] + kODMenuColorKinds * kODMenuStates, &item->m_Colors[0][0]);
        item->m_Font = m_Font;
        item->m_pImageList = m_pImageList;
    }
    m_Items[static_cast<std::size_t>(nColumn)].push_back(std::move(item));
    m_SubMenus[static_cast<std::size_t>(nColumn)].push_back(nullptr);
    return index;
}

CODMenuItem* CODMenu::GetItem(int nIndex, int nColumn)
{
    // The model checks the row and column first, which makes the unchecked vector access below
    // valid. The result is also null for a separator.
    if (!m_Model.GetItem(nIndex, nColumn)) return nullptr;
    return m_Items[static_cast<std::size_t>(nColumn)][static_cast<std::size_t>(nIndex)].get();
}

CODMenu* CODMenu::GetSubMenu(int nIndex, int nColumn) const
{
    if (!m_Model.GetItem(nIndex, nColumn)) return nullptr;
    return m_SubMenus[static_cast<std::size_t>(nColumn)][static_cast<std::size_t>(nIndex)];
}

BOOL CODMenu::SetSubMenu(int nIndex, CODMenu* pChild, int nColumn)
{
    if (!m_Model.GetItem(nIndex, nColumn)) return FALSE;
    // Only the pointer is stored. From here on OnDestroy of this menu destroys the child's window,
    // and also deletes the child if it was made with auto delete.
    m_SubMenus[static_cast<std::size_t>(nColumn)][static_cast<std::size_t>(nIndex)] = pChild;
    m_Model.SetHasSubmenu(nIndex, pChild != nullptr, nColumn);
    if (pChild) {
        pChild->m_pParentMenu = this;
        // A child that is not a root does not delete itself in PostNcDestroy, which leaves the
        // deletion to its parent alone.
        pChild->m_bRoot = FALSE;
    }
    return TRUE;
}

void CODMenu::LoadMenu(CMenu* pMenu, int nColumn)
{
    if (!pMenu || !pMenu->GetSafeHmenu() || nColumn < 0 || nColumn >= m_Model.ColumnCount()) return;
    const HMENU menu = pMenu->GetSafeHmenu();
    // GetMenuItemCount gives -1 on failure, in which case the loop does not run.
    const int count = ::GetMenuItemCount(menu);
    for (int i = 0; i < count; ++i) {
        // Windows reports 0 for a separator and -1 for an entry that opens a submenu; both values
        // are tested below.
        const UINT id = ::GetMenuItemID(menu, i);
        if (id == 0) {
            AddItem("", 0, "", FALSE, nColumn);
            continue;
        }
        MENUITEMINFOA info{};
        info.cbSize = sizeof(info);
        info.fMask = MIIM_STATE | MIIM_ID | MIIM_SUBMENU;
        ::GetMenuItemInfoA(menu, static_cast<UINT>(i), TRUE, &info);
        CString text;
        const int length = ::GetMenuStringA(menu, static_cast<UINT>(i), nullptr, 0, MF_BYPOSITION);
        if (length > 0) {
            // Leaves room for two bytes per character and the terminator: a length of 5 gives a
            // buffer of 12 bytes.
            std::string buffer(static_cast<std::size_t>(2 * length + 2), '\0');
            ::GetMenuStringA(menu, static_cast<UINT>(i), buffer.data(), static_cast<int>(buffer.size()), MF_BYPOSITION);
            text = buffer.c_str();
        }
        const int index = AddItem(text, info.wID, "", FALSE, nColumn);
        if (index < 0) continue;
        CheckItem(index, (info.fState & MFS_CHECKED) != 0, nColumn);
        // A greyed or disabled command stays unusable in the skinned menu.
        if (info.fState & (MFS_DISABLED | MFS_GRAYED)) EnableItem(index, FALSE, nColumn);
        if (id == static_cast<UINT>(-1) && info.hSubMenu) {
            auto* child = new CODMenu(TRUE);
            if (!child->Create(this, 1, FALSE)) {
                delete child;
                continue;
            }
            // The child is filled by the same method, so nested menus of any depth are copied. It
            // comes after Create, which would otherwise empty the rows again.
            child->LoadMenu(CMenu::FromHandle(info.hSubMenu), 0);
            SetSubMenu(index, child, nColumn);
        }
    }
}

void CODMenu::InvalidateRow(int nIndex, int nColumn)
{
    // A hidden menu needs no repaint, since TrackPopup invalidates the whole window when it shows
    // it. This also makes the calls from LoadMenu cheap.
    if (!GetSafeHwnd() || !IsWindowVisible()) return;
    // The strip the row sits in, counted from the client top.
    CRect client;
    GetClientRect(&client);
    const ODMenuMetrics& m = m_Model.Metrics();
    int top = client.top + m.nRowGap;
    // Sums the heights and gaps of the rows above. With a gap of 2 and rows 20 high, row 2 starts
    // at 2 + 22 + 22 = 46.
    for (int i = 0; i < nIndex; ++i) top += m_Model.RowHeight(i, nColumn) + m.nRowGap;
    CRect strip(client.left + m.nRowLeftMargin, top, client.right - m.nRowRightMargin, top + m.nItemHeight);
    InvalidateRect(&strip, FALSE);
}

BOOL CODMenu::EnableItem(int nIndex, BOOL bEnabled, int nColumn)
{
    // The model reports whether the state really changed, so setting the same state again causes
    // no repaint but still returns TRUE.
    bool changed = false;
    if (!m_Model.EnableItem(nIndex, bEnabled != FALSE, nColumn, &changed)) return FALSE;
    if (changed) InvalidateRow(nIndex, nColumn);
    return TRUE;
}

BOOL CODMenu::CheckItem(int nIndex, BOOL bChecked, int nColumn)
{
    bool changed = false;
    if (!m_Model.CheckItem(nIndex, bChecked != FALSE, nColumn, &changed)) return FALSE;
    if (changed) InvalidateRow(nIndex, nColumn);
    return TRUE;
}

CODGifImage* CODMenu::OwnImage(std::unique_ptr<CODGifImage> image, int nIndex, int nSlot, int nColumn)
{
    // Callers must have checked the row and slot already, as neither is tested here.
    CODMenuItem* item = GetItem(nIndex, nColumn);
    // The number of images held so far serves as the timer id, so the first image gets 0, the next
    // 1, and so on. It has to be read before the push below.
    const int timerId = static_cast<int>(m_OwnedImages.size());
    image->SetOwner(this, static_cast<UINT>(timerId), TRUE);
    CODGifImage* raw = image.get();
    m_OwnedImages.push_back(std::move(image));
    // The item only borrows the pointer. An image replaced in its slot stays in m_OwnedImages
    // until the window is destroyed.
    item->m_pImages[nSlot] = raw;
    return raw;
}

BOOL CODMenu::SetItemImage(int nIndex, int nSlot, UINT nImageId, int nKey, int a, int b, int c, int d, int nColumn)
{
    if (!GetItem(nIndex, nColumn) || nSlot < 0 || nSlot >= CODMenuItem::kSlots) return FALSE;
    auto image = std::make_unique<CODGifImage>();
    kel::BitmapHandle bitmap(ODGetImage(static_cast<int>(nImageId), "QVImage"));
    // The image is complete before OwnImage is called, so a failed load leaves the slot with its
    // previous picture.
    if (!bitmap.Get() || !image->CreateFromStrip(bitmap.Get(), nKey, a, b, c, d, FALSE)) return FALSE;
    OwnImage(std::move(image), nIndex, nSlot, nColumn);
    return TRUE;
}

BOOL CODMenu::SetItemImageFile(int nIndex, int nSlot, LPCSTR file, int nColumn)
{
    if (!GetItem(nIndex, nColumn) || nSlot < 0 || nSlot >= CODMenuItem::kSlots || !file) return FALSE;
    auto image = std::make_unique<CODGifImage>();
    if (!image->LoadFile(file)) return FALSE;
    OwnImage(std::move(image), nIndex, nSlot, nColumn);
    return TRUE;
}

BOOL CODMenu::SetItemImageIndex(int nIndex, int nSlot, WORD wListIndex, int nColumn)
{
    CODMenuItem* item = GetItem(nIndex, nColumn);
    if (!item || nSlot < 0 || nSlot >= CODMenuItem::kSlots) return FALSE;
    item->m_wListIndex[nSlot] = wListIndex;
    return TRUE;
}

CODImageList* CODMenu::SetImageList(CODImageList* pList)
{
    // Hands back the previous list. Only the pointer is kept and nothing here deletes a list, so
    // it must outlive the items that use it.
    return std::exchange(m_pImageList, pList);
}

void CODMenu::SetFont(const LOGFONT* pFont)
{
    // Create may overwrite this with the parent's font, so a font meant to last is set after
    // Create and before the rows are added.
    if (pFont) m_Font = *pFont;
}

void CODMenu::GetFont(LOGFONT* pFont) const
{
    if (pFont) *pFont = m_Font;
}

BOOL CODMenu::SetSeparatorIndent(BOOL bIndent)
{
    return std::exchange(m_bSeparatorIndent, bIndent);
}

COLORREF CODMenu::SetItemColor(COLORREF color, int nKind, int nState)
{
    if (nKind < 0 || nKind >= kODMenuColorKinds || nState < 0 || nState >= kODMenuStates) return kNone;
    const COLORREF old = std::exchange(m_ItemColors[nKind][nState], color);
    for (int i = 0; i < 5; ++i) {
        if (kFeeds[i].kind == nKind && kFeeds[i].state == nState) {
            m_crItem[i] = color;
            // The override flag makes ApplyTheme keep this colour when the theme is loaded again.
            // Entries that no feed covers live only in the table, which ApplyTheme does not
            // otherwise change.
            m_bItemOverride[i] = TRUE;
        }
    }
    return old;
}

COLORREF CODMenu::GetItemColor(int nKind, int nState) const
{
    if (nKind < 0 || nKind >= kODMenuColorKinds || nState < 0 || nState >= kODMenuStates) return kNone;
    return m_ItemColors[nKind][nState];
}

COLORREF CODMenu::SetPlainColor(int nWhich, COLORREF color)
{
    if (nWhich < 0 || nWhich >= kPlainColors) return kNone;
    m_bPlainOverride[nWhich] = TRUE;
    // OnPaint reads these colours directly, so the new one shows at the next repaint; nothing is
    // invalidated here.
    return std::exchange(m_crPlain[nWhich], color);
}

COLORREF CODMenu::GetPlainColor(int nWhich) const
{
    return nWhich < 0 || nWhich >= kPlainColors ? kNone : m_crPlain[nWhich];
}

BOOL CODMenu::ShowBand(BOOL bShow, int nBand)
{
    if (nBand < 0 || nBand >= kBands) return FALSE;
    // Takes effect on the window's size at the next TrackPopup, which adds the band's size to the
    // content.
    m_Bands[nBand].bShown = bShow;
    return TRUE;
}

BOOL CODMenu::IsBandShown(int nBand) const
{
    return nBand >= 0 && nBand < kBands && m_Bands[nBand].bShown;
}

int CODMenu::BorderWidth(int side) const
{
    int widths[4];
    GetBorderWidths(widths);
    // Sides count as left 0, top 1, right 2 and bottom 3. The index is not checked, so callers
    // must stay within that range.
    return widths[side];
}

void CODMenu::MeasureItems()
{
    CClientDC dc(this);
    m_Model.MeasureItems([&](std::int32_t column, std::int32_t index) {
        const CODMenuItem* item = m_Items[static_cast<std::size_t>(column)][static_cast<std::size_t>(index)].get();
        const ODMenuRow* row = m_Model.GetItem(index, column);
        // Separators have no item and report empty sizes, leaving their height to the model.
        return item && row ? item->Measure(&dc, *row) : ODMenuRowSizes{};
    });
}

void CODMenu::TrackPopup(UINT nFlags, int x, int y, CWnd* pNotify)
{
    m_hNotifyWnd = pNotify ? pNotify->GetSafeHwnd() : nullptr;
    if (!GetSafeHwnd()) return;

    int widths[4];
    GetBorderWidths(widths);
    // A menu whose four widths are all zero is shown without a border, and the edge images are
    // then not consulted.
    if (widths[0] || widths[1] || widths[2] || widths[3]) {
        // Left, right, top and bottom edge images give their side's width.
        const ODFrameSlot slots[4] = {ODFrameSlot::kLeft, ODFrameSlot::kTop, ODFrameSlot::kRight, ODFrameSlot::kBottom};
        for (int side = 0; side < 4; ++side) {
            CODGifImage& image = Image(slots[side]);
            // A side without an image keeps the width it already had.
            if (image.IsEmpty()) continue;
            const SIZE size = image.GetSize();
            widths[side] = (side == 0 || side == 2) ? size.cx : size.cy;
        }
        // The widths have to be stored, because ItemArea and OnPaint read them back to find the
        // same inner area.
        SetBorderWidths(nullptr, widths);
    }

    // Must run before the content width and height are read, since they depend on the measured
    // rows.
    MeasureItems();
    int w = m_Model.ContentWidth() + (m_Bands[kBandLeft].bShown ? m_Bands[kBandLeft].nSize : 0) +
            (m_Bands[kBandRight].bShown ? m_Bands[kBandRight].nSize : 0);
    int h = m_Model.ContentHeight() + (m_Bands[kBandTop].bShown ? m_Bands[kBandTop].nSize : 0) +
            (m_Bands[kBandBottom].bShown ? m_Bands[kBandBottom].nSize : 0);
    // Content 150 wide with a left band of 20 and borders of 1 gives 150 + 20 + 1 + 1 = 172.
    w += widths[0] + widths[2];
    h += widths[1] + widths[3];

    m_Model.ClearHighlight();

    APPBARDATA bar{};
    bar.cbSize = sizeof(bar);
    const bool hasBar = ::SHAppBarMessage(ABM_GETTASKBARPOS, &bar) != 0;
    const kel::QVRect area = ODMenuWorkArea(::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN), hasBar,
                                            bar.uEdge, ToQV(bar.rc));
    ODMenuPoint at;
    HWND parentWnd = m_pParentMenu ? m_pParentMenu->GetSafeHwnd() : nullptr;
    if (m_bRoot || !m_pParentMenu) {
        at = ODPlaceRootMenu(nFlags, x, y, w, h, area);
    } else {
        RECT parent{};
        // If the parent has no window the rectangle stays zero, and the placement is told so
        // through its flag.
        if (parentWnd) ::GetWindowRect(parentWnd, &parent);
        at = ODPlaceSubMenu(x, y, w, h, area, parentWnd != nullptr, parent.left, widths[2]);
    }

    SetActiveWindow();
    ::SetWindowPos(m_hWnd, parentWnd ? parentWnd : HWND_TOP, at.x, at.y, w, h, SWP_NOACTIVATE | SWP_SHOWWINDOW);
    // Walks up the chain and puts each parent directly behind its child. For a root R, its child P
    // and the new menu C, the order from the top ends as C, P, R.
    for (CODMenu* child = this; child->m_pParentMenu && child->m_pParentMenu->GetSafeHwnd();
         child = child->m_pParentMenu)
        ::SetWindowPos(child->m_pParentMenu->GetSafeHwnd(), child->GetSafeHwnd(), 0, 0, 0, 0,
                       SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    Invalidate(FALSE);
    SetFocus();
}

RECT CODMenu::ItemArea(const RECT& client) const
{
    int widths[4];
    GetBorderWidths(widths);
    // Takes off what TrackPopup added, so a window 172 wide with borders of 1 and a left band of
    // 20 leaves 150 for the columns.
    RECT area{client.left + widths[0], client.top + widths[1], client.right - widths[2], client.bottom - widths[3]};
    if (m_Bands[kBandTop].bShown) area.top += m_Bands[kBandTop].nSize;
    if (m_Bands[kBandBottom].bShown) area.bottom -= m_Bands[kBandBottom].nSize;
    if (m_Bands[kBandLeft].bShown) area.left += m_Bands[kBandLeft].nSize;
    if (m_Bands[kBandRight].bShown) area.right -= m_Bands[kBandRight].nSize;
    return area;
}

void CODMenu::OnPaint()
{
    CPaintDC paint(this);
    CRect client;
    GetClientRect(&client);
    CODBufferDC dc(&paint, &client);
    Paint(&dc, &client);

    int widths[4];
    GetBorderWidths(widths);
    const RECT inner{client.left + widths[0], client.top + widths[1], client.right - widths[2],
                     client.bottom - widths[3]};
    BandData& top = m_Bands[kBandTop];
    BandData& bottom = m_Bands[kBandBottom];
    if (top.bShown)
        top.gradient.Paint(&dc, RECT{inner.left, inner.top, inner.right, inner.top + top.nSize}, 0, -1, 0);
    if (bottom.bShown)
        bottom.gradient.Paint(&dc, RECT{inner.left, inner.bottom - bottom.nSize, inner.right, inner.bottom}, 0, -1, 0);
    // The side bands reach one pixel into the top and bottom bands. With inner.top at 1 and a top
    // band of 20, which covers rows 1 to 20, the side bands start at row 20.
    const int sideTop = top.bShown ? inner.top + top.nSize - 1 : inner.top;
    const int sideBottom = bottom.bShown ? inner.bottom - bottom.nSize + 1 : inner.bottom;
    if (m_Bands[kBandLeft].bShown)
        m_Bands[kBandLeft].gradient.Paint(&dc, RECT{inner.left, sideTop, inner.left + m_Bands[kBandLeft].nSize, sideBottom},
                                          0, -1, 0);
    if (m_Bands[kBandRight].bShown)
        m_Bands[kBandRight].gradient.Paint(
            &dc, RECT{inner.right - m_Bands[kBandRight].nSize, sideTop, inner.right, sideBottom}, 0, -1, 0);

    const RECT area = ItemArea(client);
    const kel::QVRect qarea = ToQV(area);
    const ODMenuMetrics& m = m_Model.Metrics();
    for (int c = 0; c < m_Model.ColumnCount(); ++c) {
        const int left = m_Model.ColumnLeft(qarea, c);
        const int iconRight = left + m.nRowLeftMargin + m.nIconWidth;
        // Each column is filled in two parts, icon strip and text part, before the column image
        // and the rows are drawn over them.
        dc.FillSolidRect(CRect(left, area.top, iconRight, area.bottom), m_crPlain[kImageBkColor]);
        dc.FillSolidRect(CRect(iconRight, area.top, left + m.nColumnWidth, area.bottom), m_crPlain[kTextBkColor]);
    }
    m_ColumnImage.Draw(&dc, &area, 1);
    for (int c = 0; c < m_Model.ColumnCount(); ++c) {
        for (int i = 0; i < m_Model.RowCount(c); ++i) {
            const kel::QVRect r = m_Model.RowRect(qarea, i, c);
            const RECT rect{r.left, r.top, r.right, r.bottom};
            if (m_Model.IsSeparator(i, c)) {
                // The two lines form an engraved groove: for a separator 6 high at top 40, the
                // shadow line lies at 43 and the light line at 44.
                const int y = rect.top + m.nSeparatorHeight / 2;
                const int x = m_bSeparatorIndent ? rect.left + m.nIconWidth + m.nTextIndent : rect.left;
                kel::PenHandle shadow(::CreatePen(PS_SOLID, 1, m_crPlain[kSepShadowColor]));
                kel::PenHandle light(::CreatePen(PS_SOLID, 1, m_crPlain[kSepHiLightColor]));
                {
                    // The block releases the shadow pen before the light one is selected, and both
                    // guards end before the pens they hold are deleted.
                    kel::SelectGuard select(dc.GetSafeHdc(), shadow.Get());
                    dc.MoveTo(x, y);
                    dc.LineTo(rect.right, y);
                }
                kel::SelectGuard select(dc.GetSafeHdc(), light.Get());
                dc.MoveTo(x, y + 1);
                dc.LineTo(rect.right, y + 1);
                continue;
            }
            const CODMenuItem* item = m_Items[static_cast<std::size_t>(c)][static_cast<std::size_t>(i)].get();
            if (item) item->Draw(&dc, rect, *m_Model.GetItem(i, c), m.nIconWidth, m.nTextIndent, m.nRightWidth);
        }
        // Only the space between two columns is filled, so the last column has no gap after it.
        if (c + 1 < m_Model.ColumnCount()) {
            const int gapLeft = m_Model.ColumnLeft(qarea, c) + m.nColumnWidth;
            dc.FillSolidRect(CRect(gapLeft, area.top, gapLeft + m.nColumnGap, area.bottom), m_crPlain[kColumnColor]);
        }
    }
}


void CODMenu::OnDestroy()
{
    // Tearing down children and the tooltip can lead back here, and the flag makes a nested call
    // return at once.
    if (m_bInDestroy) return;
    m_bInDestroy = TRUE;
    m_bDestroying = TRUE;
    KillTimer(kOpenTimer);
    KillTimer(kCloseTimer);
    m_ColumnImage.StopPlay(FALSE);
    // Only the root returns the focus; a closing submenu leaves it alone. The parent window may
    // already be gone, hence the IsWindow test.
    if (m_bRoot && m_hParentWnd && ::IsWindow(m_hParentWnd)) ::SetFocus(m_hParentWnd);

    // Items hold plain pointers into m_OwnedImages, so both lists are emptied together and no item
    // may be drawn in between.
    m_OwnedImages.clear();
    m_Items.clear();
    for (auto& column : m_SubMenus) {
        for (CODMenu* sub : column) {
            if (!sub) continue;
            if (sub->GetSafeHwnd()) sub->DestroyWindow();
            // The child's window is already gone, so its destructor does not destroy it again. Its
            // PostNcDestroy did not delete it either, as it was not a root then.
            if (sub->m_bAutoDelete) delete sub;
        }
    }
    m_SubMenus.clear();
    m_Model.Reset(0);
    if (m_Tooltip.GetSafeHwnd()) m_Tooltip.DestroyWindow();
    CWnd::OnDestroy();
    m_bInDestroy = FALSE;
}

void CODMenu::PostNcDestroy()
{
    CWnd::PostNcDestroy();
    // This runs after the window's last message, so the object can delete itself, and nothing may
    // touch a member afterwards. In other cases it is reset and can be used with Create again.
    if (m_bRoot && m_bAutoDelete && !m_bRecreating) {
        delete this;
        return;
    }
    ResetToDefaults();
}

void CODMenu::ResetToDefaults()
{
    ODMenuMetrics& m = m_Model.Metrics();
    // Assigns through the reference, so metrics a caller has changed in the model are lost as
    // well.
    m = ODMenuMetrics{};
    m.nRowLeftMargin = 4;
    m.nRowRightMargin = 4;
    m_pParentMenu = nullptr;
    m_PendingClose = {};
    m_bDestroying = FALSE;
    m_bClosePosted = FALSE;
    m_dwUserValue = 0;
    m_nSubMenuDelay = 500;
    m_bTracking = FALSE;
    m_bSeparatorIndent = TRUE;
    // A former submenu counts as a root again until SetSubMenu links it to a parent.
    m_bRoot = TRUE;
    for (BandData& band : m_Bands) band.bShown = FALSE;
    SetColor(::GetSysColor(COLOR_BTNSHADOW), 0);
    // Goes back to the built-in colours and not to the loaded theme. ApplyTheme brings the theme
    // in again at the next Create.
    std::copy(std::begin(kPlainDefaults), std::end(kPlainDefaults), m_crPlain);
    ClearTable(m_ItemColors);
    m_ItemColors[kODMenuColorBk][ODMenuRowNormal] = 0xAFD0E1;
    m_ItemColors[kODMenuColorBk][ODMenuRowHighlighted] = 0x5D7D9C;
    m_ItemColors[kODMenuColorEdge][ODMenuRowHighlighted] = 0x5D7D9C;
    m_ItemColors[kODMenuColorText][ODMenuRowHighlighted] = 0xFFFFFF;
    m_ItemColors[kODMenuColorText][ODMenuRowDisabled] = ::GetSysColor(COLOR_GRAYTEXT);
}
