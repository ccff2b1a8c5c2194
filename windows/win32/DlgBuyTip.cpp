/*
 * Shows a picture prompt with wrapped text and two skinned buttons, and reports the choice through
 * EndDialog. OnInitDialog loads the pictures from disk, fits the window to the background and
 * places the buttons, while OnPaint draws the background and the stored text. The buy button runs
 * the shop callback before closing; the other button and Escape simply close. Missing pictures do
 * not stop the dialog, because sizes and background have plain fallbacks.
 */
#include "windows/win32/DlgBuyTip.h"

#include "graphics/win32/GdiBlit.h"
#include "graphics/win32/ImageUtil.h"
#include "graphics/win32/WindowRegion.h"
#include "base/win32/RectConvert.h"
#include "platform/util/win32/QVFiles.h"
#include "ui/TipBubbleModel.h"
#include "ui/win32/DcTipMetrics.h"

namespace {

constexpr char kBuyTipTitle[] = "提示";
// Where the text goes: 236 pixels wide and 60 high, with 10 pixels
// between lines, a little in from the picture's corner.
constexpr kel::QVRect kTextArea{0, 0, 236, 60};
// Added after wrapping, so the text area covers x from 12 to 248 and y from 10 to 70 in the
// window.
constexpr int kTextLeft = 12;
constexpr int kTextTop = 10;
constexpr int kLineGap = 10;
constexpr POINT kOkAt{63, 44};
constexpr POINT kCancelAt{133, 44};
constexpr COLORREF kBuyTipKey = RGB(255, 0, 255);
constexpr int kBuyTipRegionBand = 20;  // key pixels are cut this near the edges only

// Looks in the "default" folder below the application's directory, adding a backslash only where
// the directory lacks one. The result is null on failure; otherwise the caller owns the bitmap and
// must delete it.
HBITMAP LoadDefaultPicture(const char* name)
{
    char folder[kQVMaxPath] = {};
    if (!QVGetAppDir(folder))
        return nullptr;
    std::string path = folder;
    if (!path.empty() && path.back() != '\\')
        path += '\\';
    path += "default\\";
    path += name;
    return static_cast<HBITMAP>(::LoadImageA(nullptr, path.c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE));
}

} // namespace

BEGIN_MESSAGE_MAP(CDlgBuyTip, CDialog)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_BN_CLICKED(kBuyTipOk, OnBuy)
    ON_BN_CLICKED(kBuyTipCancel, OnLater)
END_MESSAGE_MAP()

CDlgBuyTip::CDlgBuyTip(std::function<void(const char*)> openShop, CWnd* pParent)
    : CDialog(kDlgBuyTipTemplate, pParent), m_OpenShop(std::move(openShop))
{
}

BOOL CDlgBuyTip::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_Font.Reset(::CreateFontA(12, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, GB2312_CHARSET, OUT_DEFAULT_PRECIS,
                               CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, "宋体"));
    SetWindowText(kBuyTipTitle);
    m_hBackground.Reset(LoadDefaultPicture("BuyTip.bmp"));
    m_hOkStrip.Reset(LoadDefaultPicture("BuyTipOK.bmp"));
    m_hCancelStrip.Reset(LoadDefaultPicture("BuyTipCancel.bmp"));
    const SIZE size = GetBitmapDimension(m_hBackground.Get());
    // Without a usable background the window keeps the template's size and its rectangular shape.
    if (size.cx > 0 && size.cy > 0) {
        SetWindowPos(nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        kel::GiveWindowRegion(
            GetSafeHwnd(), kel::RegionHandle(BitmapToRegionInBand(m_hBackground.Get(), kBuyTipKey, kBuyTipRegionBand)),
            false);
    }
    // Centred only after the resize, since centring the template's size would leave the final
    // window off centre.
    CenterWindow(GetParent());
    const auto place = [this](CSkinButton& button, UINT id, POINT at, HBITMAP strip) {
        const SIZE s = GetBitmapDimension(strip);
        // A strip holds four button images side by side, so the button gets a quarter of its
        // width: 280 by 26 pixels make a button of 70 by 26. Without a strip it is 60 by 24 and
        // gets no skin.
        const RECT rc{at.x, at.y, at.x + (s.cx > 0 ? s.cx / 4 : 60), at.y + (s.cy > 0 ? s.cy : 24)};
        if (button.Create("", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, rc, this, id) && strip != nullptr)
            button.SetSkin(strip, 4, 0, 250);
    };
    place(m_BtnOk, kBuyTipOk, kOkAt, m_hOkStrip.Get());
    place(m_BtnCancel, kBuyTipCancel, kCancelAt, m_hCancelStrip.Get());
    return TRUE;
}

BOOL CDlgBuyTip::OnEraseBkgnd(CDC*)
{
    return TRUE;
}

void CDlgBuyTip::OnPaint()
{
    CPaintDC dc(this);
    HDC hdc = dc.GetSafeHdc();
    RECT client{};
    GetClientRect(&client);
    if (m_hBackground)
        DrawBitmapAt(hdc, m_hBackground.Get(), 0, 0);
    else
        ::FillRect(hdc, &client, static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));
    // The font must be selected before wrapping, because the line breaks are measured through this
    // same device context.
    kel::SelectGuard font(hdc, m_Font.Get());
    ::SetBkMode(hdc, TRANSPARENT);
    kel::DcTipMetrics metrics(hdc);
    for (const kel::TipDrawLine& line : kel::WrapTipText(m_szText, kTextArea, kLineGap, metrics)) {
        RECT rc = kel::ToWinRect(line.rc);
        ::OffsetRect(&rc, kTextLeft, kTextTop);
        ::DrawTextA(hdc, line.text.c_str(), int(line.text.size()), &rc, DT_END_ELLIPSIS | DT_SINGLELINE);
    }
}

void CDlgBuyTip::OnBuy()
{
    // An empty callback is skipped, as calling it would throw; the dialog closes either way.
    if (m_OpenShop)
        m_OpenShop(kBuyTipShopPage);
    EndDialog(IDOK);
}

void CDlgBuyTip::OnLater()
{
    EndDialog(IDCANCEL);
}

void CDlgBuyTip::OnOK()
{
    // Enter does not buy: only the buy button opens the shop.
}

void CDlgBuyTip::OnCancel()
{
    // Escape and the close command arrive here and end the dialog just as the cancel button does.
    OnLater();
}
