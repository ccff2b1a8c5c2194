/*
 * Creates an invisible window of zero size whose procedure passes a test request to the stored
 * callback and returns the result to the sender. Windows runs the procedure on the thread that
 * called Create, and DestroyWindow works only from that same thread, so both calls belong on one
 * thread.
 */
#include "platform/relay/win32/QVProxyWnd.h"

namespace {
constexpr char kClassName[] = "QVProxyWnd";
constexpr char kWindowName[] = "RezaDedivWnd";

bool RegisterOnce()
{
    WNDCLASSA wc{};
    wc.lpfnWndProc = DefWindowProcA;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = kClassName;
    if (RegisterClassA(&wc) != 0)
        return true;
    // A second window in the process finds the class registered already, which counts as success.
    return GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
}
} // namespace

CQVProxyWnd::~CQVProxyWnd()
{
    Destroy();
}

bool CQVProxyWnd::Create()
{
    if (m_hWnd != nullptr)
        return true;
    if (!RegisterOnce())
        return false;
    m_hWnd = CreateWindowExA(0, kClassName, kWindowName, WS_POPUP, 0, 0, 0, 0, nullptr, nullptr,
                             GetModuleHandleA(nullptr), nullptr);
    if (m_hWnd == nullptr)
        return false;
    // The object pointer is stored before the procedure is swapped, so WndProc can find its object
    // from the first message it receives.
    SetWindowLongPtrA(m_hWnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    SetWindowLongPtrA(m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&CQVProxyWnd::WndProc));
    return true;
}

void CQVProxyWnd::Destroy()
{
    if (m_hWnd != nullptr) {
        // With the pointer cleared first, a test request arriving during destruction gets its
        // previous result back and doesn't reach the object.
        SetWindowLongPtrA(m_hWnd, GWLP_USERDATA, 0);
        DestroyWindow(m_hWnd);
        m_hWnd = nullptr;
    }
}

LRESULT CALLBACK CQVProxyWnd::WndProc(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == WM_KEL_PROXYTEST) {
        auto* self = reinterpret_cast<CQVProxyWnd*>(GetWindowLongPtrA(hWnd, GWLP_USERDATA));
        const int previous = static_cast<int>(wParam);
        if (self == nullptr || !self->m_Test)
            return previous;
        const int value = self->m_Test(previous, lParam != 0);
        return value >= 0 ? value : previous;
    }
    return DefWindowProcA(hWnd, msg, wParam, lParam);
}
