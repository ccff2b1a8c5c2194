// The program's browser hosting against our browser stand-in (registered
// for this process under the browser's class id): navigation and its
// completion events, page script calls through the script host, and a
// page's calls into the site: window.external, alert(), keys, host flags.
#include <gtest/gtest.h>

#include <afxdisp.h>
#include <afxwin.h>
#include <exdisp.h>

#include "standins/KelBrowser/BrowserStandinIds.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/win32/InprocServer.h"
#include "tests/support/win32/MessagePump.h"
#include "ui/win32/CustomControlSite.h"
#include "ui/win32/ExternalDispatch.h"
#include "ui/win32/HtmlScriptHost.h"
#include "ui/win32/WebBrowser2.h"

#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace ids = kel::browser_standin;
// Create and the event sink map must use the same id, because MFC routes a control's events to the
// parent's handlers by it.
constexpr UINT kBrowserId = 1042;

// InvokeHelper takes the parameter types as bytes, while the VTS_ macros are string literals.
// Literals written side by side join into one list, as in VTS_I4 VTS_I4 for two longs.
const BYTE* Params(const char* vts) { return reinterpret_cast<const BYTE*>(vts); }

class CBrowserParent : public CWnd
{
public:
    struct Event {
        DISPID id;
        // Kept without a reference of its own, so it may only be compared with other pointers,
        // never called through.
        LPDISPATCH frame;
        std::string url;
    };
    std::vector<Event> m_Events;

    void OnNavigateComplete2(LPDISPATCH frame, VARIANT* url) { Record(kDispidNavigateComplete2, frame, url); }
    void OnDocumentComplete(LPDISPATCH frame, VARIANT* url) { Record(kDispidDocumentComplete, frame, url); }

private:
    void Record(DISPID id, LPDISPATCH frame, VARIANT* url)
    {
        // A url that is missing or not a BSTR is recorded as an empty string, so the event itself
        // still counts.
        m_Events.push_back({id, frame, url != nullptr && url->vt == VT_BSTR ? std::string(CString(url->bstrVal)) : ""});
    }
    DECLARE_EVENTSINK_MAP()
};

// The VTS_ lists must agree with the handlers' parameters: MFC builds the call from them at run
// time and the compiler does not compare the two.
BEGIN_EVENTSINK_MAP(CBrowserParent, CWnd)
    ON_EVENT(CBrowserParent, kBrowserId, kDispidNavigateComplete2, OnNavigateComplete2, VTS_DISPATCH VTS_PVARIANT)
    ON_EVENT(CBrowserParent, kBrowserId, kDispidDocumentComplete, OnDocumentComplete, VTS_DISPATCH VTS_PVARIANT)
END_EVENTSINK_MAP()

class RecordingHandler : public kel::ExternalCallHandler
{
public:
    std::vector<std::string> m_Calls;
    void OnShopItemReport(const char* name, int type, int id, int count, int price) override
    {
        // One line per report, in the order name, type, id, count, price, for example "egg 2 5 1
        // 10".
        m_Calls.push_back(std::string(name) + " " + std::to_string(type) + " " + std::to_string(id) + " " +
                          std::to_string(count) + " " + std::to_string(price));
    }
    void OnFloraHealthRequest() override { m_Calls.push_back("flora"); }
};

// The string is allocated here and belongs to whoever receives the VARIANT; CallExternal frees it
// with VariantClear.
VARIANT TextArg(const wchar_t* text)
{
    VARIANT v;
    v.vt = VT_BSTR;
    v.bstrVal = ::SysAllocString(text);
    return v;
}

VARIANT NumberArg(long n)
{
    VARIANT v;
    v.vt = VT_I4;
    v.lVal = n;
    return v;
}

// Answers the next message box of this process with Cancel once it shows
// (the box is modal), noting its caption, its text and its icon.
class BoxAnswerer
{
public:
    BoxAnswerer() : m_Thread([this] { Run(); }) {}
    ~BoxAnswerer() { Join(); }
    // The results below are written by the thread without a lock, so they may be read only after
    // Join. A second call, such as the destructor's, finds nothing to join.
    void Join()
    {
        if (m_Thread.joinable())
            m_Thread.join();
    }

