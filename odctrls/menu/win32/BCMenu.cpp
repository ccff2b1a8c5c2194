/*
 * Keeps a Windows menu and a parallel list of records in step, so that items can be drawn by the
 * owner with icons. An owner-drawn item's data pointer is the address of its record in m_Items;
 * list index matches menu position, and SynchronizeMenu restores that match after outside changes.
 * Submenus are further objects of the same class, reached by handle through Levels, which also
 * spreads settings to them. The owner's window passes measure, draw and key messages to
 * HandleOwnerMessage, which finds the level and record concerned.
 */
#include "odctrls/menu/win32/BCMenu.h"

#include <algorithm>

#include "odctrls/menu/BCMenuLook.h"
#include "odctrls/menu/BCMenuSync.h"
#include "odctrls/menu/BCMenuTemplate.h"
#include "odctrls/menu/win32/BCMenuIconCache.h"
#include "base/win32/AnsiText.h"

// Gives the class the run-time type that AsBCMenu tests before it casts a CMenu.
IMPLEMENT_DYNAMIC(BCMenu, CMenu)

BOOL BCMenu::s_bXpLookLuna = TRUE;
// UseXpLook reads this flag when its Luna conditions fail and the one above when they hold.
BOOL BCMenu::s_bXpLookOther = FALSE;
BOOL BCMenu::s_bSelectDisabledClassic = TRUE;
BOOL BCMenu::s_bSelectDisabledXp = FALSE;
BOOL BCMenu::s_bXpSpacing = TRUE;

namespace {

// Every popup handle appended by any icon menu.
std::vector<HMENU>& PopupHandles()
{
    // A function-local static exists from first use. The handles are noted, not owned: AddRecord
    // and SynchronizeMenu add them, and RemoveRecord and DestroyMenu must take them out, since
    // Windows may reuse the value of a destroyed handle.
    static std::vector<HMENU> handles;
    return handles;
}

void Forget(std::vector<HMENU>& handles, HMENU hMenu)
{
    handles.erase(std::remove(handles.begin(), handles.end(), hMenu), handles.end());
}

BCMenu* AsBCMenu(HMENU hMenu)
{
    // CMenu::FromHandle makes a temporary plain CMenu for a handle MFC has no object for, so the
    // class test, not the null test, is what tells an icon menu from a plain popup.
    if (hMenu == nullptr) return nullptr;
    CMenu* menu = CMenu::FromHandle(hMenu);
    return menu != nullptr && menu->IsKindOf(RUNTIME_CLASS(BCMenu)) ? static_cast<BCMenu*>(menu) : nullptr;
}

// wchar_t is 16 bits wide on Windows, so copying unit by unit keeps surrogate pairs intact both
// ways.
std::u16string U16(const std::wstring& text) { return std::u16string(text.begin(), text.end()); }
std::wstring Wide(const std::u16string& text) { return std::wstring(text.begin(), text.end()); }

// For a submenu GetMenuState returns the item count in the high byte. These flags lie in the low
// byte, so the mask drops the count: a greyed popup of 5 items gives 0x0511, and masking with
// 0x000B leaves 1, MF_GRAYED.
constexpr UINT kStateFlags = MF_GRAYED | MF_DISABLED | MF_CHECKED;

UINT ItemState(HMENU hMenu, UINT nPosition)
{
    const UINT state = ::GetMenuState(hMenu, nPosition, MF_BYPOSITION);
    // A missing item reports all bits set, which would otherwise pass as greyed, disabled and
    // checked at once.
    return state == 0xFFFFFFFF ? 0 : (state & kStateFlags);
}

} // namespace

BCMenu::BCMenu() = default;

// Not left to the CMenu destructor, which would free the handle but leave the registered popup
// handles behind.
BCMenu::~BCMenu() { DestroyMenu(); }

int BCMenu::GetWinVersion()
{
    // Worked out once per process. The high bit of GetVersion marks the Windows 9x family and
    // alone decides the result when GetVersionExA fails.
    static const int version = [] {
        const DWORD raw = ::GetVersion();
        const bool win9x = (raw & 0x80000000u) != 0;
        OSVERSIONINFOA info{};
        info.dwOSVersionInfoSize = sizeof info;
        if (!::GetVersionExA(&info)) return win9x ? 2 : 1;
        return BCWinVersion(win9x, info.dwMajorVersion, info.dwMinorVersion);
    }();
    return version;
}

BOOL BCMenu::IsLunaTheme()
{
    // Cached on the first call, so a later theme change is not seen. A missing key, a failed read
    // or a value of another type counts as Luna.
    static const BOOL luna = [] {
        HKEY key = nullptr;
        if (::RegOpenKeyExA(HKEY_CURRENT_USER, "Software\\Microsoft\\Plus!\\Themes\\Current", 0, KEY_READ, &key) !=
            ERROR_SUCCESS)
            return TRUE;
        char value[261] = {};
        DWORD size = 260;
        DWORD type = 0;
        const LONG read = ::RegQueryValueExA(key, nullptr, nullptr, &type, reinterpret_cast<BYTE*>(value), &size);
        ::RegCloseKey(key);
        if (read != ERROR_SUCCESS || type != REG_SZ) return TRUE;
        // Registry strings may come without a terminator. The buffer has 261 bytes and the read is
        // limited to 260, so the terminator fits even after a full read.
        value[std::min<DWORD>(size, 260)] = '\0';
        return BCIsClassicThemeFile(value) ? FALSE : TRUE;
    }();
    return luna;
}

