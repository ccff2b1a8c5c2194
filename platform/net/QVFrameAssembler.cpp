#include "platform/net/QVFrameAssembler.h"

#include <algorithm>

#include "platform/base/LittleEndian.h"

std::size_t QVFrameAssembler::BytesToRead(std::size_t available) const
{
    if (m_state != State::NeedMore)
        return 0;
    std::size_t lacking;
    if (m_held < kQVFrameLeadSize)
        lacking = kQVFrameLeadSize - m_held;
    else
        lacking = FrameSize() - m_held;
    return std::min(lacking, available);
}

std::uint8_t* QVFrameAssembler::Prepare(std::size_t count)
{
    if (m_buffer.size() < m_held + count)
        m_buffer.resize(m_held + count);
    return m_buffer.data() + m_held;
}

QVFrameAssembler::State QVFrameAssembler::Commit(std::size_t count)
{
    if (m_state != State::NeedMore)
        return m_state;
    m_held = std::min(m_held + count, m_buffer.size());
    m_state = Evaluate();
    return m_state;
}

std::uint32_t QVFrameAssembler::HeldId() const
{
    return m_held >= 4 ? kel::ReadU32LE(m_buffer.data()) : 0;
}

std::uint32_t QVFrameAssembler::HeldBodyLength() const
{
    return m_held >= kQVFrameLeadSize ? kel::ReadU32LE(m_buffer.data() + 4) : 0;
}

std::size_t QVFrameAssembler::FrameSize() const
{
    if (m_held < kQVFrameLeadSize)
        return m_held;
    // Computed in 64 bits: a hostile length must not wrap to a small size.
    const std::uint64_t whole = QVFrameHeaderSize(HeldId()) + static_cast<std::uint64_t>(HeldBodyLength());
    return whole > kQVMaxFrameSize ? kQVMaxFrameSize + 1 : static_cast<std::size_t>(whole);
}

QVFrameAssembler::State QVFrameAssembler::Evaluate()
{
    if (m_held < kQVFrameLeadSize)
        return State::NeedMore;
    const std::uint64_t whole = QVFrameHeaderSize(HeldId()) + static_cast<std::uint64_t>(HeldBodyLength());
    if (whole > kQVMaxFrameSize)
        return State::TooLarge;
    return m_held >= whole ? State::Complete : State::NeedMore;
}

QVMsgFramePtr QVFrameAssembler::TakeFrame()
{
    if (m_state != State::Complete)
        return nullptr;
    m_buffer.resize(m_held);
    std::vector<std::uint8_t> bytes;
    bytes.swap(m_buffer);
    Reset();
    return QVMsgFrame::FromBytes(std::move(bytes));
}

void QVFrameAssembler::Reset()
{
    m_buffer.clear();
    m_buffer.shrink_to_fit();
    m_held = 0;
    m_state = State::NeedMore;
}
