/*
 * Keeps a row of image buttons that are not windows but rectangles on one owner window. AddItem
 * loads them and SetRowPos places them; the owner then passes in its mouse events, which change
 * item states, invalidate rectangles and, on release, post the button's command back. For
 * painting, ExcludeButtons comes before the owner's background and DrawButtons after it, on the
 * same DC. One pressed flag serves the whole row.
 */
#include "ui/win32/QVSkinButtonSet.h"

// The count rises only at the end, so a failed load leaves the slot to be filled by the next call.
// The owner is shared: the last non-null one given serves every item.
BOOL CQVSkinButtonSet::AddItem(UINT command, const char* section, const char* key, CWnd* owner, int hitCode,
                               const kel::SkinIni& skin)
{
    if (m_nCount >= kMaxButtons)
        return FALSE;
    Item& item = m_Items[m_nCount];
    item.image.DeleteObject();
    if (skin.DllMode()) {
        HBITMAP loaded = skin.LoadPairImage(section, key);
        if (loaded == nullptr)
            return FALSE;
        item.image.AttachBitmap(loaded);
    } else {
        const std::string file = skin.Text(section, key, true);
        if (file.empty() || !item.image.LoadBmpFile(skin.PathOf(file).c_str(), TRUE))
            return FALSE;
    }
    SIZE size = {};
    item.image.GetSize(&size);
    // The picture holds four states side by side, so 120 x 20 makes a button of 30 x 20. It stays
    // at 0, 0 until SetRowPos.
    item.rect = {0, 0, size.cx / 4, size.cy};
    item.command = command;
    item.visible = 1;
    item.state = 0;
    item.alt = 0;
    item.hitCode = hitCode;
    if (owner != nullptr)
        m_pOwner = owner;
    ++m_nCount;
    return TRUE;
}

// Spans the first item to the last, hidden ones included, and so relies on the left-to-right order
// SetRowPos makes.
void CQVSkinButtonSet::GetRowRect(RECT* out) const
{
    if (m_nCount == 0) {
        *out = {};
        return;
    }
    *out = {m_Items[0].rect.left, m_Items[0].rect.top, m_Items[m_nCount - 1].rect.right,
            m_Items[m_nCount - 1].rect.bottom};
}

// Two buttons 30 wide with a spacing of 2, set at x = 10, take 10 to 40 and 42 to 72. A hidden
// button keeps its place.
void CQVSkinButtonSet::SetRowPos(int x, int y)
{
    for (int i = 0; i < m_nCount; ++i) {
        RECT& r = m_Items[i].rect;
        const int w = r.right - r.left;
        const int h = r.bottom - r.top;
        r = {x, y, x + w, y + h};
        x += w + m_nSpacing;
    }
}

// Only SW_SHOW shows; any other command hides. Nothing is invalidated, so repainting is up to the
// caller.
void CQVSkinButtonSet::ShowItem(int nCmdShow, int index)
{
    if (index < 0 || index >= m_nCount)
        return;
    m_Items[index].visible = nCmdShow == SW_SHOW ? 1 : 0;
}

BOOL CQVSkinButtonSet::IsItemVisible(int index) const
{
    return index >= 0 && index < m_nCount && m_Items[index].visible;
}

// Refused, even for switching off, while the item has no second picture.
BOOL CQVSkinButtonSet::SetItemAltImage(BOOL on, int index)
{
    if (index < 0 || index >= m_nCount || m_Items[index].altImage.GetSafeHandle() == nullptr)
        return FALSE;
    m_Items[index].alt = on ? 1 : 0;
    return TRUE;
}

BOOL CQVSkinButtonSet::SetAltImage(HBITMAP bitmap, int index)
{
    if (index < 0 || index >= m_nCount)
        return FALSE;
    m_Items[index].altImage.AttachBitmap(bitmap);
    return TRUE;
}

BOOL CQVSkinButtonSet::SetAltImageFile(const char* path, int index)
{
    if (index < 0 || index >= m_nCount)
        return FALSE;
    return m_Items[index].altImage.LoadBmpFile(path, TRUE);
}

int CQVSkinButtonSet::GetItemState(int index) const
{
    return index >= 0 && index < m_nCount ? m_Items[index].state : -1;
}

// Stores the state without a repaint. Values outside 0 to 2 draw the fourth section, until a mouse
// move resets the item.
BOOL CQVSkinButtonSet::SetItemState(int index, int state)
{
    if (index < 0 || index >= m_nCount)
        return FALSE;
    m_Items[index].state = state;
    return TRUE;
}

