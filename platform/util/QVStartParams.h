// The start parameters handed over by the room client: one process-wide
// 496-byte record whose layout is shared with the room client byte by byte.
#pragma once

#include <cstddef>
#include <cstdint>

#pragma pack(push, 1)
struct QVStartParams
{
    static constexpr std::size_t kBlockSize = 496;
    static constexpr std::int32_t kMaxSeat = 7;     // 0..3 play, 4..7 watch seat - 4
    static constexpr std::int32_t kPlayerSeats = 4;

    std::int32_t m_nSeat;          // zero-based after parsing
    char m_szUserName[20];
    char m_szNickName[20];
    char m_szLoginText[40];        // copied into the login message
    std::uint16_t m_wLoginNumber;  // copied into the login message
    char m_szGameText[40];         // copied into the login message
    char m_szServerAddr[40];
    std::uint16_t m_wServerPort;
    char m_szKeptText[256];
    char m_szChatAddr[40];
    std::uint16_t m_wChatPort;
    char m_szChatText[16];
    std::uint8_t m_Padding[2];
    std::uint32_t m_dwChatNumber;
    std::uint32_t m_dwStartFlag;
    std::uint8_t m_Reserved[4];

    // Reads the process's own arguments: 13 or 14 of them, or one naming the
    // room client's file mapping. 1 when the record was filled; on 0 the
    // record keeps what it held. Win32 only.
    int Parse();
    // Parse, then gives the seat back its one-based value on success.
    int ParseOneBased();

    // The command-line form over an argument vector (argv[0] is the program).
    // Accepts 14 or 15 entries; a seat that does not come out as 0 or more
    // is refused.
    int ParseArguments(int argc, const char* const* argv);
    // The mapping form over the 496 bytes the room client wrote. Every text
    // field is made to end inside itself; the seat rule is as above.
    int LoadBlock(const void* block, std::size_t size);

    bool IsSeatAllowed() const { return m_nSeat >= 0 && m_nSeat <= kMaxSeat; }
    bool IsSpectator() const { return IsSeatAllowed() && m_nSeat >= kPlayerSeats; }
    // The table seat that is played or watched; -1 when the seat is not allowed.
    std::int32_t TableSeat() const
    {
        return IsSeatAllowed() ? m_nSeat % kPlayerSeats : -1;
    }
};
#pragma pack(pop)

static_assert(sizeof(QVStartParams) == QVStartParams::kBlockSize, "start block is 496 bytes");

// The one record of the process, zero until parsed.
QVStartParams& QVGetStartParams();
