// The framework first: it brings windows.h with winsock2.h in order.
#include <afxwin.h>

#include "ui/sound/win32/SoundQueue.h"


#include "platform/log/LogFile.h"
#include "platform/integration/win32/QVRegistry.h"
#include "ui/sound/win32/QVSoundMgr.h"
#include "ui/sound/SoundPackLookup.h"
#include "ui/sound/SoundPackNames.h"

// The program's own output: requests go to the music player, queued
// records to the sound manager.
class CProgramSoundOutput : public ISoundOutput
{
public:
    // The client is kept by reference. CSoundQueue passes its own member, declared before
    // m_OwnOutput and so destroyed after it.
    explicit CProgramSoundOutput(CMusicClient& client) : m_Client(client) {}
    void SendToPlayer(const std::string& path, std::uint32_t option) override
    {
        // The option shrinks to yes or no here: 0 gives false, any other number true.
        m_Client.Play(path.c_str(), option != 0, true, nullptr);
    }
    void PlayMusic(const std::string& path, std::uint32_t option) override
    {
        QVSoundMgr().PlayMusic(path.c_str(), static_cast<int>(option));
    }
    // The record's option is not passed on; flags of 0 play the wave once, without looping.
    void PlayWave(const std::string& path) override { QVSoundMgr().LoadSound(path.c_str(), 0); }

private:
    CMusicClient& m_Client;
};

namespace {

CSoundQueue g_soundQueue;

} // namespace

CSoundQueue& SoundQueue()
{
    return g_soundQueue;
}

// Members are initialised in the order the class declares them, so m_MusicClient exists before the
// output that refers to it, and m_OwnOutput before m_pOutput reads it.
CSoundQueue::CSoundQueue()
    : m_pSource(&m_PackFiles), m_OwnOutput(new CProgramSoundOutput(m_MusicClient)), m_pOutput(m_OwnOutput.get())
{
}

CSoundQueue::~CSoundQueue()
{
    // The worker uses this object's queue, source and output, so it must have ended before any of
    // them is destroyed.
    Stop();
    m_Queue.clear();
}

void CSoundQueue::SetOutput(ISoundOutput* output)
{
    m_pOutput = output != nullptr ? output : m_OwnOutput.get();
}

BOOL CSoundQueue::Start()
{
    CWinApp* app = AfxGetApp();
    // Without an application object there is no profile to read, and mode 0 applies.
    const int mode = app != nullptr ? static_cast<int>(app->GetProfileInt("Settings", "PlayMusicMode", 0)) : 0;
    return StartMode(mode);
}

BOOL CSoundQueue::StartMode(int musicMode)
{
    // A running worker makes this call do nothing, so a different mode takes effect only after
    // Stop.
    if (m_hThread)
        return TRUE;
    // Set before the mode is looked at, so Append accepts records in mode 0 too, although no
    // thread plays them then.
    m_bStarted = true;
    if (musicMode == 0)
        return TRUE;
    // Both events reset themselves when a wait is satisfied. Several Appends may merge into one
    // wake-up, which is enough because Run takes the whole queue each time.
    m_hQueueEvent.Reset(CreateEventA(nullptr, FALSE, FALSE, nullptr));
    m_hQuitEvent.Reset(CreateEventA(nullptr, FALSE, FALSE, nullptr));
    if (!m_hQueueEvent || !m_hQuitEvent) {
        CLogFile::Log(nullptr, "【CSoundQueue::Start】the queue's events could not be made");
        return FALSE;
    }
    m_hThread.Reset(CreateThread(nullptr, 0, &CSoundQueue::ThreadProc, this, 0, nullptr));
    if (!m_hThread)
        CLogFile::Log(nullptr, "【CSoundQueue::Start】the sound thread could not be started");
    return static_cast<bool>(m_hThread);
}

BOOL CSoundQueue::Stop()
{
    if (m_hQuitEvent)
        SetEvent(m_hQuitEvent.Get());
    if (m_hThread) {
        if (WaitForSingleObject(m_hThread.Get(), kStopWaitMs) != WAIT_OBJECT_0) {
            CLogFile::Log(nullptr, "【CSoundQueue::Stop】the sound thread did not end: ended by force");
            TerminateThread(m_hThread.Get(), static_cast<DWORD>(-2));
        }
        m_hThread.Reset();
    }
    // The events are closed only after the thread is gone, because Run waits on its own copies of
    // these handles.
    m_hQueueEvent.Reset();
    m_hQuitEvent.Reset();
    m_bStarted = false;
    return TRUE;
}

