// The open menu's tracking: the hovered row and its highlight, the timers
// that open and close submenus, the click and the keys that choose a row,
// and the closing of the whole tree of open menus.
#include "base/WindowMessages.h"
#include "odctrls/menu/win32/ODMenu.h"

// Gives the area in which the pointer counts as being on a row. It is wider than the row at the
// outer columns: the first reaches back to x = 0 and the last is extended by BorderWidth(2), so a
// single column gets both.
RECT CODMenu::HoverRect(const RECT& area, int nIndex, int nColumn) const
{
    const kel::QVRect qarea = ToQV(area);
    const kel::QVRect row = m_Model.RowRect(qarea, nIndex, nColumn);
    const int left = m_Model.ColumnLeft(qarea, nColumn);
    RECT rect{left, row.top, left + m_Model.Metrics().nColumnWidth, row.top + m_Model.Metrics().nItemHeight};
    if (nColumn == 0) rect.left = 0;
    if (nColumn == m_Model.ColumnCount() - 1) rect.right += BorderWidth(2);
    return rect;
}

// Only the left picture is played and stopped by the tracking code. A position without an item is
// ignored.
void CODMenu::RestRow(int nIndex, int nColumn)
{
    CODMenuItem* item = GetItem(nIndex, nColumn);
    if (item && item->m_pImages[CODMenuItem::kLeft]) item->m_pImages[CODMenuItem::kLeft]->StopPlay(TRUE);
}

void CODMenu::OnMouseMove(UINT nFlags, CPoint point)
{
    CWnd::OnMouseMove(nFlags, point);
    // Windows can send a mouse move although the pointer stands still, for instance when windows
    // appear or vanish beneath it. Without this test such a message would take the highlight back
    // from a row chosen by key.
    if (point == m_LastMouse) return;
    m_LastMouse = point;
    m_bTracking = TRUE;

    CRect client;
    GetClientRect(&client);
    const RECT area = ItemArea(client);
    CRect window;
    GetWindowRect(&window);
    ODMenuPos hover;
    m_szTip.clear();
    // Visits all rows instead of stopping at the hit, because the row that was left must be put to
    // rest in the same pass. Disabled rows are passed over, so they give neither hover nor tip.
    for (int c = 0; c < m_Model.ColumnCount(); ++c) {
        for (int i = 0; i < m_Model.RowCount(c); ++i) {
            const ODMenuRow* row = m_Model.GetItem(i, c);
            if (!row || !row->bEnabled) continue;
            const RECT hit = HoverRect(area, i, c);
            const bool inside = ::PtInRect(&hit, point) != FALSE;
            if (inside) {
                hover = ODMenuPos{c, i};
                m_szTip = row->szTipText;
            }
            const kel::QVRect r = m_Model.RowRect(ToQV(area), i, c);
            CRect paint(r.left - 1, r.top - 1, r.right + 1, r.bottom + 1);
            CODMenu* sub = m_SubMenus[static_cast<std::size_t>(c)][static_cast<std::size_t>(i)];
            // Work is done on entering and leaving only. Setting a running timer again restarts
            // it, so doing this on each move inside the row would keep putting off the submenu.
            if (inside && row->nState != ODMenuRowHighlighted) {
                m_Model.GetItem(i, c)->nState = ODMenuRowHighlighted;
                InvalidateRect(&paint, FALSE);
                if (CODMenuItem* item = GetItem(i, c); item && item->m_pImages[CODMenuItem::kLeft])
                    item->m_pImages[CODMenuItem::kLeft]->Play();
                if (sub) {
                    // The pointer has come back to the row whose submenu was about to close, so
                    // the close is called off.
                    if (m_PendingClose == ODMenuPos{c, i}) {
                        KillTimer(kCloseTimer);
                        m_PendingClose = {};
                    }
                    // Kept in screen coordinates until the timer fires. With the window at 300,
                    // hit.left 0 and a column width of 150, the submenu opens at x = 450.
                    m_SubMenuPoint = POINT{window.left + hit.left + m_Model.Metrics().nColumnWidth, window.top + hit.top};
                    SetTimer(kOpenTimer, m_nSubMenuDelay);
                }
            } else if (!inside && row->nState == ODMenuRowHighlighted) {
                m_Model.GetItem(i, c)->nState = row->RestingState();
                InvalidateRect(&paint, FALSE);
                RestRow(i, c);
                if (sub && sub->GetSafeHwnd() && sub->IsWindowVisible()) {
                    // There is one pending position and one close timer, so a later departure
                    // replaces an earlier one.
                    m_PendingClose = ODMenuPos{c, i};
                    SetTimer(kCloseTimer, m_nSubMenuDelay);
                }
            }
        }
    }
    m_Model.SetHover(hover);
    if (m_szTip.empty()) m_szTip = m_szDefaultTip;
    // Off all rows, nothing may open. On a row without a submenu the timer may still run out;
    // OnTimer then hides the visible submenus and opens none.
    if (!m_Model.HoverValid()) KillTimer(kOpenTimer);
}