BOOL BCMenu::UseXpLook(HDC hDC)
{
    kel::WindowDC screen;
    const HDC dc = hDC != nullptr ? hDC : screen.Get();
    // Palette displays get the classic look whatever the flags say; a null hDC asks about the
    // screen.
    if (dc != nullptr && (::GetDeviceCaps(dc, RASTERCAPS) & RC_PALETTE)) return FALSE;
    const bool lunaApplies = GetWinVersion() == 7 && IsLunaTheme();
    return lunaApplies ? s_bXpLookLuna : s_bXpLookOther;
}

// --- records -------------------------------------------------------------

std::unique_ptr<BCMenuData> BCMenu::NewRecord(LPCWSTR text, UINT& nFlags, UINT_PTR nID)
{
    // Id 0 without MF_POPUP means a separator, and of the caller's flags only MF_BYPOSITION
    // survives. nFlags is changed in place because the caller hands it on to AddRecord, so Windows
    // and the record get the same flags.
    if (nID == 0 && !(nFlags & MF_POPUP))
        nFlags = (nFlags & MF_BYPOSITION) | MF_SEPARATOR | MF_OWNERDRAW;
    else
        nFlags |= MF_OWNERDRAW;
    auto data = std::make_unique<BCMenuData>();
    data->m_szText = text != nullptr ? text : L"";
    data->m_nFlags = nFlags;
    data->m_nID = nID;
    return data;
}

BOOL BCMenu::AddRecord(int nPosition, std::unique_ptr<BCMenuData> data, UINT nFlags, UINT_PTR nID)
{
    if (m_hMenu == nullptr) return FALSE;
    // Windows stores this raw address as the item data. The record lives on the heap behind a
    // unique_ptr, so the address stays good when m_Items grows or shifts.
    const auto item = reinterpret_cast<LPCWSTR>(data.get());
    const BOOL done = nPosition < 0
                          ? ::AppendMenuW(m_hMenu, nFlags, nID, item)
                          : ::InsertMenuW(m_hMenu, static_cast<UINT>(nPosition), nFlags | MF_BYPOSITION, nID, item);
    // The record enters m_Items only once Windows has the item; on failure it is freed with the
    // parameter and both lists stay as they were.
    if (!done) return FALSE;
    if (nFlags & MF_POPUP) {
        const auto popup = reinterpret_cast<HMENU>(nID);
        m_SubMenus.push_back(popup);
        PopupHandles().push_back(popup);
    }
    // A position past the end is clamped, as the vector needs an iterator within its range:
    // position 9 with 3 records inserts at 3.
    const std::size_t at = nPosition < 0 ? m_Items.size() : std::min<std::size_t>(nPosition, m_Items.size());
    m_Items.insert(m_Items.begin() + static_cast<std::ptrdiff_t>(at), std::move(data));
    return TRUE;
}

BOOL BCMenu::AppendODMenu(LPCWSTR text, UINT nFlags, UINT_PTR nID, int nIconID)
{
    // The -1 turns back into a negative int on the way to AddRecord, which then appends.
    return InsertODMenu(static_cast<UINT>(-1), text, nFlags, nID, nIconID);
}

BOOL BCMenu::AppendODMenu(LPCWSTR text, UINT nFlags, UINT_PTR nID, CImageList* pList, int nIndex)
{
    return InsertODMenu(static_cast<UINT>(-1), text, nFlags, nID, pList, nIndex);
}

BOOL BCMenu::InsertODMenu(UINT nPosition, LPCWSTR text, UINT nFlags, UINT_PTR nID, int nIconID)
{
    auto data = NewRecord(text, nFlags, nID);
    if (!data->IsSeparator() && !data->IsPopup()) {
        // nIconID names a toolbar resource, not an image. A negative one takes what the shared
        // cache holds for the command; otherwise the command's button in that toolbar supplies the
        // image.
        if (nIconID < 0)
            data->m_nGlobalImage = kel::BCMenuIconCache::Get().Lookup(static_cast<UINT>(nID));
        else
            SetIconFromToolbar(*data, static_cast<UINT>(nID), nIconID);
    }
    return AddRecord(static_cast<int>(nPosition), std::move(data), nFlags, nID);
}

BOOL BCMenu::InsertODMenu(UINT nPosition, LPCWSTR text, UINT nFlags, UINT_PTR nID, CImageList* pList, int nIndex)
{
    auto data = NewRecord(text, nFlags, nID);
    if (pList != nullptr && !data->IsSeparator())
        data->TakeOwnImage(pList->GetSafeHandle(), nIndex, m_nIconX, m_nIconY);
    return AddRecord(static_cast<int>(nPosition), std::move(data), nFlags, nID);
}

BOOL BCMenu::AppendODMenu(LPCWSTR text, UINT nFlags, UINT_PTR nID, CBitmap* pBitmap)
{
    return InsertODMenu(static_cast<UINT>(-1), text, nFlags, nID, pBitmap);
}

BOOL BCMenu::InsertODMenu(UINT nPosition, LPCWSTR text, UINT nFlags, UINT_PTR nID, CBitmap* pBitmap)
{
    auto data = NewRecord(text, nFlags, nID);
    if (pBitmap != nullptr && !data->IsSeparator()) {
        // The list only serves to cut and mask the bitmap. When it cannot be made, the item is
        // still added, without this picture.
        kel::ImageListHandle list = ListOfBitmap(static_cast<HBITMAP>(pBitmap->GetSafeHandle()));
        if (list) data->TakeOwnImage(list.Get(), 0, m_nIconX, m_nIconY);
    }
    return AddRecord(static_cast<int>(nPosition), std::move(data), nFlags, nID);
}

kel::ImageListHandle BCMenu::ListOfBitmap(HBITMAP hBitmap) const
{
    // Pixels of MaskColor become transparent. The result is empty on failure, including a null
    // bitmap, so callers need to test the list alone.
    kel::ImageListHandle list(::ImageList_Create(m_nIconX, m_nIconY, ILC_COLORDDB | ILC_MASK, 1, 1));
    if (hBitmap == nullptr || !list || ::ImageList_AddMasked(list.Get(), hBitmap, MaskColor()) < 0) return {};
    return list;
}

