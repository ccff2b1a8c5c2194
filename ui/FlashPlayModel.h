// The play rules of the borderless animation dialog: one clip (once or
// looped) or a first-in first-out queue of clips, watched by a 200 ms poll
// of the player. The dialog supplies the player, its timer and its window
// through FlashPlayPort.
#pragma once

#include <deque>
#include <string>

namespace kel {

class FlashPlayPort {
public:
    virtual ~FlashPlayPort() = default;
    virtual bool FileExists(const std::string& file) = 0;
    // False when the player control could not be created.
    virtual bool HasPlayer() const = 0;
    // The background colour that the window's colour key makes transparent,
    // and the player grown over the client area.
    virtual void PreparePlayer() = 0;
    virtual void LoadMovie(const std::string& file) = 0;
    virtual void PlayMovie() = 0;
    virtual bool IsMoviePlaying() = 0;
    virtual void StartPollTimer() = 0;
    virtual void StopPollTimer() = 0;
    // Message 0xFB8 (0, 0) to the parent window.
    virtual void NotifyParentEnded() = 0;
    // Hides and destroys the dialog; nothing of the model is used after it.
    virtual void HideAndDestroy() = 0;
};

class FlashPlayModel {
public:
    enum Mode { kSingle = 0, kQueue = 1 };
    static constexpr unsigned kPollMs = 200;

    explicit FlashPlayModel(FlashPlayPort& port) : m_Port(port) {}

    void AddItem(const std::string& file) { m_queue.push_back(file); }
    void Play(const std::string& file, int tag, int mode, bool bLoop);
    // Timer 1.
    void OnPollTimer();

    int GetTag() const { return m_nTag; }
    void ClearTag() { m_nTag = -1; }
    bool IsQueueMode() const { return m_bQueueMode; }
    bool IsLooping() const { return m_bLoop; }
    size_t QueuedCount() const { return m_queue.size(); }

private:
    FlashPlayPort& m_Port;
    int m_nTag = -1;
    bool m_bQueueMode = true;
    bool m_bLoop = true;
    std::deque<std::string> m_queue;
};

} // namespace kel
