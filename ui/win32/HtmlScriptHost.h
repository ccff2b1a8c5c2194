// Calls the script functions of a page shown in a hosted browser: holds the
// page's HTML document, finds a function of its script by name and invokes
// it with text arguments, keeping a readable text of the last failure.
#pragma once

#include <afxwin.h>
#include <mshtml.h>

#include "base/win32/ComPtr.h"

#include <string>
#include <vector>

// The system's text for an error code, or "FormatMessage Netive Error".
CString GetSystemErrorText(DWORD code);

class CHtmlScriptHost
{
public:
    CHtmlScriptHost() = default;
    CHtmlScriptHost(const CHtmlScriptHost&) = delete;
    CHtmlScriptHost& operator=(const CHtmlScriptHost&) = delete;

    // Releases the held document and keeps pDocument's IHTMLDocument2.
    BOOL SetDocument(IDispatch* pDocument);
    BOOL HasDocument() const { return m_pDocument ? TRUE : FALSE; }
    void ReleaseDocument() { m_pDocument.Reset(); }

    // pResult (may be null) receives the function's value.
    BOOL CallJScript(const char* function, VARIANT* pResult = nullptr);
    BOOL CallJScript(const char* function, const char* arg1, VARIANT* pResult = nullptr);
    BOOL CallJScript(const char* function, const char* arg1, const char* arg2, VARIANT* pResult = nullptr);
    BOOL CallJScript(const char* function, const char* arg1, const char* arg2, const char* arg3,
                     VARIANT* pResult = nullptr);
    BOOL Invoke(const char* function, const std::vector<std::string>& args, VARIANT* pResult);

    // Last error := "JSCall Error:\n" + reason.
    void SetError(const char* reason);
    CString GetLastError() const { return m_strError; }

private:
    kel::ComPtr<IHTMLDocument2> m_pDocument;
    CString m_strError;
};