BCMenu* BCMenu::AppendODPopupMenu(LPCWSTR text)
{
    auto popup = std::make_unique<BCMenu>();
    if (!popup->CreatePopupMenu()) return nullptr;
    popup->InheritSettings(*this);
    // The popup joins m_OwnedPopups only after the append succeeded; an earlier return destroys
    // it. The pointer handed out stays owned by this menu, so it dies when the item is deleted or
    // this menu is destroyed.
    if (!AppendODMenu(text, MF_POPUP, reinterpret_cast<UINT_PTR>(popup->m_hMenu), -1)) return nullptr;
    m_OwnedPopups.push_back(std::move(popup));
    return m_OwnedPopups.back().get();
}

void BCMenu::InheritSettings(const BCMenu& parent)
{
    // Values are copied once; later changes reach existing popups through ForEachLevel. The check
    // images are shared, not duplicated.
    m_nIconX = parent.m_nIconX;
    m_nIconY = parent.m_nIconY;
    m_crBitmapBackground = parent.m_crBitmapBackground;
    m_bBitmapBackgroundFlag = parent.m_bBitmapBackgroundFlag;
    m_nDisabledStyle = parent.m_nDisabledStyle;
    m_pCheckImages = parent.m_pCheckImages;
    m_nCheckHighlight = parent.m_nCheckHighlight;
    m_nCheckNormal = parent.m_nCheckNormal;
}

std::vector<BCMenu*> BCMenu::Levels()
{
    // The list is its own work queue, breadth first, and grows while it is walked, hence the index
    // loop. The inner loop runs over a member of the menu object, which push_back does not move.
    // The duplicate test also ends the walk if popups refer to each other. Plain popups are left
    // out, with everything below them.
    std::vector<BCMenu*> levels{this};
    for (std::size_t i = 0; i < levels.size(); ++i)
        for (HMENU popup : levels[i]->m_SubMenus)
            if (BCMenu* sub = AsBCMenu(popup); sub != nullptr && sub != this &&
                                                std::find(levels.begin(), levels.end(), sub) == levels.end())
                levels.push_back(sub);
    return levels;
}

void BCMenu::ForEachLevel(const std::function<void(BCMenu&)>& apply)
{
    for (BCMenu* level : Levels()) apply(*level);
}

// Also works without a handle: the item loop is skipped and the lists are just emptied, which
// LoadMenu relies on for a first load.
BOOL BCMenu::DestroyMenu()
{
    if (m_hMenu != nullptr) {
        Forget(PopupHandles(), m_hMenu);
        // Popups leave the Windows menu first, so that each is destroyed
        // once: ours with their objects, plain handles here, and an icon
        // menu someone else owns by its owner.
        for (int i = ::GetMenuItemCount(m_hMenu) - 1; i >= 0; --i) {
            // Going from the last item down keeps the positions still to visit unchanged by each
            // removal.
            HMENU popup = ::GetSubMenu(m_hMenu, i);
            if (popup == nullptr) continue;
            Forget(PopupHandles(), popup);
            ::RemoveMenu(m_hMenu, static_cast<UINT>(i), MF_BYPOSITION);
            const bool ours = std::any_of(m_OwnedPopups.begin(), m_OwnedPopups.end(),
                                          [&](const auto& p) { return p->m_hMenu == popup; });
            if (!ours && AsBCMenu(popup) == nullptr) ::DestroyMenu(popup);
        }
    }
    // Catches popups that were recorded but no longer hang in the Windows menu. Clearing
    // m_OwnedPopups below then runs each popup's own DestroyMenu.
    for (HMENU popup : m_SubMenus) Forget(PopupHandles(), popup);
    m_SubMenus.clear();
    m_OwnedPopups.clear();
    m_Items.clear();
    // The check images go too, so they have to be set again after a reload.
    m_pCheckImages.reset();
    return CMenu::DestroyMenu();
}

const BCMenuData* BCMenu::GetRecord(int nPosition) const
{
    return nPosition >= 0 && nPosition < GetRecordCount() ? m_Items[static_cast<std::size_t>(nPosition)].get()
                                                          : nullptr;
}

// --- settings -------------------------------------------------------------

void BCMenu::SetIconSize(int width, int height)
{
    // No image is rebuilt here, so icons should be loaded after the size is set.
    ForEachLevel([&](BCMenu& level) {
        level.m_nIconX = width;
        level.m_nIconY = height;
    });
}

void BCMenu::SetBitmapBackground(COLORREF color)
{
    ForEachLevel([&](BCMenu& level) {
        // Together with the flag this replaces the system button face in MaskColor; images made
        // earlier keep the mask they were cut with.
        level.m_crBitmapBackground = color;
        level.m_bBitmapBackgroundFlag = TRUE;
    });
}

void BCMenu::SetCheckImages(UINT nNormalBitmapID, UINT nHighlightedBitmapID)
{
    std::shared_ptr<kel::ImageListHandle> images;
    // Both bitmaps are needed; when each is one icon wide, image 0 is the normal one and image 1
    // the highlighted one. If either fails, the list is dropped and each level gets a null list
    // and -1 for both ids, so no half-filled pair remains.
    if (nNormalBitmapID > 0 && nHighlightedBitmapID > 0) {
        images = std::make_shared<kel::ImageListHandle>(
            ::ImageList_Create(m_nIconX, m_nIconY, ILC_MASK, 2, 1));
        const HINSTANCE module = AfxGetResourceHandle();
        for (UINT id : {nNormalBitmapID, nHighlightedBitmapID}) {
            kel::BitmapHandle bitmap(::LoadBitmapA(module, MAKEINTRESOURCEA(id)));
            if (!bitmap || !*images || ::ImageList_AddMasked(images->Get(), bitmap.Get(), MaskColor()) < 0) {
                images.reset();
                break;
            }
        }
    }
    ForEachLevel([&](BCMenu& level) {
        level.m_pCheckImages = images;
        level.m_nCheckNormal = images ? static_cast<int>(nNormalBitmapID) : -1;
        level.m_nCheckHighlight = images ? static_cast<int>(nHighlightedBitmapID) : -1;
    });
}

