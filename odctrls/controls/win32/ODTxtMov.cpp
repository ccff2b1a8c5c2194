/*
 * Joins the text model, which keeps the table, lays it out and moves it, to a Win32 owner window,
 * a DC and a source of ticks. EnableMoving starts either a window timer or a worker thread; each
 * tick invalidates the rows where they were, advances the model, invalidates them where they are
 * now and asks the owner to repaint. The owner's paint code is then expected to call Draw with a
 * DC, which paints through a short-lived surface. m_Lock guards the model and the font between the
 * two threads; it is not recursive, so it is released before calls that can lead back into Draw.
 */
#include "odctrls/controls/win32/ODTxtMov.h"

#include <array>
#include <chrono>
#include <cstring>
#include <map>
#include <optional>
#include <system_error>
#include <utility>
#include <vector>

#include "base/win32/GdiHandles.h"
#include "odctrls/controls/win32/ODControlFont.h"
#include "odctrls/win32/ODInit.h"
#include "base/win32/RectConvert.h"

namespace {

constexpr const char* kTxtMovSection = "ODTxtMov";
// In the order of the model's colour indexes, which s_crColors shares.
constexpr const char* kTxtMovColorKeys[ODTxtMovModel::kColorCount] = {
    "TxtMovNormalColor", "TxtMovFocusColor", "TxtMovLinkerColor", "TxtMovLinkerFocusColor", "TxtMovVisitedColor"};
// DT_SINGLELINE keeps line breaks in a cell from starting a new line. DT_NOCLIP lets text run past
// the cell's rectangle, leaving the DC's clip region as the limit.
constexpr UINT kCellFormat = DT_SINGLELINE | DT_NOCLIP;

// Measures and draws cells on a DC in their fonts, each font made once
// per draw.
class DcSurface : public ODTxtSurface
{
public:
    // The font is held by reference and must outlive the surface. Measure and Draw pass m_Font and
    // hold m_Lock for the surface's whole life, so SetFont cannot change it meanwhile.
    DcSurface(HDC dc, const LOGFONT& ownerFont) : m_Dc(dc), m_OwnerFont(ownerFont) {}
    ~DcSurface() override = default;
    DcSurface(const DcSurface&) = delete;
    DcSurface& operator=(const DcSurface&) = delete;

    ODSize MeasureCell(const ODTxtCell& cell, bool underline) override
    {
        Select(cell, underline);
        SIZE size = {0, 0};
        ::GetTextExtentPoint32A(m_Dc, cell.text.c_str(), static_cast<int>(cell.text.size()), &size);
        return ODSize{size.cx, size.cy};
    }
    void DrawCell(const ODTxtCell& cell, const kel::QVRect& rect, std::uint32_t color, bool underline) override
    {
        Select(cell, underline);
        ::SetTextColor(m_Dc, color);
        RECT r = kel::ToWinRect(rect);
        ::DrawTextA(m_Dc, cell.text.c_str(), static_cast<int>(cell.text.size()), &r, kCellFormat);
    }

private:
    // Fonts are cached by LOGFONT address and underline flag, so a cell drawn both plain and
    // underlined uses two fonts. A null font means the owner's.
    void Select(const ODTxtCell& cell, bool underline)
    {
        const auto key = std::make_pair(cell.font, underline);
        auto found = m_Fonts.find(key);
        if (found == m_Fonts.end()) {
            LOGFONT lf = cell.font != nullptr ? *static_cast<const LOGFONT*>(cell.font) : m_OwnerFont;
            lf.lfUnderline = underline ? TRUE : FALSE;
            found = m_Fonts.emplace(key, kel::FontHandle(::CreateFontIndirectA(&lf))).first;
        }
        // Only the first selection goes through the guard, which thereby remembers the DC's own
        // font. Later ones select directly, so what the guard puts back stays the original.
        if (m_Restore)
            ::SelectObject(m_Dc, found->second.Get());
        else
            m_Restore.emplace(m_Dc, found->second.Get());
    }