BOOL CQVSkinButtonSet::GetItemRect(int index, RECT* out) const
{
    if (index < 0 || index >= m_nCount)
        return FALSE;
    *out = m_Items[index].rect;
    return TRUE;
}

// The lowest index wins where items overlap, and hidden ones are passed over. PtInRect leaves out
// the right and bottom edges.
int CQVSkinButtonSet::Find(int x, int y) const
{
    const POINT pt = {x, y};
    for (int i = 0; i < m_nCount; ++i)
        if (m_Items[i].visible && ::PtInRect(&m_Items[i].rect, pt))
            return i;
    return -1;
}

int CQVSkinButtonSet::HitTest(int x, int y) const
{
    const int i = Find(x, y);
    return i >= 0 ? m_Items[i].hitCode : kNoHit;
}

void CQVSkinButtonSet::Invalidate(const Item& item) const
{
    if (m_pOwner != nullptr && m_pOwner->GetSafeHwnd() != nullptr)
        ::InvalidateRect(m_pOwner->GetSafeHwnd(), &item.rect, FALSE);
}

BOOL CQVSkinButtonSet::OnLButtonDown(int, int x, int y)
{
    const int i = Find(x, y);
    if (i < 0) {
        m_bPressed = 0;
        return FALSE;
    }
    m_bPressed = 1;
    m_Items[i].state = 2;
    Invalidate(m_Items[i]);
    return TRUE;
}

BOOL CQVSkinButtonSet::OnMouseMove(int, int x, int y)
{
    const POINT pt = {x, y};
    BOOL over = FALSE;
    for (int i = 0; i < m_nCount; ++i) {
        Item& item = m_Items[i];
        const bool under = item.visible && ::PtInRect(&item.rect, pt);
        // With the button held, the item under the pointer looks pressed (2), otherwise hovered
        // (1); the others go back to 0.
        const int want = under ? (m_bPressed ? 2 : 1) : 0;
        if (under)
            over = TRUE;
        // Only an item whose state changes is invalidated, so moving within one button causes no
        // repaint.
        if (item.state != want && (under || item.state != 0)) {
            item.state = want;
            Invalidate(item);
        }
    }
    return over;
}

BOOL CQVSkinButtonSet::OnLButtonUp(int, int x, int y)
{
    m_bPressed = 0;
    const int i = Find(x, y);
    if (i < 0)
        return FALSE;
    m_Items[i].state = 0;
    Invalidate(m_Items[i]);
    if (m_pOwner != nullptr && m_pOwner->GetSafeHwnd() != nullptr)
        m_pOwner->PostMessage(WM_COMMAND, m_Items[i].command, 0);
    return TRUE;
}

// Cuts the visible buttons out of the clip region, so that the background painted next does not
// touch them and they do not flicker. The saved DC state stays open until DrawButtons restores it.
void CQVSkinButtonSet::ExcludeButtons(CDC* dc)
{
    m_nSavedDC = ::SaveDC(dc->GetSafeHdc());
    for (int i = 0; i < m_nCount; ++i)
        if (m_Items[i].visible)
            ::ExcludeClipRect(dc->GetSafeHdc(), m_Items[i].rect.left, m_Items[i].rect.top, m_Items[i].rect.right,
                              m_Items[i].rect.bottom);
}

void CQVSkinButtonSet::DrawButtons(CDC* dc)
{
    // The clip must be restored first, or the buttons would be clipped away; -1 means nothing was
    // saved.
    if (m_nSavedDC != -1) {
        ::RestoreDC(dc->GetSafeHdc(), m_nSavedDC);
        m_nSavedDC = -1;
    }
    for (int i = 0; i < m_nCount; ++i) {
        const Item& item = m_Items[i];
        if (!item.visible)
            continue;
        const CQVBitmap& image = item.alt && item.altImage.GetSafeHandle() ? item.altImage : item.image;
        const int w = item.rect.right - item.rect.left;
        const int h = item.rect.bottom - item.rect.top;
        // For a button 30 wide, state 1 draws from x = 30 and any state outside 0 to 2 from x =
        // 90.
        const int section = item.state >= 0 && item.state <= 2 ? item.state : 3;
        const POINT src = {section * w, 0};
        const SIZE part = {w, h};
        image.Draw(dc, item.rect.left, item.rect.top, 0, 0, 0, &src, nullptr, &part);
    }
}
