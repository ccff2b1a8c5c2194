/*
 * Two modeless wait windows that size themselves around one text. The first Show creates the
 * window, and every Show hides it, measures the text, lays out text and optional button, centres
 * the window and paints it at once. The cancel paths only set a flag that the caller polls; the
 * window itself goes with its object. The plain dialog derives its height from values measured at
 * creation, while the skinned one adds its content size to the skin's frame size and paints a skin
 * icon itself.
 */
#include "ui/win32/QVWaitDlg.h"

#include "base/win32/GdiHandles.h"
#include "kelmfc/WindowPlacement.h"
#include "ui/win32/QVMsgBoxDlg.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace {

// The text's extent in the dialog font (the system font before one is set).
SIZE MeasureText(CWnd& dlg, HFONT font, const CString& text)
{
    CClientDC dc(&dlg);
    // The extent depends on the selected font, so the dialog's own must be in the DC before
    // measuring.
    kel::SelectGuard sel(dc.GetSafeHdc(), font);
    SIZE size = {};
    ::GetTextExtentPoint32A(dc.GetSafeHdc(), text, static_cast<int>(std::strlen(text)), &size);
    return size;
}

CRect ChildRect(CWnd& dlg, int id)
{
    CRect r;
    if (CWnd* child = dlg.GetDlgItem(id)) {
        child->GetWindowRect(&r);
        dlg.ScreenToClient(&r);
    }
    return r;
}

// The heights kept at creation: window height + 5, the button's top below
// the window's top and below the client top + 5.
void MeasureHeights(CWnd& dlg, int* full, int* inWindow, int* inClient)
{
    // Example in screen coordinates: window from 100 to 220, client top 125, button top 180. That
    // gives 120 + 5 = 125, 180 - 100 = 80 and 180 - 125 + 5 = 60.
    CRect window;
    dlg.GetWindowRect(&window);
    CRect button;
    if (CWnd* child = dlg.GetDlgItem(kWaitCancelId))
        child->GetWindowRect(&button);
    CPoint clientTop(0, 0);
    dlg.ClientToScreen(&clientTop);
    *full = window.Height() + 5;
    *inWindow = button.top - window.top;
    *inClient = button.top - clientTop.y + 5;
}

} // namespace

// ------------------------------------------------------------------- plain

BEGIN_MESSAGE_MAP(CQVWaitDlg, CDialog)
    ON_COMMAND(kWaitCancelId, OnCancelButton)
END_MESSAGE_MAP()

CQVWaitDlg::CQVWaitDlg(const char* text, BOOL button, CWnd* centreOn)
    : CDialog(kWaitPlainTemplate, nullptr), m_pCentre(centreOn)
{
    // This creates the window inside the constructor. Virtual calls reach only this class at that
    // point, so an OnInitDialog of a derived class would not run.
    if (text != nullptr)
        Show(text, FALSE);
    (void)button;
}

CQVWaitDlg::CQVWaitDlg(UINT stringId, BOOL button, CWnd* centreOn)
    : CDialog(kWaitPlainTemplate, nullptr), m_pCentre(centreOn)
{
    if (stringId != 0)
        Show(stringId, FALSE);
    (void)button;
}

CQVWaitDlg::~CQVWaitDlg()
{
    if (m_bCreated && GetSafeHwnd() != nullptr)
        DestroyWindow();
}

BOOL CQVWaitDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_BtnCancel.SubclassDlgItem(kWaitCancelId, this);
    m_Icon.SubclassDlgItem(kWaitIconId, this);
    m_Text.SubclassDlgItem(kWaitTextId, this);
    // Taken before Show moves the button or strips the caption; both would change the measured
    // values.
    MeasureHeights(*this, &m_nFullHeight, &m_nButtonTopInWindow, &m_nButtonTopInClient);
    return TRUE;
}

void CQVWaitDlg::Show(UINT stringId, BOOL button)
{
    Show(QVLoadResString(stringId), button);
}

