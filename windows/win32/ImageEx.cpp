/*
 * Loads a GDI+ picture from a file or a resource and plays it in a window when it has two frames
 * or more. Both ways of loading end in Examine, which takes the frame count and delays that decide
 * between still and animated. InitAnimation stores the window and the point and starts the thread,
 * and RunAnimation then draws, steps and waits in a loop. Two events steer that loop, one for
 * pausing and one for the end. Destroy signals both and joins the thread before it clears the
 * delays the loop reads.
 */
#include "windows/win32/ImageEx.h"

#include "base/win32/GdiHandles.h"
#include "windows/ImageTipLayout.h"
#include "base/win32/AnsiText.h"
#include "base/win32/MemoryStream.h"

#include <utility>

namespace {

// The time dimension of a multi-frame picture.
const GUID kFrameDimensionTime = {0x6aedbd6d, 0x3fb5, 0x418a, {0x83, 0xa6, 0x7f, 0x45, 0x22, 0x9d, 0xc8, 0x72}};
constexpr PROPID kTagFrameDelay = 0x5100;

// A stream over a copy of the resource's bytes; null when there is none.
kel::ComPtr<IStream> ResourceStream(HINSTANCE module, const char* type, const char* name)
{
    // FindResourceA takes the name before the type, the reverse of this function's own parameters.
    HRSRC found = ::FindResourceA(module, name, type);
    HGLOBAL loaded = found != nullptr ? ::LoadResource(module, found) : nullptr;
    const void* data = loaded != nullptr ? ::LockResource(loaded) : nullptr;
    return kel::StreamOnCopy(data, data != nullptr ? ::SizeofResource(module, found) : 0);
}

HINSTANCE ModuleOrProgram(HINSTANCE module)
{
    return module != nullptr ? module : ::GetModuleHandleA(nullptr);
}

} // namespace

namespace kel {

std::wstring WidePath(const char* path)
{
    return kel::WideFromAnsi(path);
}

GdiplusSession::GdiplusSession()
{
    Gdiplus::GdiplusStartupInput input;
    // A zero token marks a failed start, so the destructor does not shut down what never started.
    if (Gdiplus::GdiplusStartup(&m_Token, &input, nullptr) != Gdiplus::Ok)
        m_Token = 0;
}

GdiplusSession::~GdiplusSession()
{
    if (m_Token != 0)
        Gdiplus::GdiplusShutdown(m_Token);
}

} // namespace kel

CImageEx::CImageEx(const char* fileName, BOOL useIcm) : Gdiplus::Image(kel::WidePath(fileName).c_str(), useIcm)
{
    // Manual reset matters: the loop passes this event once per frame, and an auto-reset event
    // would be used up by the first pass. It starts signalled, so a new animation runs without a
    // call to SetPause.
    m_hPause.Reset(::CreateEventA(nullptr, TRUE, TRUE, nullptr));
    m_hExit.Reset(::CreateEventA(nullptr, TRUE, FALSE, nullptr));
    Examine();
}

CImageEx::CImageEx(const char* resourceType, const char* resourceName, HINSTANCE module)
    : CImageEx(ResourceStream(ModuleOrProgram(module), resourceType, resourceName), ModuleOrProgram(module))
{
}

// The picture reads m_pStream while its base is constructed. That works only because
// ImageSourceStream comes first in the class's base list, as the order written here has no effect.
CImageEx::CImageEx(kel::ComPtr<IStream> stream, HINSTANCE module)
    : kel::ImageSourceStream{std::move(stream)}, Gdiplus::Image(m_pStream.Get()), m_hInstance(module)
{
    m_hPause.Reset(::CreateEventA(nullptr, TRUE, TRUE, nullptr));
    m_hExit.Reset(::CreateEventA(nullptr, TRUE, FALSE, nullptr));
    Examine();
}

// The thread draws through this object, so it has to be joined before the members and the GDI+
// base are torn down.
CImageEx::~CImageEx()
{
    Destroy();
}

