/*
 * Two windows work together here: a small button that shows the selected face, and a popup grid
 * from which one is picked. The button loads and owns the images of both sets and lends them to
 * the popup, which it builds afresh each time it opens. The popup reports back by messages: a pick
 * is sent and stores the index, while a page turn is posted and makes the button switch sets and
 * replace the popup. Losing the focus only hides the popup; its object stays until the next
 * opening or the end of the button.
 */
#include "windows/win32/FacePopup.h"

#include "windows/FacePackages.h"
#include "windows/win32/HandEndPaint.h"

namespace {

constexpr int kColumns = 10;
constexpr int kPad = 4;
constexpr int kPageBarHeight = 22;

// Side of a square grid cell in pixels. Create and OnPaint both take it from here, so the ruled
// lines stay in step with the buttons.
int CellOf(int set)
{
    return set == 1 ? 44 : 28;
}

} // namespace

BEGIN_MESSAGE_MAP(CFacePopup, CWnd)
    ON_WM_PAINT()
    ON_WM_KILLFOCUS()
    ON_BN_CLICKED(kFacePopupPrevId, OnPrev)
    ON_BN_CLICKED(kFacePopupNextId, OnNext)
    ON_MESSAGE(WM_KEL_HOVERCLICK, OnEmoteClick)
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CFacePopup::~CFacePopup()
{
    if (GetSafeHwnd() != nullptr)
        DestroyWindow();
}

BOOL CFacePopup::Create(CWnd* pOwner, POINT at, const FaceImages& set1, const FaceImages& set2, int set)
{
    m_pOwner = pOwner;
    // Anything but 2 becomes 1, so m_nSet - 1 is a valid index into the two lists of m_Emotes.
    m_nSet = set == 2 ? 2 : 1;
    const FaceImages& images = m_nSet == 1 ? set1 : set2;
    const int cell = CellOf(m_nSet);
    const int count = int(images.size());
    // Rounds up so that a part-filled row counts: 30 images give 3 rows, 31 give 4, and none give
    // 0.
    m_nRows = (count + kColumns - 1) / kColumns;
    // Set 1 comes to 10 * 44 + 8 = 448 pixels, set 2 to 10 * 28 + 8 = 288.
    const int width = kColumns * cell + 2 * kPad;
    const int height = m_nRows * cell + 2 * kPad + kPageBarHeight;
    LPCTSTR cls = AfxRegisterWndClass(CS_SAVEBITS, ::LoadCursor(nullptr, IDC_ARROW), nullptr, nullptr);
    if (!CreateEx(WS_EX_TOOLWINDOW, cls, "", WS_POPUP, CRect(at.x, at.y, at.x + width, at.y + height), pOwner, 0))
        return FALSE;
    std::vector<std::unique_ptr<CHoverButton>>& emotes = m_Emotes[m_nSet - 1];
    for (int i = 0; i < count; ++i) {
        // In set 1, image 23 falls in column 3 of row 2, so x is 4 + 132 = 136 and y is 4 + 88 =
        // 92. The button is drawn in by a pixel on each side, which leaves it 42 pixels square.
        const int x = kPad + (i % kColumns) * cell;
        const int y = kPad + (i / kColumns) * cell;
        auto button = std::make_unique<CHoverButton>();
        // The control id carries the image index, so a click still names the right image if an
        // earlier button could not be created and was skipped.
        if (!button->Create("", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, CRect(x + 1, y + 1, x + cell - 1, y + cell - 1),
                            this, kel::kFaceButtonBase + UINT(i)))
            continue;
        // The image is lent as a raw pointer and stays owned by the caller's set; it is null where
        // the file did not load.
        button->SetImages(images[std::size_t(i)].get(), nullptr);
        emotes.push_back(std::move(button));
    }
    const int barTop = height - kPageBarHeight + 2;
    m_Prev.Create("上一页", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, CRect(width - 112, barTop, width - 60, barTop + 18),
                  this, kFacePopupPrevId);
    m_Next.Create("下一页", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, CRect(width - 56, barTop, width - 4, barTop + 18),
                  this, kFacePopupNextId);
    return TRUE;
}

