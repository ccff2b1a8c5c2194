#pragma once
// Reads a theme's still images on a few threads of their own, ahead of the
// pass that keeps them, so the files are read while the program does other
// work. The pass takes each image by its key, in its own order, and loads
// whatever was not read ahead (or failed) itself: what it keeps and what it
// logs stay the same.

#include <windows.h>

#include <condition_variable>
#include <cstddef>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "base/win32/GdiHandles.h"

class ThemeImagePrefetch {
public:
    // Loads job i of the keys given to Start; null when it fails. Runs on
    // the prefetch threads.
    using Load = std::function<HBITMAP(std::size_t job)>;

    ThemeImagePrefetch() = default;
    // Stops, waits for the threads and frees the images nobody took.
    ~ThemeImagePrefetch();
    ThemeImagePrefetch(const ThemeImagePrefetch&) = delete;
    ThemeImagePrefetch& operator=(const ThemeImagePrefetch&) = delete;

    // Starts up to `threads` threads (at least one) over the jobs; false
    // when none could be started, and then nothing is read ahead.
    bool Start(std::vector<std::string> keys, Load load, unsigned threads);
    // The image read for key, now the caller's; waits while it is still
    // being read. Null when it was not asked for, failed or was taken.
    HBITMAP Take(const std::string& key);

private:
    void Run();
    void Stop();

    std::vector<std::string> m_Keys;
    Load m_Load;
    std::vector<std::thread> m_Threads;
    std::mutex m_Mutex;
    std::condition_variable m_Done;
    std::size_t m_nNext = 0;
    bool m_bStop = false;
    // Per job: finished, and what it gave.
    std::vector<bool> m_Finished;
    std::vector<kel::BitmapHandle> m_Images;
    std::map<std::string, std::size_t> m_Index;
};
