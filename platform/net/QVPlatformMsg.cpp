/*
 * Sorts message ids into the platform's and the game's, decodes the bodies of the platform's
 * messages and builds what it sends. The parsers read through the bounded reader from QVFrameBody,
 * and those that return a status use it to report a body too short for its fixed part. Their
 * outputs may be partly filled by then, so the status must be looked at first. Nothing is kept
 * between calls.
 */
#include "platform/net/QVPlatformMsg.h"

#include <cstring>

#include "base/GbkText.h"
#include "base/LittleEndian.h"

namespace {
// The names must match the disposition column of KEL_PLATFORM_MESSAGES, because the row macro
// pastes that word after PlatformRow::.
enum class PlatformRow { Consumed, TipsConsumed, HandledPassed };
struct PlatformId {
    std::uint32_t id;
    PlatformRow row;
};
#define KEL_PLATFORM_ROW(name, id, disposition) {id, PlatformRow::disposition},
// Expanded from the same list that defines the kQVMsg ids, so a row added there is classified here
// without another edit.
constexpr PlatformId kPlatformIds[] = {KEL_PLATFORM_MESSAGES(KEL_PLATFORM_ROW)};
#undef KEL_PLATFORM_ROW

// Handles ASCII only, so the locale has no effect on the scheme test.
char Lower(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}
}  // namespace

// Ids are compared whole, bit 31 included: 0x80000202 is HandledPassed, while 0x202 matches no row
// and falls through to Game.
QVPlatformDisposition QVClassifyPlatformId(std::uint32_t id, bool tipsAllowed)
{
    for (const PlatformId& p : kPlatformIds) {
        if (p.id != id)
            continue;
        switch (p.row) {
        case PlatformRow::Consumed:
            return QVPlatformDisposition::Consumed;
        case PlatformRow::TipsConsumed:
            return tipsAllowed ? QVPlatformDisposition::Consumed : QVPlatformDisposition::Game;
        case PlatformRow::HandledPassed:
            return QVPlatformDisposition::HandledPassed;
        }
    }
    return QVPlatformDisposition::Game;
}

std::string QVBodyText(const QVMsgFrame& frame, std::size_t maxLen)
{
    return QVFrameBody(&frame).TextAt(0, maxLen);
}

// Seven words fill bytes 0 to 27 and the texts start at 28. Only a textId of 0 brings an inline
// text before the url; with any other id the url comes first and the code page offset is ignored.
bool QVParsePushedUrl(const QVMsgFrame& frame, QVPushedUrl& out)
{
    const kel::QVBodyReader v = QVFrameBody(&frame);
    std::uint32_t cpOffset = 0;
    if (!v.U32At(0, out.textId) || !v.U32At(4, out.style) || !v.U32At(8, out.expectedButton) ||
        !v.U32At(12, out.openFlag) || !v.U32At(16, out.closeFlag) || !v.U32At(20, out.notifyFlag) ||
        !v.U32At(24, cpOffset))
        return false;
    constexpr std::size_t kTexts = 28;
    if (out.textId == 0) {
        std::size_t next = 0;
        out.text = v.TextAt(kTexts, SIZE_MAX, &next);
        out.url = v.TextAt(next);
        std::uint32_t cp = 936;
        // The offset counts from byte 28, so 40 means byte 68. The first test keeps the sum from
        // wrapping, and an offset outside the body falls back to 936.
        if (cpOffset <= SIZE_MAX - kTexts && v.U32At(kTexts + cpOffset, cp))
            out.codePage = cp;
        else
            out.codePage = 936;
    } else {
        out.url = v.TextAt(kTexts);
    }
    return true;
}

bool QVIsWebUrl(const std::string& url)
{
    std::string lower;
    for (char c : url)
        lower.push_back(Lower(c));
    std::size_t rest;
    if (lower.compare(0, 7, "http://") == 0)
        rest = 7;
    else if (lower.compare(0, 8, "https://") == 0)
        rest = 8;
    else
        return false;
    // A host comes first: not a path, a query, a fragment or a user part.
    if (url.size() <= rest || url[rest] == '/' || url[rest] == '\\' || url[rest] == '?' || url[rest] == '#' ||
        url[rest] == '@')
        return false;
    // The unsigned type matters: as signed values, bytes from 0x80 up would be negative and fail
    // the blank test.
    for (unsigned char c : url) {
        if (c <= 0x20 || c == 0x7F || c == '"' || c == '\'' || c == '<' || c == '>' || c == '\\' || c == '`')
            return false;
    }
    return true;
}

QVBoxRequestParse QVParseBoxRequest(const QVMsgFrame& frame, QVBoxRequest& out)
{
    const kel::QVBodyReader v = QVFrameBody(&frame);
    if (!v.U32At(0, out.echo) || !v.U32At(4, out.style) || !v.U32At(8, out.countdown) ||
        !v.U32At(12, out.wantsInput))
        return QVBoxRequestParse::Malformed;
    if (v.Size() == 16)
        return QVBoxRequestParse::NoText;
    out.text = v.TextAt(16);
    return QVBoxRequestParse::Ok;
}

