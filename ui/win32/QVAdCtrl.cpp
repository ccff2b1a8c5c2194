/*
 * Drives an embedded ActiveX control by dispatch id, opening pages in it and playing advert
 * records. A message block becomes a record in ChoosePage, Play turns the record into a call
 * description, and Invoke spreads that into the arguments the dispatch driver expects.
 * PlayAdvertInControl runs this path directly on the calling thread, while PostAdvert queues a
 * heap copy that OnPlayAdvert plays and frees. The version flag, set at construction, and the
 * created flag, set by OpenPage, decide whether the control may be used.
 */
#include "base/WindowMessages.h"
#include "ui/win32/QVAdCtrl.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/integration/win32/FileVersion.h"
#include "platform/integration/win32/QVCodePage.h"
#include "platform/integration/win32/QVRegistry.h"
#include "platform/util/win32/QVFiles.h"
#include "ui/win32/ControlCall.h"

const CLSID CLSID_QVAdCtrl = {0x7d3f2a10, 0x5c4b, 0x4e8a, {0x9b, 0x21, 0x3a, 0x6c, 0x0f, 0x1e, 0x7a, 0x03}};

namespace {


// A directory of that name does not count. ChoosePage hands this to the page selection as its file
// test.
bool FileExists(const std::string& path)
{
    const DWORD attributes = ::GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// The advert text in the language's code page.
std::string LanguageText(const std::string& text)
{
    if (text.empty() || QVGetCodePage() != 950)
        return text;
    // Room for four bytes per source byte plus four, so 10 bytes of text get 44. A conversion that
    // reports 0 falls back to the unconverted text.
    std::vector<char> converted(text.size() * 4 + 4, '\0');
    if (QVConvertString(converted.data(), text.c_str(), 950, 936, '?') == 0)
        return text;
    return converted.data();
}

// Whether the installed control knows the calls the adverts make. The file
// does not change while the program runs, so its version is read once for
// every advert (the frame's and each result window's).
bool InstalledVersionOk()
{
    // A function-local static is initialised once even if threads race for it. A file that cannot
    // be opened gives false, and that answer also lasts until the program ends.
    static const bool ok = [] {
        CFileVersion version;
        return version.OpenShared("QVAdCtrl.ocx") && version.AtLeast("2.2.0.0");
    }();
    return ok;
}

} // namespace

CQVAdCtrl::CQVAdCtrl()
{
    m_bVersionOK = InstalledVersionOk() ? 1 : 0;
}

BOOL CQVAdCtrl::Create(LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CreateControl(CLSID_QVAdCtrl, lpszWindowName, dwStyle, rect, pParentWnd, nID);
}

BOOL CQVAdCtrl::OpenPage(const char* url, BOOL show)
{
    if (url == nullptr || *url == '\0')
        return FALSE;
    // Set before the site is checked, so even an attempt without a control counts. From here on
    // IsUsable follows the version flag instead of answering TRUE.
    m_bCreated = 1;
    if (m_pCtrlSite == nullptr)
        return FALSE;
    if (m_bVersionOK) {
        kel::GuardControlCall("CQVAdCtrl::OpenPage", [&] {
            InvokeHelper(13, DISPATCH_METHOD, VT_EMPTY, nullptr, reinterpret_cast<const BYTE*>(VTS_I4 VTS_I4 VTS_BSTR),
                         1L, 0L, url);
            if (show)
                InvokeHelper(9, DISPATCH_METHOD, VT_EMPTY, nullptr,
                             reinterpret_cast<const BYTE*>(VTS_I4 VTS_BSTR VTS_BSTR VTS_BSTR VTS_I4 VTS_I4), 0L,
                             static_cast<const char*>(nullptr), static_cast<const char*>(nullptr),
                             static_cast<const char*>(nullptr), 0L, 0L);
        });
        return TRUE;
    }
    // Without the required version, only a local page is tried: the name is cut at its last dot
    // and given ".htm", so "ads\page.html" becomes "ads\page.htm". It is shown only if that file
    // can be opened.
    if (show) {
        char page[MAX_PATH] = {};
        std::snprintf(page, sizeof page, "%s", url);
        char* dot = std::strrchr(page, '.');
        if (dot != nullptr)
            *dot = '\0';
        std::string htm = std::string(page) + ".htm";
        if (QVCanOpenFile(htm.c_str())) {
            kel::GuardControlCall("CQVAdCtrl::OpenPage", [&] {
                InvokeHelper(9, DISPATCH_METHOD, VT_EMPTY, nullptr,
                             reinterpret_cast<const BYTE*>(VTS_I4 VTS_BSTR VTS_BSTR VTS_BSTR VTS_I4 VTS_I4), 0L,
                             htm.c_str(), static_cast<const char*>(nullptr), static_cast<const char*>(nullptr), 0L, 0L);
            });
        }
    }
    return FALSE;
}

// Reads the block into a new record, then lets the page selection alter that record using the
// shared folder, the caller's names and the file test. The caller owns the result.
std::unique_ptr<kel::AdvertRecord> CQVAdCtrl::ChoosePage(const std::uint8_t* block, std::size_t length,
                                                         const char* first, const char* second,
                                                         const char* defaultUrl)
{
    auto advert = std::make_unique<kel::AdvertRecord>();
    if (block == nullptr || !kel::ReadAdvertRecord(block, length, *advert))
        return nullptr;
    kel::AdvertPageContext context;
    context.folder = QVSharePath();
    context.defaultUrl = defaultUrl;
    context.first = first;
    context.second = second;
    context.fileExists = FileExists;
    kel::ChooseAdvertPages(*advert, context);
    return advert;
}

void CQVAdCtrl::PlayAdvertInControl(const std::uint8_t* block, std::size_t length, const char* first,
                                    const char* second, CQVAdCtrl* control)
{
    // Until OpenPage has been called, IsUsable is TRUE whatever the version, so up to then only a
    // missing control stops the advert here.
    if (control == nullptr || control->m_pCtrlSite == nullptr || !control->IsUsable())
        return;
    const auto advert = ChoosePage(block, length, first, second, control->IsLive() ? "" : nullptr);
    if (!advert) {
        CLogFile::Log(nullptr, "【CQVAdCtrl::PlayAdvertInControl】advert record of %u bytes refused", unsigned(length));
        return;
    }
    control->Play(*advert, false);
}

void CQVAdCtrl::Play(const kel::AdvertRecord& advert, bool textCall)
{
    // A copy, because the text is converted in place and the caller's record is const.
    kel::AdvertRecord shown = advert;
    shown.m_strText = LanguageText(shown.m_strText);
    const CWnd* main = AfxGetMainWnd();
    // The control takes the main window's handle as a 32-bit number, which is enough since Windows
    // handles carry no more than 32 significant bits. Without a main window it is 0.
    const auto owner = static_cast<std::int32_t>(
        reinterpret_cast<std::intptr_t>(main != nullptr ? main->GetSafeHwnd() : nullptr));
    const kel::AdvertCall call = textCall ? kel::AdvertTextCall(shown) : kel::AdvertControlCall(shown, owner);
    Invoke(call);
    // A control made hidden waits for its first advert to show.
    if (call.dispid != 0 && (GetStyle() & WS_VISIBLE) == 0)
        ShowWindow(SW_SHOWNA);
}

// Makes the described call, with dispid 0 meaning there is nothing to call. Each case fixes the
// number and order of its arguments, so the text flags and the count in the call must agree with
// it: the driver trusts the type string and would otherwise misread the stack.
void CQVAdCtrl::Invoke(const kel::AdvertCall& call)
{
    if (call.dispid == 0 || m_pCtrlSite == nullptr)
        return;
    // The dispatch driver reads one variadic argument per parameter
    // character: the table's arguments are laid out for each arity.
    BYTE params[9] = {};
    // One type byte per argument, ended by the zero already in the array. Method 11 is the longest
    // with eight, which fills the nine bytes, so count must not exceed 8. Method 10 needs number,
    // text, number, number, number.
    for (std::size_t i = 0; i < call.count; ++i)
        params[i] = static_cast<BYTE>(call.args[i].text ? VT_BSTRA : VARTYPE(VT_I4));
    // A null argument reaches the control as a null pointer, not as an empty string. The other
    // pointers borrow from the call, which outlives the invocation.
    auto text = [&](std::size_t i) -> const char* {
        return call.args[i].null ? nullptr : call.args[i].value.c_str();
    };
    kel::GuardControlCall("CQVAdCtrl::PlayAdvertInControl", [&] {
        switch (call.dispid) {
        case 9:
            InvokeHelper(9, DISPATCH_METHOD, VT_EMPTY, nullptr, params, long(call.args[0].number), text(1), text(2),
                         text(3), long(call.args[4].number), long(call.args[5].number));
            break;
        case 10:
            InvokeHelper(10, DISPATCH_METHOD, VT_EMPTY, nullptr, params, long(call.args[0].number), text(1),
                         long(call.args[2].number), long(call.args[3].number), long(call.args[4].number));
            break;
        case 11:
            InvokeHelper(11, DISPATCH_METHOD, VT_EMPTY, nullptr, params, long(call.args[0].number), text(1),
                         long(call.args[2].number), long(call.args[3].number), long(call.args[4].number),
                         long(call.args[5].number), long(call.args[6].number), long(call.args[7].number));
            break;
        case 12:
            InvokeHelper(12, DISPATCH_METHOD, VT_EMPTY, nullptr, params, long(call.args[0].number), text(1),
                         long(call.args[2].number), long(call.args[3].number), long(call.args[4].number),
                         long(call.args[5].number), long(call.args[6].number));
            break;
        default:
            break;
        }
    });
}

// Posts a copy, so the caller's record may go away at once. Ownership passes to the receiving
// window only when the post succeeds; on failure the unique_ptr still frees the copy.
bool CQVAdCtrl::PostAdvert(const kel::AdvertRecord& advert)
{
    const HWND hWnd = GetSafeHwnd();
    if (hWnd == nullptr)
        return false;
    auto copy = std::make_unique<kel::AdvertRecord>(advert);
    if (!::PostMessageA(hWnd, WM_KEL_PLAYADVERT, 0, reinterpret_cast<LPARAM>(copy.get())))
        return false;
    // Only lets go of the pointer and never touches the record, which the window's thread may
    // already have played and freed.
    copy.release();
    return true;
}

BEGIN_MESSAGE_MAP(CQVAdCtrl, CWnd)
    ON_MESSAGE(WM_KEL_PLAYADVERT, OnPlayAdvert)
    ON_WM_DESTROY()
END_MESSAGE_MAP()

LRESULT CQVAdCtrl::OnPlayAdvert(WPARAM, LPARAM lParam)
{
    // Takes over the record PostAdvert released, so it is freed on return whether or not the
    // control accepted the call.
    std::unique_ptr<kel::AdvertRecord> advert(reinterpret_cast<kel::AdvertRecord*>(lParam));
    if (advert)
        Play(*advert, true);
    return 0;
}

void CQVAdCtrl::OnDestroy()
{
    // The system discards a destroyed window's queued messages without knowing that lParam owns
    // memory. The filter removes only this message for this window and leaves the others queued.
    MSG pending;
    while (::PeekMessageA(&pending, m_hWnd, WM_KEL_PLAYADVERT, WM_KEL_PLAYADVERT, PM_REMOVE))
        delete reinterpret_cast<kel::AdvertRecord*>(pending.lParam);
    CWnd::OnDestroy();
}