    bool m_bFound = false;
    bool m_bStopIcon = false;
    std::string m_strCaption;
    std::string m_strText;

private:
    static BOOL CALLBACK FindBox(HWND wnd, LPARAM found)
    {
        char cls[16] = {};
        DWORD pid = 0;
        ::GetWindowThreadProcessId(wnd, &pid);
        ::GetClassNameA(wnd, cls, sizeof cls);
        // Message boxes have the dialog class #32770. The process check keeps other programs'
        // dialogs from being answered, and returning TRUE continues the enumeration.
        if (pid != ::GetCurrentProcessId() || std::strcmp(cls, "#32770") != 0 || !::IsWindowVisible(wnd))
            return TRUE;
        *reinterpret_cast<HWND*>(found) = wnd;
        return FALSE;
    }
    static BOOL CALLBACK ReadChild(HWND child, LPARAM self)
    {
        auto& me = *reinterpret_cast<BoxAnswerer*>(self);
        char cls[16] = {};
        ::GetClassNameA(child, cls, sizeof cls);
        if (_stricmp(cls, "Static") != 0)
            return TRUE;
        // A box with an icon has two Static children. The one that returns an icon handle is the
        // picture; the other holds the text.
        const HICON icon = reinterpret_cast<HICON>(::SendMessageA(child, STM_GETICON, 0, 0));
        if (icon != nullptr) {
            // LoadIcon hands out a shared handle for a system icon, so comparing handles is enough
            // to recognise it.
            me.m_bStopIcon = icon == ::LoadIcon(nullptr, IDI_HAND);
            return TRUE;
        }
        char text[256] = {};
        ::GetWindowTextA(child, text, sizeof text);
        if (text[0] != '\0')
            me.m_strText = text;
        return TRUE;
    }
    void Run()
    {
        // At most 300 tries 20 ms apart, about six seconds. If no box appears the thread ends with
        // m_bFound still false, so Join cannot wait forever.
        for (int i = 0; i < 300; ++i) {
            HWND box = nullptr;
            ::EnumWindows(FindBox, reinterpret_cast<LPARAM>(&box));
            if (box != nullptr) {
                m_bFound = true;
                char caption[64] = {};
                ::GetWindowTextA(box, caption, sizeof caption);
                // Caption, text and icon are all read before Cancel is posted, since the box may
                // be gone right after that.
                m_strCaption = caption;
                ::EnumChildWindows(box, ReadChild, reinterpret_cast<LPARAM>(this));
                ::PostMessageA(box, WM_COMMAND, IDCANCEL, 0);
                return;
            }
            ::Sleep(20);
        }
    }

    // Declared last on purpose: members are initialised in order of declaration, and the thread
    // starts writing to the others as soon as it is constructed.
    std::thread m_Thread;
};

struct BrowserHostTest : ::testing::Test {
    kel::test::InprocServer server{"KelBrowser.dll", CLSID_WebBrowser};
    kel::test::ScratchFolder folder{"browser"};
    CCustomOccManager manager;
    CBrowserParent parent;
    CWebBrowser2 browser;
    RecordingHandler handler;

    void SetUp() override
    {
        ASSERT_TRUE(server.Registered());
        // The manager has to be in place before the control is created, because MFC asks the
        // current one for the control's site.
        AfxEnableControlContainer(&manager);
        ASSERT_TRUE(parent.CreateEx(0, AfxRegisterWndClass(0), "host", WS_POPUP, 0, 0, 300, 200, nullptr, nullptr));
        ASSERT_TRUE(browser.Create("", WS_CHILD | WS_VISIBLE, CRect(0, 0, 300, 200), &parent, kBrowserId));
        TheExternalDispatch().SetHandler(&handler);
    }
    void TearDown() override
    {
        // The dispatch object outlives the fixture, so it must let go of the handler first. The
        // window and its control then go while their manager is still installed, and the manager
        // is withdrawn last, before the member is destroyed.
        TheExternalDispatch().SetHandler(nullptr);
        parent.DestroyWindow();
        AfxEnableControlContainer(nullptr);
    }

