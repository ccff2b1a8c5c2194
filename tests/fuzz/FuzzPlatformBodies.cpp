// The bodies of the connection's own messages: the login reply with its
// records and code-page conversion, every platform notice, the transform
// install and the SOCKS replies. The first byte picks the reader; the rest
// is a frame's body (or the raw reply).
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "platform/net/QVLogin.h"
#include "platform/net/QVMsgFrame.h"
#include "platform/net/QVPlatformMsg.h"
#include "platform/net/QVSocks.h"
#include "platform/net/QVStreamTransform.h"

namespace {
void Check(bool condition)
{
    if (!condition)
        __builtin_trap();
}

// A range that ends exactly at the end of the frame still counts as inside.
bool InsideFrame(const QVMsgFrame& frame, const std::uint8_t* p, std::size_t n)
{
    const std::uint8_t* begin = frame.Data();
    return p >= begin && p + n <= begin + frame.Size();
}

// The reply points into the frame's own bytes instead of owning copies, so the frame must outlive
// it.
void Login(QVMsgFrame& frame)
{
    QVLoginReply reply;
    if (!QVParseLoginReply(frame, reply))
        return;
    // Pointers are checked only when their count or length is nonzero. Each record takes 48 bytes,
    // so three records must have 144 bytes inside the frame.
    if (reply.recordCount)
        Check(InsideFrame(frame, reply.records, std::size_t(reply.recordCount) * 48));
    if (reply.extra1Length)
        Check(InsideFrame(frame, reply.extra1, reply.extra1Length));
    if (reply.extra2Length)
        Check(InsideFrame(frame, reply.extra2, reply.extra2Length));
    // A converter that fills what it is given, as a wide text grows.
    QVConvertLoginRecords(reply, 936, [](const char* src, char* dst, std::size_t dstSize, std::uint32_t, std::uint32_t) {
        const std::size_t n = std::strlen(src);
        // Each byte is written twice, plus the terminator: "abc" needs 7 bytes and becomes
        // "aabbcc". Returning false when that does not fit exercises the caller's failure path.
        if (n * 2 + 1 > dstSize)
            return false;
        for (std::size_t i = 0; i < n; ++i)
            dst[2 * i] = dst[2 * i + 1] = src[i];
        dst[2 * n] = '\0';
        return true;
    });
}

// Every parser gets the same frame whatever its id, so each one also meets bodies meant for
// another.
void Notices(const QVMsgFrame& frame)
{
    QVPushedUrl url;
    if (QVParsePushedUrl(frame, url))
        QVIsWebUrl(url.url);
    QVBoxRequest box;
    QVParseBoxRequest(frame, box);
    QVServerBox serverBox;
    QVParseServerBox(frame, serverBox);
    std::string name;
    std::uint32_t info[11];
    QVParsePlayerInfo(frame, name, info);
    QVTip tip;
    QVParseTip(frame, tip);
    QVTrusteeNotice trustee;
    QVParseTrusteeNotice(frame, trustee);
    QVParseScoreNotice(frame);
    QVBodyText(frame, 64);
    QVClassifyPlatformId(frame.Id(), true);
}

void Socks(const std::uint8_t* data, std::size_t size)
{
    QVSocks4Granted(data, size);
    // QVSocks5ReplySize is given no length, so the head must be complete before the call. Its
    // answer must be zero or at least the size of that head.
    if (size >= kQVSocks5ReplyHeadSize) {
        const std::size_t whole = QVSocks5ReplySize(data);
        Check(whole == 0 || whole >= kQVSocks5ReplyHeadSize);
    }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 5)
        return 0;
    // Byte 0 selects the reader, bytes 1 to 4 form the id and the body starts at byte 5, hence the
    // minimum of five.
    const std::uint8_t which = data[0];
    std::uint32_t id = 0;
    std::memcpy(&id, data + 1, 4);
    const std::uint8_t* body = data + 5;
    const std::size_t length = size - 5;
    switch (which % 4) {
    case 0: {
        // Make can return null, in which case there is no frame to read.
        auto frame = QVMsgFrame::Make(id, id, body, length);
        if (frame)
            Login(*frame);
        break;
    }
    case 1: {
        auto frame = QVMsgFrame::Make(id, id, body, length);
        if (frame)
            Notices(*frame);
        break;
    }
    case 2: {
        QVTransformInstall install;
        if (QVParseTransformInstall(body, length, install)) {
            // Transform changes bytes in place and the input is const, so it works on a copy. When
            // both directions are present, the receive side runs on what the send side left, each
            // with its own state.
            std::vector<std::uint8_t> bytes(body, body + length);
            if (install.send)
                install.send->Transform(bytes.data(), std::uint32_t(bytes.size()), &install.sendState);
            if (install.recv)
                install.recv->Transform(bytes.data(), std::uint32_t(bytes.size()), &install.recvState);
        }
        break;
    }
    default:
        // Raw replies have no id, so the reader starts right after the selector byte and includes
        // the four bytes read as id above.
        Socks(data + 1, size - 1);
        break;
    }
    return 0;
}
