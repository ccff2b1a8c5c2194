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
    explicit CProgramSoundOutput(CMusicClient& client) : m_client(client) {}
    void SendToPlayer(const std::string& path, std::uint32_t option) override
    {
        m_client.Play(path.c_str(), option != 0, true, nullptr);
    }
    void PlayMusic(const std::string& path, std::uint32_t option) override
    {
        QVSoundMgr().PlayMusic(path.c_str(), static_cast<int>(option));
    }
    void PlayWave(const std::string& path) override { QVSoundMgr().LoadSound(path.c_str(), 0); }

private:
    CMusicClient& m_client;
};

namespace {

CSoundQueue g_soundQueue;

} // namespace

CSoundQueue& SoundQueue()
{
    return g_soundQueue;
}

CSoundQueue::CSoundQueue()
    : m_pSource(&m_packFiles), m_ownOutput(new CProgramSoundOutput(m_musicClient)), m_pOutput(m_ownOutput.get())
{
}

CSoundQueue::~CSoundQueue()
{
    Stop();
    m_queue.clear();
}

void CSoundQueue::SetOutput(ISoundOutput* output)
{
    m_pOutput = output != nullptr ? output : m_ownOutput.get();
}

BOOL CSoundQueue::Start()
{
    CWinApp* app = AfxGetApp();
    const int mode = app != nullptr ? static_cast<int>(app->GetProfileInt("Settings", "PlayMusicMode", 0)) : 0;
    return StartMode(mode);
}

BOOL CSoundQueue::StartMode(int musicMode)
{
    if (m_hThread != nullptr)
        return TRUE;
    if (!m_lockReady) {
        InitializeCriticalSection(&m_lock);
        m_lockReady = true;
    }
    if (musicMode == 0)
        return TRUE;
    m_hQueueEvent = CreateEventA(nullptr, FALSE, FALSE, nullptr);
    m_hQuitEvent = CreateEventA(nullptr, FALSE, FALSE, nullptr);
    if (m_hQueueEvent == nullptr || m_hQuitEvent == nullptr) {
        CLogFile::Log(nullptr, "【CSoundQueue::Start】the queue's events could not be made");
        return FALSE;
    }
    m_hThread = CreateThread(nullptr, 0, &CSoundQueue::ThreadProc, this, 0, nullptr);
    if (m_hThread == nullptr)
        CLogFile::Log(nullptr, "【CSoundQueue::Start】the sound thread could not be started");
    return m_hThread != nullptr;
}

BOOL CSoundQueue::Stop()
{
    if (m_hQuitEvent != nullptr)
        SetEvent(m_hQuitEvent);
    if (m_hThread != nullptr) {
        if (WaitForSingleObject(m_hThread, kStopWaitMs) != WAIT_OBJECT_0) {
            CLogFile::Log(nullptr, "【CSoundQueue::Stop】the sound thread did not end: ended by force");
            TerminateThread(m_hThread, static_cast<DWORD>(-2));
        }
        CloseHandle(m_hThread);
        m_hThread = nullptr;
    }
    for (HANDLE* event : {&m_hQueueEvent, &m_hQuitEvent}) {
        if (*event != nullptr) {
            CloseHandle(*event);
            *event = nullptr;
        }
    }
    if (m_lockReady) {
        DeleteCriticalSection(&m_lock);
        m_lockReady = false;
    }
    return TRUE;
}

const std::string& CSoundQueue::ProgramFolder()
{
    if (m_programFolder.empty())
        m_programFolder = QVExeFolder();
    return m_programFolder;
}

bool CSoundQueue::LookupSoundFile(ISoundPackSource& source, std::uint32_t pack, std::uint32_t type, std::uint32_t id,
                                  std::int32_t variant, std::string* value)
{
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
        std::lock_guard<std::mutex> hold(m_playLock);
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
    if (!m_lockReady)
        return false;
    EnterCriticalSection(&m_lock);
    bool added = true;
    try {
        m_queue.push_back(record);
    } catch (...) {
        added = false;
    }
    LeaveCriticalSection(&m_lock);
    if (added && m_hQueueEvent != nullptr)
        SetEvent(m_hQueueEvent);
    return added;
}

void CSoundQueue::Clear()
{
    if (!m_lockReady) {
        m_queue.clear();
        return;
    }
    EnterCriticalSection(&m_lock);
    m_queue.clear();
    LeaveCriticalSection(&m_lock);
}

std::size_t CSoundQueue::QueuedCount()
{
    if (!m_lockReady)
        return m_queue.size();
    EnterCriticalSection(&m_lock);
    const std::size_t count = m_queue.size();
    LeaveCriticalSection(&m_lock);
    return count;
}

DWORD WINAPI CSoundQueue::ThreadProc(LPVOID param)
{
    static_cast<CSoundQueue*>(param)->Run();
    return 0;
}

void CSoundQueue::Run()
{
    const HANDLE events[2] = {m_hQueueEvent, m_hQuitEvent};
    for (;;) {
        const DWORD woke = WaitForMultipleObjects(2, events, FALSE, INFINITE);
        if (woke != WAIT_OBJECT_0)
            break;
        EnterCriticalSection(&m_lock);
        while (!m_queue.empty()) {
            PlayQueued(m_queue.front());
            m_queue.pop_front();
        }
        LeaveCriticalSection(&m_lock);
    }
}

void CSoundQueue::PlayQueued(const SoundRecord& record)
{
    try {
        std::string path;
        {
            std::lock_guard<std::mutex> hold(m_playLock);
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