COLORREF BCMenu::MaskColor() const
{
    return m_bBitmapBackgroundFlag ? m_crBitmapBackground : ::GetSysColor(COLOR_BTNFACE);
}

// --- finding ----------------------------------------------------------------

BOOL BCMenu::IsMenu(HMENU hMenu)
{
    // Looks only at registered popups, so a top-level menu that was not appended to another gives
    // FALSE although it is an icon menu.
    const auto& handles = PopupHandles();
    return hMenu != nullptr && std::find(handles.begin(), handles.end(), hMenu) != handles.end();
}

BOOL BCMenu::IsMenu(BCMenu* pMenu) { return pMenu != nullptr && IsMenu(pMenu->m_hMenu); }

BCMenu* BCMenu::GetSubMenuAt(int nPosition)
{
    return m_hMenu != nullptr ? AsBCMenu(::GetSubMenu(m_hMenu, nPosition)) : nullptr;
}

BCMenu* BCMenu::FindMenuOption(UINT nID, int& nPosition)
{
    // Walks the Windows menu depth first, in item order, and reports the level and position of the
    // first match. Popups that are not icon menus are not searched. When null is returned,
    // nPosition is -1.
    nPosition = -1;
    if (m_hMenu == nullptr) return nullptr;
    const int count = ::GetMenuItemCount(m_hMenu);
    for (int i = 0; i < count; ++i) {
        if (HMENU popup = ::GetSubMenu(m_hMenu, i)) {
            if (BCMenu* sub = AsBCMenu(popup); sub != nullptr && sub != this)
                if (BCMenu* found = sub->FindMenuOption(nID, nPosition)) return found;
            continue;
        }
        if (::GetMenuItemID(m_hMenu, i) == nID) {
            nPosition = i;
            return this;
        }
    }
    return nullptr;
}

BCMenuData* BCMenu::FindMenuItem(UINT nID)
{
    int position = -1;
    BCMenu* level = FindMenuOption(nID, position);
    // Relies on records matching menu positions, as nothing is synchronised here; a position
    // beyond the records gives null.
    return level != nullptr ? const_cast<BCMenuData*>(level->GetRecord(position)) : nullptr;
}

BCMenuData* BCMenu::FindMenuItem(LPCWSTR text)
{
    if (text == nullptr) return nullptr;
    // Texts are compared whole, with ampersand and accelerator part, and popups count as well as
    // commands. A match on a higher level wins over a deeper one, unlike in the depth-first search
    // by id.
    for (BCMenu* level : Levels())
        for (auto& data : level->m_Items)
            if (data->m_szText == text) return data.get();
    return nullptr;
}

int BCMenu::GetMenuPosition(LPCWSTR text)
{
    for (int i = 0; text != nullptr && i < GetRecordCount(); ++i)
        if (m_Items[static_cast<std::size_t>(i)]->m_szText == text) return i;
    return -1;
}

BCMenu* BCMenu::GetSubBCMenu(LPCWSTR text)
{
    for (BCMenu* level : Levels())
        for (int i = 0; i < level->GetRecordCount(); ++i) {
            const BCMenuData& data = *level->m_Items[static_cast<std::size_t>(i)];
            // For a popup the id field holds the submenu's handle.
            if (data.IsPopup() && text != nullptr && data.m_szText == text)
                return AsBCMenu(reinterpret_cast<HMENU>(data.m_nID));
        }
    return nullptr;
}

BOOL BCMenu::GetMenuText(UINT nIDOrPosition, CString& text, UINT nFlags)
{
    const BCMenuData* data = nullptr;
    // A position refers to this level alone, while a command id is also looked for in the
    // submenus.
    if (nFlags & MF_BYPOSITION) {
        data = GetRecord(static_cast<int>(nIDOrPosition));
    } else {
        data = FindMenuItem(nIDOrPosition);
    }
    if (data == nullptr) return FALSE;
    text = kel::AnsiFromWide(data->m_szText.c_str()).c_str();
    return TRUE;
}

BOOL BCMenu::SetMenuText(UINT nIDOrPosition, LPCWSTR text, UINT nFlags)
{
    BCMenuData* data = (nFlags & MF_BYPOSITION) ? const_cast<BCMenuData*>(GetRecord(static_cast<int>(nIDOrPosition)))
                                                : FindMenuItem(nIDOrPosition);
    if (data == nullptr || text == nullptr) return FALSE;
    // For an owner-drawn item Windows holds just the pointer to the record, so no menu call is
    // needed.
    data->m_szText = text;
    return TRUE;
}

LRESULT BCMenu::FindKeyboardShortcut(UINT nChar, UINT nFlags, BCMenu* pMenu)
{
    // As an answer to WM_MENUCHAR, 0 is MNC_IGNORE. A hit puts the position in the low word and
    // the action in the high word: position 3 gives 0x00010003.
    if (!(nFlags & MF_POPUP) || pMenu == nullptr || pMenu->m_hMenu == nullptr) return 0;
    // The index found in texts is returned as a menu position, so records must match items one for
    // one; equal counts are taken as proof of that.
    if (::GetMenuItemCount(pMenu->m_hMenu) != pMenu->GetRecordCount()) pMenu->SynchronizeMenu();
    std::vector<std::u16string> texts;
    for (const auto& data : pMenu->m_Items) texts.push_back(U16(data->m_szText));
    const int position = BCFindKeyboardShortcut(static_cast<char16_t>(nChar), texts);
    return position < 0 ? 0 : MAKELRESULT(position, MNC_EXECUTE);
}

