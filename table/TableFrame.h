// What the table asks of the frame it is drawn in: sending, the frame's
// sounds, tips, chat notices and popups, the player's settings, and the
// frame's own turn controls (its dice and listen-discard timers, its turn
// time-out and operation buttons). Every call runs on the UI thread. A
// table without a frame gets the defaults.
#pragma once

#include <cstdint>
#include <string>

#include "platform/net/QVMsgFrame.h"

class ITableFrame {
public:
    // False when the message could not go.
    virtual bool SendGameMsg(const QVMsgFrame& /*frame*/) { return false; }
    // A sound of the sound packs; true when it was queued.
    virtual bool QueueGameSound(std::int32_t /*type*/, std::int32_t /*id*/, std::int32_t /*variant*/,
                                std::int32_t /*pack*/)
    {
        return false;
    }

    // The player's "Watchable" setting, reported with every ready.
    virtual std::uint32_t GetWatchable() const { return 1; }
    // The frame's ready command (the trustee check, the ready, the award
    // reset and the seats' refresh); false when the frame has none, and the
    // table sends the ready itself.
    virtual bool RunReadyCommand() { return false; }
    // False when the player has switched the table's animations off.
    virtual bool AnimationsOn() const { return true; }

    // Claims and discards go only while the item windows exist.
    virtual bool CanSendActions() const { return true; }
    // A discard by mouse also waits while an item is being used.
    virtual bool CanDiscard() const { return true; }
    // Closes the item windows that are up (a listen declaration by click).
    virtual void CloseItemWindows() {}

    // The player's picking of the discard that goes with a ready hand began
    // (true) or ended (false), by the listen button, a click or the action
    // sent.
    virtual void ListenSelectChanged(bool /*on*/) {}
    // The listen-setup popup offered with a ready hand, and its two choices
    // that go into the declaration: self-drawn wins only, kongs allowed.
    virtual void ShowListenSetup(bool /*show*/) {}
    virtual void GetListenChoices(std::uint32_t& selfDrawOnly, std::uint32_t& kongAllowed) const
    {
        selfDrawOnly = 0;
        kongAllowed = 0;
    }

    // Shows a seat's tip of a kind a number of times; returns how long it
    // shows, in ms (0 when it does not show).
    virtual std::uint32_t ShowSeatTip(std::int32_t /*seat*/, std::int32_t /*kind*/, std::int32_t /*times*/)
    {
        return 0;
    }
    // The pointer rests on a wild tile of the own hand, which cannot be
    // chosen: the tip that tells what the wild tile is, at the point.
    virtual void ShowWildTip(std::int32_t /*x*/, std::int32_t /*y*/) {}
    // The own seat played a tile or declared a ready hand: the frame's
    // general tip, when it shows, has had its say.
    virtual void HideGeneralTip() {}
    // The score bubble over a seat at the hand's end.
    virtual void ShowSeatScore(std::int32_t /*seat*/, const std::string& /*text*/) {}
    // A notice line in the chat: the resource string of the id formatted
    // with one text argument.
    virtual void AppendChatNotice(std::uint32_t /*stringId*/, const std::string& /*argument*/) {}
    // The text of a spoken phrase (effect id) in a sound pack.
    virtual std::string PhraseText(std::int32_t /*pack*/, std::uint32_t /*effectId*/) const { return std::string(); }

    // True when the frame has its own turn controls below; without them the
    // table holds reading for the dice, plays a ready declaration's discard
    // at once, lets the countdown run out silently and draws plain
    // operation buttons itself.
    virtual bool HasTurnControls() const { return false; }
    // The frame's dice timer: the next waiting throw is due in ms.
    virtual void StartDiceTimer(std::uint32_t /*ms*/) {}
    // The frame's timer for a ready declaration's discard.
    virtual void StartListenDiscardTimer(std::uint32_t /*ms*/) {}
    // The own seat's countdown ran out.
    virtual void OnTurnTimeout() {}
    // The frame's own operation button (index) shown or hidden.
    virtual void ShowFrameButton(std::int32_t /*index*/, bool /*show*/) {}

protected:
    ~ITableFrame() = default;
};
