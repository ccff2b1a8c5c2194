#include "odctrls/controls/win32/ODTxtMov.h"

#include <array>
#include <chrono>
#include <cstring>
#include <map>
#include <system_error>
#include <utility>
#include <vector>

#include "graphics/win32/GdiHandles.h"
#include "odctrls/controls/win32/ODControlFont.h"
#include "odctrls/win32/ODInit.h"
#include "platform/base/win32/RectConvert.h"

namespace {

constexpr const char* kSection = "ODTxtMov";
constexpr const char* kColorKeys[ODTxtMovModel::kColorCount] = {
    "TxtMovNormalColor", "TxtMovFocusColor", "TxtMovLinkerColor", "TxtMovLinkerFocusColor", "TxtMovVisitedColor"};
constexpr UINT kCellFormat = DT_SINGLELINE | DT_NOCLIP;

// Measures and draws cells on a DC in their fonts, each font made once
// per draw.
class DcSurface : public ODTxtSurface
{
public:
    DcSurface(HDC dc, const LOGFONT& ownerFont) : m_dc(dc), m_ownerFont(ownerFont) {}
    ~DcSurface() override
    {
        if (m_old != nullptr)
            ::SelectObject(m_dc, m_old);
    }
    DcSurface(const DcSurface&) = delete;
    DcSurface& operator=(const DcSurface&) = delete;

    ODSize MeasureCell(const ODTxtCell& cell, bool underline) override
    {
        Select(cell, underline);
        SIZE size = {0, 0};
        ::GetTextExtentPoint32A(m_dc, cell.text.c_str(), static_cast<int>(cell.text.size()), &size);
        return ODSize{size.cx, size.cy};
    }
    void DrawCell(const ODTxtCell& cell, const kel::QVRect& rect, std::uint32_t color, bool underline) override
    {
        Select(cell, underline);
        ::SetTextColor(m_dc, color);
        RECT r = kel::ToWinRect(rect);
        ::DrawTextA(m_dc, cell.text.c_str(), static_cast<int>(cell.text.size()), &r, kCellFormat);
    }

private:
    void Select(const ODTxtCell& cell, bool underline)
    {
        const auto key = std::make_pair(cell.font, underline);
        auto found = m_fonts.find(key);
        if (found == m_fonts.end()) {
            LOGFONT lf = cell.font != nullptr ? *static_cast<const LOGFONT*>(cell.font) : m_ownerFont;
            lf.lfUnderline = underline ? TRUE : FALSE;
            found = m_fonts.emplace(key, kel::FontHandle(::CreateFontIndirectA(&lf))).first;
        }
        HGDIOBJ previous = ::SelectObject(m_dc, found->second.Get());
        if (m_old == nullptr)
            m_old = previous;
    }