    HDC m_Dc;
    const LOGFONT& m_OwnerFont;
    // Must be declared before m_Restore: members are destroyed in reverse order, and GDI does not
    // properly delete a font still selected into a DC.
    std::map<std::pair<const void*, bool>, kel::FontHandle> m_Fonts;
    // Puts the DC's own font back before the fonts above go.
    std::optional<kel::SelectGuard> m_Restore;
};

// Collects the rectangles while Draw holds the lock, so that the window calls can follow after it
// is released.
class RowRects : public ODTxtInvalidator
{
public:
    std::vector<RECT> rows;
    void InvalidateRow(const kel::QVRect& rect) override { rows.push_back(kel::ToWinRect(rect)); }
};

} // namespace

namespace {

// The skin's shared colours in the model's form.
std::array<std::uint32_t, ODTxtMovModel::kColorCount> SharedColors()
{
    std::array<std::uint32_t, ODTxtMovModel::kColorCount> colors;
    for (int i = 0; i < ODTxtMovModel::kColorCount; ++i)
        colors[i] = ODTxtMov::s_crColors[i];
    return colors;
}

} // namespace

// COLORREF is ordered blue, green, red from the high byte down, so 0xFF0000 is blue and 0x0000FF
// is red.
COLORREF ODTxtMov::s_crColors[ODTxtMovModel::kColorCount] = {0x000000, 0x000000, 0xFF0000, 0x0000FF, 0x800080};

// Changes only the shared colours. Objects that already exist take them up in ApplyTheme.
void ODTxtMov::LoadColors()
{
    for (int i = 0; i < ODTxtMovModel::kColorCount; ++i)
        s_crColors[i] = ODGetColor(kTxtMovSection, kTxtMovColorKeys[i], s_crColors[i]);
}

ODTxtMov::ODTxtMov() : m_Model(SharedColors().data()), m_Font(ODLibraryLogFont(-14)) {}

ODTxtMov::ODTxtMov(CWnd* pOwner, UINT nTimerId, int nClientMode) : m_Model(SharedColors().data())
{
    // Only the height and the face: every other field 0.
    std::memset(&m_Font, 0, sizeof(m_Font));
    // A positive height is that of the character cell, internal leading included; a negative one
    // would be that of the characters alone.
    m_Font.lfHeight = 12;
    std::strcpy(m_Font.lfFaceName, "宋体");
    SetOwner(pOwner, nTimerId, nClientMode);
}

ODTxtMov::~ODTxtMov()
{
    // The worker uses the members, so it has to be gone before they are destroyed. It is stopped
    // whatever the timer mode is now.
    StopWorker();
    if (m_bMoving && m_nTimerMode && OwnerIsWindow())
        ::KillTimer(m_pOwner->GetSafeHwnd(), m_nTimerId);
}

// Tests the window handle, not the CWnd object, which must stay alive as long as it is set here.
bool ODTxtMov::OwnerIsWindow() const
{
    return m_pOwner != nullptr && ::IsWindow(m_pOwner->GetSafeHwnd());
}

void ODTxtMov::ApplyTheme()
{
    std::lock_guard<std::mutex> hold(m_Lock);
    m_Model.FollowColors(SharedColors().data());
}

// Set these while nothing moves: a running timer belongs to the window and ID it was started with,
// and stopping uses the current ones.
void ODTxtMov::SetOwner(CWnd* pOwner, UINT nTimerId, int nClientMode)
{
    m_pOwner = pOwner;
    m_nTimerId = nTimerId;
    m_nClientMode = nClientMode;
}

// Only stores the mode and returns the old one. Change it while stopped, since Start(0) decides by
// the current mode whether to end a timer or a worker.
int ODTxtMov::SetTimerMode(int nMode)
{
    return std::exchange(m_nTimerMode, nMode);
}

void ODTxtMov::Reset()
{
    std::lock_guard<std::mutex> hold(m_Lock);
    m_Model.Reset();
}

void ODTxtMov::SetText(const CString& text)
{
    // One lock covers both steps, so a tick or paint never sees the table emptied but not yet
    // refilled. Calling the public Reset here would lock the mutex twice.
    std::lock_guard<std::mutex> hold(m_Lock);
    m_Model.Reset();
    m_Model.AppendText(static_cast<const char*>(text));
}