    bool WaitForDocument(size_t count = 1)
    {
        return kel::test::PumpUntil([&] {
            size_t n = 0;
            // Only completions of the top frame count; a child frame finishes its document
            // separately. m_Events is not cleared between navigations, so count is the total since
            // the test began.
            for (const auto& e : parent.m_Events)
                n += e.id == kDispidDocumentComplete && e.frame == TopFrame();
            return n >= count;
        });
    }
    // The control's own pointer, without an added reference. It needs a created control, since the
    // site does not exist before that.
    LPDISPATCH TopFrame() { return browser.m_pCtrlSite->m_DispDriver.m_lpDispatch; }
    CString Text(DISPID id)
    {
        CString text;
        browser.GetProperty(id, VT_BSTR, &text);
        return text;
    }
    // A page's window.external.<name>(args) with the page's arguments.
    // The arguments are the call's to free.
    VARIANT CallExternal(const char* name, std::vector<VARIANT> args, DISPID how = ids::kCallExternal)
    {
        std::vector<VARIANT> all(args.rbegin(), args.rend());
        VARIANT n;
        n.vt = VT_BSTR;
        // Widens character by character, which is right for plain ASCII names only.
        n.bstrVal = ::SysAllocString(std::wstring(name, name + std::strlen(name)).c_str());
        all.push_back(n);
        DISPPARAMS params{all.data(), nullptr, static_cast<UINT>(all.size()), 0};
        VARIANT result;
        ::VariantInit(&result);
        m_LastHr = browser.m_pCtrlSite->m_DispDriver.m_lpDispatch->Invoke(how, IID_NULL, 0, DISPATCH_METHOD, &params,
                                                                         &result, nullptr, nullptr);
        // The vectors copied the VARIANTs bit by bit, so this frees the very strings the caller
        // passed in; they must not be cleared or used again afterwards.
        for (VARIANT& v : all)
            ::VariantClear(&v);
        return result;
    }
    HRESULT m_LastHr = S_OK;
};

TEST_F(BrowserHostTest, NavigationCompletesWithAChildFrameAndARedirect)
{
    ASSERT_TRUE(browser.Navigate("http://shop.example/login?returnurl=http://shop.example/gift.html"));
    ASSERT_TRUE(WaitForDocument());
    EXPECT_EQ("http://shop.example/login?returnurl=http://shop.example/gift.html\n", std::string(Text(ids::kNavigations)));
    // One navigation gives five events: the top frame arrives, the child frame arrives and
    // completes, the redirect arrives, and the top document completes. Only the last of them
    // satisfies WaitForDocument.
    ASSERT_EQ(5u, parent.m_Events.size());
    const LPDISPATCH top = TopFrame();
    EXPECT_EQ(kDispidNavigateComplete2, parent.m_Events[0].id);
    EXPECT_EQ(top, parent.m_Events[0].frame);
    EXPECT_NE(top, parent.m_Events[1].frame);  // the child frame
    EXPECT_EQ(kDispidDocumentComplete, parent.m_Events[2].id);
    EXPECT_EQ(parent.m_Events[1].frame, parent.m_Events[2].frame);
    EXPECT_EQ(kDispidNavigateComplete2, parent.m_Events[3].id);  // the redirect
    EXPECT_EQ("http://shop.example/gift.html", parent.m_Events[3].url);
    EXPECT_EQ(kDispidDocumentComplete, parent.m_Events[4].id);
    EXPECT_EQ(top, parent.m_Events[4].frame);
    EXPECT_EQ("http://shop.example/gift.html", std::string(browser.GetLocationURL()));
}

