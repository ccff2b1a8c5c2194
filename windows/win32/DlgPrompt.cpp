/*
 * Shows a notice with one or two buttons on a themed background and returns the player's answer.
 * RunPromptDialog is the entry: it sets the host and data, runs the dialog, and falls back to a
 * plain message box when the dialog reports anything but OK or Cancel. OnInitDialog lays out the
 * text and buttons and paints both background and text once into m_Surface; OnPaint only copies
 * that surface. The OK answer of the dialog and of the fallback goes through AnswerPromptOk, so
 * the two have the same effects.
 */
#include "windows/win32/DlgPrompt.h"

#include <algorithm>

#include "graphics/win32/GdiBlit.h"
#include "graphics/win32/ThemeResource.h"
#include "platform/integration/win32/QVMessageBoxes.h"
#include "graphics/win32/Foreground.h"
#include "platform/log/LogFile.h"

namespace {

constexpr char kPromptTitle[] = "对话框提示";
constexpr int kFontHeight = -12;  // a 12-pixel character, as the bitmap strike of 宋体
constexpr int kTextTopMin = 12;    // the text's highest top
constexpr int kTextGap = 4;        // between the text and the buttons
constexpr int kButtonFrames = 4;   // normal, hover, pressed, disabled
constexpr UINT kButtonTimerMs = 250;
// A trustee notice looks this often whether its trustee still lasts.
constexpr UINT_PTR kTrusteeWatchTimer = 1;
constexpr UINT kTrusteeWatchMs = 250;
constexpr int kPromptRegionBand = 20;  // key pixels in corners this deep are cut
constexpr COLORREF kPromptTextColor = RGB(255, 244, 214);
constexpr COLORREF kLinkColor = RGB(120, 200, 255);

// The theme's art: the backgrounds of one and two buttons, and the
// strips of OK, Cancel and the trustee button.
constexpr char kBackOne[] = "PromptWnd1.bmp";
constexpr char kBackTwo[] = "PromptWnd2.bmp";
constexpr char kStripOk[] = "PromptBtn0.bmp";
constexpr char kStripCancel[] = "PromptBtn1.bmp";
constexpr char kStripTrustee[] = "PromptBtn2.bmp";

HFONT MakeFont(bool underline)
{
    return ::CreateFontA(kFontHeight, 0, 0, 0, FW_NORMAL, FALSE, underline ? TRUE : FALSE, FALSE, GB2312_CHARSET,
                         OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, "宋体");
}

// The link line of a link-mode text: from "http://" to the line's end.
struct LinkSplit
{
    std::string before, link, after;
};

// Text without a link goes whole into `before`. Line breaks ahead of the link stay there, while
// those after it are dropped. For "AB", a line feed, a 20-character link, two CR LF pairs and
// "CD", the link spans 3 to 23 and `after` starts at 27 with "CD".
LinkSplit SplitAtLink(const std::string& text)
{
    LinkSplit s;
    const std::size_t at = text.find("http://");
    if (at == std::string::npos) {
        s.before = text;
        return s;
    }
    std::size_t end = text.find_first_of("\r\n", at);
    if (end == std::string::npos)
        end = text.size();
    s.before = text.substr(0, at);
    s.link = text.substr(at, end - at);
    const std::size_t rest = text.find_first_not_of("\r\n", end);
    if (rest != std::string::npos)
        s.after = text.substr(rest);
    return s;
}

// Measures on a copy first, because DT_CALCRECT changes the rectangle and draws nothing. The
// returned height lets the caller place the next part below; empty text draws nothing and takes no
// room.
int DrawWrapped(HDC dc, const std::string& text, RECT rc, UINT extra = 0)
{
    if (text.empty())
        return 0;
    RECT measure = rc;
    ::DrawTextA(dc, text.c_str(), static_cast<int>(text.size()), &measure,
                DT_WORDBREAK | DT_EDITCONTROL | DT_CALCRECT | extra);
    ::DrawTextA(dc, text.c_str(), static_cast<int>(text.size()), &rc, DT_WORDBREAK | DT_EDITCONTROL | extra);
    return measure.bottom - measure.top;
}

// The OK button's work: the host's bookkeeping, then on a trustee notice
// the request for the seat back. Answers how the box ends.
int AnswerPromptOk(const PromptDlgHost& host, int promptType, int promptId, int differentIndex)
{
    if (host.onOk)
        host.onOk();
    // Asked after onOk, so a change of the seat's state made by that callback is already seen
    // here.
    const bool inTrustee = host.ownInTrustee && host.ownInTrustee();
    const kel::PromptOkAnswer answer = kel::DecidePromptOk(promptType, promptId, differentIndex, inTrustee);
    if (answer.sendLift && host.sendLift)
        host.sendLift();
    return answer.result;
}

} // namespace

