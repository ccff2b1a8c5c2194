/*
 * Builds the login request from the start block, takes the reply apart, and turns proxy settings
 * and connect errors into decisions and texts. QVParseLoginReply copies no record or extra: its
 * output points into the reply's body, so the reply frame must outlive it. QVConvertLoginRecords
 * then rewrites the record texts in place through those pointers, and so changes the frame itself.
 * The proxy and error functions are independent of the login and keep no state.
 */
#include "platform/net/QVLogin.h"

#include <cstring>
#include <vector>

#include "base/GbkText.h"
#include "base/LittleEndian.h"
#include "base/QVBodyReader.h"

namespace {
// The text in a source field of `size` bytes, which need not be terminated.
std::string FieldText(const std::uint8_t* field, std::size_t size)
{
    std::size_t n = 0;
    while (n < size && field[n] != 0)
        ++n;
    return std::string(reinterpret_cast<const char*>(field), n);
}

bool Fail(std::string* why, const char* text)
{
    if (why)
        *why = text;
    return false;
}
}  // namespace

QVMsgFramePtr QVBuildLoginFrame(const std::uint8_t* block)
{
    // Zeroed first, so bytes that no field sets go out as zero. The texts take 20 + 40 + 40 bytes,
    // which puts the numbers at 100.
    std::uint8_t body[kQVLoginBodySize] = {};
    char* text = reinterpret_cast<char*>(body);
    kel::CopyGbkField(text + 0, 20, FieldText(block + kQVStartUserName, 20).c_str());
    kel::CopyGbkField(text + 20, 40, FieldText(block + kQVStartText86, 40).c_str());
    kel::CopyGbkField(text + 60, 40, FieldText(block + kQVStartText44, 40).c_str());
    kel::WriteU16LE(body + 100, kel::ReadU16LE(block + kQVStartNumber84));
    // Only the low 16 bits of the seat are sent: 65537 would go out as 1.
    kel::WriteU16LE(body + 102, static_cast<std::uint16_t>(kel::ReadU32LE(block + kQVStartSeat)));
    body[104] = 3;
    return QVMsgFrame::Make(kQVLoginId, 0, body, sizeof body);
}

bool QVParseLoginReply(QVMsgFrame& reply, QVLoginReply& out, std::string* why)
{
    out = QVLoginReply{};
    if (!reply.HasCode())
        return Fail(why, "login reply without a code word");
    out.code = reply.Code();
    out.result = static_cast<std::uint8_t>(out.code & 0xFF);
    out.codeBit31 = (out.code & 0x80000000u) != 0;
    // A refused login is still a well-formed reply, so callers must check out.result as well as
    // the return value.
    if (out.result != kQVLoginOk)
        return true;

    const std::size_t size = reply.BodyLength();
    std::uint8_t* body = reply.Body();
    const kel::QVBodyReader view(body, size);
    if (!view.U16At(0, out.recordCount) || !view.U16At(2, out.serverCodePage))
        return Fail(why, "login reply body shorter than its counts");
    std::size_t pos = 4;
    const std::size_t recordBytes = static_cast<std::size_t>(out.recordCount) * kQVLoginRecordSize;
    // The count comes from the reply, so the records must fit the body before a pointer to them is
    // handed out.
    if (!view.Has(pos, recordBytes))
        return Fail(why, "login reply records exceed the body");
    out.records = body + pos;
    pos += recordBytes;
    if (!view.U32At(pos, out.extra1Length) || !view.Has(pos + 4, out.extra1Length))
        return Fail(why, "login reply first extra exceeds the body");
    out.extra1 = body + pos + 4;
    // With no records and a first extra of 10 bytes, its length is at 4, its data at 8 to 17, and
    // pos moves to 18.
    pos += 4 + out.extra1Length;
    // The second extra is optional: with fewer than 4 bytes left, its fields keep their defaults
    // and parsing succeeds.
    if (view.Has(pos, 4)) {
        view.U32At(pos, out.extra2Length);
        if (!view.Has(pos + 4, out.extra2Length))
            return Fail(why, "login reply second extra exceeds the body");
        out.extra2 = body + pos + 4;
    }
    return true;
}

void QVConvertLoginRecords(QVLoginReply& reply, std::uint32_t localCodePage, const QVCodePageConverter& convert)
{
    for (std::uint16_t i = 0; i < reply.recordCount; ++i) {
        std::uint8_t* record = reply.records + static_cast<std::size_t>(i) * kQVLoginRecordSize;
        const std::uint32_t word = kel::ReadU32LE(record);
        // The high half of the first word is the text's code page: 0x03A40007 means code page 932
        // and leaves 7 in the low half.
        const std::uint32_t codePage = word >> 16;
        if (codePage == 0 || codePage == localCodePage)
            continue;
        constexpr std::size_t field = kQVLoginRecordSize - kQVLoginRecordTextOffset;
        char* text = reinterpret_cast<char*>(record + kQVLoginRecordTextOffset);
        const std::string source = FieldText(record + kQVLoginRecordTextOffset, field);
        if (convert) {
            // Converted texts may grow; convert into room of our own, then
            // keep what fits the record's field.
            std::vector<char> converted(256, 0);
            // The size passed is one short, so the last zero of the buffer remains as terminator.
            if (convert(source.c_str(), converted.data(), converted.size() - 1, codePage, localCodePage))
                kel::CopyGbkField(text, field, converted.data());
        }
        // A cleared code page makes a second pass skip this record. It is cleared even when no
        // conversion took place, and the text then keeps its bytes.
        kel::WriteU32LE(record, word & 0xFFFFu);
    }
}

bool QVProxyUsable(bool allRead, std::uint32_t enable, const std::string& server, std::uint32_t port,
                   std::uint32_t version)
{
    return allRead && enable != 0 && !server.empty() && port != 0 && (version == 4 || version == 5);
}

const char* QVProxyIgnoredReason(const QVProxyReadout& v)
{
    // Null covers both a proxy that is switched off and one that is usable. The checks below
    // mirror QVProxyUsable, so a condition changed there must change here too.
    if (!v.enableRead || v.enable == 0)
        return nullptr;
    if (!v.serverRead)
        return "SocksServer is missing, not text, or 40 bytes or longer";
    if (v.server.empty())
        return "SocksServer is empty";
    if (!v.portRead)
        return "SocksPort is missing or not a number";
    if (v.port == 0)
        return "SocksPort is 0";
    if (!v.versionRead)
        return "SocksVersion is missing or not a number";
    if (v.version != 4 && v.version != 5)
        return "SocksVersion is neither 4 nor 5";
    return nullptr;
}

std::uint32_t QVConnectErrorStringId(int error)
{
    // The numbers from 10052 to 11001 are Winsock codes, such as 10061 for a refused connection
    // and 10060 for a timeout. Cancelling and -1 give 0 instead of a string id; unlisted errors
    // share 29906.
    switch (error) {
    case 0:
    case 10054:
        return 29900;
    case 10061:
        return 29901;
    case 10052:
        return 29902;
    case 10053:
        return 29903;
    case kQVErrProxyConnect:
        return 29904;
    case kQVErrProxyHandshake:
        return 29905;
    case 10060:
        return 29907;
    case 11001:
        return 29909;
    case -1:
    case kQVErrCancelled:
        return 0;
    default:
        return 29906;
    }
}