void ODTxtMov::AppendText(const CString& text)
{
    std::lock_guard<std::mutex> hold(m_Lock);
    m_Model.AppendText(static_cast<const char*>(text));
}

void ODTxtMov::SetMarkup(const char* markup)
{
    if (markup == nullptr)
        return;
    std::lock_guard<std::mutex> hold(m_Lock);
    m_Model.SetMarkup(markup);
}

void ODTxtMov::GetText(CString* pText) const
{
    if (pText == nullptr)
        return;
    std::lock_guard<std::mutex> hold(m_Lock);
    *pText = m_Model.GetText().c_str();
}

void ODTxtMov::DumpMarkup(CString* pText) const
{
    if (pText == nullptr)
        return;
    std::lock_guard<std::mutex> hold(m_Lock);
    *pText = m_Model.DumpMarkup().c_str();
}

COLORREF ODTxtMov::SetColor(COLORREF color, int nIndex)
{
    COLORREF previous;
    {
        std::lock_guard<std::mutex> hold(m_Lock);
        previous = m_Model.SetColor(nIndex, color);
    }
    // Outside the lock because Invalidate is virtual and an override may call methods that lock.
    // An index out of range causes no repaint.
    if (nIndex >= 0 && nIndex < ODTxtMovModel::kColorCount)
        Invalidate(nullptr, TRUE);
    return previous;
}

COLORREF ODTxtMov::GetColor(int nIndex) const
{
    std::lock_guard<std::mutex> hold(m_Lock);
    return m_Model.GetColor(nIndex);
}

// Nothing is repainted here; the font is used from the next Measure or Draw on.
void ODTxtMov::SetFont(const LOGFONT* pFont)
{
    if (pFont == nullptr)
        return;
    std::lock_guard<std::mutex> hold(m_Lock);
    m_Font = *pFont;
}

void ODTxtMov::GetFont(LOGFONT* pFont) const
{
    if (pFont == nullptr)
        return;
    std::lock_guard<std::mutex> hold(m_Lock);
    *pFont = m_Font;
}

void ODTxtMov::SetAlign(int nAlign)
{
    std::lock_guard<std::mutex> hold(m_Lock);
    m_Model.SetAlign(nAlign);
}

float ODTxtMov::SetDefaultStep(float fStep)
{
    std::lock_guard<std::mutex> hold(m_Lock);
    return m_Model.SetDefaultStep(fStep);
}

int ODTxtMov::SetDefaultRowPos(int nPos)
{
    std::lock_guard<std::mutex> hold(m_Lock);
    return m_Model.SetDefaultRowPos(nPos);
}

int ODTxtMov::SetVerticalAlign(int nAlign)
{
    std::lock_guard<std::mutex> hold(m_Lock);
    return m_Model.SetVerticalAlign(nAlign);
}

int ODTxtMov::SetVerticalGap(int nGap)
{
    std::lock_guard<std::mutex> hold(m_Lock);
    return m_Model.SetVerticalGap(nGap);
}

float ODTxtMov::SetVerticalStep(float fStep)
{
    std::lock_guard<std::mutex> hold(m_Lock);
    return m_Model.SetVerticalStep(fStep);
}

BOOL ODTxtMov::SetRowAttrs(int nRow, const ODTxtRow& attrs)
{
    std::lock_guard<std::mutex> hold(m_Lock);
    return m_Model.SetRowAttrs(nRow, attrs);
}

BOOL ODTxtMov::GetRowAttrs(int nRow, ODTxtRow* pAttrs) const
{
    std::lock_guard<std::mutex> hold(m_Lock);
    return m_Model.GetRowAttrs(nRow, pAttrs);
}

BOOL ODTxtMov::SetCell(int nRow, int nCell, const ODTxtCell& cell)
{
    std::lock_guard<std::mutex> hold(m_Lock);
    return m_Model.SetCell(nRow, nCell, cell);
}

BOOL ODTxtMov::GetCell(int nRow, int nCell, ODTxtCell* pCell) const
{
    std::lock_guard<std::mutex> hold(m_Lock);
    return m_Model.GetCell(nRow, nCell, pCell);
}