const std::string& CSoundQueue::ProgramFolder()
{
    // Worked out once and kept; a folder given to SetProgramFolder beforehand is used instead.
    if (m_ProgramFolder.empty())
        m_ProgramFolder = QVExeFolder();
    return m_ProgramFolder;
}

bool CSoundQueue::LookupSoundFile(ISoundPackSource& source, std::uint32_t pack, std::uint32_t type, std::uint32_t id,
                                  std::int32_t variant, std::string* value)
{
    // The leading :: picks the free function; without it the member would call itself.
    return ::LookupSoundFile(source, pack, type, id, variant, value);
}

bool CSoundQueue::MakeSoundPath(const SoundRecord& record, std::string* path)
{
    return ::MakeSoundPath(*m_pSource, ProgramFolder(), record, path);
}

int CSoundQueue::SplitList(char* text, char** names, int maxNames)
{
    return SplitSoundList(text, names, maxNames);
}

BOOL CSoundQueue::Play(const SoundRecord& record)
{
    try {
        // The lock covers both lookup and sending, since callers on different threads share the
        // pack source, its random generator and the cached folder.
        std::lock_guard<std::mutex> hold(m_PlayLock);
        std::string path;
        if (MakeSoundPath(record, &path))
            m_pOutput->SendToPlayer(path, record.option);
    } catch (...) {
        CLogFile::Log(nullptr, "【CSoundQueue::Play】sound (%u, %u) failed", record.type, record.id);
    }
    return TRUE;
}

bool CSoundQueue::Append(const SoundRecord& record)
{
    if (!m_bStarted)
        return false;
    // Running out of memory becomes a false result instead of an exception in the caller.
    bool added = true;
    try {
        std::lock_guard<std::mutex> hold(m_Lock);
        m_Queue.push_back(record);
    } catch (...) {
        added = false;
    }
    // Signalled after the lock is released, so the woken worker does not run straight into it. In
    // mode 0 there is no event to set.
    if (added && m_hQueueEvent)
        SetEvent(m_hQueueEvent.Get());
    return added;
}

void CSoundQueue::Clear()
{
    std::lock_guard<std::mutex> hold(m_Lock);
    m_Queue.clear();
}

std::size_t CSoundQueue::QueuedCount()
{
    std::lock_guard<std::mutex> hold(m_Lock);
    return m_Queue.size();
}

DWORD WINAPI CSoundQueue::ThreadProc(LPVOID param)
{
    static_cast<CSoundQueue*>(param)->Run();
    return 0;
}

void CSoundQueue::Run()
{
    // When both events are set, the wait reports the lower index, so records already queued are
    // still taken before the quit is seen.
    const HANDLE events[2] = {m_hQueueEvent.Get(), m_hQuitEvent.Get()};
    for (;;) {
        const DWORD woke = WaitForMultipleObjects(2, events, FALSE, INFINITE);
        // Quit returns WAIT_OBJECT_0 + 1. That and a failed wait both end the loop, so an error
        // cannot make it spin.
        if (woke != WAIT_OBJECT_0)
            break;
        // The records are taken off the queue under the lock and played
        // outside it, so that a thread ended by force never leaves it held.
        std::list<SoundRecord> batch;
        {
            std::lock_guard<std::mutex> hold(m_Lock);
            batch.swap(m_Queue);
        }
        // The quit event is not looked at until the whole batch has been played.
        for (const SoundRecord& record : batch)
            PlayQueued(record);
    }
}

void CSoundQueue::PlayQueued(const SoundRecord& record)
{
    // Caught for each record, so one failure does not lose the rest of the batch and no exception
    // leaves the thread function.
    try {
        std::string path;
        {
            // Only the lookup is under the lock; the output runs after it, so a slow load does not
            // hold up Play on another thread.
            std::lock_guard<std::mutex> hold(m_PlayLock);
            if (!MakeSoundPath(record, &path))
                return;
        }
        if (IsMusicFileName(path))
            m_pOutput->PlayMusic(path, record.option);
        else
            m_pOutput->PlayWave(path);
    } catch (...) {
        CLogFile::Log(nullptr, "【CSoundQueue】queued sound (%u, %u) failed", record.type, record.id);
    }
}