TEST_F(BrowserHostTest, ScriptHostCallsPageFunctionsInOrder)
{
    CHtmlScriptHost host;
    // Without a document a call fails and leaves its reason in GetLastError; each failure below
    // replaces the text.
    EXPECT_FALSE(host.CallJScript("Show", "x"));
    EXPECT_STREQ("JSCall Error:\nCannot GetScript", host.GetLastError());
    EXPECT_FALSE(host.SetDocument(nullptr));
    EXPECT_STREQ("JSCall Error:\nFailed to get HTML document COM object", host.GetLastError());

    ASSERT_TRUE(folder.Write("page.html", "<script>function Show(a, b) {}\nfunction Ping() {}</script>"));
    ASSERT_TRUE(browser.Navigate(("file://" + folder.File("page.html")).c_str()));
    ASSERT_TRUE(WaitForDocument());
    LPDISPATCH document = browser.GetDocument();
    ASSERT_NE(nullptr, document);
    ASSERT_TRUE(host.SetDocument(document));
    // GetDocument returns a counted reference, which is the test's to give back once the host has
    // been handed the document.
    document->Release();

    VARIANT result;
    ::VariantInit(&result);
    ASSERT_TRUE(host.CallJScript("Show", "a", "b", &result));
    EXPECT_EQ(VT_I4, result.vt);
    EXPECT_EQ(2, result.lVal);
    EXPECT_TRUE(host.CallJScript("Ping"));
    EXPECT_TRUE(host.CallJScript("Show", "1", "2", "3"));
    // The log shows the arguments in the page's order, and that a third one is passed on although
    // Show declares two.
    EXPECT_EQ("Show(a,b)\nPing()\nShow(1,2,3)\n", std::string(Text(ids::kScriptCalls)));

    EXPECT_FALSE(host.CallJScript("Missing", "a"));
    EXPECT_EQ(std::string("JSCall Error:\n") + std::string(GetSystemErrorText(static_cast<DWORD>(DISP_E_UNKNOWNNAME))),
              std::string(host.GetLastError()));
}

TEST_F(BrowserHostTest, WindowExternalReachesItsHandlersWithTheirArguments)
{
    ASSERT_TRUE(browser.Navigate("http://shop.example/"));
    ASSERT_TRUE(WaitForDocument());

    // The four numbers all differ, so any two arguments swapped on the way would show in the
    // recorded line.
    VARIANT r = CallExternal("CB_doneSend", {TextArg(L"玫瑰"), NumberArg(1), NumberArg(22), NumberArg(3), NumberArg(450)});
    EXPECT_EQ(S_OK, m_LastHr);
    ::VariantClear(&r);
    // Numbers passed as text convert; too few arguments or text that is no
    // number run nothing.
    r = CallExternal("CB_doneSend", {TextArg(L"egg"), TextArg(L"2"), NumberArg(5), NumberArg(1), NumberArg(10)});
    ::VariantClear(&r);
    // The call still reports S_OK although nothing runs, so the missing entry in m_Calls is the
    // only sign of it.
    r = CallExternal("CB_doneSend", {TextArg(L"short"), NumberArg(1)});
    EXPECT_EQ(S_OK, m_LastHr);
    r = CallExternal("CB_doneSend", {TextArg(L"bad"), TextArg(L"x"), NumberArg(1), NumberArg(1), NumberArg(1)});
    r = CallExternal("CB_GetFloraHealth", {});
    EXPECT_EQ((std::vector<std::string>{"玫瑰 1 22 3 450", "egg 2 5 1 10", "flora"}), handler.m_Calls);

    r = CallExternal("CB_IsOurCustomBrowser", {});
    EXPECT_EQ(VT_BOOL, r.vt);
    EXPECT_EQ(VARIANT_TRUE, r.boolVal);
    handler.m_Calls.clear();
    r = CallExternal("CB_GetFloraHealth", {}, ids::kReadExternal);  // read as a property: no action
    EXPECT_EQ(VT_BOOL, r.vt);
    EXPECT_EQ(VARIANT_TRUE, r.boolVal);
    EXPECT_TRUE(handler.m_Calls.empty());

    // Names are matched by exact case, so the lower-case spelling is unknown and the handler is
    // not reached.
    r = CallExternal("cb_getflorahealth", {});
    EXPECT_EQ(DISP_E_UNKNOWNNAME, m_LastHr);
    EXPECT_TRUE(handler.m_Calls.empty());
}

