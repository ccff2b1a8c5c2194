// Stand-in of the platform's screen recorder "ScreenRecord.dll": records a
// rectangle of the screen into an uncompressed AVI file, a few frames a
// second, until it is stopped; then reports to the caller's callback.
//   StartRecord(left, top, right, bottom, 1, 0, file, callback, context)
//   StopRecord(mode)
// The callback gets (context, 0) when the file is complete, else a code:
// 1 the file could not be written, 2 the screen could not be read.
#include <windows.h>

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "base/win32/GdiHandles.h"
#include "base/win32/KernelHandles.h"
#include "standins/ScreenRecord/AviWriter.h"

namespace {

using RecordDoneProc = void (*)(void* context, int code);

constexpr int kFramesPerSecond = 4;
constexpr int kBitsPerPixel = 16;
constexpr int kWriteFailed = 1;
constexpr int kScreenFailed = 2;

// One running recording.
class Recording {
public:
    Recording(RECT area, std::string file, RecordDoneProc done, void* context)
        : m_Area(area), m_szFile(std::move(file)), m_pDone(done), m_pContext(context)
    {
    }
    ~Recording() { Stop(); }

    bool Start()
    {
        const int w = m_Area.right - m_Area.left;
        const int h = m_Area.bottom - m_Area.top;
        if (w <= 0 || h <= 0 || !m_Avi.Open(m_szFile, w, h, kBitsPerPixel, kFramesPerSecond))
            return false;
        m_hStop.Reset(::CreateEventA(nullptr, TRUE, FALSE, nullptr));
        if (!m_hStop) {
            m_Avi.Close();
            ::DeleteFileA(m_szFile.c_str());
            return false;
        }
        m_Thread = std::thread([this] { Run(); });
        return true;
    }

    // Ends the capture, completes the file and reports once.
    void Stop()
    {
        if (!m_Thread.joinable())
            return;
        ::SetEvent(m_hStop.Get());
        m_Thread.join();
        m_hStop.Reset();
        int code = m_nError;
        if (!m_Avi.Close() && code == 0)
            code = kWriteFailed;
        if (m_pDone != nullptr)
            m_pDone(m_pContext, code);
    }

private:
    void Run()
    {
        const int w = m_Area.right - m_Area.left;
        const int h = m_Area.bottom - m_Area.top;
        BITMAPINFO bi{};
        bi.bmiHeader.biSize = sizeof bi.bmiHeader;
        bi.bmiHeader.biWidth = w;
        bi.bmiHeader.biHeight = h;
        bi.bmiHeader.biPlanes = 1;
        bi.bmiHeader.biBitCount = kBitsPerPixel;
        bi.bmiHeader.biCompression = BI_RGB;
        const kel::WindowDC screen(nullptr);
        const kel::MemoryDC mem(screen.Get());
        void* bits = nullptr;
        const kel::BitmapHandle dib(
            screen && mem ? ::CreateDIBSection(screen.Get(), &bi, DIB_RGB_COLORS, &bits, nullptr, 0) : nullptr);
        if (!dib || bits == nullptr) {
            m_nError = kScreenFailed;
        } else {
            const kel::SelectGuard selection(mem.Get(), dib.Get());
            do {
                ::BitBlt(mem.Get(), 0, 0, w, h, screen.Get(), m_Area.left, m_Area.top, SRCCOPY);
                ::GdiFlush();
                if (!m_Avi.AddFrame(static_cast<const std::uint8_t*>(bits))) {
                    m_nError = kWriteFailed;
                    break;
                }
            } while (::WaitForSingleObject(m_hStop.Get(), 1000 / kFramesPerSecond) == WAIT_TIMEOUT);
        }
    }

    RECT m_Area;
    std::string m_szFile;
    RecordDoneProc m_pDone;
    void* m_pContext;
    kel::AviWriter m_Avi;
    kel::KernelHandle m_hStop;
    std::thread m_Thread;
    int m_nError = 0;
};

std::mutex g_Lock;
std::unique_ptr<Recording> g_pRecording;

} // namespace

extern "C" {

int StartRecord(int left, int top, int right, int bottom, int /*mode*/, int /*flags*/, const char* file,
                RecordDoneProc done, void* context)
{
    if (file == nullptr || *file == '\0')
        return 0;
    std::lock_guard<std::mutex> lock(g_Lock);
    if (g_pRecording)
        return 0;
    auto rec = std::make_unique<Recording>(RECT{left, top, right, bottom}, file, done, context);
    if (!rec->Start())
        return 0;
    g_pRecording = std::move(rec);
    return 1;
}

void StopRecord(int /*mode*/)
{
    std::unique_ptr<Recording> rec;
    {
        std::lock_guard<std::mutex> lock(g_Lock);
        rec = std::move(g_pRecording);
    }
    if (rec)
        rec->Stop();
}

} // extern "C"
