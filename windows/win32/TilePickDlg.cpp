/*
 * Runs two picture-based pickers on plain Win32 windows: a reusable popup grid that reports
 * through its owner, and a modal one that returns a result. The popup is created hidden once,
 * shown by ShowAt, and each click, Escape or loss of focus while visible goes through Report,
 * which hides it and calls the owner. The modal picker builds its window inside DoModal and pumps
 * messages until its window procedure sets a nonzero result. Both procedures find their object in
 * the window's user data and leave messages to the default handling while that is zero.
 */
#include "windows/win32/TilePickDlg.h"

#include "base/win32/GdiHandles.h"

namespace {

const char kGridClass[] = "KelmoraTilePick";
const char kModalClass[] = "KelmoraTilePick2";
constexpr int kModalHeight = 103;  // the picture's height

// Both pickers call this before creating a window, so a class that already exists is left as it is
// and a second picker can share it.
void RegisterOnce(const char* name, WNDPROC proc)
{
    WNDCLASSA wc{};
    if (GetClassInfoA(GetModuleHandleA(nullptr), name, &wc))
        return;
    wc.lpfnWndProc = proc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.hCursor = LoadCursor(nullptr, IDC_HAND);
    wc.lpszClassName = name;
    RegisterClassA(&wc);
}

void PaintPicture(HWND wnd, HBITMAP picture, COLORREF key, int w, int h)
{
    PAINTSTRUCT ps;
    // BeginPaint and EndPaint run even without a picture, because they validate the window;
    // otherwise Windows would keep sending WM_PAINT.
    HDC dc = BeginPaint(wnd, &ps);
    if (picture) {
        kel::MemoryDC src(dc);
        kel::SelectGuard sel(src.Get(), picture);
        // CLR_INVALID means no transparent colour, so the picture is copied whole.
        if (key == CLR_INVALID)
            BitBlt(dc, 0, 0, w, h, src.Get(), 0, 0, SRCCOPY);
        else
            TransparentBlt(dc, 0, 0, w, h, src.Get(), 0, 0, w, h, key);
    }
    EndPaint(wnd, &ps);
}

}  // namespace

CTilePickDlg::CTilePickDlg(ITilePickOwner* owner, HBITMAP picture) : m_pOwner(owner), m_hPicture(picture)
{
    BITMAP bm{};
    if (picture && GetObject(picture, sizeof(bm), &bm)) {
        // Nine columns have eight 1-px gaps and five rows have four. A 188 x 124 sheet gives (188
        // - 8) / 9 = 20 by (124 - 4) / 5 = 24. Without a readable bitmap the cells stay 0 and
        // Create refuses.
        m_nCellW = (bm.bmWidth - 8) / 9;
        m_nCellH = (bm.bmHeight - 4) / 5;
    }
}

CTilePickDlg::~CTilePickDlg()
{
    if (m_hWnd) {
        // Cleared first, so messages sent during destruction, such as a focus loss, no longer
        // reach this object or its owner.
        SetWindowLongPtrA(m_hWnd, GWLP_USERDATA, 0);
        DestroyWindow(m_hWnd);
    }
}

