// The item service reached through COM: the platform's in-process item
// server with its event sink, and the item animation player beside it.
#pragma once

#include <windows.h>

#include <memory>
#include <string>

#include "base/win32/ComPtr.h"
#include "platform/integration/win32/ItemServerApi.h"
#include "windows/ItemService.h"

class CItem;
class CItemServiceSink;

namespace kel {

class ComItemService final : public ItemService {
public:
    // Creates the service (in process only: one of its events passes a
    // pointer), advises a sink that calls `link`, and creates the
    // animation player. Null, logged, when there is no service.
    static std::unique_ptr<ComItemService> Connect(CItem* link, HWND hFrame);
    ~ComItemService() override;

    bool Register(std::uint32_t gameId, const std::string& product, std::uint32_t version) override;
    bool Start() override;
    bool Open() override;
    bool SetState(std::uint32_t code, std::uint32_t value) override;
    bool SetBalances(std::int32_t first, std::int32_t second) override;
    bool SetItemFlag(std::uint32_t code, std::uint32_t flag) override;
    std::string QueryItemText(std::uint32_t code) override;
    bool ShowItemEffect(std::uint32_t code, std::int32_t x, std::int32_t y, std::uint32_t value1,
                        std::uint32_t value2) override;
    bool SetUp(std::int32_t left, std::int32_t top, std::int32_t width, std::int32_t height,
               std::int32_t mode) override;
    bool NoteItemId(std::uint32_t id) override;
    bool ForwardMessage(const std::uint8_t* block) override;

    // The service's two-value call (slot 21).
    bool SetPair(std::int32_t a, std::int32_t b);
    // Plays an animation file over a screen rectangle (mode 5 or 1).
    bool PlayFlash(const std::string& path, const RECT& rc, std::int32_t mode);
    bool HasEventSink() const;

private:
    ComItemService() = default;

    HWND m_hFrame = nullptr;
    bool m_bComInitialized = false;
    // Released in this order by the destructor, before COM is left.
    CItemServiceSink* m_pSink = nullptr;
    ComPtr<IItemFlash> m_pFlash;
    ComPtr<IItemServerEx> m_pServerEx;
    ComPtr<IItemServer> m_pServer;
};

}  // namespace kel
