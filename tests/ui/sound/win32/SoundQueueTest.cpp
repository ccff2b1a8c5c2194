// The sound queue with a recorder in place of the music player and the
// sound manager: requests played at once, queued records on the worker
// thread in order, and a quit that never hangs.
#include <gtest/gtest.h>

#include <windows.h>

#include <chrono>
#include <map>
#include <mutex>
#include <stdexcept>
#include <string>
#include <vector>

#include "ui/sound/win32/SoundQueue.h"

namespace {

// Every file exists; each request names its own file.
class NamedSource : public ISoundPackSource
{
public:
    std::string ReadEntry(std::uint32_t pack, const std::string& section, const std::string& key) override
    {
        // The three parts are joined with colons, as in "0:05-014:Sound". An unknown key gives an
        // empty string, which is how record {9, 9} comes to have no sound.
        auto found = entries.find(std::to_string(pack) + ":" + section + ":" + key);
        return found != entries.end() ? found->second : std::string();
    }
    bool FileExists(const std::string&) override { return true; }
    std::uint32_t Random(std::int32_t) override { return 0; }
    std::map<std::string, std::string> entries = {
        {"0:05-014:Sound", "deal.wav"},
        {"0:05-015:Sound", "land.WAV"},
        {"0:06-050:Sound", "music.Mp3"},
        {"1:02-120:Sound1", "b2.wav"},
    };
};

struct Played
{
    std::string how;
    std::string path;
    std::uint32_t option;
    DWORD thread;
};

// Plays arrive both from the test's own thread and from the queue's worker, so the list is reached
// only under the lock.
class Recorder : public ISoundOutput
{
public:
    void SendToPlayer(const std::string& path, std::uint32_t option) override { Add("player", path, option); }
    void PlayMusic(const std::string& path, std::uint32_t option) override { Add("music", path, option); }
    void PlayWave(const std::string& path) override
    {
        // The wait and the throw both come before Add, so a blocked or failing wave leaves no
        // record.
        if (block != nullptr)
            WaitForSingleObject(block, INFINITE);
        if (throwOnWave)
            throw std::runtime_error("no device");
        Add("wave", path, 0);
    }
    // A copy is returned, so the caller can examine it without the lock while the worker goes on
    // recording.
    std::vector<Played> Taken()
    {
        std::lock_guard<std::mutex> hold(lock);
        return played;
    }
    // Waits until n plays were recorded.
    bool WaitFor(std::size_t n, DWORD ms = 3000)
    {
        const DWORD start = GetTickCount();
        while (Taken().size() < n) {
            // The unsigned difference stays right even when the tick count wraps around to zero
            // between the two readings.
            if (GetTickCount() - start > ms)
                return false;
            Sleep(5);
        }
        return true;
    }

    // Neither switch is guarded by the lock. The tests set them before StartMode or after Stop,
    // when no worker is running to read them.
    HANDLE block = nullptr;
    bool throwOnWave = false;

private:
    void Add(const char* how, const std::string& path, std::uint32_t option)
    {
        std::lock_guard<std::mutex> hold(lock);
        // The thread id is taken inside the call, so a test can tell a play made at once from one
        // made by the worker.
        played.push_back({how, path, option, GetCurrentThreadId()});
    }
    std::mutex lock;
    std::vector<Played> played;
};

class SoundQueueTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        queue.SetSource(&source);
        queue.SetOutput(&recorder);
        queue.SetProgramFolder("C:\\Game");
    }
    // This also runs when a failed ASSERT leaves a test early, so no worker is left using the
    // recorder and the source. The queue is declared last and is therefore destroyed before both.
    void TearDown() override { queue.Stop(); }

    NamedSource source;
    Recorder recorder;
    CSoundQueue queue;
};

TEST_F(SoundQueueTest, ModeZeroPlaysAtOnceWithoutAThread)
{
    ASSERT_TRUE(queue.StartMode(0));
    EXPECT_FALSE(queue.HasThread());
    EXPECT_TRUE(queue.Play({5, 14, -1, 0, 1}));
    // This request ends at the entry 02-120, Sound1, of pack 1, the only one that names b2.wav;
    // hence the folder sound01 in the path below.
    EXPECT_TRUE(queue.Play({2, 0x125, 1, 1, 0}));
    // Nothing found: nothing played, still 1.
    EXPECT_TRUE(queue.Play({9, 9, -1, 0, 0}));
    const std::vector<Played> played = recorder.Taken();
    ASSERT_EQ(played.size(), 2u);
    EXPECT_EQ(played[0].how, "player");
    EXPECT_EQ(played[0].path, "C:\\Game\\sound\\sound00\\deal.wav");
    EXPECT_EQ(played[0].option, 1u);
    EXPECT_EQ(played[0].thread, GetCurrentThreadId());
    EXPECT_EQ(played[1].path, "C:\\Game\\sound\\sound01\\b2.wav");
    EXPECT_EQ(played[1].option, 0u);
    EXPECT_TRUE(queue.Stop());
}

