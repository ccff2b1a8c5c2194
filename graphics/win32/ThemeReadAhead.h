#pragma once
// Reads a theme's pictures on a few threads of their own, ahead of the pass
// that keeps them, so the files are read and decoded while the program
// does other work. The pass takes each result by its key, in its own order,
// and loads whatever was not read ahead (or failed) itself: what it keeps
// and what it logs stay the same. A result is any movable owner whose
// default value means "nothing" (an image handle, a pointer).
//
// The pass never sits idle while pictures are left to read: a result no
// thread has started yet is read on the caller's thread at once, and while
// the caller's result is still being read elsewhere, it reads the next one
// nobody has started. On a busy machine the reading threads get less time
// than they need, and the pass would otherwise wait on them.

#include <condition_variable>
#include <cstddef>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

template <class Result>
class ThemeReadAhead {
public:
    // Loads job i of the keys given to Start; runs on the reading threads.
    using Load = std::function<Result(std::size_t job)>;

    ThemeReadAhead() = default;
    // Stops, waits for the threads and frees the results nobody took.
    ~ThemeReadAhead() { Stop(); }
    ThemeReadAhead(const ThemeReadAhead&) = delete;
    ThemeReadAhead& operator=(const ThemeReadAhead&) = delete;

    // Starts up to `threads` threads (at least one) over the jobs; false
    // when none could be started, and then nothing is read ahead.
    bool Start(std::vector<std::string> keys, Load load, unsigned threads)
    {
        Stop();
        m_Keys = std::move(keys);
        m_Load = std::move(load);
        m_nNext = 0;
        m_bStop = false;
        m_Started.assign(m_Keys.size(), false);
        m_Finished.assign(m_Keys.size(), false);
        m_Results.clear();
        m_Results.resize(m_Keys.size());
        m_Index.clear();
        for (std::size_t i = 0; i < m_Keys.size(); ++i)
            m_Index.emplace(m_Keys[i], i);
        for (unsigned t = 0; t < (threads == 0 ? 1u : threads); ++t) {
            try {
                m_Threads.emplace_back([this] { Run(); });
            } catch (...) {
                break;
            }
        }
        if (!m_Threads.empty())
            return true;
        // Without a thread nothing is read ahead: every key comes back empty.
        m_Started.assign(m_Keys.size(), true);
        m_Finished.assign(m_Keys.size(), true);
        return false;
    }

    // The result read for key, now the caller's. Not started yet, it is
    // read here; while another thread reads it, the caller reads results
    // nobody has started, and waits only when none are left. Empty when it
    // was not asked for, failed or was taken.
    Result Take(const std::string& key)
    {
        const auto it = m_Index.find(key);
        if (it == m_Index.end())
            return Result();
        const std::size_t job = it->second;
        std::unique_lock<std::mutex> lock(m_Mutex);
        while (!m_Finished[job]) {
            std::size_t other = job;
            if (m_Started[job] && !ClaimNext(other)) {
                m_Done.wait(lock);
                continue;
            }
            m_Started[other] = true;
            lock.unlock();
            Result result = LoadJob(other);
            lock.lock();
            Finish(other, std::move(result));
        }
        return std::move(m_Results[job]);
    }

private:
    void Run()
    {
        for (;;) {
            std::size_t job = 0;
            {
                std::lock_guard<std::mutex> lock(m_Mutex);
                if (m_bStop || !ClaimNext(job))
                    return;
                m_Started[job] = true;
            }
            Result result = LoadJob(job);
            std::lock_guard<std::mutex> lock(m_Mutex);
            Finish(job, std::move(result));
        }
    }

    // The first job nobody has started, in the keys' order; false when none
    // is left. Under the lock.
    bool ClaimNext(std::size_t& job)
    {
        while (m_nNext < m_Keys.size() && m_Started[m_nNext])
            ++m_nNext;
        if (m_nNext >= m_Keys.size())
            return false;
        job = m_nNext;
        return true;
    }

    Result LoadJob(std::size_t job)
    {
        try {
            return m_Load(job);
        } catch (...) {
            return Result();
        }
    }

    // Under the lock.
    void Finish(std::size_t job, Result result)
    {
        m_Results[job] = std::move(result);
        m_Finished[job] = true;
        m_Done.notify_all();
    }

    void Stop()
    {
        {
            std::lock_guard<std::mutex> lock(m_Mutex);
            m_bStop = true;
        }
        for (std::thread& t : m_Threads)
            if (t.joinable())
                t.join();
        m_Threads.clear();
        m_Results.clear();
        m_Started.clear();
        m_Finished.clear();
        m_Index.clear();
        m_Keys.clear();
    }

    std::vector<std::string> m_Keys;
    Load m_Load;
    std::vector<std::thread> m_Threads;
    std::mutex m_Mutex;
    std::condition_variable m_Done;
    std::size_t m_nNext = 0;
    bool m_bStop = false;
    // Per job: started (by a thread or a taker), finished, and what it gave.
    std::vector<bool> m_Started;
    std::vector<bool> m_Finished;
    std::vector<Result> m_Results;
    std::map<std::string, std::size_t> m_Index;
};
