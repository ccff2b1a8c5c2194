// The wrapper window of the animation player control: creates it by its
// class id and calls it by dispatch id. A failing call is logged and gives
// the empty answer, so no dispatch exception leaves a wrapper.
#pragma once

#include <afxdisp.h>
#include <afxwin.h>

class CShockwaveFlash : public CWnd
{
public:
    BOOL Create(LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    void LoadMovie(long layer, LPCTSTR lpszUrl);
    void Play();
    void StopPlay();
    BOOL IsPlaying();
    void SetLoop(BOOL bLoop);
    void SetBGColor(LPCTSTR lpszColor);
    void SetMovie(LPCTSTR lpszPath);
};
