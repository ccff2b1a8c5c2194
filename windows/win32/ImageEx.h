// A GDI+ picture that can play itself: an animated GIF gets a thread of
// its own that draws frame after frame into a window at a point, each
// frame for its own delay. A still picture is drawn by its owner.
#pragma once

#include <windows.h>

#include <gdiplus.h>

#include <cstdint>
#include <string>
#include <vector>

#include "base/win32/ComPtr.h"
#include "base/win32/KernelHandles.h"

namespace kel {
// The bytes a picture loaded from a resource reads from. GDI+ may read the
// stream for as long as the picture lives, so it is built before the
// picture and released after it.
struct ImageSourceStream {
    ComPtr<IStream> m_pStream;
};
} // namespace kel

class CImageEx : private kel::ImageSourceStream, public Gdiplus::Image {
public:
    // Loads the picture from a file (a narrow path of the ANSI code page).
    CImageEx(const char* fileName, BOOL useIcm = FALSE);
    // Loads the picture from a resource of the module (null: the program).
    CImageEx(const char* resourceType, const char* resourceName, HINSTANCE module = nullptr);
    ~CImageEx() override;
    CImageEx(const CImageEx&) = delete;
    CImageEx& operator=(const CImageEx&) = delete;

    // True when the picture loaded.
    bool IsLoaded() { return GetLastStatus() == Gdiplus::Ok && GetWidth() > 0; }

    // Where the frames go; starts the thread for a picture of two frames
    // or more. True for a still picture (its owner draws it).
    bool InitAnimation(HWND hWnd, int x, int y);
    // Holds or resumes the animation; a still picture ignores it.
    void SetPause(bool pause);
    bool IsPaused() const { return m_bPaused; }
    // Ends the thread (paused or not) and frees what it used. Runs on the
    // thread that owns the window, before the window goes.
    void Destroy();

    std::uint32_t FrameCount() const { return m_nFrameCount; }
    std::uint32_t CurrentFrame() const { return m_nCurrentFrame; }
    const std::vector<std::uint32_t>& Delays() const { return m_Delays; }
    bool IsAnimating() const { return static_cast<bool>(m_hThread); }

    // Draws the current frame with the picture's own size.
    void DrawAt(HDC dc, int x, int y);

private:
    CImageEx(kel::ComPtr<IStream> stream, HINSTANCE module);
    void Examine();
    static DWORD WINAPI ThreadMain(LPVOID self);
    void RunAnimation();

    kel::KernelHandle m_hThread;
    kel::KernelHandle m_hPause;  // manual reset; signalled while running
    kel::KernelHandle m_hExit;   // manual reset
    HINSTANCE m_hInstance = nullptr;
    HWND m_hWnd = nullptr;
    std::uint32_t m_nFrameCount = 0;
    volatile std::uint32_t m_nCurrentFrame = 0;
    bool m_bInitialised = false;
    bool m_bPaused = false;
    std::vector<std::uint32_t> m_Delays;  // per frame, in 10 ms units
    int m_nX = 0;
    int m_nY = 0;
};

namespace kel {
// The wide form of a narrow path of the ANSI code page.
std::wstring WidePath(const char* path);
// GDI+ started for the life of the object when the program has not.
class GdiplusSession {
public:
    GdiplusSession();
    ~GdiplusSession();
    GdiplusSession(const GdiplusSession&) = delete;
    GdiplusSession& operator=(const GdiplusSession&) = delete;

private:
    ULONG_PTR m_Token = 0;
};
} // namespace kel
