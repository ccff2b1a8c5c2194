/*
 * Wraps an ActiveX player as a window: Create makes the control by its class id, and each other
 * method is one dispatch call or property write. All of these go through Guarded, which hands the
 * call and its name to the shared guard. Create has to succeed first, since the calls need the
 * control.
 */
#include "ui/win32/ShockwaveFlash.h"

#include "ui/win32/ControlCall.h"
#include "ui/win32/DispatchParams.h"
#include "ui/win32/FlashControlIds.h"

namespace {

template <class F>
void Guarded(CShockwaveFlash& control, const char* what, F&& call)
{
    kel::GuardedControlCall(control, "CShockwaveFlash", what, call);
}

} // namespace

BOOL CShockwaveFlash::Create(LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CreateControl(kel::flash::kClsid, lpszWindowName, dwStyle, rect, pParentWnd, nID);
}

void CShockwaveFlash::LoadMovie(long layer, LPCTSTR lpszUrl)
{
    Guarded(*this, "LoadMovie", [&] {
        // The VTS codes list the argument types in order and must match the arguments after them,
        // because nothing checks a variable argument list at compile time.
        InvokeHelper(kel::flash::kLoadMovie, DISPATCH_METHOD, VT_EMPTY, nullptr,
                     kel::DispatchParams(VTS_I4 VTS_BSTR), layer, lpszUrl);
    });
}

void CShockwaveFlash::Play()
{
    Guarded(*this, "Play", [&] {
        InvokeHelper(kel::flash::kPlay, DISPATCH_METHOD, VT_EMPTY, nullptr, kel::DispatchParams(VTS_NONE));
    });
}

void CShockwaveFlash::StopPlay()
{
    Guarded(*this, "StopPlay", [&] {
        InvokeHelper(kel::flash::kStopPlay, DISPATCH_METHOD, VT_EMPTY, nullptr, kel::DispatchParams(VTS_NONE));
    });
}

BOOL CShockwaveFlash::IsPlaying()
{
    // Set beforehand, so FALSE is the answer when the call fails before writing a result.
    BOOL playing = FALSE;
    Guarded(*this, "IsPlaying", [&] {
        InvokeHelper(kel::flash::kIsPlaying, DISPATCH_METHOD, VT_BOOL, &playing, kel::DispatchParams(VTS_NONE));
    });
    return playing;
}

void CShockwaveFlash::SetLoop(BOOL bLoop)
{
    // The VT code tells SetProperty how to read the value, so the two must agree.
    Guarded(*this, "Loop", [&] { SetProperty(kel::flash::kLoop, VT_BOOL, bLoop); });
}

void CShockwaveFlash::SetBGColor(LPCTSTR lpszColor)
{
    Guarded(*this, "BGColor", [&] { SetProperty(kel::flash::kBGColor, VT_BSTR, lpszColor); });
}

void CShockwaveFlash::SetMovie(LPCTSTR lpszPath)
{
    Guarded(*this, "Movie", [&] { SetProperty(kel::flash::kMovie, VT_BSTR, lpszPath); });
}
