// The library's progress bar. It paints a gradient, a sliding marker
// picture, blocks or a growing picture over a colour, picture or parent
// background, a frame, and a caption with the percentage or the value
// (turned at any angle, in two colours where it crosses the filled part).
// A marquee style moves a segment to the end and back. The range and the
// position are kept here, so messages of the native control reach them.
#pragma once

#include <afxcmn.h>

#include "odctrls/controls/ODProgressGeometry.h"
#include "odctrls/controls/ODThemedValue.h"
#include "odctrls/controls/win32/ODParentBackground.h"
#include "odctrls/controls/win32/ODProgressBlocks.h"
#include "odctrls/controls/win32/ODTooltip.h"
#include "odctrls/paint/win32/ODFrameSkin.h"
#include "odctrls/paint/win32/ODGifImage.h"
#include "odctrls/paint/win32/ODGradient.h"
#include "base/win32/GdiHandles.h"

class CODProgressCtrl : public CProgressCtrl, public CODProgressBlocks
{
    DECLARE_DYNAMIC(CODProgressCtrl)

public:
    // Colours: background, caption over the empty part, caption over the
    // filled part, gradient start and end.
    enum : int { kBkgnd = 0, kText, kTextOnBar, kBarStart, kBarEnd, kColorCount };

    static COLORREF s_crColors[kColorCount];
    static COLORREF s_crBorder;
    static int s_nBkMode, s_nPrgMode, s_nBorderWidth;
    static char s_szBkImg[128], s_szVertBkImg[128], s_szBarImg[128], s_szVertBarImg[128], s_szGrowImg[128],
        s_szVertGrowImg[128];
    static void LoadSkinConfig();

    CODProgressCtrl();
    ~CODProgressCtrl() override = default;

    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) override;

    virtual void ApplyTheme();

    // Bounds put in order; SetRange keeps 16 bits, SetRange32 all 32.
    void SetRange(short nLower, short nUpper);
    void SetRange32(int nLower, int nUpper);
    void GetRange(int& nLower, int& nUpper) const;
    int SetPos(int nPos);
    int OffsetPos(int nPos);
    int StepIt();
    int SetStep(int nStep);
    int GetPos() const { return m_nPos; }
    int GetMarqueeTail() const { return m_nTail; }

    // 0 colour, 1 picture, 2 parent background; the previous mode.
    int SetBkMode(int nMode);
    int GetBkMode() const { return m_BkMode.Get(); }
    // 0 gradient, 1 marker picture, 2 blocks, 3 growing picture.
    int SetPrgMode(int nMode);
    void ModifyProgressStyle(UINT nRemove, UINT nAdd);
    UINT GetProgressStyle() const { return m_nStyle; }
    // The previous colour, or -1 for an index outside 0..4.
    COLORREF SetColor(COLORREF color, int nIndex);
    COLORREF GetColor(int nIndex) const;
    void SetFont(const LOGFONT* pFont);
    void GetFont(LOGFONT* pFont) const;
    void SetTextAngle(int nDegrees);
    int GetTextAngle() const { return m_nTextAngle; }
    // Replaces the clip region (a copy is kept); null clears it.
    void SetClipRegion(HRGN hRgn);
    CString SetText(const CString& text);
    CString GetText() const { return m_strText; }
    void SetTooltipText(const CString& text, UINT nMode);
    void SetTooltipText(const CString& text);
    UINT SetTooltipMode(UINT nMode);
    UINT GetTooltipMode() const { return m_nTooltipMode; }
    // The caption as shown: the prefix and the figure of the style.
    CString GetDisplayText() const;
    void SizeToContent(SIZE* pSize);
    void InvalidateMarker(int nOldPos, int nNewPos);
    void RecaptureBackground(CDC* pParentDC);
    void EnsureTooltip();
    CODFrameSkin& Frame() { return m_Frame; }

protected:
    virtual void OnPosChanged(int nNewPos);
    virtual BOOL OnPosChanging(int nOldPos, int nNewPos);
    virtual void DrawBar(CDC* pDC, const RECT& content);
    virtual void DrawFrame(CDC* pDC, const RECT& client);
    virtual void DrawBackground(CDC* pDC, const RECT& content);

    void PreSubclassWindow() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void SetUp();
    void TakeImages();
    void LoadBarImages();
    RECT ContentRect() const;
    ODProgressRange Range() const { return m_Range; }
    void StorePosition(int nPos);
    int MoveTo(int nValue, bool bRelative);
    ODBarAxis Axis() const;
    RECT MarkerRect(const RECT& content, double f) const;
    void DrawCaption(CDC* pDC, const RECT& content);
    void PaintWindow();

    ODThemed<COLORREF> m_Colors[kColorCount];
    ODThemed<int> m_BkMode;
    ODThemed<int> m_PrgMode;
    ODThemed<COLORREF> m_Border;
    ODThemed<int> m_BorderWidth;
    CODFrameSkin m_Frame;
    CODGradient m_Gradient;
    ODParentBackground m_Background;
    LOGFONT m_Font;
    UINT m_nStyle = 0x300;
    UINT m_nTooltipMode = 0x200;
    int m_nTextAngle = 0;
    kel::RegionHandle m_Clip;
    CString m_strTooltip;
    CString m_strText;
    ODProgressRange m_Range;
    int m_nPos = 0;
    int m_nStep = 1;
    int m_nShift = 0;
    int m_nTail = 0;
    int m_nMarqueeLength = 40;
    CODGifImage m_BkImage;
    CODGifImage m_BarImage;
    CODGifImage m_GrowImage;
    CODTooltip m_Tooltip;
    BOOL m_bTooltipCreated = FALSE;
    BOOL m_bHovering = FALSE;
};
