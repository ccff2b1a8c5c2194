// The moving text: a drawing object, not a window. It draws a table of
// rows and cells (plain text, links with their own colours and tips) into
// a rectangle of its owner window and moves it a little on every tick, the
// whole block up or down and single rows sideways, each wrapping round
// without a seam. The owner's timer drives the ticks; without one the
// object runs a worker of its own, which ends when told.
#pragma once

#include <afxwin.h>

#include <condition_variable>
#include <mutex>
#include <thread>

#include "odctrls/controls/ODTxtMovModel.h"

class ODTxtMov
{
public:
    // The skin's colours, from section "ODTxtMov": text, text under the
    // pointer, link, link under the pointer, visited link.
    static COLORREF s_crColors[ODTxtMovModel::kColorCount];
    static void LoadColors();

    ODTxtMov();
    // Owner, timer and client mode given at once; a 12-pixel font.
    ODTxtMov(CWnd* pOwner, UINT nTimerId, int nClientMode);
    virtual ~ODTxtMov();
    ODTxtMov(const ODTxtMov&) = delete;
    ODTxtMov& operator=(const ODTxtMov&) = delete;

    // Colours the program did not set follow the skin.
    virtual void ApplyTheme();
    // On the timer one tick; on the worker, ticks until told to stop.
    virtual void Step();
    virtual BOOL Start(int on);
    // With a DC: lays out and draws into rect, which becomes the draw
    // rectangle. Without: invalidates the rows where they show in rect.
    virtual void Draw(CDC* pDC, const RECT* rect);
    virtual void Invalidate(const RECT* rect, BOOL bErase);
    virtual void Update();

    void SetOwner(CWnd* pOwner, UINT nTimerId, int nClientMode);
    int SetTimerMode(int nMode);
    int GetTimerMode() const { return m_nTimerMode; }

    void SetText(const CString& text);
    void AppendText(const CString& text);
    // Table markup ("<TR ...><TD ...>...</TD></TR>"); without rows, plain
    // text with its web addresses as links.
    void SetMarkup(const char* markup);
    void GetText(CString* pText) const;
    void DumpMarkup(CString* pText) const;
    void Reset();

    COLORREF SetColor(COLORREF color, int nIndex);
    COLORREF GetColor(int nIndex) const;
    void SetFont(const LOGFONT* pFont);
    void GetFont(LOGFONT* pFont) const;

    void EnableMoving(int on);
    int IsMoving() const { return m_bMoving; }
    // 0 is refused (returns 0); otherwise the previous interval.
    int SetInterval(int nMilliseconds);
    int GetInterval() const { return m_nInterval; }

    void SetAlign(int nAlign);
    // The step of every row and of later plain-text rows.
    float SetDefaultStep(float fStep);
    int SetDefaultRowPos(int nPos);
    int SetVerticalAlign(int nAlign);
    int SetVerticalGap(int nGap);
    float SetVerticalStep(float fStep);
    BOOL SetRowAttrs(int nRow, const ODTxtRow& attrs);
    BOOL GetRowAttrs(int nRow, ODTxtRow* pAttrs) const;
    // The cell's font is a LOGFONT the caller keeps alive, or null.
    BOOL SetCell(int nRow, int nCell, const ODTxtCell& cell);
    BOOL GetCell(int nRow, int nCell, ODTxtCell* pCell) const;

    // Clears the hot cell and repaints, looking for the cell under the point.
    void HitTest(int bHitTest, POINT point);
    // nKind 1 the link target, 2 the tooltip, other the text; 0 when there
    // is no hot cell.
    int GetHotCellText(CString* pText, int nKind) const;
    void MarkHotCellVisited();
    // Lays out on the DC: the widest row and the content height.
    SIZE Measure(CDC* pDC);
    void ResetOffsets();

private:
    bool OwnerIsWindow() const;
    void Tick();
    void WorkerLoop();
    void StopWorker();

    mutable std::mutex m_Lock; // the table and its offsets, shared with the worker
    ODTxtMovModel m_Model;
    LOGFONT m_Font;
    int m_nInterval = 25;
    CWnd* m_pOwner = nullptr;
    int m_nTimerMode = 1;
    int m_nClientMode = 1;
    UINT m_nTimerId = 0;
    int m_bMoving = 0;
    std::thread m_Worker;
    std::condition_variable m_Wake;
    bool m_bStopWorker = false;
};
