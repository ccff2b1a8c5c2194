/*
 * Holds one OLE data object pointer and reads data from it. A flag set on attaching decides
 * whether the held reference is dropped later. Queries first turn the clipboard format into a
 * FORMATETC, then ask the object; with nothing attached they report failure.
 */
#include <afxdisp.h>

namespace {

// A caller's FORMATETC wins entirely, and cfFormat is then ignored.
FORMATETC DefaultFormat(CLIPFORMAT cfFormat, LPFORMATETC lpFormatEtc)
{
    if (lpFormatEtc != nullptr) return *lpFormatEtc;
    FORMATETC fmt{};
    fmt.cfFormat = cfFormat;
    fmt.dwAspect = DVASPECT_CONTENT;
    fmt.lindex = -1;
    fmt.tymed = TYMED_HGLOBAL;
    return fmt;
}

}  // namespace

BOOL COleDataObject::AttachClipboard()
{
    Release();
    LPDATAOBJECT p = nullptr;
    if (FAILED(::OleGetClipboard(&p)) || p == nullptr) return FALSE;
    // OleGetClipboard hands over a counted reference, so TRUE makes Release() give it back.
    Attach(p, TRUE);
    return TRUE;
}

void COleDataObject::Attach(LPDATAOBJECT lpDataObject, BOOL bAutoRelease)
{
    Release();
    m_lpDataObject = lpDataObject;
    m_bAutoRelease = bAutoRelease;
}

// The reference passes to the caller uncounted, whatever m_bAutoRelease says.
LPDATAOBJECT COleDataObject::Detach()
{
    LPDATAOBJECT p = m_lpDataObject;
    m_lpDataObject = nullptr;
    return p;
}

void COleDataObject::Release()
{
    if (m_lpDataObject != nullptr && m_bAutoRelease) m_lpDataObject->Release();
    m_lpDataObject = nullptr;
}

BOOL COleDataObject::IsDataAvailable(CLIPFORMAT cfFormat, LPFORMATETC lpFormatEtc)
{
    if (m_lpDataObject == nullptr) return FALSE;
    FORMATETC fmt = DefaultFormat(cfFormat, lpFormatEtc);
    // QueryGetData can answer S_FALSE, which SUCCEEDED would accept.
    return m_lpDataObject->QueryGetData(&fmt) == S_OK;
}

// The caller must GlobalFree the result.
HGLOBAL COleDataObject::GetGlobalData(CLIPFORMAT cfFormat, LPFORMATETC lpFormatEtc)
{
    if (m_lpDataObject == nullptr) return nullptr;
    FORMATETC fmt = DefaultFormat(cfFormat, lpFormatEtc);
    STGMEDIUM medium{};
    if (FAILED(m_lpDataObject->GetData(&fmt, &medium))) return nullptr;
    HGLOBAL hCopy = nullptr;
    if (medium.tymed == TYMED_HGLOBAL && medium.hGlobal != nullptr) {
        // Copy, so the caller owns what it gets whatever the medium's owner.
        const SIZE_T size = ::GlobalSize(medium.hGlobal);
        hCopy = ::GlobalAlloc(GMEM_MOVEABLE, size);
        void* dst = hCopy != nullptr ? ::GlobalLock(hCopy) : nullptr;
        const void* src = ::GlobalLock(medium.hGlobal);
        if (dst != nullptr && src != nullptr) ::CopyMemory(dst, src, size);
        if (src != nullptr) ::GlobalUnlock(medium.hGlobal);
        if (dst != nullptr) ::GlobalUnlock(hCopy);
    }
    ::ReleaseStgMedium(&medium);
    // Still null if the medium was not global memory.
    return hCopy;
}
