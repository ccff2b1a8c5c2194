/*
 * Calls script functions in a hosted page through COM automation. SetDocument must have succeeded
 * first; each CallJScript overload then packs its texts into a list for Invoke, which looks the
 * function up by name and runs it with the arguments reversed. Failures return FALSE and leave
 * their reason in m_strError.
 */
#include "ui/win32/HtmlScriptHost.h"

#include <oleauto.h>

#include "base/win32/AnsiText.h"

namespace {


// The call's arguments as VT_BSTR variants, last argument first as IDispatch
// expects them; cleared on every path.
class ReversedArgs {
public:
    explicit ReversedArgs(const std::vector<std::string>& args) : m_Vars(args.size())
    {
        for (size_t i = 0; i < args.size(); ++i) {
            // For the arguments a and b, a goes to m_Vars[1] and b to m_Vars[0].
            VARIANT& v = m_Vars[args.size() - 1 - i];
            ::VariantInit(&v);
            const std::wstring text = kel::WideFromAnsi(args[i].c_str());
            v.vt = VT_BSTR;
            // Null here means memory ran out. An empty text still gives a valid string, so
            // Complete does not mistake it for a failure.
            v.bstrVal = ::SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
        }
    }
    ~ReversedArgs()
    {
        for (VARIANT& v : m_Vars)
            ::VariantClear(&v);
    }
    // A copy would free the same strings a second time.
    ReversedArgs(const ReversedArgs&) = delete;
    ReversedArgs& operator=(const ReversedArgs&) = delete;
    bool Complete() const
    {
        for (const VARIANT& v : m_Vars)
            if (v.bstrVal == nullptr)
                return false;
        return true;
    }
    // The result points into m_Vars, so this object has to outlive the call that uses it.
    DISPPARAMS Params() { return DISPPARAMS{m_Vars.data(), nullptr, static_cast<UINT>(m_Vars.size()), 0}; }

private:
    std::vector<VARIANT> m_Vars;
};

} // namespace

CString GetSystemErrorText(DWORD code)
{
    char* buffer = nullptr;
    // The system allocates the buffer, which is why LocalFree follows. Inserts are ignored because
    // no values are supplied for markers such as %1.
    const DWORD n = ::FormatMessageA(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                                         FORMAT_MESSAGE_IGNORE_INSERTS,
                                     nullptr, code, MAKELANGID(LANG_NEUTRAL, SUBLANG_SYS_DEFAULT),
                                     reinterpret_cast<char*>(&buffer), 0, nullptr);
    if (n == 0 || buffer == nullptr)
        return CString("FormatMessage Netive Error");
    CString text(buffer);
    ::LocalFree(buffer);
    return text;
}

BOOL CHtmlScriptHost::SetDocument(IDispatch* pDocument)
{
    // The old document goes first, so after a failure none is held and later calls stop at the
    // check in Invoke.
    m_pDocument.Reset();
    if (pDocument != nullptr)
        pDocument->QueryInterface(IID_IHTMLDocument2, m_pDocument.ReceiveVoid());
    // One check covers both a null document and one without the HTML interface.
    if (!m_pDocument) {
        SetError("Failed to get HTML document COM object");
        return FALSE;
    }
    return TRUE;
}

BOOL CHtmlScriptHost::CallJScript(const char* function, VARIANT* pResult)
{
    return Invoke(function, {}, pResult);
}

BOOL CHtmlScriptHost::CallJScript(const char* function, const char* arg1, VARIANT* pResult)
{
    // A std::string must not be built from null, so a missing argument is passed as empty text.
    return Invoke(function, {arg1 != nullptr ? arg1 : ""}, pResult);
}

BOOL CHtmlScriptHost::CallJScript(const char* function, const char* arg1, const char* arg2, VARIANT* pResult)
{
    return Invoke(function, {arg1 != nullptr ? arg1 : "", arg2 != nullptr ? arg2 : ""}, pResult);
}

BOOL CHtmlScriptHost::CallJScript(const char* function, const char* arg1, const char* arg2, const char* arg3,
                                  VARIANT* pResult)
{
    return Invoke(function, {arg1 != nullptr ? arg1 : "", arg2 != nullptr ? arg2 : "", arg3 != nullptr ? arg3 : ""},
                  pResult);
}

BOOL CHtmlScriptHost::Invoke(const char* function, const std::vector<std::string>& args, VARIANT* pResult)
{
    kel::ComPtr<IDispatch> script;
    // The order matters: get_Script is called only with a document, and a success that delivers no
    // object is still refused.
    if (!m_pDocument || FAILED(m_pDocument->get_Script(script.Receive())) || !script) {
        SetError("Cannot GetScript");
        return FALSE;
    }
    // GetIDsOfNames takes a writable pointer, so the name needs a buffer of its own that lives
    // through the call.
    std::wstring name = kel::WideFromAnsi(function);
    LPOLESTR names[1] = {name.data()};
    DISPID id = DISPID_UNKNOWN;
    HRESULT hr = script->GetIDsOfNames(IID_NULL, names, 1, LOCALE_SYSTEM_DEFAULT, &id);
    if (FAILED(hr)) {
        SetError(GetSystemErrorText(static_cast<DWORD>(hr)));
        return FALSE;
    }
    ReversedArgs reversed(args);
    // Checked before the call, so the script never receives a missing string in place of an
    // argument.
    if (!reversed.Complete()) {
        SetError(GetSystemErrorText(static_cast<DWORD>(E_OUTOFMEMORY)));
        return FALSE;
    }
    DISPPARAMS params = reversed.Params();
    VARIANT value;
    ::VariantInit(&value);
    // Zeroed so that the three strings can be freed whether or not the script filled them in;
    // freeing null does nothing.
    EXCEPINFO excep{};
    UINT argErr = 0;
    hr = script->Invoke(id, IID_NULL, LOCALE_SYSTEM_DEFAULT, DISPATCH_METHOD, &params, &value, &excep, &argErr);
    ::SysFreeString(excep.bstrSource);
    ::SysFreeString(excep.bstrDescription);
    ::SysFreeString(excep.bstrHelpFile);
    if (FAILED(hr)) {
        ::VariantClear(&value);
        SetError(GetSystemErrorText(static_cast<DWORD>(hr)));
        return FALSE;
    }
    if (pResult != nullptr) {
        // VariantCopy clears its target first, so the caller must pass an initialised VARIANT. If
        // the copy fails, the error goes into pResult and the return stays TRUE, because the
        // script has already run.
        const HRESULT copied = ::VariantCopy(pResult, &value);
        if (FAILED(copied)) {
            ::VariantClear(pResult);
            pResult->vt = VT_ERROR;
            pResult->scode = copied;
        }
    }
    ::VariantClear(&value);
    return TRUE;
}

void CHtmlScriptHost::SetError(const char* reason)
{
    m_strError = CString("JSCall Error:\n") + (reason != nullptr ? reason : "");
}