BEGIN_MESSAGE_MAP(CDlgPrompt, CDialog)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_LBUTTONDOWN()
    ON_WM_TIMER()
    ON_WM_DESTROY()
    ON_BN_CLICKED(kPromptOkId, OnClickOk)
    ON_BN_CLICKED(kPromptCancelId, OnClickCancel)
END_MESSAGE_MAP()

CDlgPrompt::CDlgPrompt(CWnd* pParent) : CDialog(kDlgPromptTemplate, pParent) {}

// Has to be called before DoModal, since OnInitDialog takes the text, the layout and the trustee
// watch from these values. A null text becomes an empty one.
void CDlgPrompt::SetData(const char* text, int buttonMode, int promptType, int promptId, int differentIndex)
{
    m_strText = text ? text : "";
    m_nButtonMode = buttonMode;
    m_PromptType = promptType;
    m_PromptID = promptId;
    m_DifferentIndex = differentIndex;
}

HBITMAP CDlgPrompt::Background() const
{
    if (m_Host.theme == nullptr)
        return nullptr;
    // Mode 1 takes the two-button background; every other mode takes the one-button art.
    return m_Host.theme->GetBitmap(m_nButtonMode == 1 ? kBackTwo : kBackOne);
}

BOOL CDlgPrompt::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_hTextFont.Reset(MakeFont(false));
    m_hLinkFont.Reset(MakeFont(true));
    SetWindowText(kPromptTitle);

    const bool twoButtons = m_nButtonMode == 1;
    m_Prepared = kel::PreparePromptText(static_cast<const char*>(m_strText), m_Host.helpAddress, twoButtons);

    SetDlgItemText(kPromptTextId, m_Prepared.text.c_str());
    const HBITMAP back = Background();
    const SIZE size = GetBitmapDimension(back);
    // The window takes its size from the background, so without one there is nothing to lay out.
    // Ending with -1 makes RunPromptDialog use the message box.
    if (size.cx <= 0 || size.cy <= 0 || !m_Surface.Open()) {
        CLogFile::Log(nullptr, "【CDlgPrompt】no background or surface for the prompt");
        EndDialog(-1);
        return FALSE;
    }
    {
        // The bitmap is made compatible with the window's DC; a new memory DC holds a monochrome
        // bitmap and would give a monochrome surface.
        CClientDC screen(this);
        if (!m_Surface.Hold(kel::BitmapHandle(::CreateCompatibleBitmap(screen.GetSafeHdc(), size.cx, size.cy)))) {
            CLogFile::Log(nullptr, "【CDlgPrompt】the prompt's surface could not be made");
            EndDialog(-1);
            return FALSE;
        }
    }

    const kel::PromptButtonLayout buttons =
        kel::LayoutPromptButtons(m_nButtonMode, m_PromptType, m_PromptID, m_DifferentIndex);
    if (buttons.kind == kel::PromptButtons::Trustee)
        CLogFile::Log(nullptr, " m_PromptType=64, m_PromptID=0,m_DifferentIndex==1");
    // The trustee kind changes only the art. The button keeps the OK id and so the OK handler.
    PlaceButton(m_BtnOk, kPromptOkId, buttons.kind == kel::PromptButtons::Trustee ? kStripTrustee : kStripOk,
                buttons.ok);
    if (buttons.kind == kel::PromptButtons::OkCancel) {
        PlaceButton(m_BtnCancel, kPromptCancelId, kStripCancel, buttons.cancel);
    } else if (CWnd* cancel = GetDlgItem(kPromptCancelId)) {
        // Hiding the button does not block Escape, which still reaches OnCancel.
        cancel->ShowWindow(SW_HIDE);
    }
    m_nButtonTop = buttons.ok.y;

    // The text's rectangle is centred and ends just above the buttons.
    const int left = std::max(0, static_cast<int>((size.cx - m_Prepared.width) / 2));
    // With the buttons at 150 and a text 60 high, the top is 150 - 4 - 60 = 86. A text 140 high
    // would give 6 and is held at 12.
    const int top = std::max(kTextTopMin, m_nButtonTop - kTextGap - m_Prepared.height);
    m_rcText.SetRect(left, top, left + m_Prepared.width, top + m_Prepared.height);

    SetWindowPos(nullptr, 0, 0, size.cx, size.cy, SWP_NOZORDER | SWP_NOMOVE | SWP_NOACTIVATE);
    // Centring follows the resize, because it depends on the final size.
    CenterWindow();
    PaintSurface(back, size.cx, size.cy);
    if (m_Host.theme != nullptr)
        m_Host.theme->SetWindowRgnFromBitmap(GetSafeHwnd(), back, kPromptRegionBand, kSkinKeyColor);
    // The timer runs only when the host has ownInTrustee, which is why OnTimer may call it without
    // a test.
    if (kel::IsTrusteePrompt(m_PromptType, m_PromptID, m_DifferentIndex) && m_Host.ownInTrustee)
        SetTimer(kTrusteeWatchTimer, kTrusteeWatchMs, nullptr);
    return TRUE;
}