void ODTxtMov::HitTest(int bHitTest, POINT point)
{
    {
        std::lock_guard<std::mutex> hold(m_Lock);
        m_Model.SetHitTest(bHitTest != 0, ODPoint{point.x, point.y});
    }
    // The lock must be free by now: Update can make the owner paint before it returns, and a Draw
    // from there takes the lock on this same thread.
    Invalidate(nullptr, TRUE);
    Update();
}

// pText may be null when the caller only wants to know whether there is a hot cell with such text.
int ODTxtMov::GetHotCellText(CString* pText, int nKind) const
{
    std::string text;
    {
        std::lock_guard<std::mutex> hold(m_Lock);
        if (!m_Model.GetHotCellText(&text, nKind))
            return 0;
    }
    if (pText != nullptr)
        *pText = text.c_str();
    return 1;
}

void ODTxtMov::MarkHotCellVisited()
{
    std::lock_guard<std::mutex> hold(m_Lock);
    m_Model.MarkHotCellVisited();
}

SIZE ODTxtMov::Measure(CDC* pDC)
{
    if (pDC == nullptr || pDC->GetSafeHdc() == nullptr)
        return SIZE{0, 0};
    std::lock_guard<std::mutex> hold(m_Lock);
    // Declared after the lock, so the DC gets its font back and the fonts are deleted before the
    // lock is released.
    DcSurface surface(pDC->GetSafeHdc(), m_Font);
    const ODSize size = m_Model.Layout(surface);
    return SIZE{size.cx, size.cy};
}

void ODTxtMov::ResetOffsets()
{
    std::lock_guard<std::mutex> hold(m_Lock);
    m_Model.ResetOffsets();
}

void ODTxtMov::Draw(CDC* pDC, const RECT* rect)
{
    if (rect == nullptr)
        return;
    if (pDC != nullptr && pDC->GetSafeHdc() != nullptr) {
        std::lock_guard<std::mutex> hold(m_Lock);
        // The caller's background mode and text colour are saved here and put back after painting;
        // the surface restores the font itself.
        const int oldMode = ::SetBkMode(pDC->GetSafeHdc(), TRANSPARENT);
        const COLORREF oldColor = ::GetTextColor(pDC->GetSafeHdc());
        {
            DcSurface surface(pDC->GetSafeHdc(), m_Font);
            m_Model.Paint(surface, kel::ToQVRect(*rect));
        }
        ::SetTextColor(pDC->GetSafeHdc(), oldColor);
        ::SetBkMode(pDC->GetSafeHdc(), oldMode);
        return;
    }
    RowRects rows;
    {
        std::lock_guard<std::mutex> hold(m_Lock);
        m_Model.InvalidateRows(rows, kel::ToQVRect(*rect));
    }
    for (const RECT& r : rows.rows)
        Invalidate(&r, FALSE);
}

void ODTxtMov::Invalidate(const RECT* rect, BOOL bErase)
{
    // The window check matters because InvalidateRect with a null handle repaints all windows. In
    // non-client mode nothing is marked, as these are client rectangles; Update repaints the frame
    // instead.
    if (m_nClientMode && OwnerIsWindow())
        ::InvalidateRect(m_pOwner->GetSafeHwnd(), rect, bErase);
}

void ODTxtMov::Update()
{
    if (!OwnerIsWindow())
        return;
    const HWND owner = m_pOwner->GetSafeHwnd();
    if (m_Worker.joinable() && std::this_thread::get_id() == m_Worker.get_id()) {
        // The worker only marks what to repaint: a synchronous repaint from
        // here would wait on the owner's thread, which may be waiting on it.
        ::RedrawWindow(owner, nullptr, nullptr, m_nClientMode ? RDW_INVALIDATE : RDW_INVALIDATE | RDW_FRAME);
        return;
    }
    // UpdateWindow paints at once, but only if something was invalidated. For the non-client area
    // a wParam of 1 asks for the whole frame.
    if (m_nClientMode)
        ::UpdateWindow(owner);
    else
        ::SendMessageA(owner, WM_NCPAINT, 1, 0);
}