// --- changing items ---------------------------------------------------------

BOOL BCMenu::ModifyOneItem(int nPosition, LPCWSTR text, const std::function<void(BCMenuData&)>& setIcon)
{
    // nPosition must be a valid record index, which the loop in ModifyEveryItem ensures. A null
    // text keeps the old one, and the record keeps its address.
    auto& data = *m_Items[static_cast<std::size_t>(nPosition)];
    if (text != nullptr) data.m_szText = text;
    if (setIcon) setIcon(data);
    const UINT kind = data.IsPopup() ? MF_POPUP : data.IsSeparator() ? MF_SEPARATOR : 0;
    // MF_BYPOSITION tells a call how to find an item and is no property of it, so the record does
    // not keep it.
    data.m_nFlags = (data.m_nFlags & ~static_cast<UINT>(MF_BYPOSITION)) | MF_OWNERDRAW | kind;
    // ModifyMenuW replaces the item's flags, so the grey and check state is read beforehand and
    // passed back in; without it a changed item would become enabled and unchecked.
    return ::ModifyMenuW(m_hMenu, static_cast<UINT>(nPosition),
                         MF_BYPOSITION | MF_OWNERDRAW | kind | ItemState(m_hMenu, static_cast<UINT>(nPosition)),
                         data.m_nID, reinterpret_cast<LPCWSTR>(&data));
}

BOOL BCMenu::ModifyEveryItem(UINT nID, LPCWSTR text, const std::function<void(BCMenuData&)>& setIcon)
{
    BOOL any = FALSE;
    for (BCMenu* level : Levels()) {
        if (::GetMenuItemCount(level->m_hMenu) != level->GetRecordCount()) level->SynchronizeMenu();
        for (int i = 0; i < level->GetRecordCount(); ++i) {
            if (::GetSubMenu(level->m_hMenu, i) != nullptr || ::GetMenuItemID(level->m_hMenu, i) != nID) continue;
            // The call stands left of the || so that it runs for each match; the other way round,
            // the first success would stop further changes.
            any = level->ModifyOneItem(i, text, setIcon) || any;
        }
    }
    return any;
}

BOOL BCMenu::ModifyODMenu(LPCWSTR text, UINT nID, int nIconID)
{
    return ModifyEveryItem(nID, text, [&](BCMenuData& data) {
        if (nIconID < 0)
            data.m_nGlobalImage = kel::BCMenuIconCache::Get().Lookup(nID);
        else
            SetIconFromToolbar(data, nID, nIconID);
    });
}

BOOL BCMenu::ModifyODMenu(LPCWSTR text, UINT nID, CImageList* pList, int nIndex)
{
    HIMAGELIST list = pList != nullptr ? pList->GetSafeHandle() : nullptr;
    return ModifyEveryItem(nID, text, [&](BCMenuData& data) { SetIconFromList(data, nID, list, nIndex); });
}

BOOL BCMenu::ModifyODMenu(LPCWSTR text, LPCWSTR oldText, int nBitmapID)
{
    // Changes the first record with that text and leaves the Windows item alone. A negative
    // nBitmapID keeps the image, while a bitmap that cannot be loaded removes the item's own one.
    BCMenuData* data = FindMenuItem(oldText);
    if (data == nullptr) return FALSE;
    if (text != nullptr) data->m_szText = text;
    if (nBitmapID >= 0) {
        kel::BitmapHandle bitmap(::LoadBitmapA(AfxGetResourceHandle(), MAKEINTRESOURCEA(nBitmapID)));
        kel::ImageListHandle list = ListOfBitmap(bitmap.Get());
        if (list)
            data->TakeOwnImage(list.Get(), 0, m_nIconX, m_nIconY);
        else
            data->DropOwnImage();
    }
    return TRUE;
}

BOOL BCMenu::ModifyODMenu(LPCWSTR text, UINT nID, COLORREF crFill, COLORREF crBorder, int nHatchStyle, CSize size)
{
    kel::WindowDC screen;
    kel::BitmapDC dc;
    if (!dc.Open(screen.Get()) ||
        !dc.Hold(kel::BitmapHandle(::CreateCompatibleBitmap(screen.Get(), m_nIconX, m_nIconY))))
        return FALSE;
    const COLORREF menuColor = ::GetSysColor(IsLunaTheme() ? COLOR_BTNFACE : COLOR_MENU);
    kel::BrushHandle back(::CreateSolidBrush(menuColor));
    RECT all{0, 0, m_nIconX, m_nIconY};
    ::FillRect(dc.Get(), &all, back.Get());
    kel::PenHandle pen(::CreatePen(PS_SOLID, 1, crBorder));
    // A hatch style below 0 asks for a plain fill.
    kel::BrushHandle fill(nHatchStyle < 0 ? ::CreateSolidBrush(crFill) : ::CreateHatchBrush(nHatchStyle, crFill));
    {
        kel::SelectGuard p(dc.Get(), pen.Get());
        kel::SelectGuard b(dc.Get(), fill.Get());
        // Centres the swatch: icon width 16 and size 10 give left 3 and right 13. Rectangle
        // excludes the right edge, so columns 3 to 12 are painted.
        const int left = (m_nIconX - size.cx) / 2;
        const int top = (m_nIconY - size.cy) / 2;
        ::Rectangle(dc.Get(), left, top, left + size.cx, top + size.cy);
    }
    // A bitmap must not be selected into a device context when it goes to ImageList_AddMasked, and
    // dc still holds the one drawn on. The picture is therefore copied into a second bitmap, whose
    // selection ends with the inner scope.
    kel::BitmapHandle swatch(::CreateCompatibleBitmap(screen.Get(), m_nIconX, m_nIconY));
    {
        kel::MemoryDC copy(screen.Get());
        kel::SelectGuard hold(copy.Get(), swatch.Get());
        ::BitBlt(copy.Get(), 0, 0, m_nIconX, m_nIconY, dc.Get(), 0, 0, SRCCOPY);
    }
    kel::ImageListHandle list = ListOfBitmap(swatch.Get());
    if (!list) return FALSE;
    return ModifyEveryItem(nID, text, [&](BCMenuData& data) { data.TakeOwnImage(list.Get(), 0, m_nIconX, m_nIconY); });
}