// Each early return leaves the fields usable: a picture that failed to load keeps a count of 0 and
// is treated as still, and one without readable delays keeps its frame count and an empty
// m_Delays.
void CImageEx::Examine()
{
    m_nFrameCount = 0;
    if (GetLastStatus() != Gdiplus::Ok)
        return;
    const UINT dimensions = GetFrameDimensionsCount();
    if (dimensions == 0)
        return;
    std::vector<GUID> ids(dimensions);
    if (GetFrameDimensionsList(ids.data(), dimensions) != Gdiplus::Ok)
        return;
    m_nFrameCount = GetFrameCount(&ids[0]);
    if (m_nFrameCount < 2)
        return;
    const UINT size = GetPropertyItemSize(kTagFrameDelay);
    if (size < sizeof(Gdiplus::PropertyItem))
        return;
    // GDI+ writes the header and the values into this one block, and item->value points inside it.
    // The delays are therefore copied out before the buffer goes.
    std::vector<std::uint8_t> buffer(size);
    auto* item = reinterpret_cast<Gdiplus::PropertyItem*>(buffer.data());
    if (GetPropertyItem(kTagFrameDelay, size, item) != Gdiplus::Ok || item->value == nullptr)
        return;
    // The length is in bytes: 12 bytes give 3 delays.
    const std::size_t count = item->length / sizeof(std::uint32_t);
    const auto* values = static_cast<const std::uint32_t*>(item->value);
    m_Delays.assign(values, values + count);
}

// False means two frames or more, even if no thread could be created; IsAnimating tells whether
// one exists.
bool CImageEx::InitAnimation(HWND hWnd, int x, int y)
{
    m_hWnd = hWnd;
    m_nX = x;
    m_nY = y;
    m_bInitialised = true;
    if (m_nFrameCount < 2)
        return true;
    if (!m_hThread && m_hPause && m_hExit) {
        DWORD id = 0;
        // Created suspended, so the handle is stored in m_hThread before the thread runs its first
        // line.
        m_hThread.Reset(::CreateThread(nullptr, 0, &CImageEx::ThreadMain, this, CREATE_SUSPENDED, &id));
        if (m_hThread)
            ::ResumeThread(m_hThread.Get());
    }
    return false;
}

// Pausing takes effect at the top of the loop: a delay already running is waited out, then the
// thread blocks before it draws the next frame.
void CImageEx::SetPause(bool pause)
{
    if (m_nFrameCount < 2 || !m_hPause)
        return;
    m_bPaused = pause;
    if (pause)
        ::ResetEvent(m_hPause.Get());
    else
        ::SetEvent(m_hPause.Get());
}

void CImageEx::Destroy()
{
    if (m_hThread) {
        // The thread waits for the pause and the exit event together, so a
        // paused animation ends as promptly as a running one.
        ::SetEvent(m_hExit.Get());
        ::SetEvent(m_hPause.Get());
        ::WaitForSingleObject(m_hThread.Get(), INFINITE);
        // An empty handle makes IsAnimating false and lets a second Destroy skip the wait. The
        // exit event stays signalled, so a thread started after this would end at its first wait.
        m_hThread.Reset();
    }
    m_Delays.clear();
    m_bInitialised = false;
}

void CImageEx::DrawAt(HDC dc, int x, int y)
{
    if (dc == nullptr || GetLastStatus() != Gdiplus::Ok)
        return;
    Gdiplus::Graphics g(dc);
    // Passing the size in pixels keeps GDI+ from scaling the picture by its stored resolution.
    g.DrawImage(this, x, y, int(GetWidth()), int(GetHeight()));
}

DWORD WINAPI CImageEx::ThreadMain(LPVOID self)
{
    static_cast<CImageEx*>(self)->RunAnimation();
    return 0;
}

void CImageEx::RunAnimation()
{
    std::uint32_t frame = 0;
    m_nCurrentFrame = 0;
    // The exit event comes first because the wait reports the lowest signalled index: when Destroy
    // has set both, the loop ends instead of drawing once more.
    const HANDLE pauseOrExit[2] = {m_hExit.Get(), m_hPause.Get()};
    for (;;) {
        if (::WaitForMultipleObjects(2, pauseOrExit, FALSE, INFINITE) != WAIT_OBJECT_0 + 1)
            return;  // the exit event, or a failed wait
        // Without a window DC the frame is not drawn, but the animation still steps on.
        if (const kel::WindowDC dc{m_hWnd})
            DrawAt(dc.Get(), m_nX, m_nY);
        const kel::FrameStep step = kel::StepFrame(frame, m_nFrameCount, m_Delays);
        frame = step.next;
        SelectActiveFrame(&kFrameDimensionTime, frame);
        m_nCurrentFrame = frame;
        // Waiting on the exit event instead of sleeping lets Destroy cut a long delay short; only
        // a timeout leads to the next frame.
        if (::WaitForSingleObject(m_hExit.Get(), step.waitMs) != WAIT_TIMEOUT)
            return;
    }
}