// Draw without a DC runs on both sides of Advance so that the old and new places of the rows are
// repainted; with only one of them, moved text would leave traces or show late. Each step locks
// for itself because Draw takes the lock too.
void ODTxtMov::Tick()
{
    RECT area;
    {
        std::lock_guard<std::mutex> hold(m_Lock);
        area = kel::ToWinRect(m_Model.DrawRect());
    }
    if (m_nClientMode)
        Draw(nullptr, &area);
    {
        std::lock_guard<std::mutex> hold(m_Lock);
        m_Model.Advance();
    }
    if (m_nClientMode)
        Draw(nullptr, &area);
    Update();
}

void ODTxtMov::Step()
{
    if (m_nTimerMode && OwnerIsWindow()) {
        Tick();
        return;
    }
    WorkerLoop();
}

void ODTxtMov::WorkerLoop()
{
    for (;;) {
        {
            std::unique_lock<std::mutex> hold(m_Lock);
            // Returns true as soon as the stop flag is set, and false when the interval runs out,
            // which leads to a tick. The predicate also absorbs spurious wakeups. The tick's own
            // time adds to the period: 25 ms of waiting and 5 ms of work make 30.
            if (m_Wake.wait_for(hold, std::chrono::milliseconds(m_nInterval), [this] { return m_bStopWorker; }))
                return;
        }
        Tick();
    }
}

// Without timer mode or an owner window the worker is used. Turning on a worker that already runs
// succeeds; turning off when there is none returns FALSE.
BOOL ODTxtMov::Start(int on)
{
    const bool timer = m_nTimerMode && OwnerIsWindow();
    if (on) {
        // With no callback the timer sends WM_TIMER to the owner, whose handler has to call Step.
        // Setting the same ID again replaces the timer.
        if (timer)
            return ::SetTimer(m_pOwner->GetSafeHwnd(), m_nTimerId, static_cast<UINT>(m_nInterval), nullptr) != 0;
        if (m_Worker.joinable())
            return TRUE;
        // Needs no lock because no worker exists at this point. Left set from an earlier stop, the
        // flag would end the new worker before its first tick.
        m_bStopWorker = false;
        try {
            m_Worker = std::thread([this] { WorkerLoop(); });
        } catch (const std::system_error&) {
            // Thrown when the system cannot start a thread. EnableMoving then leaves m_bMoving at
            // 0.
            return FALSE;
        }
        return TRUE;
    }
    if (timer)
        return ::KillTimer(m_pOwner->GetSafeHwnd(), m_nTimerId);
    if (!m_Worker.joinable())
        return FALSE;
    StopWorker();
    return TRUE;
}

// Must be called from a thread other than the worker, which cannot join itself.
void ODTxtMov::StopWorker()
{
    if (!m_Worker.joinable())
        return;
    {
        // Setting the flag under the lock keeps the worker from missing the wakeup between testing
        // the flag and going to sleep. The lock is released before the join, since the worker
        // needs it to leave its wait.
        std::lock_guard<std::mutex> hold(m_Lock);
        m_bStopWorker = true;
    }
    m_Wake.notify_all();
    m_Worker.join();
}

// m_bMoving changes only when Start succeeds, and repeated calls with the same value do nothing.
void ODTxtMov::EnableMoving(int on)
{
    if (on && !m_bMoving)
        m_bMoving = Start(1) ? 1 : 0;
    else if (!on && m_bMoving && Start(0))
        m_bMoving = 0;
}

int ODTxtMov::SetInterval(int nMilliseconds)
{
    if (nMilliseconds <= 0)
        return 0;
    int previous;
    {
        std::lock_guard<std::mutex> hold(m_Lock);
        previous = std::exchange(m_nInterval, nMilliseconds);
    }
    // A running timer keeps its old period and a waiting worker its old timeout, so both are
    // restarted. The lock is already released, as stopping the worker takes it. Going from 25 to
    // 40 returns 25.
    if (m_bMoving) {
        EnableMoving(0);
        EnableMoving(1);
    }
    return previous;
}