bool CDlgPrompt::PlaceButton(CSkinButton& button, int id, const char* strip, kel::PromptPoint at)
{
    // Ties the member to the template's control; if that fails, the button is left as it is.
    // Missing art only skips the skin, and the button is still placed and shown.
    if (!button.SubclassDlgItem(id, this))
        return false;
    HBITMAP art = m_Host.theme != nullptr ? m_Host.theme->GetBitmap(strip) : nullptr;
    if (art != nullptr)
        button.SetSkin(art, kButtonFrames, 0, kButtonTimerMs);
    // SWP_NOSIZE makes the two zeros count for nothing, so the button keeps its present size.
    button.SetWindowPos(nullptr, at.x, at.y, 0, 0, SWP_NOZORDER | SWP_NOSIZE | SWP_NOACTIVATE);
    button.ShowWindow(SW_SHOW);
    return true;
}

// Needs the surface to hold its bitmap and m_rcText to be set, so OnInitDialog calls it last. In
// link mode it draws three parts below each other, moving rc.top by each height: from a top of 40,
// a first part of 24 and a link of 12 put the link at 64 and the rest at 76.
void CDlgPrompt::PaintSurface(HBITMAP background, int w, int h)
{
    HDC dc = m_Surface.Get();
    {
        kel::MemoryDC src(dc);
        kel::SelectGuard sel(src.Get(), background);
        ::BitBlt(dc, 0, 0, w, h, src.Get(), 0, 0, SRCCOPY);
    }
    ::SetBkMode(dc, TRANSPARENT);
    const std::string& text = m_Prepared.text;
    if (!m_Prepared.linkMode) {
        kel::SelectGuard font(dc, m_hTextFont.Get());
        ::SetTextColor(dc, kPromptTextColor);
        DrawWrapped(dc, text, m_rcText);
        // Without link mode no link area is left over from an earlier painting.
        m_rcLink.SetRectEmpty();
        return;
    }
    const LinkSplit parts = SplitAtLink(text);
    RECT rc = m_rcText;
    {
        kel::SelectGuard font(dc, m_hTextFont.Get());
        ::SetTextColor(dc, kPromptTextColor);
        rc.top += DrawWrapped(dc, parts.before, rc);
    }
    if (!parts.link.empty()) {
        kel::SelectGuard font(dc, m_hLinkFont.Get());
        ::SetTextColor(dc, kLinkColor);
        const int height = DrawWrapped(dc, parts.link, rc);
        // The link's area spans the full text width, not just the width of its characters.
        m_rcLink.SetRect(rc.left, rc.top, rc.right, rc.top + height);
        rc.top += height;
    }
    kel::SelectGuard font(dc, m_hTextFont.Get());
    ::SetTextColor(dc, kPromptTextColor);
    DrawWrapped(dc, parts.after, rc);
}

