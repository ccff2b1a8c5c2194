/*
 * Starts clips through the port and lets the poll timer decide what follows: replay, next queued
 * clip or closing. Play sets the mode and loop flags that each later tick reads.
 */
#include "ui/FlashPlayModel.h"

namespace kel {

void FlashPlayModel::Play(const std::string& file, int tag, int mode, bool bLoop)
{
    if (!m_Port.FileExists(file)) {
        m_Port.HideAndDestroy();
        return;
    }
    // Set before the mode and player checks, so the tag changes even when nothing starts.
    m_nTag = tag;
    if (mode != kQueue && mode != kSingle) return;
    // Without a player neither mode can start; the queue would otherwise
    // drive a control that does not exist.
    if (!m_Port.HasPlayer()) return;
    m_Port.PreparePlayer();
    m_Port.LoadMovie(file);
    if (mode == kQueue) {
        m_bQueueMode = true;
    } else {
        m_bLoop = bLoop;
        m_bQueueMode = false;
    }
    m_Port.StartPollTimer();
}

void FlashPlayModel::OnPollTimer()
{
    if (m_Port.IsMoviePlaying()) return;
    if (!m_bQueueMode) {
        if (m_bLoop) {
            m_Port.PlayMovie();
            return;
        }
        m_Port.NotifyParentEnded();
        m_Port.StopPollTimer();
        m_Port.HideAndDestroy();
        return;
    }
    if (!m_queue.empty()) {
        // Copied because pop_front destroys the element.
        const std::string next = m_queue.front();
        m_queue.pop_front();
        m_Port.LoadMovie(next);
        m_Port.PlayMovie();
        return;
    }
    // Closing comes last, since the model must not be used after it.
    m_Port.StopPollTimer();
    m_Port.HideAndDestroy();
}

} // namespace kel
