// The receive path of the game connection: a byte stream cut into reads of
// any size, reassembled header first into frames, compressed bodies
// inflated, replies offered to the wait slots, bodies read with the body
// reader.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdlib>
#include <cstring>

#include "platform/net/QVFrameAssembler.h"
#include "platform/net/QVFrameZip.h"
#include "platform/net/QVWaitSlots.h"
#include "standins/QVZip/QVZipCodec.h"

namespace {
// Gives QVZipRun the four-argument form that QVInflateFrame calls, with the first argument fixed
// to false.
int Uncompress(std::uint8_t* dst, std::uint32_t* dstLen, const std::uint8_t* src, std::uint32_t srcLen)
{
    return QVZipRun(false, dst, dstLen, src, srcLen);
}

void Check(bool condition)
{
    if (!condition)
        std::abort();
}

// Takes ownership of one complete frame and follows it through inflation, the wait slots and the
// body reader.
void Receive(QVMsgFramePtr frame, QVWaitSlots& slots)
{
    Check(frame->Size() == frame->HeaderSize() + frame->BodyLength());
    Check(frame->Size() <= kQVMaxFrameSize);
    if (QVFrameIsZipped(frame->Id())) {
        std::string why;
        QVMsgFramePtr inflated = QVInflateFrame(*frame, Uncompress, &why);
        if (!inflated)
            return;  // the socket closes the connection
        // Inflating must remove the compressed mark and keep the code, since the steps below treat
        // the result as a plain frame.
        Check(!QVFrameIsZipped(inflated->Id()));
        Check(inflated->Code() == frame->Code());
        frame = std::move(inflated);
    }
    // Route takes the frame over; null means there is nothing left to read here.
    frame = slots.Route(std::move(frame));
    if (!frame)
        return;
    kel::QVBodyReader body = QVFrameBody(frame.get());
    std::uint32_t word = 0;
    body.U32At(0, word);
    // The remainder keeps the offset within 0 to 63 for any word read: 130 gives offset 2.
    body.TextAt(word % 64, 63);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzedDataProvider in(data, size);
    QVWaitSlots slots;
    // A few replies awaited, some wanting their data.
    const int waits = in.ConsumeIntegralInRange<int>(0, QVWaitSlots::kCount + 1);
    // The count can exceed the number of slots by one, so acquiring with none left is tried too.
    for (int i = 0; i < waits; ++i)
        slots.Acquire(in.ConsumeIntegral<std::uint32_t>(), in.ConsumeBool());
    const std::size_t chunk = in.ConsumeIntegralInRange<std::size_t>(1, 4096);

    std::vector<std::uint8_t> stream = in.ConsumeRemainingBytes<std::uint8_t>();
    // Tries the entire stream as a single frame, apart from the piecewise path below.
    QVMsgFrame::FromBytes(stream);

    QVFrameAssembler assembler;
    std::size_t pos = 0;
    while (pos < stream.size()) {
        // The last read may be shorter: 250 bytes in chunks of 100 arrive as 100, 100 and 50.
        const std::size_t available = std::min(chunk, stream.size() - pos);
        const std::size_t want = assembler.BytesToRead(available);
        // A positive size guarantees that the loop advances, and the upper limit keeps the copy
        // inside the stream.
        Check(want > 0 && want <= available);
        // Prepare supplies the room, the copy fills it, and Commit then counts the same number of
        // bytes.
        std::memcpy(assembler.Prepare(want), stream.data() + pos, want);
        pos += want;
        const QVFrameAssembler::State state = assembler.Commit(want);
        if (state == QVFrameAssembler::State::TooLarge)
            break;
        if (state == QVFrameAssembler::State::Complete) {
            QVMsgFramePtr frame = assembler.TakeFrame();
            Check(frame != nullptr);
            Receive(std::move(frame), slots);
        }
    }
    // Visits every slot, including those that never received a reply.
    for (int i = 0; i < QVWaitSlots::kCount; ++i)
        slots.TakeReply(i);
    return 0;
}