void CDlgPrompt::OnPaint()
{
    // The paint DC is made even when there is no surface, because it validates the window;
    // otherwise WM_PAINT would keep coming.
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    if (m_Surface)
        ::BitBlt(dc.GetSafeHdc(), 0, 0, client.Width(), client.Height(), m_Surface.Get(), 0, 0, SRCCOPY);
}

BOOL CDlgPrompt::OnEraseBkgnd(CDC*)
{
    // Reports the background as erased, since OnPaint covers the client area itself; erasing first
    // would flicker.
    return TRUE;
}

void CDlgPrompt::OnLButtonDown(UINT nFlags, CPoint point)
{
    // The whole box is its caption: a press anywhere drags it.
    PostMessage(WM_NCLBUTTONDOWN, HTCAPTION, MAKELPARAM(point.x, point.y));
    CDialog::OnLButtonDown(nFlags, point);
}

void CDlgPrompt::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent != kTrusteeWatchTimer) {
        CDialog::OnTimer(nIDEvent);
        return;
    }
    // Polls the host, as nothing here is told when the trustee state ends. The notice then closes
    // as cancelled, so AnswerPromptOk does not run and no lift request is sent.
    if (kel::PromptOutlived(m_PromptType, m_PromptID, m_DifferentIndex, m_Host.ownInTrustee())) {
        KillTimer(kTrusteeWatchTimer);
        CLogFile::Log(nullptr, "【CDlgPrompt】the seat is out of trustee: the trustee notice closes");
        EndDialog(IDCANCEL);
    }
}

void CDlgPrompt::OnClickOk()
{
    EndDialog(AnswerPromptOk(m_Host, m_PromptType, m_PromptID, m_DifferentIndex));
}

void CDlgPrompt::OnClickCancel()
{
    EndDialog(IDCANCEL);
}

void CDlgPrompt::OnOK()
{
    // Enter works as the OK button.
    OnClickOk();
}

void CDlgPrompt::OnCancel()
{
    EndDialog(IDCANCEL);
}

void CDlgPrompt::OnDestroy()
{
    KillTimer(kTrusteeWatchTimer);
    m_Surface.Close();
    m_hTextFont.Reset();
    m_hLinkFont.Reset();
    CDialog::OnDestroy();
}

// Blocks until the player answers. The host is needed twice, by the dialog and by the fallback's
// OK.
int RunPromptDialog(const PromptDlgHost& host, const char* text, int buttonMode, int promptType, int promptId,
                    int differentIndex)
{
    CDlgPrompt dlg(nullptr);
    dlg.SetHost(host);
    dlg.SetData(text, buttonMode, promptType, promptId, differentIndex);
    const INT_PTR answer = dlg.DoModal();
    // Shown without a parent, the box may leave nothing active behind it.
    if (CWnd* main = AfxGetMainWnd())
        kel::ReturnActivationTo(main->GetSafeHwnd());
    // DoModal gives -1 both when the dialog cannot be created and when OnInitDialog gives up, so
    // one test covers the two cases.
    if (answer == IDOK || answer == IDCANCEL)
        return static_cast<int>(answer);
    // Without its art or template the notice still reaches the player.
    CLogFile::Log(nullptr, "【CDlgPrompt】the prompt could not be shown: the message box shows the notice");
    // Mode 1 means two buttons here as well, matching the dialog's layout.
    const UINT type = buttonMode == 1 ? MB_OKCANCEL : MB_OK;
    const int plain = QVMessageBox(text ? text : "", type | MB_ICONINFORMATION, 0);
    if (plain == IDCANCEL)
        return IDCANCEL;
    // Its OK does what the box's OK does, the trustee request included.
    return AnswerPromptOk(host, promptType, promptId, differentIndex);
}
