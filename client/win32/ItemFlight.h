// The flying item between two seats: an entry of its own group on the
// table's timeline, whose value names the seat views it flies from and to
// ((from << 16) + to), drawn step by step with the theme's flying-item
// image from the centre of the first seat's rectangle towards the second.
#pragma once

#include <cstdint>

#include "graphics/AnimListener.h"

class CMainFrame;

namespace kel {

class ItemFlight final : public CAnimListener {
public:
    explicit ItemFlight(CMainFrame* pFrame) : m_pFrame(pFrame) {}
    // Takes its flights off the table: none may outlive it.
    ~ItemFlight();
    ItemFlight(const ItemFlight&) = delete;
    ItemFlight& operator=(const ItemFlight&) = delete;

    // Queues one flight with the theme's timing; a single step when the
    // player has turned animations off.
    void Queue(std::uint32_t value);

    int OnAnimEvent(std::uint32_t event, AnimEntry* entry) override;
    void OnAnimDraw(HDC dc, AnimEntry* entry) override;

private:
    CMainFrame* m_pFrame;
};

}  // namespace kel