void CQVWaitDlg::Show(const char* text, BOOL button)
{
    // If creation fails the flag stays 0, so the next Show tries again.
    if (!m_bCreated) {
        if (!Create(kWaitPlainTemplate, m_pCentre))
            return;
        m_bCreated = 1;
    }
    m_bButton = button ? 1 : 0;
    // Each Show begins a new wait, so an earlier cancel no longer counts.
    m_bCancelled = 0;
    // Hidden during the layout, so the half-arranged window is not seen.
    ShowWindow(SW_HIDE);
    m_strText = text != nullptr ? text : "";
    SetDlgItemText(kWaitTextId, m_strText);

    const SIZE size = MeasureText(*this, m_hFont, m_strText);
    CRect textRect = ChildRect(*this, kWaitTextId);
    textRect.right = textRect.left + size.cx;
    textRect.bottom = textRect.top + size.cy + 2;
    m_Text.MoveWindow(&textRect, FALSE);
    // The text ends 32 pixels before the right edge: text starting at 60 and 200 wide gives a
    // width of 292.
    const int width = textRect.right + 32;

    // The caption goes only when the window is neither top-most nor has a button. The height
    // chosen below must follow the same cases.
    if (!m_bTopMost && !m_bButton)
        ModifyStyle(WS_CAPTION, 0, SWP_FRAMECHANGED);
    else
        ModifyStyle(0, WS_CAPTION, SWP_FRAMECHANGED);

    int height = 0;
    CRect buttonRect = ChildRect(*this, kWaitCancelId);
    if (m_bButton) {
        height = m_nFullHeight;
        // With a width of 292 and a button 80 wide, x is (292 - 80) / 2 = 106.
        const int x = (width - buttonRect.Width()) / 2;
        m_BtnCancel.MoveWindow(x, buttonRect.top, buttonRect.Width(), buttonRect.Height(), FALSE);
        m_BtnCancel.ShowWindow(SW_SHOW);
    } else {
        // Without a button the window ends about where the hidden button would begin. With a
        // caption that is counted from the window's top, without one from the client's top.
        height = m_bTopMost ? m_nButtonTopInWindow : m_nButtonTopInClient;
        m_BtnCancel.ShowWindow(SW_HIDE);
    }
    kelmfc::SizeAndCenter(GetSafeHwnd(), SIZE{width, height}, kelmfc::SafeHwnd(m_pCentre));
    ShowWindow(SW_SHOW);
    // Paints now, because the caller may be busy and not fetch messages for a while.
    UpdateWindow();
}

