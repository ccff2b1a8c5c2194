/*
 * Runs a modal message box whose controls, labels and icon come from the skin. The theme loader
 * fills static tables of control ids and strings; the constructor copies the ids, works out the
 * button set from the type and fetches the dialog template, without which DoModal shows an error
 * box instead. OnInitDialog then binds the template's controls, fills them and calls Layout, which
 * sizes the window around them. The box ends through OnCommand, OnCancel or the countdown in
 * OnTimer, and the value passed to EndDialog is what Show returns.
 */
#include "odctrls/dialog/win32/ODMsgDlg.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "odctrls/ODThemeLoaders.h"
#include "odctrls/controls/win32/ODSkinText.h"
#include "odctrls/win32/ODInit.h"

namespace {

constexpr const char* kMsgDlgSection = "ODMsgDlg";
// The order must match the Id enum in the class, because LoadTheme uses one index for the key and
// for the id it fills.
constexpr const char* kIdKeys[7] = {"ImageID", "TextID", "DialogID", "Btn1ID", "Btn2ID", "Btn3ID", "Btn4ID"};
// A key's position here is also its slot in s_szStrings; SkinString relies on both tables keeping
// the same order.
constexpr const char* kStringKeys[10] = {"MB_ICONWARNING", "MB_ICONINFORMATION", "MB_ICONQUESTION", "MB_ICONSTOP",
                                         "MB_ABORTRETRYIGNORE", "MB_OKCANCEL", "MB_RETRYCANCEL", "MB_YESNO",
                                         "MB_YESNOCANCEL", "MB_OK"};
constexpr int kGap = 10;

// The variable exists for its initialiser, which registers LoadTheme during static initialisation.
const bool g_msgDlgLoaderRegistered = ODRegisterThemeLoader(ODLoaderStep::MsgDlg, &CODMsgDlg::LoadTheme);

} // namespace

// The template id starts at 0, and the constructor fetches nothing for that value, so a skin has
// to name a template before a box can open.
int CODMsgDlg::s_nIds[kIds] = {0, 0, 0, 1, 2, 6, 7};
char CODMsgDlg::s_szStrings[10][128] = {};

BEGIN_MESSAGE_MAP(CODMsgDlg, CODDialog)
    ON_WM_TIMER()
END_MESSAGE_MAP()

void CODMsgDlg::LoadTheme()
{
    for (int i = 0; i < kIds; ++i) s_nIds[i] = ODGetInt(kMsgDlgSection, kIdKeys[i], s_nIds[i]);
    for (int i = 0; i < 10; ++i) ODReadSkinText(kMsgDlgSection, kStringKeys[i], s_szStrings[i]);
}

namespace {

// Finds the key by a linear search and returns a pointer into the table, not a copy, so the text
// changes if the theme is loaded again. An unknown key gives an empty string.
const char* SkinString(const char (&strings)[10][128], const char* key)
{
    for (int i = 0; i < 10; ++i)
        if (std::strcmp(kStringKeys[i], key) == 0) return strings[i];
    return "";
}

} // namespace

CODMsgDlg::CODMsgDlg(const char* text, const char* caption, UINT type, int seconds, BOOL bScrollText, CWnd* pParent)
    : m_szText(text ? text : ""), m_szCaption(caption ? caption : ""), m_nType(type), m_nSeconds(seconds),
      m_bCountdown(seconds != 0), m_bScrollText(bScrollText)
{
    // The box works with its own copy of the ids, so a theme loaded while it is open cannot change
    // the ids that OnCommand compares.
    std::copy(std::begin(s_nIds), std::end(s_nIds), m_nIds);
    m_Choice = ODMsgDlgChoice::FromType(type, SkinString(s_szStrings, ODMsgDlgLabelKey(type)));
    if (m_nIds[kDialogId] > 0) {
        m_pTemplate = ODGetDialogTemplate(m_nIds[kDialogId]);
        // MFC keeps this pointer and does not copy the template, so the memory has to last until
        // DoModal is done; the destructor releases it.
        if (m_pTemplate) InitModalIndirect(static_cast<LPCDLGTEMPLATE>(m_pTemplate), pParent);
    }
}

CODMsgDlg::~CODMsgDlg()
{
    std::free(m_pTemplate);
}