// Stops the pictures and clears the highlight but touches neither the submenu timers nor the open
// submenus, as the pointer may have moved into one of them.
LRESULT CODMenu::OnMouseLeave(WPARAM, LPARAM)
{
    m_bTracking = FALSE;
    for (int c = 0; c < m_Model.ColumnCount(); ++c)
        for (int i = 0; i < m_Model.RowCount(c); ++i)
            if (const ODMenuRow* row = m_Model.GetItem(i, c); row && row->bEnabled) RestRow(i, c);
    m_Model.ClearHighlight();
    return 0;
}

// Hides from the deepest visible submenu upwards. The windows are kept, not destroyed.
void CODMenu::HideTree()
{
    for (auto& column : m_SubMenus)
        for (CODMenu* sub : column)
            if (sub && sub->GetSafeHwnd() && sub->IsWindowVisible()) sub->HideTree();
    if (GetSafeHwnd()) ShowWindow(SW_HIDE);
}

void CODMenu::OnTimer(UINT_PTR nIDEvent)
{
    CWnd::OnTimer(nIDEvent);
    // An image's index in m_OwnedImages is also its timer id, so the images must keep their
    // positions while their timers run.
    if (nIDEvent < m_OwnedImages.size()) {
        m_OwnedImages[nIDEvent]->ThreadLoop();
        return;
    }
    if (nIDEvent == kColumnImageTimer) {
        m_ColumnImage.ThreadLoop();
    } else if (nIDEvent >= kFrameTimerFirst && nIDEvent < kFrameTimerFirst + 8) {
        // Maps id to slot by offset: 60013 - 60011 is slot 2.
        Image(static_cast<ODFrameSlot>(nIDEvent - kFrameTimerFirst)).ThreadLoop();
    } else if (nIDEvent == kOpenTimer) {
        // Windows timers repeat until killed, and this one should act once.
        KillTimer(kOpenTimer);
        for (auto& column : m_SubMenus)
            for (CODMenu* sub : column)
                if (sub && sub->GetSafeHwnd() && sub->IsWindowVisible()) sub->HideTree();
        // The hover is read now, not when the timer was set, so the row under the pointer at this
        // moment decides.
        const ODMenuPos hover = m_Model.Hover();
        CODMenu* sub = GetSubMenu(hover.nIndex, hover.nColumn);
        // The menu may have been hidden while the timer ran. The submenu gets the same notify
        // window, so commands from any depth arrive at one place.
        if (sub && IsWindowVisible())
            sub->TrackPopup(0, m_SubMenuPoint.x, m_SubMenuPoint.y, CWnd::FromHandle(m_hNotifyWnd));
    } else if (nIDEvent == kCloseTimer) {
        KillTimer(kCloseTimer);
        if (CODMenu* sub = GetSubMenu(m_PendingClose.nIndex, m_PendingClose.nColumn)) sub->HideTree();
        m_PendingClose = {};
        // Takes the focus back so that the keys act on this menu again.
        SetFocus();
    }
}

CODMenu* CODMenu::Root()
{
    CODMenu* menu = this;
    while (menu->m_pParentMenu) menu = menu->m_pParentMenu;
    return menu;
}

bool CODMenu::InTree(HWND wnd) const
{
    // Needed before the comparison: a menu without a window has a null m_hWnd, which a null
    // argument would match.
    if (!wnd) return false;
    if (wnd == m_hWnd || wnd == m_Tooltip.GetSafeHwnd()) return true;
    for (const auto& column : m_SubMenus)
        for (const CODMenu* sub : column)
            if (sub && sub->InTree(wnd)) return true;
    return false;
}

void CODMenu::CloseTree()
{
    CODMenu* root = Root();
    // The flag lets one close post one message, even if a chosen row and the loss of focus both
    // ask for it.
    if (!root->GetSafeHwnd() || root->m_bClosePosted) return;
    root->HideTree();
    root->m_bClosePosted = TRUE;
    root->PostMessage(WM_KEL_MENUCLOSETREE);
}

LRESULT CODMenu::OnCloseTree(WPARAM, LPARAM)
{
    // Reset before DestroyWindow, which runs PostNcDestroy, the usual place for an MFC window
    // object to delete itself. No member may be touched after that call.
    m_bClosePosted = FALSE;
    DestroyWindow();
    return 0;
}

void CODMenu::Execute(int nIndex, int nColumn)
{
    const ODMenuRow* row = m_Model.GetItem(nIndex, nColumn);
    if (!row) return;
    // Posted rather than sent, so the command's handler does not run inside this menu's own
    // message handler. The window may have been destroyed while the menu was open, hence IsWindow.
    if (m_hNotifyWnd && ::IsWindow(m_hNotifyWnd)) ::PostMessageA(m_hNotifyWnd, WM_COMMAND, row->nCommandId, 0);
    CloseTree();
}

void CODMenu::OnLButtonUp(UINT nFlags, CPoint point)
{
    CWnd::OnLButtonUp(nFlags, point);
    CRect client;
    GetClientRect(&client);
    const ODMenuPos pos = m_Model.RowAt(ToQV(ItemArea(client)), point.x, point.y);
    if (m_Model.CanExecute(pos.nIndex, pos.nColumn)) Execute(pos.nIndex, pos.nColumn);
}

