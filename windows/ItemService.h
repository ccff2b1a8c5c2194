// The item service as the item link sees it: the calls the link makes on
// the platform's item service, and the arguments of the events it raises.
// The COM server behind it is reached through win32/ComItemService; tests
// put a recording fake in its place.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace kel {

// One event argument, already taken out of its VARIANT. Kind says which
// member holds the value; an argument of another kind reads as missing.
struct ItemEventArg
{
    enum class Kind { Empty, Integer, Real, Text, Pointer };

    Kind kind = Kind::Empty;
    std::int64_t nValue = 0;
    double dValue = 0;
    std::string szText;          // already in the ANSI code page
    const void* pBlock = nullptr;

    static ItemEventArg Integer(std::int64_t v) { ItemEventArg a; a.kind = Kind::Integer; a.nValue = v; return a; }
    static ItemEventArg Real(double v) { ItemEventArg a; a.kind = Kind::Real; a.dValue = v; return a; }
    static ItemEventArg Text(std::string v) { ItemEventArg a; a.kind = Kind::Text; a.szText = std::move(v); return a; }
    static ItemEventArg Pointer(const void* p) { ItemEventArg a; a.kind = Kind::Pointer; a.pBlock = p; return a; }
};

// Arguments in the order the event's DISPPARAMS hold them: index 0 is the
// last argument.
using ItemEventArgs = std::vector<ItemEventArg>;

// The service's methods the game calls. Each answers false when the call
// failed; the link logs it and carries on.
class ItemService
{
public:
    virtual ~ItemService() = default;

    virtual bool Register(std::uint32_t gameId, const std::string& product, std::uint32_t version) = 0;
    virtual bool Start() = 0;
    virtual bool Open() = 0;
    virtual bool SetState(std::uint32_t code, std::uint32_t value) = 0;
    virtual bool SetBalances(std::int32_t first, std::int32_t second) = 0;
    virtual bool SetItemFlag(std::uint32_t code, std::uint32_t flag) = 0;
    // The item's effect text, empty when it has none or the call failed.
    virtual std::string QueryItemText(std::uint32_t code) = 0;
    virtual bool ShowItemEffect(std::uint32_t code, std::int32_t x, std::int32_t y, std::uint32_t value1,
                                std::uint32_t value2) = 0;
    // The frame's set-up after the session starts: host window, item area,
    // option 5 and the mode (2 a player, 3 a spectator).
    virtual bool SetUp(std::int32_t left, std::int32_t top, std::int32_t width, std::int32_t height,
                       std::int32_t mode) = 0;
    // The second interface's notice of one item id (message 0x35193);
    // false when the service has no second interface.
    virtual bool NoteItemId(std::uint32_t id) = 0;
    // A game-server message that the game leaves to the service, passed as
    // the whole message block; the service reads its length from the
    // block's header.
    virtual bool ForwardMessage(const std::uint8_t* block) = 0;
};

}  // namespace kel