void CQVWaitDlg::MakeTopMost()
{
    // Remembered for the layout too: the next Show reads it when it picks caption and height.
    m_bTopMost = 1;
    if (GetSafeHwnd() != nullptr)
        SetWindowPos(&CWnd::wndTopMost, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

// Empty so that Enter does not end the wait; the base version would hide the dialog.
void CQVWaitDlg::OnOK() {}

void CQVWaitDlg::OnCancel()
{
    // The base version is not called, so the window stays up until its owner ends the wait. Escape
    // arrives here as well as the button.
    m_bCancelled = 1;
}

// ----------------------------------------------------------------- skinned

BEGIN_MESSAGE_MAP(CQVSkinWaitDlg, CQVDlg)
    ON_COMMAND(kWaitCancelId, OnCancelButton)
    ON_COMMAND(kQVDlgCloseCmd, OnCancelButton)
END_MESSAGE_MAP()

CQVSkinWaitDlg::CQVSkinWaitDlg(const char* text, BOOL button, CWnd* centreOn, const char* skin)
    : CQVDlg(kWaitSkinTemplate, centreOn), m_pCentre(centreOn)
{
    // Set before Show, which may create the window and so run OnInitDialog with this skin.
    SetSkinName(skin != nullptr ? skin : "Wait");
    if (text != nullptr)
        Show(text, FALSE);
    (void)button;
}

CQVSkinWaitDlg::CQVSkinWaitDlg(UINT stringId, BOOL button, CWnd* centreOn, const char* skin)
    : CQVDlg(kWaitSkinTemplate, centreOn), m_pCentre(centreOn)
{
    SetSkinName(skin != nullptr ? skin : "Wait");
    if (stringId != 0)
        Show(stringId, FALSE);
    (void)button;
}

CQVSkinWaitDlg::~CQVSkinWaitDlg()
{
    if (m_bCreated && GetSafeHwnd() != nullptr)
        DestroyWindow();
}

BOOL CQVSkinWaitDlg::OnInitDialog()
{
    CQVDlg::OnInitDialog();
    m_Icon.SubclassDlgItem(kWaitIconId, this);
    m_Text.SubclassDlgItem(kWaitTextId, this);
    m_Text.SetTextColor(GetCtrlTextColor());
    m_BtnCancel.LoadSkin(this, kWaitCancelId, GetSection(), "IDCANCEL", 0, 0, TRUE, Skin());
    const kel::SkinIni skin = Skin();
    const std::string icon = skin.Text(GetSection(), "Icon", false);
    if (!icon.empty()) {
        // From a skin DLL the entry is a resource number, otherwise a file name. The icon is
        // loaded at 64 x 64 and scaled to 32 x 32 when painted.
        if (skin.DllMode())
            m_hIcon.Reset(static_cast<HICON>(
                ::LoadImageA(skin.Dll(), MAKEINTRESOURCEA(std::atoi(icon.c_str())), IMAGE_ICON, 64, 64, 0)));
        else
            m_hIcon.Reset(static_cast<HICON>(
                ::LoadImageA(nullptr, skin.PathOf(icon).c_str(), IMAGE_ICON, 64, 64, LR_LOADFROMFILE)));
    }
    MeasureHeights(*this, &m_nFullHeight, &m_nButtonTopInWindow, &m_nButtonTopInClient);
    return TRUE;
}

void CQVSkinWaitDlg::Show(UINT stringId, BOOL button, BOOL title)
{
    Show(QVLoadResString(stringId), button, title);
}

void CQVSkinWaitDlg::Show(const char* text, BOOL button, BOOL title)
{
    m_bButton = button ? 1 : 0;
    // Set before the window is created, so the title choice is already known while it is being
    // built.
    SetShowTitle(m_bTopMost || m_bButton || title ? 1 : 0);
    if (!m_bCreated) {
        if (!Create(kWaitSkinTemplate, m_pCentre))
            return;
        m_bCreated = 1;
    }
    m_bCancelled = 0;
    ShowWindow(SW_HIDE);
    m_strText = text != nullptr ? text : "";
    m_Text.SetWindowText(m_strText);

    const SIZE size = MeasureText(*this, m_hFont, m_strText);
    const CRect buttonRect = ChildRect(*this, kWaitCancelId);
    // A text 100 wide would give 156 and is raised to 200; one 300 wide gives 356.
    const int contentW = std::max(static_cast<int>(size.cx) + 56, 200);
    // For a text 16 high and a button 24 high: 96 with the button, 64 when top-most without one,
    // and a fixed 48 otherwise.
    const int contentH = m_bButton ? size.cy + 56 + buttonRect.Height() : m_bTopMost ? size.cy + 48 : 48;
    CaptionButtons().ShowItem(SW_HIDE, 0);

    RECT inner = {};
    GetInnerRect(&inner);
    CRect client;
    GetClientRect(&client);
    // What the skin's frame takes up on both sides together. A client 300 wide with an inner area
    // of 290 gives 10, which is added to the content width below.
    const int frameW = client.Width() - (inner.right - inner.left);
    const int frameH = client.Height() - (inner.bottom - inner.top);
    kelmfc::SizeAndCenter(GetSafeHwnd(), SIZE{contentW + frameW, contentH + frameH}, kelmfc::SafeHwnd(m_pCentre));
    // The resize moved the inner area's edges, so it is read again before the children are placed
    // in it.
    GetInnerRect(&inner);

    m_Icon.MoveWindow(inner.left + 8, inner.top + 8, 32, 32, FALSE);
    // The static control shows only when the skin has no icon. Hidden, it still marks the place
    // where OnPostPaint draws.
    m_Icon.ShowWindow(m_hIcon ? SW_HIDE : SW_SHOW);
    // Centres the text on the 32-pixel icon: a text 16 high makes a field of 18, so it starts (32
    // - 18) / 2 = 7 below the icon's top.
    const int textTop = inner.top + 8 + (32 - (size.cy + 2)) / 2;
    m_Text.MoveWindow(inner.left + 48, textTop, size.cx, size.cy + 2, FALSE);
    if (m_bButton) {
        const int x = inner.left + (contentW - buttonRect.Width()) / 2;
        // The button starts 16 pixels under the text field.
        const int y = textTop + size.cy + 2 + 16;
        m_BtnCancel.MoveWindow(x, y, buttonRect.Width(), buttonRect.Height(), FALSE);
        m_BtnCancel.ShowWindow(SW_SHOW);
    } else {
        m_BtnCancel.ShowWindow(SW_HIDE);
    }
    ShowWindow(SW_SHOW);
    UpdateWindow();
}

void CQVSkinWaitDlg::MakeTopMost()
{
    m_bTopMost = 1;
    if (GetSafeHwnd() != nullptr)
        SetWindowPos(&CWnd::wndTopMost, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void CQVSkinWaitDlg::OnPostPaint(CDC* pDC)
{
    if (!m_hIcon)
        return;
    const CRect at = ChildRect(*this, kWaitIconId);
    ::DrawIconEx(pDC->GetSafeHdc(), at.left, at.top, m_hIcon.Get(), 32, 32, 0, nullptr, DI_NORMAL);
}

void CQVSkinWaitDlg::OnOK() {}

void CQVSkinWaitDlg::OnCancel()
{
    // Only recorded, for the caption's close command as well as the button.
    m_bCancelled = 1;
}
