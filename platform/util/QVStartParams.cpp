/*
 * Fills the start record from a command line or from a 496-byte block. Both ways build a local
 * record, check the one-based seat, lower it by one and assign the whole record at the end, so a
 * refused input leaves the old contents in place. Text fields end inside their arrays on either
 * way. QVGetStartParams gives the callers one shared record.
 */
#include "platform/util/QVStartParams.h"

#include <cstring>
#include <limits>

#include "base/QVFieldCursor.h"

namespace {

// atol as the Windows C runtime does it: leading white space, a sign,
// decimal digits; a text that is no number gives 0, overflow saturates.
std::int32_t AtolLike(const char* text)
{
    if (text == nullptr)
        return 0;
    while (*text == ' ' || (*text >= '\t' && *text <= '\r'))
        ++text;
    bool negative = false;
    if (*text == '-' || *text == '+')
        negative = *text++ == '-';
    std::int64_t value = 0;
    for (; *text >= '0' && *text <= '9'; ++text) {
        value = value * 10 + (*text - '0');
        // Clamping after each digit keeps the 64-bit value from overflowing on long texts. The
        // limit is 2147483648, one above the largest positive result, so that -2147483648 can
        // still be reached.
        if (value > std::int64_t(std::numeric_limits<std::int32_t>::max()) + 1)
            value = std::int64_t(std::numeric_limits<std::int32_t>::max()) + 1;
    }
    if (negative)
        return std::int32_t(-value);
    return value > std::numeric_limits<std::int32_t>::max() ? std::numeric_limits<std::int32_t>::max()
                                                            : std::int32_t(value);
}

// Takes at most N - 1 characters, so a 20-byte field keeps 19 of a longer text. A null text gives
// an empty field.
template <std::size_t N>
void CopyText(char (&field)[N], const char* text)
{
    std::size_t n = 0;
    if (text != nullptr)
        while (n + 1 < N && text[n] != '\0')
            ++n;
    std::memcpy(field, text ? text : "", n);
    field[n] = '\0';
}

// Changes a field only when it holds no NUL at all; its last character is then given up for the
// terminator.
template <std::size_t N>
void TerminateInside(char (&field)[N])
{
    if (std::memchr(field, 0, N) == nullptr)
        field[N - 1] = '\0';
}

} // namespace

int QVStartParams::ParseArguments(int argc, const char* const* argv)
{
    if (argv == nullptr || (argc != 14 && argc != 15))
        return 0;
    QVStartParams parsed;
    std::memset(&parsed, 0, sizeof parsed);
    // The command line carries nothing for the reserved and padding bytes. They are taken over
    // from the current record, since the assignment at the end replaces every byte.
    std::memcpy(parsed.m_Reserved, m_Reserved, sizeof m_Reserved);
    // The seat is one-based on the command line; it is checked before the
    // shift, since a huge negative text saturates to the smallest integer.
    const std::int32_t seat = AtolLike(argv[1]);
    if (seat < 1)
        return 0;
    // There is no upper limit here: a seat of 9 is stored as 8, and IsSeatAllowed then answers
    // false.
    parsed.m_nSeat = seat - 1;
    CopyText(parsed.m_szUserName, argv[2]);
    CopyText(parsed.m_szNickName, argv[3]);
    CopyText(parsed.m_szLoginText, argv[4]);
    // The cast keeps the low 16 bits, so "65537" becomes 1; the two ports are read the same way.
    parsed.m_wLoginNumber = std::uint16_t(AtolLike(argv[5]));
    CopyText(parsed.m_szGameText, argv[6]);
    CopyText(parsed.m_szServerAddr, argv[7]);
    parsed.m_wServerPort = std::uint16_t(AtolLike(argv[8]));
    CopyText(parsed.m_szKeptText, argv[9]);
    CopyText(parsed.m_szChatAddr, argv[10]);
    parsed.m_wChatPort = std::uint16_t(AtolLike(argv[11]));
    CopyText(parsed.m_szChatText, argv[12]);
    std::memcpy(parsed.m_Padding, m_Padding, sizeof m_Padding);
    parsed.m_dwChatNumber = std::uint32_t(AtolLike(argv[13]));
    parsed.m_dwStartFlag = argc == 15 ? std::uint32_t(AtolLike(argv[14])) : 0;
    *this = parsed;
    return 1;
}

int QVStartParams::LoadBlock(const void* block, std::size_t size)
{
    if (block == nullptr || size < kBlockSize)
        return 0;
    QVStartParams parsed;
    kel::QVFieldCursor in(kel::QVBodyReader(static_cast<const std::uint8_t*>(block), kBlockSize), 0);
    // The reads must keep the order and widths of the packed record, which add up to 496 bytes. A
    // larger block is accepted, but what lies behind that is ignored.
    parsed.m_nSeat = in.I32();
    in.Bytes(parsed.m_szUserName);
    in.Bytes(parsed.m_szNickName);
    in.Bytes(parsed.m_szLoginText);
    parsed.m_wLoginNumber = in.U16();
    in.Bytes(parsed.m_szGameText);
    in.Bytes(parsed.m_szServerAddr);
    parsed.m_wServerPort = in.U16();
    in.Bytes(parsed.m_szKeptText);
    in.Bytes(parsed.m_szChatAddr);
    parsed.m_wChatPort = in.U16();
    in.Bytes(parsed.m_szChatText);
    in.Bytes(parsed.m_Padding);
    parsed.m_dwChatNumber = in.U32();
    parsed.m_dwStartFlag = in.U32();
    in.Bytes(parsed.m_Reserved);
    TerminateInside(parsed.m_szUserName);
    TerminateInside(parsed.m_szNickName);
    TerminateInside(parsed.m_szLoginText);
    TerminateInside(parsed.m_szGameText);
    TerminateInside(parsed.m_szServerAddr);
    TerminateInside(parsed.m_szKeptText);
    TerminateInside(parsed.m_szChatAddr);
    TerminateInside(parsed.m_szChatText);
    // The value is tested before 1 is taken off, so the smallest integer cannot underflow.
    if (parsed.m_nSeat < 1)
        return 0;
    parsed.m_nSeat -= 1;
    *this = parsed;
    return 1;
}

QVStartParams& QVGetStartParams()
{
    // Zeroed once and kept until the process ends; each caller gets a reference to the same object
    // and sees what others parse into it.
    static QVStartParams record{};
    return record;
}