BOOL BCMenu::RemoveRecord(UINT nPosition, bool destroy)
{
    if (m_hMenu == nullptr || static_cast<int>(nPosition) >= ::GetMenuItemCount(m_hMenu)) return FALSE;
    if (::GetMenuItemCount(m_hMenu) != GetRecordCount()) SynchronizeMenu();
    HMENU popup = ::GetSubMenu(m_hMenu, static_cast<int>(nPosition));
    if (nPosition < m_Items.size()) m_Items.erase(m_Items.begin() + nPosition);
    if (popup == nullptr)
        return destroy ? ::DeleteMenu(m_hMenu, nPosition, MF_BYPOSITION)
                       : ::RemoveMenu(m_hMenu, nPosition, MF_BYPOSITION);
    Forget(m_SubMenus, popup);
    Forget(PopupHandles(), popup);
    // RemoveMenu is used even when destroying, because DeleteMenu would destroy the submenu's
    // handle behind the object that owns it. The handle is then ended once: by our popup object,
    // by another icon menu or directly. Without destroy, a popup in m_OwnedPopups stays there and
    // lives until this menu is destroyed.
    const BOOL done = ::RemoveMenu(m_hMenu, nPosition, MF_BYPOSITION);
    if (destroy) {
        const auto owned = std::find_if(m_OwnedPopups.begin(), m_OwnedPopups.end(),
                                        [&](const auto& p) { return p->m_hMenu == popup; });
        if (owned != m_OwnedPopups.end())
            m_OwnedPopups.erase(owned);
        else if (BCMenu* sub = AsBCMenu(popup))
            sub->DestroyMenu();
        else
            ::DestroyMenu(popup);
    }
    return done;
}

BOOL BCMenu::RemoveMenu(UINT nPosition, UINT nFlags)
{
    if (nFlags & MF_BYPOSITION) return RemoveRecord(nPosition, false);
    int position = -1;
    // Here nPosition is a command id. The item may sit in a submenu, and that level must do the
    // removing to keep its own records in step.
    BCMenu* level = FindMenuOption(nPosition, position);
    return level != nullptr ? level->RemoveRecord(static_cast<UINT>(position), false) : FALSE;
}

BOOL BCMenu::DeleteMenu(UINT nPosition, UINT nFlags)
{
    if (nFlags & MF_BYPOSITION) return RemoveRecord(nPosition, true);
    int position = -1;
    BCMenu* level = FindMenuOption(nPosition, position);
    return level != nullptr ? level->RemoveRecord(static_cast<UINT>(position), true) : FALSE;
}

BOOL BCMenu::RemoveMenu(LPCWSTR text)
{
    // Searches this level only. The -1 for no match must be caught before the cast to unsigned.
    const int position = GetMenuPosition(text);
    return position >= 0 ? RemoveRecord(static_cast<UINT>(position), false) : FALSE;
}

BOOL BCMenu::DeleteMenu(LPCWSTR text)
{
    const int position = GetMenuPosition(text);
    return position >= 0 ? RemoveRecord(static_cast<UINT>(position), true) : FALSE;
}

// Rebuilds m_Items from the Windows menu after items came or went behind the records: it lists the
// items, has them paired with the old records, then hands each item its record and makes it
// owner-drawn.
void BCMenu::SynchronizeMenu()
{
    if (m_hMenu == nullptr) return;
    const int count = ::GetMenuItemCount(m_hMenu);
    std::vector<std::uintptr_t> itemIds;
    std::vector<UINT> kinds;
    for (int i = 0; i < count; ++i) {
        MENUITEMINFOW info{};
        info.cbSize = sizeof info;
        info.fMask = MIIM_FTYPE | MIIM_ID | MIIM_SUBMENU;
        ::GetMenuItemInfoW(m_hMenu, static_cast<UINT>(i), TRUE, &info);
        // An item's key is its submenu handle, 0 for a separator, or else its command id. The
        // records are keyed the same way below, so the two lists can be compared.
        if (info.hSubMenu != nullptr) {
            itemIds.push_back(reinterpret_cast<std::uintptr_t>(info.hSubMenu));
            kinds.push_back(MF_POPUP);
        } else if (info.fType & MFT_SEPARATOR) {
            itemIds.push_back(0);
            kinds.push_back(MF_SEPARATOR);
        } else {
            itemIds.push_back(info.wID);
            kinds.push_back(MF_STRING);
        }
    }
    std::vector<std::uintptr_t> recordIds;
    for (const auto& data : m_Items) recordIds.push_back(data->IsSeparator() ? 0 : data->m_nID);
    const BCMenuSyncPlan plan = BCPlanSynchronize(recordIds, itemIds);
    std::vector<std::unique_ptr<BCMenuData>> records;
    for (int i = 0; i < count; ++i) {
        // A negative entry means that no old record fits. With three old records and nTaken {0,
        // -1, 2}, item 1 gets a fresh record and old record 1 is left over.
        const int taken = plan.nTaken[static_cast<std::size_t>(i)];
        auto data = taken >= 0 ? std::move(m_Items[static_cast<std::size_t>(taken)]) : std::make_unique<BCMenuData>();
        const UINT state = ::GetMenuState(m_hMenu, static_cast<UINT>(i), MF_BYPOSITION);
        if (!(state & MF_OWNERDRAW)) {
            wchar_t text[512] = {};
            ::GetMenuStringW(m_hMenu, static_cast<UINT>(i), text, 511, MF_BYPOSITION);
            data->m_szText = text;
        }
        const UINT kind = kinds[static_cast<std::size_t>(i)];
        data->m_nID = itemIds[static_cast<std::size_t>(i)];
        data->m_nFlags = kind | MF_OWNERDRAW;
        if (kind == MF_POPUP) {
            const auto popup = reinterpret_cast<HMENU>(data->m_nID);
            // Only submenus not yet known are registered, so repeated runs do not list a handle
            // twice.
            if (std::find(m_SubMenus.begin(), m_SubMenus.end(), popup) == m_SubMenus.end()) {
                m_SubMenus.push_back(popup);
                PopupHandles().push_back(popup);
            }
        }
        ::ModifyMenuW(m_hMenu, static_cast<UINT>(i),
                      MF_BYPOSITION | MF_OWNERDRAW | kind | ItemState(m_hMenu, static_cast<UINT>(i)), data->m_nID,
                      reinterpret_cast<LPCWSTR>(data.get()));
        records.push_back(std::move(data));
    }
    // Leftover records are freed here, after the items were given their new pointers.
    m_Items = std::move(records);
}