CHoverButton* CFacePopup::Emote(std::int32_t index)
{
    std::vector<std::unique_ptr<CHoverButton>>& emotes = m_Emotes[m_nSet - 1];
    return index >= 0 && std::size_t(index) < emotes.size() ? emotes[std::size_t(index)].get() : nullptr;
}

void CFacePopup::OnPaint()
{
    CPaintDC paint(this);
    CRect rc;
    GetClientRect(&rc);
    HDC dc = paint.GetSafeHdc();
    kel::BrushHandle fill(::CreateSolidBrush(RGB(0xFF, 0xFF, 0xFF)));
    kel::BrushHandle frame(::CreateSolidBrush(RGB(0x4F, 0x69, 0xA0)));
    ::FillRect(dc, &rc, fill.Get());
    ::FrameRect(dc, &rc, frame.Get());
    kel::PenHandle pen(::CreatePen(PS_SOLID, 1, RGB(0xDD, 0xDD, 0xE4)));
    // Declared after the pen so that it ends first: GDI does not delete a pen properly while it is
    // selected into a DC.
    kel::SelectGuard sel(dc, pen.Get());
    const int cell = CellOf(m_nSet);
    for (int r = 1; r <= m_nRows; ++r) {
        ::MoveToEx(dc, kPad, kPad + r * cell, nullptr);
        ::LineTo(dc, rc.right - kPad, kPad + r * cell);
    }
}

// A null window means that the focus went outside this program's thread, and that hides the popup
// as well.
void CFacePopup::OnKillFocus(CWnd* pNewWnd)
{
    CWnd::OnKillFocus(pNewWnd);
    // A click on the popup's own buttons keeps it open.
    if (pNewWnd == nullptr || (pNewWnd->GetSafeHwnd() != m_hWnd && !::IsChild(m_hWnd, pNewWnd->GetSafeHwnd())))
        ShowWindow(SW_HIDE);
}

// The owner replaces this popup on a page turn: the request is posted, so
// the popup is not destroyed inside its own handler.
void CFacePopup::OnPrev()
{
    // The number is the set wanted, not a step: 1 here and 2 in OnNext. Pressing this while set 1
    // is shown therefore opens set 1 again.
    if (m_pOwner != nullptr)
        m_pOwner->PostMessage(WM_KEL_FACEPAGE, 1, 0);
}

void CFacePopup::OnNext()
{
    if (m_pOwner != nullptr)
        m_pOwner->PostMessage(WM_KEL_FACEPAGE, 2, 0);
}

LRESULT CFacePopup::OnEmoteClick(WPARAM wParam, LPARAM)
{
    const std::uint32_t id = std::uint32_t(wParam);
    // Ids below the base are turned away, since the unsigned subtraction further down would wrap
    // to a huge index.
    if (id < kel::kFaceButtonBase)
        return 0;
    CRect covered;
    GetWindowRect(&covered);
    ShowWindow(SW_HIDE);
    if (m_pOwner != nullptr) {
        if (CWnd* parent = m_pOwner->GetParent()) {
            // The popup's rectangle is in screen coordinates and must be converted before the
            // parent can repaint the area it covered.
            parent->ScreenToClient(&covered);
            parent->InvalidateRect(&covered, TRUE);
        }
        // Sending directly works here because OnFacePicked leaves the popup alone, whereas
        // OnFacePage destroys it. The selection is already stored when the call returns.
        m_pOwner->SendMessage(WM_KEL_FACEPICKED, WPARAM(id - kel::kFaceButtonBase), 0);
    }
    return 0;
}

// WM_DESTROY reaches a parent before its children are destroyed, so the button windows still exist
// and can be taken down together with their objects.
void CFacePopup::OnDestroy()
{
    for (auto& set : m_Emotes) {
        for (auto& button : set)
            if (button && button->GetSafeHwnd() != nullptr)
                button->DestroyWindow();
        set.clear();
    }
    CWnd::OnDestroy();
}

// ---------------------------------------------------------------- the face button

BEGIN_MESSAGE_MAP(CFaceButtonWnd, CWnd)
    ON_WM_PAINT()
    ON_WM_LBUTTONUP()
    ON_MESSAGE(WM_KEL_FACEPICKED, OnFacePicked)
    ON_MESSAGE(WM_KEL_FACEPAGE, OnFacePage)
