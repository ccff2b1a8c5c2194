// The framework first: it brings in the socket headers before windows.h.
#include <afxwin.h>

#include "ui/win32/ExternalDispatch.h"

#include "base/win32/AnsiText.h"
#include "platform/log/LogFile.h"
#include "ui/ExternalNames.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {


// A page's arguments read by the method's signature, in the page's order
// (they arrive last first). False when there are too few or one does not
// convert: a page decides what it passes, so nothing is read unchecked.
struct PageArgs {
    // Texts and numbers are counted separately: a signature of one text and four numbers fills
    // texts[0] and numbers[0] to numbers[3].
    std::vector<std::string> texts;
    std::vector<long> numbers;
};

bool ReadArgs(DISPPARAMS* params, const char* signature, PageArgs& out)
{
    const UINT wanted = static_cast<UINT>(std::strlen(signature));
    // Surplus arguments are accepted and ignored; only a shortage is refused.
    if (params == nullptr || params->cArgs < wanted || (wanted > 0 && params->rgvarg == nullptr))
        return false;
    for (UINT i = 0; i < wanted; ++i) {
        // With three arguments passed and two wanted, this reads rgvarg[2] and then rgvarg[1];
        // rgvarg[0], the page's last one, is left alone.
        VARIANT& in = params->rgvarg[params->cArgs - 1 - i];
        VARIANT v;
        ::VariantInit(&v);
        const bool text = signature[i] == 't';
        // The conversion goes into a separate variant, so the page's argument keeps its type. A
        // text such as "12" passes as the number 12.
        if (FAILED(::VariantChangeType(&v, &in, 0, text ? VT_BSTR : VT_I4)))
            return false;
        if (text)
            out.texts.push_back(kel::AnsiFromWide(v.bstrVal));
        else
            out.numbers.push_back(v.lVal);
        ::VariantClear(&v);
    }
    return true;
}

void SetTrue(VARIANT* result)
{
    ::VariantClear(result);
    result->vt = VT_BOOL;
    result->boolVal = VARIANT_TRUE;
}

} // namespace

CExternalDispatch& TheExternalDispatch()
{
    static CExternalDispatch s_dispatch;
    return s_dispatch;
}

HRESULT CExternalDispatch::QueryInterface(REFIID riid, void** ppv)
{
    if (ppv == nullptr)
        return E_POINTER;
    if (riid == IID_IDispatch) {
        *ppv = static_cast<IDispatch*>(this);
        AddRef();
        return S_OK;
    }
    *ppv = nullptr;
    return E_NOINTERFACE;
}

HRESULT CExternalDispatch::GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID, DISPID* ids)
{
    if (count > 0 && (names == nullptr || ids == nullptr))
        return E_POINTER;
    HRESULT hr = S_OK;
    for (UINT i = 0; i < count; ++i) {
        // Each name gets its id even after an unknown one; a single unknown name is enough for the
        // error result.
        ids[i] = kel::LookUpExternalName(kel::AnsiFromWide(names[i]));
        if (ids[i] == DISPID_UNKNOWN)
            hr = DISP_E_UNKNOWNNAME;
    }
    return hr;
}

HRESULT CExternalDispatch::Invoke(DISPID id, REFIID, LCID, WORD flags, DISPPARAMS* params, VARIANT* result,
                                  EXCEPINFO*, UINT*)
{
    // An id outside the known range is answered with success, and the result is left untouched.
    if (id < kel::kExternalIsOurCustomBrowser || id > kel::kExternalCustomFunctionWithParams)
        return S_OK;
    // Reading any known name as a property yields TRUE without running its action. The flags are
    // tested separately, so a call carrying both gets both treatments.
    if ((flags & DISPATCH_PROPERTYGET) != 0 && result != nullptr)
        SetTrue(result);
    if ((flags & DISPATCH_METHOD) != 0) {
        // Refused arguments are only logged: the page still receives S_OK.
        RunAction(id, params);
        if (id == kel::kExternalIsOurCustomBrowser && result != nullptr)
            SetTrue(result);
    }
    return S_OK;
}

void CExternalDispatch::RunAction(DISPID id, DISPPARAMS* params)
{
    PageArgs args;
    // The fixed indexes in the switch rely on this check. A changed signature needs its case
    // changed with it, or an index could run past the end.
    if (!ReadArgs(params, kel::ExternalSignature(id), args)) {
        CLogFile::Log(nullptr, "[CExternalDispatch] method %ld refused: %u unsuitable arguments",
                      static_cast<long>(id), params != nullptr ? params->cArgs : 0u);
        return;
    }
    switch (id) {
    case kel::kExternalDoneSend:
        // Without an installed handler the report is dropped silently.
        if (m_pHandler != nullptr)
            m_pHandler->OnShopItemReport(args.texts[0].c_str(), args.numbers[0], args.numbers[1], args.numbers[2],
                                         args.numbers[3]);
        break;
    case kel::kExternalGetFloraHealth:
        if (m_pHandler != nullptr)
            m_pHandler->OnFloraHealthRequest();
        break;
    case kel::kExternalCustomFunction:
        AfxMessageBox("Do whatever you like here!");
        break;
    case kel::kExternalCustomFunctionWithParams: {
        // The fixed text takes 28 characters, the number at most 11 and the terminator 1, so 40 of
        // the 64 extra bytes can be used.
        std::vector<char> text(args.texts[0].size() + 64);
        std::snprintf(text.data(), text.size(), "parameter 1: %s\nparameter 2:  %ld", args.texts[0].c_str(),
                      args.numbers[0]);
        AfxMessageBox(text.data());
        break;
    }
    default:
        break;
    }
}