// --- icons ------------------------------------------------------------------

kel::ImageListHandle BCMenu::LoadToolbarImages(UINT nToolbarID, CToolBar& bar) const
{
    // The button table alone is read: no toolbar window is made.
    if (!bar.LoadToolBar(nToolbarID)) return {};
    kel::BitmapHandle bitmap(::LoadBitmapA(AfxGetResourceHandle(), MAKEINTRESOURCEA(nToolbarID)));
    kel::ImageListHandle list(::ImageList_Create(m_nIconX, m_nIconY, ILC_COLORDDB | ILC_MASK, 0, 1));
    // AddMasked cuts the bitmap into images of the icon width: 64 pixels at width 16 give 4
    // images.
    if (!bitmap || !list || ::ImageList_AddMasked(list.Get(), bitmap.Get(), MaskColor()) < 0) return {};
    return list;
}

namespace {

int ButtonImage(const CToolBar& bar, int index)
{
    UINT id = 0, style = 0;
    int image = 0;
    bar.GetButtonInfo(index, id, style, image);
    // Image number 0 gives way to the button's index; for button 0 the two are the same.
    return image > 0 ? image : index;
}

} // namespace

void BCMenu::SetIconFromList(BCMenuData& data, UINT nID, HIMAGELIST hList, int nIndex)
{
    data.DropOwnImage();
    // The cache gets the image together with its command id, the key that InsertODMenu later
    // passes to Lookup; the record keeps only the returned number.
    data.m_nGlobalImage = kel::BCMenuIconCache::Get().Add(hList, nIndex, nID, m_nIconX, m_nIconY,
                                                          UseXpLook() && s_bXpSpacing, IsLunaTheme() != FALSE);
}

void BCMenu::SetIconFromToolbar(BCMenuData& data, UINT nID, int nIconID)
{
    CToolBar bar;
    kel::ImageListHandle list = LoadToolbarImages(static_cast<UINT>(nIconID), bar);
    const int index = list ? bar.CommandToIndex(nID) : -1;
    // A toolbar that fails to load and one without this command both leave the record unchanged.
    if (index < 0) return;
    SetIconFromList(data, nID, list.Get(), ButtonImage(bar, index));
}

BOOL BCMenu::LoadToolbar(UINT nToolbarID)
{
    CToolBar bar;
    kel::ImageListHandle list = LoadToolbarImages(nToolbarID, bar);
    if (!list) return FALSE;
    for (int i = 0; i < bar.GetCount(); ++i) {
        const UINT id = bar.GetItemID(i);
        // Skips buttons without a command. The by-command query also looks into submenus, so a
        // command on a deeper level is still found.
        if (id == 0 || ::GetMenuState(m_hMenu, id, MF_BYCOMMAND) == 0xFFFFFFFF) continue;
        const int image = ButtonImage(bar, i);
        ModifyEveryItem(id, nullptr, [&](BCMenuData& data) { SetIconFromList(data, id, list.Get(), image); });
    }
    // TRUE means that the toolbar was read, even if none of its commands is in the menu.
    return TRUE;
}

BOOL BCMenu::LoadToolbars(const UINT* pIDs, int nCount)
{
    // One failure does not stop the rest; a null pIDs or a count of 0 gives TRUE.
    BOOL all = TRUE;
    for (int i = 0; pIDs != nullptr && i < nCount; ++i)
        if (!LoadToolbar(pIDs[i])) all = FALSE;
    return all;
}

// --- menu templates ---------------------------------------------------------

BOOL BCMenu::LoadMenu(UINT nID) { return LoadMenu(MAKEINTRESOURCE(nID)); }

BOOL BCMenu::LoadMenu(LPCTSTR lpszName)
{
    HINSTANCE module = AfxGetResourceHandle();
    HRSRC found = ::FindResourceA(module, lpszName, RT_MENU);
    if (found == nullptr) {
        // The executable is the second choice after the resource module. module has to change
        // along with found, since LoadResource and SizeofResource need the matching pair.
        module = ::GetModuleHandleA(nullptr);
        found = ::FindResourceA(module, lpszName, RT_MENU);
    }
    // Runs before the result is tested, so a failed load leaves no menu rather than the former
    // one.
    DestroyMenu();
    if (found == nullptr) return FALSE;
    HGLOBAL loaded = ::LoadResource(module, found);
    const auto* bytes = loaded != nullptr ? static_cast<const std::uint8_t*>(::LockResource(loaded)) : nullptr;
    std::vector<BCMenuTemplateItem> items;
    if (bytes == nullptr || !BCParseMenuTemplate(bytes, ::SizeofResource(module, found), &items)) return FALSE;
    if (!CreateMenu()) return FALSE;
    AppendTemplateLevel(items);
    TurnTopLevelIntoStrings();
    return TRUE;
}

