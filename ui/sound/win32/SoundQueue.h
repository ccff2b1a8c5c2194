// The game's sound requests: a request (type, id, variant, pack, play
// option) is looked up in the sound packs and its file handed to the music
// player at once. In music mode a worker thread also plays queued records
// through the sound manager.
#pragma once

#include <windows.h>

#include <atomic>
#include <cstdint>
#include <list>
#include <memory>
#include <mutex>
#include <string>

#include "base/win32/KernelHandles.h"
#include "ui/sound/win32/MusicClient.h"
#include "ui/sound/win32/SoundPackFiles.h"
#include "ui/sound/SoundRecord.h"

// Where found sounds go. The program's own routes them to the music player
// and the sound manager; tests put a recorder in its place.
class ISoundOutput
{
public:
    virtual ~ISoundOutput() = default;
    // A request played at once (the music player's play command).
    virtual void SendToPlayer(const std::string& path, std::uint32_t option) = 0;
    // Queued records on the worker thread: music files, and wave sounds.
    virtual void PlayMusic(const std::string& path, std::uint32_t option) = 0;
    virtual void PlayWave(const std::string& path) = 0;
};

class CProgramSoundOutput;

class CSoundQueue
{
public:
    // How long Stop waits for the worker thread before ending it.
    static constexpr DWORD kStopWaitMs = 1000;

    CSoundQueue();
    ~CSoundQueue();
    CSoundQueue(const CSoundQueue&) = delete;
    CSoundQueue& operator=(const CSoundQueue&) = delete;

    // Reads "PlayMusicMode" of the profile section "Settings" (default 0)
    // and starts with it.
    BOOL Start();
    // Mode 0 starts without a thread and returns 1; otherwise the two
    // events and the worker thread are made: whether the thread exists.
    BOOL StartMode(int musicMode);
    // Ends the worker thread (ended by force after kStopWaitMs) and frees
    // the handles; returns 1. Safe to call again.
    BOOL Stop();

    // Looks the request up and hands a found file to the music player at
    // once; returns 1 also when nothing is found.
    BOOL Play(const SoundRecord& record);
    // Puts a record on the queue the worker thread plays (music mode).
    bool Append(const SoundRecord& record);
    // Frees every queued record.
    void Clear();

    static bool LookupSoundFile(ISoundPackSource& source, std::uint32_t pack, std::uint32_t type, std::uint32_t id,
                                std::int32_t variant, std::string* value);
    bool MakeSoundPath(const SoundRecord& record, std::string* path);
    static int SplitList(char* text, char** names, int maxNames);

    CMusicClient& MusicClient() { return m_MusicClient; }
    bool HasThread() const { return static_cast<bool>(m_hThread); }
    std::size_t QueuedCount();

    // Replacements for the pack files, the program folder and the output
    // (null restores the program's own). Set before Start.
    void SetSource(ISoundPackSource* source) { m_pSource = source != nullptr ? source : &m_PackFiles; }
    void SetProgramFolder(const std::string& folder) { m_ProgramFolder = folder; }
    void SetOutput(ISoundOutput* output);

private:
    static DWORD WINAPI ThreadProc(LPVOID param);
    void Run();
    void PlayQueued(const SoundRecord& record);
    const std::string& ProgramFolder();

    std::list<SoundRecord> m_Queue;
    std::mutex m_Lock;  // guards m_Queue
    std::atomic<bool> m_bStarted{false};  // Append refuses outside Start .. Stop
    kel::KernelHandle m_hQueueEvent;
    kel::KernelHandle m_hQuitEvent;
    kel::KernelHandle m_hThread;
    CMusicClient m_MusicClient;

    std::mutex m_PlayLock;  // Play runs on the UI thread and the deal thread
    CSoundPackFiles m_PackFiles;
    ISoundPackSource* m_pSource;
    std::unique_ptr<CProgramSoundOutput> m_OwnOutput;
    ISoundOutput* m_pOutput;
    std::string m_ProgramFolder;
};

// The program's one sound queue.
CSoundQueue& SoundQueue();