bool CTilePickDlg::Create(HWND parent)
{
    if (m_hWnd)
        return true;
    if (m_nCellW <= 0 || m_nCellH <= 0)
        return false;
    RegisterOnce(kGridClass, &CTilePickDlg::WndProc);
    m_hWnd = CreateWindowExA(WS_EX_TOOLWINDOW, kGridClass, "", WS_POPUP, 0, 0, 9 * m_nCellW + 8, 5 * m_nCellH + 4,
                             parent, nullptr, GetModuleHandleA(nullptr), nullptr);
    if (!m_hWnd)
        return false;
    SetWindowLongPtrA(m_hWnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    return true;
}

void CTilePickDlg::ShowAt(bool show, std::int32_t x, std::int32_t y)
{
    if (!m_hWnd)
        return;
    if (!show) {
        ShowWindow(m_hWnd, SW_HIDE);
        return;
    }
    const int w = 9 * m_nCellW + 8;
    const int h = 5 * m_nCellH + 4;
    // With 20-px cells w is 188, so x = 300 puts the left edge at 206. The point is still in the
    // parent's client area and becomes a screen point next, as a popup needs.
    POINT p{x - w / 2, y};
    if (HWND parent = GetParent(m_hWnd))
        ClientToScreen(parent, &p);
    m_nChosen = kNone;
    SetWindowPos(m_hWnd, HWND_TOP, p.x, p.y, w, h, SWP_SHOWWINDOW);
    // Focus brings Escape here and lets a click elsewhere close the picker through WM_KILLFOCUS.
    SetFocus(m_hWnd);
}

void CTilePickDlg::Report(std::uint32_t code)
{
    m_nChosen = code;
    // Hidden first: the owner may show it again from its callback.
    ShowWindow(m_hWnd, SW_HIDE);
    if (m_pOwner)
        m_pOwner->OnTilePicked(code);
}

LRESULT CALLBACK CTilePickDlg::WndProc(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    auto* self = reinterpret_cast<CTilePickDlg*>(GetWindowLongPtrA(wnd, GWLP_USERDATA));
    if (!self)
        return DefWindowProcA(wnd, msg, wParam, lParam);
    switch (msg) {
    case WM_PAINT:
        PaintPicture(wnd, self->m_hPicture, kKey, 9 * self->m_nCellW + 8, 5 * self->m_nCellH + 4);
        return 0;
    case WM_LBUTTONDOWN: {
        // The cast to short keeps the sign: without it, -1 would arrive as 65535.
        const std::int32_t x = static_cast<short>(LOWORD(lParam));
        const std::int32_t y = static_cast<short>(HIWORD(lParam));
        self->Report(PickGridCode(x, y, self->m_nCellW, self->m_nCellH));
        return 0;
    }
    case WM_KEYDOWN:
        if (wParam == VK_ESCAPE && IsWindowVisible(wnd))
            self->Report(kNone);
        return 0;
    case WM_KILLFOCUS:
        // A picker that is already hidden has nothing to report, so the check prevents a second
        // answer.
        if (IsWindowVisible(wnd))
            self->Report(kNone);
        return 0;
    default:
        return DefWindowProcA(wnd, msg, wParam, lParam);
    }
}

CTilePickDlg2::CTilePickDlg2(const PickRecord& start, HBITMAP picture) : m_Record(start), m_hPicture(picture) {}

INT_PTR CTilePickDlg2::DoModal(HWND parent, const POINT* topLeft)
{
    RegisterOnce(kModalClass, &CTilePickDlg2::WndProc);
    RECT r{0, 0, CTilePickDlg2::kWidth, kModalHeight};
    // Grows the client size by the frame, which makes r.left and r.top negative or zero. With a
    // 3-px frame, a wanted client x of 100 gives a window x of 97.
    AdjustWindowRectEx(&r, WS_POPUP | WS_BORDER, FALSE, WS_EX_DLGMODALFRAME);
    POINT at{0, 0};
    if (topLeft) {
        at = POINT{topLeft->x + r.left, topLeft->y + r.top};
    } else if (parent) {
        RECT pr;
        GetWindowRect(parent, &pr);
        at = POINT{(pr.left + pr.right - (r.right - r.left)) / 2, (pr.top + pr.bottom - (r.bottom - r.top)) / 2};
    }
    // Zero means still running; IDOK and IDCANCEL are both nonzero. Resetting it lets one object
    // run DoModal again.
    m_nResult = 0;
    m_hWnd = CreateWindowExA(WS_EX_DLGMODALFRAME, kModalClass, "", WS_POPUP | WS_BORDER, at.x, at.y,
                             r.right - r.left, r.bottom - r.top, parent, nullptr, GetModuleHandleA(nullptr), nullptr);
    if (!m_hWnd)
        return IDCANCEL;
    SetWindowLongPtrA(m_hWnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    // Remembered so that a parent that was already disabled stays disabled afterwards.
    const bool parentWasEnabled = parent && IsWindowEnabled(parent);
    if (parentWasEnabled)
        EnableWindow(parent, FALSE);
    ShowWindow(m_hWnd, SW_SHOW);
    MSG msg;
    while (m_nResult == 0) {
        const BOOL got = GetMessageA(&msg, nullptr, 0, 0);
        if (got <= 0) {
            // WM_QUIT was meant for the outer message loop, so it is posted again. A GetMessage
            // error only cancels.
            if (got == 0)
                PostQuitMessage(static_cast<int>(msg.wParam));
            m_nResult = IDCANCEL;
            break;
        }
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    if (parentWasEnabled)
        EnableWindow(parent, TRUE);
    SetWindowLongPtrA(m_hWnd, GWLP_USERDATA, 0);
    DestroyWindow(m_hWnd);
    m_hWnd = nullptr;
    return m_nResult;
}

LRESULT CALLBACK CTilePickDlg2::WndProc(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    auto* self = reinterpret_cast<CTilePickDlg2*>(GetWindowLongPtrA(wnd, GWLP_USERDATA));
    if (!self)
        return DefWindowProcA(wnd, msg, wParam, lParam);
    switch (msg) {
    case WM_PAINT:
        PaintPicture(wnd, self->m_hPicture, CLR_INVALID, CTilePickDlg2::kWidth, kModalHeight);
        return 0;
    case WM_LBUTTONDOWN: {
        PickRecord record;
        if (PickModalRecord(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)), record)) {
            // Stored only for a hit; a click elsewhere cancels and keeps the previous record.
            self->m_Record = record;
            self->m_nResult = IDOK;
        } else {
            self->m_nResult = IDCANCEL;
        }
        return 0;
    }
    case WM_KEYDOWN:
        if (wParam == VK_ESCAPE)
            self->m_nResult = IDCANCEL;
        return 0;
    case WM_CLOSE:
        // Only ends the loop; DoModal destroys the window itself, which the default handling would
        // do here.
        self->m_nResult = IDCANCEL;
        return 0;
    default:
        return DefWindowProcA(wnd, msg, wParam, lParam);
    }
}