// The keyboard's way to open a submenu: no delay, and its first row gets the hover so that the
// next key has a starting point. Opening by mouse sets no hover in the submenu.
void CODMenu::OpenSubMenu(int nIndex, int nColumn)
{
    const ODMenuRow* row = m_Model.GetItem(nIndex, nColumn);
    CODMenu* sub = GetSubMenu(nIndex, nColumn);
    if (!row || !row->bEnabled || !sub) return;
    CRect window;
    GetWindowRect(&window);
    // Built from the window rectangle, so everything derived from it is already in screen
    // coordinates.
    const RECT area = ItemArea(window);
    const ODMenuMetrics& m = m_Model.Metrics();
    int x = m_Model.ColumnLeft(ToQV(area), nColumn) + m.nColumnWidth;
    // Column 0 gives up the border width, in step with HoverRect, which starts that column at 0.
    if (nColumn == 0) x -= BorderWidth(0);
    int y = area.top;
    // Adds up the rows above: three rows of 22 with a gap of 2 put the submenu 72 below area.top.
    for (int i = 0; i < nIndex; ++i) y += m_Model.RowHeight(i, nColumn) + m.nRowGap;
    sub->TrackPopup(0, x, y, CWnd::FromHandle(m_hNotifyWnd));
    if (sub->m_Model.RowCount(0) > 0) {
        sub->m_Model.SetHover(ODMenuPos{0, 0});
        sub->Invalidate(FALSE);
    }
}

// Moves the animation from the old row to the hovered one after a key. Either position may be
// empty, but wherever m_Items holds an item the model must hold a row too.
void CODMenu::StateChanged(const ODMenuPos& old)
{
    if (const ODMenuRow* row = m_Model.GetItem(old.nIndex, old.nColumn); row && row->bEnabled) RestRow(old.nIndex, old.nColumn);
    const ODMenuPos now = m_Model.Hover();
    if (CODMenuItem* item = GetItem(now.nIndex, now.nColumn);
        item && m_Model.GetItem(now.nIndex, now.nColumn)->bEnabled && item->m_pImages[CODMenuItem::kLeft])
        item->m_pImages[CODMenuItem::kLeft]->Play();
    Invalidate(FALSE);
}

void CODMenu::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    CWnd::OnKeyDown(nChar, nRepCnt, nFlags);
    // Taken before the model sees the key, because OnKey can move the hover.
    const ODMenuPos old = m_Model.Hover();
    const bool ctrl = (::GetAsyncKeyState(VK_CONTROL) & 0x8000) != 0;
    const ODMenuKeyResult result = m_Model.OnKey(nChar, ctrl);
    switch (result.action) {
    case ODMenuKeyAction::None:
        return;
    case ODMenuKeyAction::Moved:
        StateChanged(old);
        return;
    case ODMenuKeyAction::Execute:
        Execute(result.pos.nIndex, result.pos.nColumn);
        return;
    case ODMenuKeyAction::OpenSubmenu:
        // A digit can pick a row other than the hovered one, so the highlight is brought up to
        // date first.
        if (nChar >= '0' && nChar <= '9') StateChanged(old);
        OpenSubMenu(result.pos.nIndex, result.pos.nColumn);
        return;
    case ODMenuKeyAction::ToParent:
        if (!m_bRoot && m_pParentMenu && m_pParentMenu->GetSafeHwnd()) {
            // The focus must move before the window is hidden: OnKillFocus then finds the parent
            // inside the tree and leaves the menus open.
            m_pParentMenu->SetFocus();
            HideTree();
        }
        return;
    case ODMenuKeyAction::CloseAll:
        CloseTree();
        return;
    }
}

void CODMenu::OnKillFocus(CWnd* pNewWnd)
{
    CWnd::OnKillFocus(pNewWnd);
    if (!IsWindowVisible()) return;
    CODMenu* root = Root();
    if (root->m_bDestroying) return;
    // Moving between menus of the tree, or to a tooltip, keeps it open. A null window, as when the
    // focus goes to another program, counts as outside.
    if (root->InTree(pNewWnd ? pNewWnd->GetSafeHwnd() : nullptr)) return;
    CloseTree();
}

BOOL CODMenu::PreTranslateMessage(MSG* pMsg)
{
    if (m_Tooltip.GetSafeHwnd()) {
        // OnMouseMove chooses the text; it is handed over before each relayed message so the
        // tooltip has the current one.
        m_Tooltip.UpdateTipText(m_szTip.c_str(), this, 0);
        m_Tooltip.RelayEvent(pMsg);
    }
    return CWnd::PreTranslateMessage(pMsg);
}

LRESULT CODMenu::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    const LRESULT result = CWnd::DefWindowProc(message, wParam, lParam);
    if (message == WM_ACTIVATEAPP && wParam == 0 && GetSafeHwnd()) {
        // Destroyed from the message loop, like every other close.
        m_bClosePosted = TRUE;
        // The flag is already set, so a CloseTree that reaches this menu as root during the hiding
        // posts no second message.
        HideTree();
        PostMessage(WM_KEL_MENUCLOSETREE);
    }
    return result;
}