// A null input gives a body of 8 bytes, an empty one 9, since the terminator is sent too. The
// answer's id has bit 31 set, so the frame also carries a code word, here 0.
QVMsgFramePtr QVBuildBoxAnswer(std::uint32_t echo, std::uint32_t button, const char* input)
{
    std::vector<std::uint8_t> body(8);
    kel::WriteU32LE(body.data(), echo);
    kel::WriteU32LE(body.data() + 4, button);
    if (input != nullptr)
        body.insert(body.end(), input, input + std::strlen(input) + 1);
    return QVMsgFrame::Make(kQVMsgBoxAnswer, 0, body.data(), body.size());
}

QVMsgFramePtr QVBuildLocalAddressAnswer(const std::uint8_t ipv4[4], std::uint16_t portNetworkOrder)
{
    // Bytes 6 and 7 stay zero, as the port fills only half of the second word.
    std::uint8_t body[8] = {};
    std::memcpy(body, ipv4, 4);
    // The port word keeps the port's bytes as they lie in memory.
    std::memcpy(body + 4, &portNetworkOrder, 2);
    return QVMsgFrame::Make(kQVMsgLocalAddressAnswer, 0, body, sizeof body);
}

bool QVParseServerBox(const QVMsgFrame& frame, QVServerBox& out)
{
    const kel::QVBodyReader v = QVFrameBody(&frame);
    if (!v.U32At(0, out.stringId) || !v.U32At(4, out.style) || !v.U32At(8, out.countdown))
        return false;
    out.text = v.TextAt(12);
    return true;
}

// The outputs overlap: the first five words of info are the same 20 bytes that name is read from.
// The size check covers all 11 words (11 x 4 = 44), so the results of the single reads need no
// test.
bool QVParsePlayerInfo(const QVMsgFrame& frame, std::string& name, std::uint32_t info[11])
{
    const kel::QVBodyReader v = QVFrameBody(&frame);
    if (!v.Has(0, kQVPlayerInfoSize))
        return false;
    name = v.TextAt(0, 20);
    for (int i = 0; i < 11; ++i)
        v.U32At(static_cast<std::size_t>(i) * 4, info[i]);
    return true;
}

bool QVParseTip(const QVMsgFrame& frame, QVTip& out)
{
    const kel::QVBodyReader v = QVFrameBody(&frame);
    // One check covers both texts and the two words, which end at 644 + 4 = 648.
    if (!v.Has(0, kQVTipBodySize))
        return false;
    out.caption = v.TextAt(0, 128);
    out.message = v.TextAt(128, 512);
    v.U32At(640, out.value1);
    v.U32At(644, out.value2);
    return true;
}

bool QVParseTrusteeNotice(const QVMsgFrame& frame, QVTrusteeNotice& out)
{
    const kel::QVBodyReader v = QVFrameBody(&frame);
    std::uint16_t values = 0;
    if (!v.U16At(0, out.kind) || !v.U16At(2, values))
        return false;
    // The second word packs two bytes: 0x0203 gives low 3 and high 2.
    out.low = static_cast<std::uint8_t>(values);
    out.high = static_cast<std::uint8_t>(values >> 8);
    out.name = v.TextAt(4, 20);
    return true;
}

std::vector<QVScoreRecord> QVParseScoreNotice(const QVMsgFrame& frame)
{
    const kel::QVBodyReader v = QVFrameBody(&frame);
    std::vector<QVScoreRecord> records;
    // Takes whole records only: a body of 60 bytes gives two, and the last 4 bytes are ignored.
    for (std::size_t at = 0; v.Has(at, 28); at += 28) {
        QVScoreRecord r;
        r.name = v.TextAt(at, 20);
        v.U32At(at + 20, r.value20);
        v.U32At(at + 24, r.value24);
        records.push_back(std::move(r));
    }
    return records;
}

// Reasons are matched as whole values, not as bits, so 3 takes the default row. For reason 4 the
// caller says whether the body text is the user's own name; if not, the string chosen is a format
// that takes that text.
QVServerClose QVMapServerClose(std::uint32_t reason, bool textIsOwnName)
{
    switch (reason) {
    case 1:
        return {1, 29920, true};
    case 2:
        return {2, 29917, false};
    case 4:
        return textIsOwnName ? QVServerClose{3, 29918, false} : QVServerClose{3, 29935, true};
    case 8:
        return {4, 29921, true};
    default:
        return {0, 29922, false};
    }
}

std::vector<std::uint8_t> QVBuild174Body(std::uint32_t flag, std::uint32_t value)
{
    std::vector<std::uint8_t> body(28, 0);
    kel::WriteU32LE(body.data(), value);
    // Words 2, 3, 4 and 6 are the four flags.
    static const std::size_t kFlagWord[4] = {2, 3, 4, 6};
    // Words count from zero, so flag 3 sets word 4, at byte 16. A flag outside 1 to 4 sets none
    // and leaves only the value in word 0.
    if (flag >= 1 && flag <= 4)
        kel::WriteU32LE(body.data() + kFlagWord[flag - 1] * 4, 1);
    return body;
}

std::vector<std::uint8_t> QVBuild21ABody(const char* userName)
{
    char name[kQVTrusteeExitNameBytes] = {};
    kel::CopyGbkField(name, sizeof name, userName);
    // The body is as long as the name, not the field: a 5-byte name gives 6 bytes.
    return std::vector<std::uint8_t>(name, name + std::strlen(name) + 1);
}