int CODMsgDlg::Show(const char* text, const char* caption, UINT type, int seconds, BOOL bScrollText, CWnd* pParent)
{
    CODMsgDlg dlg(text, caption, type, seconds, bScrollText, pParent);
    return static_cast<int>(dlg.DoModal());
}

INT_PTR CODMsgDlg::DoModal()
{
    // The fetched template decides, not its id: a skin naming a template
    // it does not hold gets the error box too.
    if (!m_pTemplate) {
        AfxMessageBox("对话框资源错误");
        return -1;
    }
    return CODDialog::DoModal();
}

CString CODMsgDlg::GetButtonText(int index) const
{
    if (index < 0 || index >= ODMsgDlgChoice::kMaxButtons) return CString();
    return CString(m_Choice.szLabels[static_cast<std::size_t>(index)].c_str());
}

// Works before and after the window exists: the stored label is what OnInitDialog will show, and a
// live button is updated at once. The button keeps its size and Layout is not run again. Spare
// slots past the button count take a label too but stay hidden; an index out of range changes
// nothing and returns an empty string.
CString CODMsgDlg::SetButtonText(int index, const CString& text)
{
    if (index < 0 || index >= ODMsgDlgChoice::kMaxButtons) return CString();
    CString old(m_Choice.szLabels[static_cast<std::size_t>(index)].c_str());
    m_Choice.szLabels[static_cast<std::size_t>(index)] = static_cast<LPCSTR>(text);
    if (m_Buttons[index].GetSafeHwnd()) m_Buttons[index].SetWindowText(text);
    return old;
}

void CODMsgDlg::ShowCaption()
{
    std::string caption = m_szCaption;
    if (caption.empty() && AfxGetApp() && AfxGetApp()->m_pszAppName) caption = AfxGetApp()->m_pszAppName;
    SetWindowText(m_bCountdown ? ODMsgDlgCountdownCaption(m_nSeconds, caption).c_str() : caption.c_str());
    // A wParam of 1 asks for the whole frame to be painted, where another value would be a region
    // handle.
    SendMessage(WM_NCPAINT, 1, 0);
}

BOOL CODMsgDlg::OnInitDialog()
{
    CODDialog::OnInitDialog();
    // A control missing from the template leaves its object without a window, which is why later
    // steps test GetSafeHwnd.
    m_Image.SubclassDlgItem(static_cast<UINT>(m_nIds[kImageId]), this);
    m_Message.SubclassDlgItem(static_cast<UINT>(m_nIds[kTextId]), this);
    for (int i = 0; i < ODMsgDlgChoice::kMaxButtons; ++i) {
        m_Buttons[i].SubclassDlgItem(static_cast<UINT>(m_nIds[kBtn1Id + i]), this);
        if (!m_Buttons[i].GetSafeHwnd()) continue;
        if (i < m_Choice.nButtons) {
            m_Buttons[i].SetWindowText(m_Choice.szLabels[static_cast<std::size_t>(i)].c_str());
        } else {
            // A spare button is disabled as well as hidden so that it cannot be operated from the
            // keyboard.
            m_Buttons[i].ShowWindow(SW_HIDE);
            m_Buttons[i].EnableWindow(FALSE);
        }
    }
    if (m_Image.GetSafeHwnd()) ODLoadImageSpec(SkinString(s_szStrings, ODMsgDlgIconKey(m_nType)), &m_Image.Picture());
    if (m_nType & MB_SETFOREGROUND) SetForegroundWindow();
    if (m_bCountdown) SetTimer(kCountdownTimer, 1000, nullptr);
    ShowCaption();
    if (m_Message.GetSafeHwnd()) {
        // Markup, with the static sized to it: the window grows around a
        // long message instead of clipping it to the template.
        m_Message.SetMovingMarkup(m_szText.c_str());
        m_Message.SizeToContent(nullptr, TRUE);
        if (m_bScrollText) m_Message.MovingText().EnableMoving(TRUE);
    }
    // Layout reads the controls' present sizes, so it has to come after SizeToContent.
    Layout();
    const int focus = ODMsgDlgDefaultButton(m_nType, m_Choice.nButtons);
    if (m_Buttons[focus].GetSafeHwnd()) GotoDlgCtrl(&m_Buttons[focus]);
    m_Image.Picture().SetDelay(300);
    m_Image.Picture().Play();
    // Centring has to wait for Layout, which changes the window's size but not its position.
    CenterWindow(AfxGetMainWnd());
    // FALSE tells the dialog manager that the focus is already set; TRUE would move it to the
    // first control.
    return FALSE;
}

