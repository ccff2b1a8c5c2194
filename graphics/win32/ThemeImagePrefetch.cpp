/*
 * Worker threads claim jobs in key order from a shared counter, load them, and store each bitmap
 * in its job's slot. A taker looks its key up, waits for that job's finished flag and takes the
 * bitmap out. One mutex guards the counter, flags and slots. Start and destruction must not
 * overlap a Take, since both empty the index it reads without the lock.
 */
#include "graphics/win32/ThemeImagePrefetch.h"

#include <utility>

ThemeImagePrefetch::~ThemeImagePrefetch() { Stop(); }

bool ThemeImagePrefetch::Start(std::vector<std::string> keys, Load load, unsigned threads)
{
    Stop();
    m_Keys = std::move(keys);
    m_Load = std::move(load);
    m_nNext = 0;
    m_bStop = false;
    m_Finished.assign(m_Keys.size(), false);
    m_Images.clear();
    m_Images.resize(m_Keys.size());
    m_Index.clear();
    // emplace keeps the first entry: if jobs 0 and 2 share a key, Take returns job 0's image.
    for (std::size_t i = 0; i < m_Keys.size(); ++i)
        m_Index.emplace(m_Keys[i], i);
    if (threads == 0)
        threads = 1;
    for (unsigned t = 0; t < threads; ++t) {
        try {
            m_Threads.emplace_back([this] { Run(); });
        } catch (...) {
            break;
        }
    }
    if (!m_Threads.empty())
        return true;
    // Without a thread nothing is read ahead: every key comes back empty.
    m_Finished.assign(m_Keys.size(), true);
    return false;
}

void ThemeImagePrefetch::Run()
{
    for (;;) {
        std::size_t job = 0;
        {
            std::lock_guard<std::mutex> lock(m_Mutex);
            if (m_bStop || m_nNext >= m_Keys.size())
                return;
            job = m_nNext++;
        }
        HBITMAP image = nullptr;
        try {
            // Loads outside the lock so the threads can work in parallel. An exception becomes a
            // null image, so the job still finishes and its taker wakes.
            image = m_Load(job);
        } catch (...) {
            image = nullptr;
        }
        {
            std::lock_guard<std::mutex> lock(m_Mutex);
            m_Images[job].Reset(image);
            m_Finished[job] = true;
        }
        m_Done.notify_all();
    }
}

HBITMAP ThemeImagePrefetch::Take(const std::string& key)
{
    const auto it = m_Index.find(key);
    if (it == m_Index.end())
        return nullptr;
    const std::size_t job = it->second;
    std::unique_lock<std::mutex> lock(m_Mutex);
    m_Done.wait(lock, [&] { return m_Finished[job]; });
    // The finished flag stays set, so a second Take returns null without waiting.
    return m_Images[job].Release();
}

void ThemeImagePrefetch::Stop()
{
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_bStop = true;
    }
    // Joined without the lock, because a worker needs it to store its last image.
    for (std::thread& t : m_Threads)
        if (t.joinable())
            t.join();
    m_Threads.clear();
    m_Images.clear();
    m_Finished.clear();
    m_Index.clear();
    m_Keys.clear();
}
