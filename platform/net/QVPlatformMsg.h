// The platform's own messages on the game connection: which ids the socket
// layer consumes, bounds-checked readers of their bodies, the answers it
// builds and the table of the server's close reasons.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/net/QVMsgFrame.h"

// The ids the platform takes off the game connection, each once: its name,
// its id and what the socket layer does with it.
//
//   X(Name, id, disposition)
//
// Dispositions:
//   Consumed       handled here; the game never sees it
//   TipsConsumed   consumed while tip messages are allowed, else the game's
//   HandledPassed  handled here, then passed on to the game
//
// The socket's switch answers from this list, and the game's message list
// is held to it: an id of the game is never one of these.
#define KEL_PLATFORM_MESSAGES(X)                        \
    X(Transform, 0x160, Consumed)                       \
    X(RegisterProcess, 0x1A1, Consumed)                 \
    X(PushedUrl, 0x225, Consumed)                       \
    X(UserOffline, 0x229, Consumed)                     \
    X(UserBack, 0x22A, Consumed)                        \
    X(FlagA, 0x22D, Consumed)                           \
    X(BoxRequest, 0x230, Consumed)                      \
    X(LocalAddress, 0x231, Consumed)                    \
    X(ServerBox, 0x234, Consumed)                       \
    X(PlayerInfo, 0x244, Consumed)                      \
    X(Tip, 0x249, TipsConsumed)                         \
    X(LogoutReply, 0x80000202, HandledPassed)           \
    X(KickedOut, 0x80000219, Consumed)                  \
    X(TrusteeQuit, 0x8000021A, Consumed)                \
    X(TrusteeNotice, 0x8000021B, Consumed)              \
    X(ValueC, 0x8000021C, Consumed)                     \
    X(ScoreNotice, 0x80000233, Consumed)                \
    X(ServerClose, 0xFFFFFFFF, HandledPassed)

#define KEL_PLATFORM_MSG_ID(name, id, disposition) kQVMsg##name = id,
enum : std::uint32_t { KEL_PLATFORM_MESSAGES(KEL_PLATFORM_MSG_ID) };
#undef KEL_PLATFORM_MSG_ID

// The ids the platform sends by itself.
enum : std::uint32_t {
    kQVMsgBoxAnswer = 0x80000230,
    kQVMsgLocalAddressAnswer = 0x80000231,
    kQVMsgPortReport = 0x663,
    kQVMsgLogout = 0x202,
    kQVMsg201 = 0x201,
    kQVMsg203 = 0x203,
    kQVMsg208 = 0x208,
    kQVMsg174 = 0x174,
    kQVMsgTrusteeExit = 0x21A,
};

enum class QVPlatformDisposition {
    Consumed,       // handled here; the game never sees it
    HandledPassed,  // handled here, then passed on to the game
    Game,           // not a platform message
};

// What the socket layer does with an id, from the list above.
QVPlatformDisposition QVClassifyPlatformId(std::uint32_t id, bool tipsAllowed);

// Pushed URL, 0x225.
struct QVPushedUrl {
    std::uint32_t textId = 0;  // 0xFFFFFFFF: no box; 0: text inline
    std::uint32_t style = 0;
    std::uint32_t expectedButton = 0;
    std::uint32_t openFlag = 0;
    std::uint32_t closeFlag = 0;
    std::uint32_t notifyFlag = 0;
    std::uint32_t codePage = 936;  // of the inline text
    std::string text;              // inline box text
    std::string url;
};
bool QVParsePushedUrl(const QVMsgFrame& frame, QVPushedUrl& out);
// Only web addresses may be opened: http:// or https:// (either case)
// followed by a host, with no blanks, quotes or control characters. A
// server's message must not open local files or other programs' schemes;
// every address the program opens for the server is checked here.
bool QVIsWebUrl(const std::string& url);

// Box request, 0x230.
struct QVBoxRequest {
    std::uint32_t echo = 0;
    std::uint32_t style = 0;
    std::uint32_t countdown = 0;
    std::uint32_t wantsInput = 0;
    std::string text;
};
enum class QVBoxRequestParse { Ok, NoText, Malformed };
// A body of exactly 16 bytes carries no text and gets no answer; a shorter
// one is malformed.
QVBoxRequestParse QVParseBoxRequest(const QVMsgFrame& frame, QVBoxRequest& out);
QVMsgFramePtr QVBuildBoxAnswer(std::uint32_t echo, std::uint32_t button, const char* input);

// Local address answer, 0x80000231: both values as the socket reports them,
// in network order.
QVMsgFramePtr QVBuildLocalAddressAnswer(const std::uint8_t ipv4[4], std::uint16_t portNetworkOrder);

// Server box, 0x234.
struct QVServerBox {
    std::uint32_t stringId = 0;
    std::uint32_t style = 0;
    std::uint32_t countdown = 0;
    std::string text;
};
bool QVParseServerBox(const QVMsgFrame& frame, QVServerBox& out);

// Player information, 0x244: the name at its start and the first 44 bytes.
constexpr std::size_t kQVPlayerInfoSize = 44;
bool QVParsePlayerInfo(const QVMsgFrame& frame, std::string& name, std::uint32_t info[11]);

// Tip, 0x249: caption at 0, message at 128, two u32 at 640 and 644.
struct QVTip {
    std::string caption;
    std::string message;
    std::uint32_t value1 = 0;
    std::uint32_t value2 = 0;
};
constexpr std::size_t kQVTipBodySize = 648;
bool QVParseTip(const QVMsgFrame& frame, QVTip& out);

// Trustee notice, 0x8000021B.
struct QVTrusteeNotice {
    std::uint16_t kind = 0;  // 0 lifted, 1 entered, 2 entered by time-out
    std::uint8_t low = 0;
    std::uint8_t high = 0;
    std::string name;
};
bool QVParseTrusteeNotice(const QVMsgFrame& frame, QVTrusteeNotice& out);

// Score notice, 0x80000233: records of 28 bytes.
struct QVScoreRecord {
    std::string name;
    std::uint32_t value20 = 0;
    std::uint32_t value24 = 0;
};
std::vector<QVScoreRecord> QVParseScoreNotice(const QVMsgFrame& frame);

// A text body (a name or a message), bounded by the body.
std::string QVBodyText(const QVMsgFrame& frame, std::size_t maxLen = SIZE_MAX);

// Server close, 0xFFFFFFFF: the reason in the code word decides the close
// reason and the box.
struct QVServerClose {
    std::uint32_t closeReason = 0;
    std::uint32_t stringId = 0;
    bool withText = false;  // the string is a format for the body text
};
QVServerClose QVMapServerClose(std::uint32_t reason, bool textIsOwnName);

// The 28-byte body of 0x174.
std::vector<std::uint8_t> QVBuild174Body(std::uint32_t flag, std::uint32_t value);
// The user name field of 0x21A.
constexpr std::size_t kQVTrusteeExitNameBytes = 20;
// The body of the trustee-exit request 0x21A: the user name, at most 19
// bytes (never half a double-byte character) and its terminating zero.
std::vector<std::uint8_t> QVBuild21ABody(const char* userName);