TEST_F(SoundQueueTest, WorkerPlaysQueuedRecordsInOrder)
{
    ASSERT_TRUE(queue.StartMode(1));
    ASSERT_TRUE(queue.HasThread());
    ASSERT_TRUE(queue.Append({5, 14, -1, 0, 0}));
    // The file's extension picks the output: music.Mp3 goes to PlayMusic, deal.wav and land.WAV to
    // PlayWave. The mixed spellings check that case does not matter.
    ASSERT_TRUE(queue.Append({6, 50, -1, 0, 1}));
    ASSERT_TRUE(queue.Append({9, 9, -1, 0, 0}));  // not in any pack: skipped
    ASSERT_TRUE(queue.Append({5, 15, -1, 0, 0}));
    ASSERT_TRUE(recorder.WaitFor(3));
    // WaitFor returns as soon as the third play is in; the pause leaves time for a surplus one to
    // show up in the count.
    Sleep(50);
    const std::vector<Played> played = recorder.Taken();
    ASSERT_EQ(played.size(), 3u);
    EXPECT_EQ(played[0].how, "wave");
    EXPECT_EQ(played[0].path, "C:\\Game\\sound\\sound00\\deal.wav");
    EXPECT_EQ(played[1].how, "music");
    EXPECT_EQ(played[1].option, 1u);
    EXPECT_EQ(played[2].how, "wave");
    EXPECT_EQ(played[2].path, "C:\\Game\\sound\\sound00\\land.WAV");
    for (const Played& p : played)
        EXPECT_NE(p.thread, GetCurrentThreadId());
    EXPECT_EQ(queue.QueuedCount(), 0u);
    // Requests still go to the player at once, beside the worker.
    queue.Play({5, 15, -1, 0, 0});
    // Play records on the calling thread before it returns, and the worker has nothing left to do,
    // so the last entry is this one without any waiting.
    EXPECT_EQ(recorder.Taken().back().how, "player");
    EXPECT_TRUE(queue.Stop());
    EXPECT_FALSE(queue.HasThread());
}

TEST_F(SoundQueueTest, StopEndsAWorkerThatDoesNotReturn)
{
    // Nothing ever signals this event, so the worker stays in its infinite wait and Stop cannot
    // count on it returning by itself.
    HANDLE never = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    recorder.block = never;
    ASSERT_TRUE(queue.StartMode(1));
    ASSERT_TRUE(queue.Append({5, 14, -1, 0, 0}));
    Sleep(100);  // the worker is inside the blocked play
    const DWORD start = GetTickCount();
    EXPECT_TRUE(queue.Stop());
    const DWORD took = GetTickCount() - start;
    // The 50 ms of slack allow for the coarse steps of GetTickCount, which can make a full wait
    // look slightly short.
    EXPECT_GE(took, CSoundQueue::kStopWaitMs - 50);
    EXPECT_LT(took, CSoundQueue::kStopWaitMs + 1500);
    EXPECT_FALSE(queue.HasThread());
    // Stopped twice, and playing after the stop, are harmless.
    EXPECT_TRUE(queue.Stop());
    // Cleared before the handle is closed, so that no later wave could wait on a dead handle.
    recorder.block = nullptr;
    EXPECT_TRUE(queue.Play({5, 14, -1, 0, 0}));
    CloseHandle(never);
}

TEST_F(SoundQueueTest, IdleWorkerQuitsAtOnce)
{
    ASSERT_TRUE(queue.StartMode(1));
    const DWORD start = GetTickCount();
    EXPECT_TRUE(queue.Stop());
    EXPECT_LT(GetTickCount() - start, 500u);
}

TEST_F(SoundQueueTest, FailingPlaybackIsContained)
{
    recorder.throwOnWave = true;
    ASSERT_TRUE(queue.StartMode(1));
    ASSERT_TRUE(queue.Append({5, 14, -1, 0, 0}));
    ASSERT_TRUE(queue.Append({6, 50, -1, 0, 0}));
    // The wave throws before it is recorded, so the first entry is the music queued behind it. Its
    // arrival shows that the worker outlived the exception.
    ASSERT_TRUE(recorder.WaitFor(1));
    EXPECT_EQ(recorder.Taken()[0].how, "music");
    EXPECT_TRUE(queue.Stop());
}

TEST(SoundQueueStart, ReadsTheModeFromTheProfileWithoutAnApplication)
{
    // No application object: mode 0, no thread.
    CSoundQueue queue;
    EXPECT_TRUE(queue.Start());
    EXPECT_FALSE(queue.HasThread());
    EXPECT_TRUE(queue.Stop());
}

} // namespace
