/*
 * Lays out a small skinned dialog and fills it from the version data. OnInitDialog sizes the
 * window around the skin's border and caption first, then shifts the controls into the inner area,
 * and sets the texts after that. The icon's static control is hidden and marks a position:
 * OnPostPaint draws the icon there itself, using the handle m_hIcon holds.
 */
#include "ui/win32/QVAboutDlg.h"

#include "ui/win32/QVMsgBoxDlg.h"
#include "platform/integration/win32/QVVersionInfo.h"

#include <cstdio>
#include <string>

namespace {

constexpr int kAboutWidth = 332;
constexpr int kAboutHeight = 85;
constexpr UINT kAboutTitleString = 29933;

// Takes the control's place in its parent's client coordinates, since MoveWindow expects those for
// a child, and shifts it without a repaint.
void MoveBy(CWnd* ctrl, int dx, int dy)
{
    if (ctrl == nullptr)
        return;
    CRect r;
    ctrl->GetWindowRect(&r);
    ctrl->GetParent()->ScreenToClient(&r);
    ctrl->MoveWindow(r.left + dx, r.top + dy, r.Width(), r.Height(), FALSE);
}

// Tries the resource module, then the executable, moving on if the icon group (type 14) is absent
// or fails to load. The icon is loaded unshared, so the caller owns it.
HICON LoadGroupIcon(UINT id)
{
    for (HINSTANCE module : {AfxGetResourceHandle(), AfxGetInstanceHandle()}) {
        if (module == nullptr || ::FindResourceA(module, MAKEINTRESOURCEA(id), MAKEINTRESOURCEA(14)) == nullptr)
            continue;
        if (HICON icon = static_cast<HICON>(::LoadImageA(module, MAKEINTRESOURCEA(id), IMAGE_ICON, 32, 32, 0)))
            return icon;
    }
    return nullptr;
}

} // namespace

CQVAboutDlg::CQVAboutDlg(UINT iconId, CWnd* pParent) : CQVDlg(kAboutTemplate, pParent), m_nIconId(iconId)
{
    SetSkinName("About");
}

CQVAboutDlg::~CQVAboutDlg() = default;

BOOL CQVAboutDlg::OnInitDialog()
{
    CQVDlg::OnInitDialog();
    m_BtnOK.LoadSkin(this, IDOK, GetSection(), "IDOK", 0, 0, TRUE, Skin());

    CWnd* iconCtrl = GetDlgItem(kAboutIconId);
    m_hIcon.Reset(LoadGroupIcon(m_nIconId));
    if (iconCtrl != nullptr && m_hIcon) {
        iconCtrl->SendMessage(STM_SETICON, reinterpret_cast<WPARAM>(m_hIcon.Get()), 0);
        iconCtrl->ShowWindow(SW_HIDE);
    }

    // The caption adds height once and the border counts on three sides: with a border of 4 and a
    // caption of 20 the window becomes 340 x 109. Without a skin it is 332 x 85.
    const int border = IsSkinned() ? GetBorderWidth() : 0;
    const int caption = IsSkinned() ? GetCaptionHeight() : 0;
    SetWindowPos(nullptr, 0, 0, kAboutWidth + 2 * border, kAboutHeight + caption + border,
                 SWP_NOMOVE | SWP_NOZORDER);
    RECT inner = {};
    GetInnerRect(&inner);
    for (int id : {kAboutIconId, kAboutLine1Id, kAboutLine2Id, static_cast<int>(IDOK)})
        MoveBy(GetDlgItem(id), inner.left, inner.top);

    m_Line1.SubclassDlgItem(kAboutLine1Id, this);
    m_Line2.SubclassDlgItem(kAboutLine2Id, this);
    m_Line1.SetTextColor(GetCtrlTextColor());
    m_Line2.SetTextColor(GetCtrlTextColor());
    const QVVersionInfo& v = QVGetVersionInfo();
    char text[512];
    std::snprintf(text, sizeof text, "%s\n%s %s Build%s", v.fileDescription, v.productName, v.shortVersionText,
                  v.specialBuild);
    m_strLine1 = text;
    std::snprintf(text, sizeof text, "%s\n%s", v.companyName, v.legalCopyright);
    m_strLine2 = text;
    m_Line1.SetWindowText(m_strLine1);
    m_Line2.SetWindowText(m_strLine2);

    CenterWindow(GetParent());
    // The title string names the product where it says "%s".
    std::string title = static_cast<const char*>(QVLoadResString(kAboutTitleString));
    // Replaced as plain text, first match only, so a title lacking the mark is shown whole.
    const std::size_t at = title.find("%s");
    if (at != std::string::npos)
        title.replace(at, 2, v.productName);
    SetWindowText(title.c_str());
    return TRUE;
}

void CQVAboutDlg::OnPostPaint(CDC* pDC)
{
    CWnd* iconCtrl = GetDlgItem(kAboutIconId);
    if (!m_hIcon || iconCtrl == nullptr)
        return;
    CRect at;
    iconCtrl->GetWindowRect(&at);
    ScreenToClient(&at);
    ::DrawIconEx(pDC->GetSafeHdc(), at.left, at.top, m_hIcon.Get(), 32, 32, 0, nullptr, DI_NORMAL);
}
