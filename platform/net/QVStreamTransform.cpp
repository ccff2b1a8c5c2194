/*
 * Turns an install message's body into two operation lists and runs such a list over stream bytes
 * in place. Validation happens once, in FromBlock, so Transform runs without a failure path. The
 * caller owns the state word and must pass it back for the next chunk of the same direction.
 */
#include "platform/net/QVStreamTransform.h"

#include "base/QVBodyReader.h"

namespace {
// FromBlock accepts codes by range, first to last, so a new one must extend that range and gain a
// case in Transform, whose default leaves the byte unchanged.
enum : std::uint8_t {
    kOpXor = 1,
    kOpAdd = 2,
    kOpSub = 3,
    kOpRol = 4,
    kOpRor = 5,
    kOpXorState = 6,
    kOpAddState = 7,
    kOpSubState = 8,
};

std::uint8_t Rol(std::uint8_t v, unsigned n)
{
    // Zero returns early; otherwise Rol(0x81, 1) gives 0x02 | 0x01 = 0x03.
    n &= 7;
    return n == 0 ? v : static_cast<std::uint8_t>((v << n) | (v >> (8 - n)));
}
}  // namespace

std::unique_ptr<QVOpListTransform> QVOpListTransform::FromBlock(const std::uint8_t* block, std::size_t size)
{
    if (size % 2 != 0 || size / 2 > kMaxOps)
        return nullptr;
    std::vector<Op> ops;
    for (std::size_t i = 0; i < size; i += 2) {
        const std::uint8_t code = block[i];
        if (code < kOpXor || code > kOpSubState)
            return nullptr;
        ops.push_back(Op{code, block[i + 1]});
    }
    return std::unique_ptr<QVOpListTransform>(new QVOpListTransform(std::move(ops)));
}

void QVOpListTransform::Transform(std::uint8_t* buf, std::uint32_t len, std::uint32_t* state) const
{
    std::uint32_t s = *state;
    for (std::uint32_t i = 0; i < len; ++i) {
        std::uint8_t b = buf[i];
        // Taken once per byte, so every operation on that byte sees the same value; after state
        // 0xFF it is 0 again.
        const std::uint8_t low = static_cast<std::uint8_t>(s);
        for (const Op& op : m_Ops) {
            switch (op.code) {
            case kOpXor: b ^= op.operand; break;
            case kOpAdd: b = static_cast<std::uint8_t>(b + op.operand); break;
            case kOpSub: b = static_cast<std::uint8_t>(b - op.operand); break;
            case kOpRol: b = Rol(b, op.operand); break;
            // Right by 1 is left by 7: 0x81 becomes 0xC0.
            case kOpRor: b = Rol(b, 8 - (op.operand & 7)); break;
            case kOpXorState: b ^= low; break;
            case kOpAddState: b = static_cast<std::uint8_t>(b + low); break;
            case kOpSubState: b = static_cast<std::uint8_t>(b - low); break;
            default: break;
            }
        }
        buf[i] = b;
        ++s;
    }
    *state = s;
}

// On failure `out` may be partly filled, so use it only after true.
bool QVParseTransformInstall(const std::uint8_t* body, std::size_t size, QVTransformInstall& out,
                             std::string* why)
{
    const kel::QVBodyReader v(body, size);
    std::uint32_t l1 = 0, l2 = 0;
    if (!v.U32At(0, out.sendState) || !v.U32At(4, out.recvState) || !v.U32At(8, l1) || !v.U32At(12, l2)) {
        if (why)
            *why = "transform body shorter than its header";
        return false;
    }
    if (!v.Has(16, l1) || !v.Has(16 + static_cast<std::size_t>(l1), l2)) {
        if (why)
            *why = "transform blocks exceed the body";
        return false;
    }
    out.send = QVOpListTransform::FromBlock(body + 16, l1);
    out.recv = QVOpListTransform::FromBlock(body + 16 + l1, l2);
    if (!out.send || !out.recv) {
        if (why)
            *why = "transform block is not a valid operation list";
        return false;
    }
    return true;
}