    HDC m_dc;
    const LOGFONT& m_ownerFont;
    std::map<std::pair<const void*, bool>, kel::FontHandle> m_fonts;
    HGDIOBJ m_old = nullptr;
};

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

COLORREF ODTxtMov::s_crColors[ODTxtMovModel::kColorCount] = {0x000000, 0x000000, 0xFF0000, 0x0000FF, 0x800080};

void ODTxtMov::LoadColors()
{
    for (int i = 0; i < ODTxtMovModel::kColorCount; ++i)
        s_crColors[i] = ODGetColor(kSection, kColorKeys[i], s_crColors[i]);
}

ODTxtMov::ODTxtMov() : m_model(SharedColors().data()), m_font(ODLibraryLogFont(-14)) {}

ODTxtMov::ODTxtMov(CWnd* pOwner, UINT nTimerId, int nClientMode) : m_model(SharedColors().data())
{
    // Only the height and the face: every other field 0.
    std::memset(&m_font, 0, sizeof(m_font));
    m_font.lfHeight = 12;
    std::strcpy(m_font.lfFaceName, "宋体");
    SetOwner(pOwner, nTimerId, nClientMode);
}

ODTxtMov::~ODTxtMov()
{
    StopWorker();
    if (m_bMoving && m_nTimerMode && OwnerIsWindow())
        ::KillTimer(m_pOwner->GetSafeHwnd(), m_nTimerId);
}

bool ODTxtMov::OwnerIsWindow() const
{
    return m_pOwner != nullptr && ::IsWindow(m_pOwner->GetSafeHwnd());
}

void ODTxtMov::ApplyTheme()
{
    std::lock_guard<std::mutex> hold(m_lock);
    m_model.FollowColors(SharedColors().data());
}

void ODTxtMov::SetOwner(CWnd* pOwner, UINT nTimerId, int nClientMode)
{
    m_pOwner = pOwner;
    m_nTimerId = nTimerId;
    m_nClientMode = nClientMode;
}

int ODTxtMov::SetTimerMode(int nMode)
{
    return std::exchange(m_nTimerMode, nMode);
}

void ODTxtMov::Reset()
{
    std::lock_guard<std::mutex> hold(m_lock);
    m_model.Reset();
}

void ODTxtMov::SetText(const CString& text)
{
    std::lock_guard<std::mutex> hold(m_lock);
    m_model.Reset();
    m_model.AppendText(static_cast<const char*>(text));
}

void ODTxtMov::AppendText(const CString& text)
{
    std::lock_guard<std::mutex> hold(m_lock);
    m_model.AppendText(static_cast<const char*>(text));
}

void ODTxtMov::SetMarkup(const char* markup)
{
    if (markup == nullptr)
        return;
    std::lock_guard<std::mutex> hold(m_lock);
    m_model.SetMarkup(markup);
}

void ODTxtMov::GetText(CString* pText) const
{
    if (pText == nullptr)
        return;
    std::lock_guard<std::mutex> hold(m_lock);
    *pText = m_model.GetText().c_str();
}

void ODTxtMov::DumpMarkup(CString* pText) const
{
    if (pText == nullptr)
        return;
    std::lock_guard<std::mutex> hold(m_lock);
    *pText = m_model.DumpMarkup().c_str();
}

COLORREF ODTxtMov::SetColor(COLORREF color, int nIndex)
{
    COLORREF previous;
    {
        std::lock_guard<std::mutex> hold(m_lock);
        previous = m_model.SetColor(nIndex, color);
    }
    if (nIndex >= 0 && nIndex < ODTxtMovModel::kColorCount)
        Invalidate(nullptr, TRUE);
    return previous;
}

COLORREF ODTxtMov::GetColor(int nIndex) const
{
    std::lock_guard<std::mutex> hold(m_lock);
    return m_model.GetColor(nIndex);
}

void ODTxtMov::SetFont(const LOGFONT* pFont)
{
    if (pFont == nullptr)
        return;
    std::lock_guard<std::mutex> hold(m_lock);
    m_font = *pFont;
}

void ODTxtMov::GetFont(LOGFONT* pFont) const
{
    if (pFont == nullptr)
        return;
    std::lock_guard<std::mutex> hold(m_lock);
    *pFont = m_font;
}

void ODTxtMov::SetAlign(int nAlign)
{
    std::lock_guard<std::mutex> hold(m_lock);
    m_model.SetAlign(nAlign);
}

int ODTxtMov::SetDefaultRowPos(int nPos)
{
    std::lock_guard<std::mutex> hold(m_lock);
    return m_model.SetDefaultRowPos(nPos);
}

int ODTxtMov::SetVerticalAlign(int nAlign)
{
    std::lock_guard<std::mutex> hold(m_lock);
    return m_model.SetVerticalAlign(nAlign);
}

int ODTxtMov::SetVerticalGap(int nGap)
{
    std::lock_guard<std::mutex> hold(m_lock);
    return m_model.SetVerticalGap(nGap);
}

float ODTxtMov::SetVerticalStep(float fStep)
{
    std::lock_guard<std::mutex> hold(m_lock);
    return m_model.SetVerticalStep(fStep);
}

int ODTxtMov::GetDefaultRowPos() const
{
    std::lock_guard<std::mutex> hold(m_lock);
    return m_model.GetDefaultRowPos();
}

int ODTxtMov::GetVerticalAlign() const
{
    std::lock_guard<std::mutex> hold(m_lock);
    return m_model.GetVerticalAlign();
}

int ODTxtMov::GetVerticalGap() const
{
    std::lock_guard<std::mutex> hold(m_lock);
    return m_model.GetVerticalGap();
}

float ODTxtMov::GetVerticalStep() const
{
    std::lock_guard<std::mutex> hold(m_lock);
    return m_model.GetVerticalStep();
}

BOOL ODTxtMov::SetRowAttrs(int nRow, const ODTxtRow& attrs)
{
    std::lock_guard<std::mutex> hold(m_lock);
    return m_model.SetRowAttrs(nRow, attrs);
}

BOOL ODTxtMov::GetRowAttrs(int nRow, ODTxtRow* pAttrs) const
{
    std::lock_guard<std::mutex> hold(m_lock);
    return m_model.GetRowAttrs(nRow, pAttrs);
}

BOOL ODTxtMov::SetCell(int nRow, int nCell, const ODTxtCell& cell)
{
    std::lock_guard<std::mutex> hold(m_lock);
    return m_model.SetCell(nRow, nCell, cell);
}

BOOL ODTxtMov::GetCell(int nRow, int nCell, ODTxtCell* pCell) const
{
    std::lock_guard<std::mutex> hold(m_lock);
    return m_model.GetCell(nRow, nCell, pCell);
}

void ODTxtMov::HitTest(int bHitTest, POINT point)
{
    {
        std::lock_guard<std::mutex> hold(m_lock);
        m_model.SetHitTest(bHitTest != 0, ODPoint{point.x, point.y});
    }
    Invalidate(nullptr, TRUE);
    Update();
}

int ODTxtMov::GetHotCellText(CString* pText, int nKind) const
{
    std::string text;
    {
        std::lock_guard<std::mutex> hold(m_lock);
        if (!m_model.GetHotCellText(&text, nKind))
            return 0;
    }
    if (pText != nullptr)
        *pText = text.c_str();
    return 1;
}

void ODTxtMov::MarkHotCellVisited()
{
    std::lock_guard<std::mutex> hold(m_lock);
    m_model.MarkHotCellVisited();
}

SIZE ODTxtMov::Measure(CDC* pDC)
{
    if (pDC == nullptr || pDC->GetSafeHdc() == nullptr)
        return SIZE{0, 0};
    std::lock_guard<std::mutex> hold(m_lock);
    DcSurface surface(pDC->GetSafeHdc(), m_font);
    const ODSize size = m_model.Layout(surface);
    return SIZE{size.cx, size.cy};
}

void ODTxtMov::ResetOffsets()
{
    std::lock_guard<std::mutex> hold(m_lock);
    m_model.ResetOffsets();
}

void ODTxtMov::Draw(CDC* pDC, const RECT* rect)
{
    if (rect == nullptr)
        return;
    if (pDC != nullptr && pDC->GetSafeHdc() != nullptr) {
        std::lock_guard<std::mutex> hold(m_lock);
        const int oldMode = ::SetBkMode(pDC->GetSafeHdc(), TRANSPARENT);
        const COLORREF oldColor = ::GetTextColor(pDC->GetSafeHdc());
        {
            DcSurface surface(pDC->GetSafeHdc(), m_font);
            m_model.Paint(surface, kel::ToQVRect(*rect));
        }
        ::SetTextColor(pDC->GetSafeHdc(), oldColor);
        ::SetBkMode(pDC->GetSafeHdc(), oldMode);
        return;
    }
    RowRects rows;
    {
        std::lock_guard<std::mutex> hold(m_lock);
        m_model.InvalidateRows(rows, kel::ToQVRect(*rect));
    }
    for (const RECT& r : rows.rows)
        Invalidate(&r, FALSE);
}

void ODTxtMov::Invalidate(const RECT* rect, BOOL bErase)
{
    if (m_nClientMode && OwnerIsWindow())
        ::InvalidateRect(m_pOwner->GetSafeHwnd(), rect, bErase);
}

void ODTxtMov::Update()
{
    if (!OwnerIsWindow())
        return;
    const HWND owner = m_pOwner->GetSafeHwnd();
    if (m_worker.joinable() && std::this_thread::get_id() == m_worker.get_id()) {
        // The worker only marks what to repaint: a synchronous repaint from
        // here would wait on the owner's thread, which may be waiting on it.
        ::RedrawWindow(owner, nullptr, nullptr, m_nClientMode ? RDW_INVALIDATE : RDW_INVALIDATE | RDW_FRAME);
        return;
    }
    if (m_nClientMode)
        ::UpdateWindow(owner);
    else
        ::SendMessageA(owner, WM_NCPAINT, 1, 0);
}

void ODTxtMov::Tick()
{
    RECT area;
    {
        std::lock_guard<std::mutex> hold(m_lock);
        area = kel::ToWinRect(m_model.DrawRect());
    }
    if (m_nClientMode)
        Draw(nullptr, &area);
    {
        std::lock_guard<std::mutex> hold(m_lock);
        m_model.Advance();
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
            std::unique_lock<std::mutex> hold(m_lock);
            if (m_wake.wait_for(hold, std::chrono::milliseconds(m_nInterval), [this] { return m_bStopWorker; }))
                return;
        }
        Tick();
    }
}

BOOL ODTxtMov::Start(int on)
{
    const bool timer = m_nTimerMode && OwnerIsWindow();
    if (on) {
        if (timer)
            return ::SetTimer(m_pOwner->GetSafeHwnd(), m_nTimerId, static_cast<UINT>(m_nInterval), nullptr) != 0;
        if (m_worker.joinable())
            return TRUE;
        m_bStopWorker = false;
        try {
            m_worker = std::thread([this] { WorkerLoop(); });
        } catch (const std::system_error&) {
            return FALSE;
        }
        return TRUE;
    }
    if (timer)
        return ::KillTimer(m_pOwner->GetSafeHwnd(), m_nTimerId);
    if (!m_worker.joinable())
        return FALSE;
    StopWorker();
    return TRUE;
}

void ODTxtMov::StopWorker()
{
    if (!m_worker.joinable())
        return;
    {
        std::lock_guard<std::mutex> hold(m_lock);
        m_bStopWorker = true;
    }
    m_wake.notify_all();
    m_worker.join();
}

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
        std::lock_guard<std::mutex> hold(m_lock);
        previous = std::exchange(m_nInterval, nMilliseconds);
    }
    if (m_bMoving) {
        EnableMoving(0);
        EnableMoving(1);
    }
    return previous;
}
