/*
 * Builds the splash from a dialog template, gives it a picture and a rounded outline, and paints
 * progress on it. CreateFromProgram leads to OnInitDialog, whose resize brings OnSize in to cut
 * the outline. OnPaint and SetProgress are separate drawing paths: the first draws the bitmap, the
 * second puts coloured bands on the window and stores no percentage.
 */
#include "ui/win32/LoadingDlg.h"

#include "base/win32/GdiHandles.h"
#include "graphics/win32/WindowRegion.h"
#include "kelmfc/WindowPlacement.h"
#include "platform/integration/win32/QVRegistry.h"
#include "ui/LoadingBar.h"

#include <string>

BEGIN_MESSAGE_MAP(CLoadingDlg, CDialog)
    ON_WM_PAINT()
    ON_WM_SIZE()
END_MESSAGE_MAP()

CLoadingDlg::CLoadingDlg(CWnd* pParent) : CDialog(kLoadingDlgTemplate, pParent) {}

CLoadingDlg::~CLoadingDlg()
{
    // Destroyed while the object is still a CLoadingDlg, so messages sent during destruction reach
    // its own message map.
    if (GetSafeHwnd() != nullptr)
        DestroyWindow();
}

BOOL CLoadingDlg::CreateFromProgram(CWnd* pParent)
{
    HINSTANCE module = AfxGetInstanceHandle();
    HRSRC found = ::FindResourceA(module, MAKEINTRESOURCEA(kLoadingDlgTemplate), MAKEINTRESOURCEA(5));
    HGLOBAL loaded = found ? ::LoadResource(module, found) : nullptr;
    const void* tmpl = loaded ? ::LockResource(loaded) : nullptr;
    if (tmpl == nullptr)
        return FALSE;
    return CreateIndirect(static_cast<LPCDLGTEMPLATE>(tmpl), pParent);
}

BOOL CLoadingDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    const std::string folder = QVExeFolder();
    // A missing picture leaves the splash showing only its bar.
    if (!folder.empty())
        m_Picture.LoadBmpFile(nullptr, (folder + "\\default\\loading.bmp").c_str());
    // Goes before the resize: OnSize returns early while the flag is false, and the outline would
    // not be cut.
    m_bPlaced = true;
    kelmfc::SizeAndCenter(GetSafeHwnd(), SIZE{kLoadingWidth, kLoadingHeight}, nullptr);
    // The splash never takes the focus: it has nothing to type into, and an
    // active splash would hand activation around when it closes.
    return FALSE;
}

void CLoadingDlg::OnOK()
{
    CDialog::OnOK();
}

void CLoadingDlg::OnSize(UINT nType, int cx, int cy)
{
    CDialog::OnSize(nType, cx, cy);
    CRect rc;
    GetWindowRect(&rc);
    if (!m_bPlaced || rc.Width() <= 0 || rc.Height() <= 0)
        return;
    // Such a region leaves out its right and bottom edges, so a 250 x 90 window asks for 251 x 91.
    kel::GiveWindowRegion(
        GetSafeHwnd(),
        kel::RegionHandle(::CreateRoundRectRgn(0, 0, rc.Width() + 1, rc.Height() + 1, kLoadingCorner, kLoadingCorner)),
        true);
}

void CLoadingDlg::OnPaint()
{
    CPaintDC dc(this);
    m_Picture.Draw(dc.GetSafeHdc(), nullptr, 0, 0);
}

void CLoadingDlg::SetProgress(int percent)
{
    if (GetSafeHwnd() == nullptr)
        return;
    const kel::WindowDC dc(GetSafeHwnd());
    if (!dc)
        return;
    for (const LoadingBand& band : LoadingBarBands(percent)) {
        const kel::BrushHandle brush(::CreateSolidBrush(band.colour));
        const RECT rc = {band.x, band.y, band.x + band.width, band.y + band.height};
        ::FillRect(dc.Get(), &rc, brush.Get());
    }
}
