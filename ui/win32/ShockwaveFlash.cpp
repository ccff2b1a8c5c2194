#include "ui/win32/ShockwaveFlash.h"

#include "platform/log/LogFile.h"
#include "ui/win32/FlashControlIds.h"

namespace {

const BYTE* Params(const char* vts) { return reinterpret_cast<const BYTE*>(vts); }

} // namespace

template <class F>
bool CShockwaveFlash::Guarded(const char* what, F&& call)
{
    if (m_hWnd == nullptr)
        return false;
    try {
        call();
        return true;
    } catch (CException* e) {
        e->Delete();
    } catch (...) {
    }
    CLogFile::Log(nullptr, "[CShockwaveFlash] %s failed", what);
    return false;
}

BOOL CShockwaveFlash::Create(LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CreateControl(kel::flash::kClsid, lpszWindowName, dwStyle, rect, pParentWnd, nID);
}

void CShockwaveFlash::LoadMovie(long layer, LPCTSTR lpszUrl)
{
    Guarded("LoadMovie", [&] {
        InvokeHelper(kel::flash::kLoadMovie, DISPATCH_METHOD, VT_EMPTY, nullptr, Params(VTS_I4 VTS_BSTR), layer,
                     lpszUrl);
    });
}

void CShockwaveFlash::Play()
{
    Guarded("Play", [&] { InvokeHelper(kel::flash::kPlay, DISPATCH_METHOD, VT_EMPTY, nullptr, Params(VTS_NONE)); });
}

void CShockwaveFlash::StopPlay()
{
    Guarded("StopPlay",
            [&] { InvokeHelper(kel::flash::kStopPlay, DISPATCH_METHOD, VT_EMPTY, nullptr, Params(VTS_NONE)); });
}

BOOL CShockwaveFlash::IsPlaying()
{
    BOOL playing = FALSE;
    Guarded("IsPlaying",
            [&] { InvokeHelper(kel::flash::kIsPlaying, DISPATCH_METHOD, VT_BOOL, &playing, Params(VTS_NONE)); });
    return playing;
}

void CShockwaveFlash::SetLoop(BOOL bLoop)
{
    Guarded("Loop", [&] { SetProperty(kel::flash::kLoop, VT_BOOL, bLoop); });
}

void CShockwaveFlash::SetBGColor(LPCTSTR lpszColor)
{
    Guarded("BGColor", [&] { SetProperty(kel::flash::kBGColor, VT_BSTR, lpszColor); });
}

void CShockwaveFlash::SetMovie(LPCTSTR lpszPath)
{
    Guarded("Movie", [&] { SetProperty(kel::flash::kMovie, VT_BSTR, lpszPath); });
}