END_MESSAGE_MAP()

CFaceButtonWnd::~CFaceButtonWnd()
{
    // The popup goes first, as it holds a pointer to this window and shows images that m_Sets
    // owns.
    m_pPopup.reset();
    if (GetSafeHwnd() != nullptr)
        DestroyWindow();
}

// Call it once: the images are appended to the sets, so a second call would double them.
BOOL CFaceButtonWnd::Create(CWnd* pParent, POINT at, UINT id, const std::string& programFolder)
{
    for (int set = 1; set <= 2; ++set) {
        const int count = set == 1 ? kel::kBigFaceCount : kel::kSmallFaceCount;
        const char* folder = set == 1 ? "big" : "small";
        for (int i = 0; i < count; ++i) {
            const std::string file = programFolder + "\\face\\" + folder + "\\" + std::to_string(i) + ".gif";
            auto image = std::make_unique<CImageEx>(file.c_str());
            if (!image->IsLoaded())
                image.reset();
            // A file that fails to load still takes a slot, as null, so that an index keeps
            // matching its file number. SetCount includes such slots.
            m_Sets[set - 1].push_back(std::move(image));
        }
    }
    LPCTSTR cls = AfxRegisterWndClass(0, ::LoadCursor(nullptr, IDC_HAND), nullptr, nullptr);
    return CreateEx(0, cls, "", WS_CHILD | WS_VISIBLE, CRect(at.x, at.y, at.x + 24, at.y + 24), pParent, id);
}

std::int32_t CFaceButtonWnd::SetCount() const
{
    return std::int32_t(m_Sets[m_nSet - 1].size());
}

void CFaceButtonWnd::OpenPopup()
{
    // The old popup is destroyed before the new one is built. If creation then fails, m_pPopup
    // stays empty and the next click tries again.
    m_pPopup.reset();
    CRect rc;
    GetWindowRect(&rc);
    auto popup = std::make_unique<CFacePopup>();
    if (!popup->Create(this, POINT{rc.left - 40, rc.top}, m_Sets[0], m_Sets[1], m_nSet))
        return;
    popup->ShowWindow(SW_SHOW);
    popup->UpdateWindow();
    // The popup needs the focus, because it closes on an outside click only by losing it.
    popup->SetFocus();
    m_pPopup = std::move(popup);
}

void CFaceButtonWnd::OnLButtonUp(UINT nFlags, CPoint point)
{
    CWnd::OnLButtonUp(nFlags, point);
    OpenPopup();
}

LRESULT CFaceButtonWnd::OnFacePicked(WPARAM wParam, LPARAM)
{
    // Only an index of the current set is kept.
    if (wParam < WPARAM(SetCount())) {
        m_nSelected = std::int32_t(wParam);
        Invalidate(TRUE);
    }
    return 0;
}

LRESULT CFaceButtonWnd::OnFacePage(WPARAM wParam, LPARAM)
{
    if (wParam != 1 && wParam != 2)
        return 0;
    m_nSet = int(wParam);
    // The old index belongs to the other set, so it is dropped. m_nSet must be changed before
    // OpenPopup, which reads it.
    m_nSelected = -1;
    OpenPopup();
    return 0;
}

void CFaceButtonWnd::OnPaint()
{
    CPaintDC paint(this);
    CRect rc;
    GetClientRect(&rc);
    kel::BrushHandle fill(::CreateSolidBrush(RGB(0xF1, 0xEE, 0xE7)));
    ::FillRect(paint.GetSafeHdc(), &rc, fill.Get());
    const FaceImages& images = m_Sets[m_nSet - 1];
    // With nothing selected the first image of the set stands in; if its slot is null, only the
    // background is drawn.
    const std::int32_t shown = m_nSelected >= 0 ? m_nSelected : 0;
    if (std::size_t(shown) < images.size() && images[std::size_t(shown)]) {
        Gdiplus::Graphics g(paint.GetSafeHdc());
        g.DrawImage(images[std::size_t(shown)].get(), 0, 0, rc.Width(), rc.Height());
    }
}