// Puts picture and message side by side, with the buttons in a centred row below. With a 32x32
// picture, a 200x50 message, two 80-wide buttons and a narrow caption, buttonsWidth is 180,
// content 60 and the client width 252 + 10 = 262. The picture lands at y 19, the message at y 10
// and the row at y 70.
void CODMsgDlg::Layout()
{
    auto sizeOf = [](CWnd& wnd) {
        CRect r;
        if (wnd.GetSafeHwnd()) wnd.GetWindowRect(&r);
        return r.Size();
    };
    const CSize image = sizeOf(m_Image);
    const CSize text = sizeOf(m_Message);
    int buttonsWidth = 0, buttonsHeight = 0;
    for (int i = 0; i < m_Choice.nButtons; ++i) {
        const CSize b = sizeOf(m_Buttons[i]);
        buttonsWidth += b.cx + kGap;
        buttonsHeight = std::max(buttonsHeight, static_cast<int>(b.cy));
    }
    const int content = std::max(image.cy, text.cy) + kGap;
    CClientDC dc(this);
    const int width = std::max({buttonsWidth, static_cast<int>(image.cx + text.cx + 2 * kGap), 0}) + kGap;
    // GetNeededWidth is taken as a window width, so the side borders come off before it is
    // compared with a client width.
    const int clientWidth = std::max(width, GetNeededWidth(&dc) - Frame().nLeft - Frame().nRight);

    if (m_Image.GetSafeHwnd()) m_Image.SetWindowPos(nullptr, kGap, kGap + (content - kGap - image.cy) / 2, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    if (m_Message.GetSafeHwnd())
        m_Message.SetWindowPos(nullptr, kGap + image.cx + kGap, kGap + (content - kGap - text.cy) / 2, 0, 0,
                               SWP_NOSIZE | SWP_NOZORDER);
    const int rowTop = kGap + content;
    int x = (clientWidth + buttonsWidth) / 2; // centred: right edge of the last button plus its gap
    // Places buttons from right to left. In the example above x starts at 221, so the last button
    // goes to 136 and the first to 46, leaving 46 free on both sides.
    for (int i = m_Choice.nButtons - 1; i >= 0; --i) {
        if (!m_Buttons[i].GetSafeHwnd()) continue;
        const CSize b = sizeOf(m_Buttons[i]);
        x -= b.cx + kGap;
        m_Buttons[i].SetWindowPos(nullptr, x + kGap / 2, rowTop, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    }
    const ODSize window = Frame().WindowSize(ODSize{clientWidth, rowTop + buttonsHeight + kGap});
    SetWindowPos(nullptr, 0, 0, window.cx, window.cy, SWP_NOMOVE | SWP_NOZORDER);
}

// A button's id merely identifies its slot; the result comes from the same slot of nResults. Spare
// slots are not searched, and an unmatched command goes to the base class, which turns IDCANCEL
// into OnCancel.
BOOL CODMsgDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam);
    for (int i = 0; i < m_Choice.nButtons; ++i) {
        if (m_nIds[kBtn1Id + i] == id && HIWORD(wParam) == BN_CLICKED) {
            EndDialog(m_Choice.nResults[static_cast<std::size_t>(i)]);
            return TRUE;
        }
    }
    return CODDialog::OnCommand(wParam, lParam);
}

void CODMsgDlg::OnCancel()
{
    EndDialog(IDCANCEL);
}

void CODMsgDlg::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent == kCountdownTimer) {
        // The count drops before the test: 3 seconds shows 3, 2, 1 and ends on the third tick. A
        // negative start ends on the first.
        if (--m_nSeconds <= 0) {
            KillTimer(kCountdownTimer);
            EndDialog(-1);
            return;
        }
        ShowCaption();
        return;
    }
    CODDialog::OnTimer(nIDEvent);
}
