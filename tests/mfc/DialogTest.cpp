// Dialogs from the resource module and from memory, modal and modeless, and
// the resource module switch.
#include <gtest/gtest.h>

#include "tests/mfc/TestApp.h"

namespace {

constexpr UINT IDD_TEST = 101;
constexpr int IDC_NAME = 1001;

class CTestDlg : public CDialog {
public:
    explicit CTestDlg(UINT nIDTemplate = 0) : CDialog(nIDTemplate) {}

    int m_InitCalls = 0;
    int m_EndInInit = 0;    // non-zero: end the dialog with it in OnInitDialog
    bool m_PostOk = false;  // post IDOK from OnInitDialog
    BOOL m_bDefaultFocus = TRUE;  // FALSE: leave the focus where it is
    CString m_strName;
    CFont* m_pFont = nullptr;

    BOOL OnInitDialog() override
    {
        CDialog::OnInitDialog();
        ++m_InitCalls;
        if (m_EndInInit != 0) EndDialog(m_EndInInit);
        if (m_PostOk) PostMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
        return m_bDefaultFocus;
    }
    void OnSetFont(CFont* pFont) override { m_pFont = pFont; }

protected:
    void DoDataExchange(CDataExchange* pDX) override
    {
        if (m_lpszTemplateName == nullptr || !pDX->m_bSaveAndValidate) return;
        ::GetWindowTextA(pDX->PrepareCtrl(IDC_NAME), m_strName.GetBuffer(64), 64);
        m_strName.ReleaseBuffer();
    }
};

// An in-memory template: a popup with one OK button.
class MemoryTemplate {
public:
    MemoryTemplate()
    {
        auto* dlg = reinterpret_cast<DLGTEMPLATE*>(m_Data);
        dlg->style = WS_POPUP | WS_CAPTION;
        dlg->cdit = 1;
        dlg->cx = 100;
        dlg->cy = 50;
        WORD* p = reinterpret_cast<WORD*>(dlg + 1);
        *p++ = 0;  // no menu
        *p++ = 0;  // default class
        *p++ = 0;  // no title
        p = reinterpret_cast<WORD*>((reinterpret_cast<ULONG_PTR>(p) + 3) & ~ULONG_PTR(3));
        auto* item = reinterpret_cast<DLGITEMTEMPLATE*>(p);
        item->style = WS_CHILD | WS_VISIBLE | BS_DEFPUSHBUTTON;
        item->x = 10;
        item->y = 10;
        item->cx = 40;
        item->cy = 14;
        item->id = IDOK;
        p = reinterpret_cast<WORD*>(item + 1);
        *p++ = 0xFFFF;
        *p++ = 0x0080;  // button
        *p++ = 0;       // no text
        *p++ = 0;       // no creation data
    }
    LPCDLGTEMPLATE get() const { return reinterpret_cast<LPCDLGTEMPLATE>(m_Data); }

private:
    alignas(4) BYTE m_Data[256] = {};
};

TEST(Dialog, ModalFromMemoryRunsTheLibraryLoopUntilEndDialog)
{
    MemoryTemplate tmpl;
    CTestDlg dlg;
    dlg.m_PostOk = true;
    ASSERT_TRUE(dlg.InitModalIndirect(tmpl.get()));
    TestApp().m_PreTranslated.clear();
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.m_InitCalls, 1);
    EXPECT_EQ(dlg.m_hWnd, nullptr);
    // The posted command went through the application's PreTranslateMessage.
    EXPECT_NE(std::find(TestApp().m_PreTranslated.begin(), TestApp().m_PreTranslated.end(),
                        static_cast<UINT>(WM_COMMAND)),
              TestApp().m_PreTranslated.end());
}

TEST(Dialog, EndDialogInOnInitDialogReturnsWithoutALoop)
{
    MemoryTemplate tmpl;
    CTestDlg dlg;
    dlg.m_EndInInit = 42;
    dlg.InitModalIndirect(tmpl.get());
    EXPECT_EQ(dlg.DoModal(), 42);
}

TEST(Dialog, ModelessFromTheResourceModuleHidesOnOk)
{
    CTestDlg dlg;
    // Without the focus the dialog never becomes active, and without a
    // caption it is not a managed window: either would make hiding it wait
    // for a window manager, which Xvfb does not have.
    dlg.m_bDefaultFocus = FALSE;
    ASSERT_TRUE(dlg.Create(IDD_TEST));
    EXPECT_EQ(dlg.m_InitCalls, 1);
    EXPECT_NE(dlg.m_pFont, nullptr);
    dlg.ShowWindow(SW_SHOWNA);
    dlg.SetDlgItemText(IDC_NAME, "张三");
    dlg.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    EXPECT_STREQ(dlg.m_strName, "张三");  // OnOK exchanged the data
    EXPECT_TRUE(::IsWindow(dlg.m_hWnd));
    EXPECT_FALSE(dlg.IsWindowVisible());
    dlg.DestroyWindow();
    EXPECT_EQ(dlg.m_hWnd, nullptr);
}

TEST(Dialog, MissingTemplateFailsCleanly)
{
    CTestDlg dlg(4242);
    EXPECT_EQ(dlg.DoModal(), -1);
    EXPECT_FALSE(dlg.Create(4242));
}

TEST(ResourceModule, StringsComeFromTheCurrentResourceModule)
{
    CString text;
    ASSERT_TRUE(text.LoadString(61001));
    EXPECT_STREQ(text, "中文测试");
    CString format;
    format.Format(61002, 12);
    EXPECT_STREQ(format, "得分：12");

    HINSTANCE hOwn = AfxGetResourceHandle();
    HMODULE hOther = ::GetModuleHandleA("kernel32.dll");
    AfxSetResourceHandle(hOther);
    EXPECT_EQ(AfxGetResourceHandle(), hOther);
    EXPECT_FALSE(text.LoadString(61001));
    EXPECT_TRUE(text.IsEmpty());
    AfxSetResourceHandle(hOwn);
    EXPECT_TRUE(text.LoadString(61001));
}

}  // namespace