void BCMenu::AppendTemplateLevel(const std::vector<BCMenuTemplateItem>& items)
{
    for (const BCMenuTemplateItem& item : items) {
        const std::wstring text = Wide(item.szText);
        if (item.IsPopup()) {
            auto popup = std::make_unique<BCMenu>();
            if (!popup->CreatePopupMenu()) continue;
            popup->InheritSettings(*this);
            // A submenu is completed before it is attached, children first. One that cannot be
            // created or attached is skipped with its children and destroyed by its unique_ptr.
            popup->AppendTemplateLevel(item.children);
            popup->AlignAccelerators();
            if (!AppendODMenu(text.c_str(), item.nFlags, reinterpret_cast<UINT_PTR>(popup->m_hMenu), -1)) continue;
            m_OwnedPopups.push_back(std::move(popup));
        } else {
            AppendODMenu(text.c_str(), item.nFlags, item.nId, -1);
        }
    }
}

void BCMenu::TurnTopLevelIntoStrings()
{
    // The items were appended owner-drawn to get their records; now Windows draws this level from
    // plain text and its items no longer point at the records. ModifyOneItem makes an item
    // owner-drawn again.
    for (int i = 0; i < GetRecordCount(); ++i) {
        const BCMenuData& data = *m_Items[static_cast<std::size_t>(i)];
        const UINT kind = data.IsPopup() ? MF_POPUP : data.IsSeparator() ? MF_SEPARATOR : MF_STRING;
        ::ModifyMenuW(m_hMenu, static_cast<UINT>(i), MF_BYPOSITION | kind | ItemState(m_hMenu, static_cast<UINT>(i)),
                      data.m_nID, data.m_szText.c_str());
    }
}

void BCMenu::AlignAccelerators()
{
    kel::FontHandle font = MenuFont();
    kel::WindowDC screen;
    kel::SelectGuard hold(screen.Get(), font.Get());
    std::vector<std::u16string> texts;
    for (const auto& data : m_Items) texts.push_back(U16(data->m_szText));
    // Edits texts in place, using widths measured in the system's menu font. The results go back
    // into the same records, so the item data in Windows stays valid.
    BCAlignAccelerators(texts, [&](const std::u16string& text) {
        SIZE size{};
        const std::wstring wide = Wide(text);
        ::GetTextExtentPoint32W(screen.Get(), wide.c_str(), static_cast<int>(wide.size()), &size);
        return static_cast<std::int32_t>(size.cx);
    });
    for (std::size_t i = 0; i < m_Items.size(); ++i) m_Items[i]->m_szText = Wide(texts[i]);
}

kel::FontHandle BCMenu::MenuFont()
{
    NONCLIENTMETRICSA metrics{};
    metrics.cbSize = sizeof metrics;
    // The fallback's -12 asks for a character height of 12 pixels, not a cell height.
    if (!::SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0))
        return kel::FontHandle(::CreateFontA(-12, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "Tahoma"));
    return kel::FontHandle(::CreateFontIndirectA(&metrics.lfMenuFont));
}

// --- the owner's messages ---------------------------------------------------

bool BCMenu::HandleOwnerMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    LRESULT result = 0;
    bool handled = false;
    if (message == WM_MEASUREITEM) {
        auto* mis = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
        if (mis != nullptr && mis->CtlType == ODT_MENU)
            for (BCMenu* level : Levels())
                if (level->OwnsRecord(reinterpret_cast<const BCMenuData*>(mis->itemData))) {
                    level->MeasureItem(mis);
                    handled = true;
                    result = TRUE;
                    break;
                }
    } else if (message == WM_DRAWITEM) {
        auto* dis = reinterpret_cast<DRAWITEMSTRUCT*>(lParam);
        // For menus hwndItem carries the menu handle, so the level can be checked too;
        // WM_MEASUREITEM has no such field and goes by the record alone.
        if (dis != nullptr && dis->CtlType == ODT_MENU)
            for (BCMenu* level : Levels())
                if (level->m_hMenu == reinterpret_cast<HMENU>(dis->hwndItem) &&
                    level->OwnsRecord(reinterpret_cast<const BCMenuData*>(dis->itemData))) {
                    level->DrawItem(dis);
                    handled = true;
                    result = TRUE;
                    break;
                }
    } else if (message == WM_MENUCHAR) {
        // Counts as handled once the level is found, even when no text matches and the result is
        // 0. A menu that is not a registered popup, such as the loaded top level, is left to the
        // caller.
        for (BCMenu* level : Levels())
            if (level->m_hMenu == reinterpret_cast<HMENU>(lParam) && IsMenu(level->m_hMenu)) {
                result = FindKeyboardShortcut(LOWORD(wParam), HIWORD(wParam), level);
                handled = true;
                break;
            }
    }
    // An unhandled message leaves pResult untouched; callers that need no result may pass null.
    if (handled && pResult != nullptr) *pResult = result;
    return handled;
}

bool BCMenu::OwnsRecord(const BCMenuData* data) const
{
    // Compares addresses without reading through the pointer, so the item data of a foreign menu
    // is simply not found.
    return data != nullptr &&
           std::any_of(m_Items.begin(), m_Items.end(), [&](const auto& item) { return item.get() == data; });
}
