// The login message 0x200, its reply 0x80000200, the proxy settings rule and
// the table of connection errors. The start block is the 496-byte record of
// the start parameters; the fields used here sit at fixed offsets.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "platform/net/QVMsgFrame.h"

constexpr std::uint32_t kQVLoginId = 0x200;
constexpr std::uint32_t kQVLoginReplyId = 0x80000200;
constexpr std::size_t kQVLoginBodySize = 108;
constexpr std::size_t kQVLoginRecordSize = 48;
constexpr std::size_t kQVLoginRecordTextOffset = 24;
// The record's word that the sound object is told of for the own seat.
constexpr std::size_t kQVLoginRecordInfoOffset = 40;

// Offsets of the start block fields that the login reads.
constexpr std::size_t kQVStartBlockSize = 496;
constexpr std::size_t kQVStartSeat = 0;        // i32, zero-based after parsing
constexpr std::size_t kQVStartUserName = 4;    // char[20]
constexpr std::size_t kQVStartText44 = 44;     // char[40]
constexpr std::size_t kQVStartNumber84 = 84;   // u16
constexpr std::size_t kQVStartText86 = 86;     // char[40]
constexpr std::size_t kQVStartServer = 126;    // char[40]
constexpr std::size_t kQVStartServerPort = 166;  // u16

// Login results.
enum : std::uint8_t {
    kQVLoginOk = 1,
    kQVLoginRefused = 4,
};

// Builds the login frame from a start block whose seat word is zero-based.
// Texts are copied with their terminator; a text that fills its source field
// without one is cut so that the login field stays terminated.
QVMsgFramePtr QVBuildLoginFrame(const std::uint8_t* startBlock);

// The reply's parts. Pointers point into the reply frame, which must outlive
// them.
struct QVLoginReply {
    std::uint32_t code = 0;         // the whole code word
    std::uint8_t result = 0;        // its low byte
    bool codeBit31 = false;
    std::uint16_t serverCodePage = 0;
    std::uint16_t recordCount = 0;
    std::uint8_t* records = nullptr;  // recordCount x 48 bytes
    std::uint32_t extra1Length = 0;
    std::uint8_t* extra1 = nullptr;
    std::uint32_t extra2Length = 0;
    std::uint8_t* extra2 = nullptr;
};

// Reads the code word and, for a successful login, checks the record count
// and both extras against the body before pointing at them. Returns false
// with the reason in `why` when the body is malformed.
bool QVParseLoginReply(QVMsgFrame& reply, QVLoginReply& out, std::string* why = nullptr);

// Converts a text from one code page to another into a destination of the
// given capacity; returns false when it cannot.
using QVCodePageConverter =
    std::function<bool(const char* src, char* dst, std::size_t dstSize, std::uint32_t fromCp, std::uint32_t toCp)>;

// Converts the text of every record whose code page (high half of its first
// word) is set and differs from the local one, then clears that half. The
// text is kept inside its 24-byte field, cut at a whole GBK character.
void QVConvertLoginRecords(QVLoginReply& reply, std::uint32_t localCodePage, const QVCodePageConverter& convert);

// The proxy counts as enabled only when the four main values were read,
// "ProxyEnable" is non-zero, the server is not empty, the port is not 0 and
// the version is 4 or 5.
struct QVProxySettings {
    bool enabled = false;
    std::string server;
    std::uint32_t port = 0;
    std::uint32_t version = 0;
    std::string user;
    std::string password;
};
bool QVProxyUsable(bool allRead, std::uint32_t enable, const std::string& server, std::uint32_t port,
                   std::uint32_t version);

// The proxy values as the registry gave them: each with whether it was read
// (present, of its type, within its size).
struct QVProxyReadout {
    bool enableRead = false, serverRead = false, portRead = false, versionRead = false;
    std::uint32_t enable = 0;
    std::string server;
    std::uint32_t port = 0;
    std::uint32_t version = 0;
};
// Why the proxy is switched on yet its settings cannot be used, for the
// log; null when the proxy is off or usable.
const char* QVProxyIgnoredReason(const QVProxyReadout& values);

// Program error codes kept in a socket's last error.
enum : int {
    kQVErrCancelled = 10200,
    kQVErrProxyConnect = 10201,
    kQVErrProxyHandshake = 10202,
    kQVErrWaitFailed = 10203,
    kQVErrReset = 10300,
};

// String id of the box for a connection error, or 0 for none (-1, 10200).
std::uint32_t QVConnectErrorStringId(int error);