TEST_F(BrowserHostTest, NamesAreLookedUpEveryOne)
{
    IDispatch& external = TheExternalDispatch();
    wchar_t a[] = L"CB_doneSend", b[] = L"CB_donesend", c[] = L"CB_CustomFunctionWithParams";
    LPOLESTR names[] = {a, b, c};
    DISPID found[3] = {0, 0, 0};
    // One unknown name makes the whole call fail, yet the lookup goes on: the first and third
    // entries still get their ids, 2 and 5, and only the middle one is DISPID_UNKNOWN.
    EXPECT_EQ(DISP_E_UNKNOWNNAME, external.GetIDsOfNames(IID_NULL, names, 3, 0, found));
    EXPECT_EQ(2, found[0]);
    EXPECT_EQ(DISPID_UNKNOWN, found[1]);
    EXPECT_EQ(5, found[2]);
    IUnknown* other = nullptr;
    EXPECT_EQ(E_NOINTERFACE, external.QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&other)));
    EXPECT_EQ(nullptr, other);
}

TEST_F(BrowserHostTest, TheSiteKeepsKeysAndBordersFromThePage)
{
    // Neither S_OK (0) nor S_FALSE (1), so an answer that was never written would not pass the
    // first check.
    long answer = -1;
    const struct {
        UINT message;
        long wParam;
        long hr;
    } keys[] = {{WM_KEYDOWN, VK_BACK, S_OK}, {WM_CHAR, VK_BACK, S_OK}, {WM_KEYDOWN, 'A', S_FALSE},
                {WM_MOUSEMOVE, MK_CONTROL, S_FALSE}};
    for (const auto& k : keys) {
        browser.InvokeHelper(ids::kKey, DISPATCH_METHOD, VT_I4, &answer, Params(VTS_I4 VTS_I4), k.message, k.wParam);
        EXPECT_EQ(k.hr, answer) << std::hex << k.message << " " << k.wParam;
    }
    browser.GetProperty(ids::kHostFlags, VT_I4, &answer);
    // Compared as a whole, so an additional flag would fail the test too.
    EXPECT_EQ(DOCHOSTUIFLAG_NO3DBORDER, answer);
}

TEST_F(BrowserHostTest, AlertBoxesAreTitledWithTheStopIconAndAnswerThePage)
{
    // Started before the alert, because InvokeHelper does not return until the modal box has been
    // answered.
    BoxAnswerer box;
    long answer = 0;
    // The page passes only a text and MB_OKCANCEL; the title and the stop icon expected below are
    // not in its request.
    browser.InvokeHelper(ids::kAlert, DISPATCH_METHOD, VT_I4, &answer, Params(VTS_BSTR VTS_I4), "确定离开？",
                         static_cast<long>(MB_OKCANCEL));
    box.Join();
    ASSERT_TRUE(box.m_bFound);
    EXPECT_EQ("Custom Browser", box.m_strCaption);
    EXPECT_EQ("确定离开？", box.m_strText);
    EXPECT_TRUE(box.m_bStopIcon);
    // The Cancel posted by the other thread travels back as the page's result; the initial 0 is no
    // button's id.
    EXPECT_EQ(IDCANCEL, answer);
}

TEST_F(BrowserHostTest, DemonstrationMethodsShowTheirTexts)
{
    ASSERT_TRUE(browser.Navigate("http://shop.example/"));
    ASSERT_TRUE(WaitForDocument());
    // The last row passes its number as text, "12", and expects the same output as for a real
    // number.
    const struct {
        const char* name;
        std::vector<VARIANT> args;
        const char* text;
    } cases[] = {
        {"CB_CustomFunction", {}, "Do whatever you like here!"},
        {"CB_CustomFunctionWithParams", {TextArg(L"红中"), NumberArg(-7)}, "parameter 1: 红中\nparameter 2:  -7"},
        {"CB_CustomFunctionWithParams", {TextArg(L"x"), TextArg(L"12")}, "parameter 1: x\nparameter 2:  12"},
    };
    for (const auto& c : cases) {
        // Each BoxAnswerer answers a single box, so every case needs a new one.
        BoxAnswerer box;
        // The call frees the strings held in this row, so a row can be used only once.
        VARIANT r = CallExternal(c.name, c.args);
        box.Join();
        EXPECT_EQ(S_OK, m_LastHr) << c.name;
        EXPECT_EQ(VT_EMPTY, r.vt) << c.name;  // only the first method answers a call
        ASSERT_TRUE(box.m_bFound) << c.text;
        EXPECT_EQ(c.text, box.m_strText);
    }
}

} // namespace
