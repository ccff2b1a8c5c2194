// What the game objects hand back to the table's play: the claim options to
// show and a claim to make at once, an action that ends the own turn, the
// automatic discard, the deal's acknowledgement, and the dice throws that
// wait for the walls. The play implements it; tests record it.
#pragma once

#include <cstdint>

#include "platform/net/QVMsgFrame.h"
#include "rules/RuleRecords.h"

class CTileSprite;

class ITableActions {
public:
    // UI thread.
    virtual void ShowClaimOptions(const MeldRecord* options, std::int32_t count) = 0;
    virtual void OnClaimCommand(std::int32_t index) = 0;
    virtual void SendActionAndReset(const QVMsgFrame& frame) = 0;
    virtual void SendDiscard(CTileSprite* tile) = 0;
    // Any thread: the deal's acknowledgement, sent from the UI thread.
    virtual void PostDealAck(std::int32_t seat) = 0;
    // The first hand's dice wait for the walls: true while they do; the
    // end of the walls plays the next waiting throw.
    virtual bool IsFirstThrow() const = 0;
    virtual void PlayNextDiceThrow() = 0;

protected:
    ~ITableActions() = default;
};
