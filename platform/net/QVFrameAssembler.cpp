/*
 * Collects one frame at a time, first its lead bytes and then the rest of the size they announce.
 * The caller repeats BytesToRead, Prepare and Commit, and Commit works out the state anew. Once
 * that state is no longer NeedMore, commits change nothing: a whole frame leaves through
 * TakeFrame, a refused one needs Reset.
 */
#include "platform/net/QVFrameAssembler.h"

#include <algorithm>

#include "base/LittleEndian.h"

std::size_t QVFrameAssembler::BytesToRead(std::size_t available) const
{
    if (m_State != State::NeedMore)
        return 0;
    std::size_t lacking;
    if (m_Held < kQVFrameLeadSize)
        lacking = kQVFrameLeadSize - m_Held;
    else
        lacking = FrameSize() - m_Held;
    return std::min(lacking, available);
}

std::uint8_t* QVFrameAssembler::Prepare(std::size_t count)
{
    if (m_Buffer.size() < m_Held + count)
        m_Buffer.resize(m_Held + count);
    return m_Buffer.data() + m_Held;
}

QVFrameAssembler::State QVFrameAssembler::Commit(std::size_t count)
{
    if (m_State != State::NeedMore)
        return m_State;
    // The held count never passes the buffer's end, even when count exceeds the prepared room.
    m_Held = std::min(m_Held + count, m_Buffer.size());
    m_State = Evaluate();
    return m_State;
}

std::uint32_t QVFrameAssembler::HeldId() const
{
    return m_Held >= 4 ? kel::ReadU32LE(m_Buffer.data()) : 0;
}

std::uint32_t QVFrameAssembler::HeldBodyLength() const
{
    return m_Held >= kQVFrameLeadSize ? ReadQVFrameLead(m_Buffer.data()).bodyLength : 0;
}

std::size_t QVFrameAssembler::FrameSize() const
{
    if (m_Held < kQVFrameLeadSize)
        return m_Held;
    const std::uint64_t whole = ReadQVFrameLead(m_Buffer.data()).WholeSize();
    // One past the limit stands for any larger size, so the cast cannot cut a 64-bit value.
    return whole > kQVMaxFrameSize ? kQVMaxFrameSize + 1 : static_cast<std::size_t>(whole);
}

QVFrameAssembler::State QVFrameAssembler::Evaluate()
{
    if (m_Held < kQVFrameLeadSize)
        return State::NeedMore;
    const std::uint64_t whole = ReadQVFrameLead(m_Buffer.data()).WholeSize();
    if (whole > kQVMaxFrameSize)
        return State::TooLarge;
    return m_Held >= whole ? State::Complete : State::NeedMore;
}

QVMsgFramePtr QVFrameAssembler::TakeFrame()
{
    if (m_State != State::Complete)
        return nullptr;
    // Prepare may have made more room than was committed; the surplus must not enter the frame.
    m_Buffer.resize(m_Held);
    std::vector<std::uint8_t> bytes;
    bytes.swap(m_Buffer);
    Reset();
    return QVMsgFrame::FromBytes(std::move(bytes));
}

void QVFrameAssembler::Reset()
{
    m_Buffer.clear();
    m_Buffer.shrink_to_fit();
    m_Held = 0;
    m_State = State::NeedMore;
}
