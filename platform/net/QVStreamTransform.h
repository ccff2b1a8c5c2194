// The stream transforms that message 0x160 installs. The server supplies a
// send block and a receive block; they are never executed. Each block is
// read as a list of byte operations of our own fixed set, and the transform
// applies that list to every byte in order, with a 32-bit state that counts
// the bytes transformed so far. The result depends only on the byte stream,
// never on how it is cut into chunks.
//
// Block format: pairs of bytes (operation, operand), at most 64 pairs.
//   0x01 k  xor k          0x02 k  add k          0x03 k  subtract k
//   0x04 n  rotate left n  0x05 n  rotate right n (bits, n taken mod 8)
//   0x06 -  xor the low byte of the state
//   0x07 -  add the low byte of the state
//   0x08 -  subtract the low byte of the state
// After each byte the state grows by 1. An empty block leaves bytes as they
// are. A block of odd length or with an unknown operation is refused.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// Called as the block would be: (buffer, length, address of the state);
// the buffer changes in place.
class QVStreamTransform {
public:
    virtual ~QVStreamTransform() = default;
    virtual void Transform(std::uint8_t* buf, std::uint32_t len, std::uint32_t* state) const = 0;
};

class QVOpListTransform : public QVStreamTransform {
public:
    static constexpr std::size_t kMaxOps = 64;
    // Null when the block is not a valid operation list.
    static std::unique_ptr<QVOpListTransform> FromBlock(const std::uint8_t* block, std::size_t size);
    void Transform(std::uint8_t* buf, std::uint32_t len, std::uint32_t* state) const override;

private:
    struct Op {
        std::uint8_t code;
        std::uint8_t operand;
    };
    explicit QVOpListTransform(std::vector<Op> ops) : m_Ops(std::move(ops)) {}

    std::vector<Op> m_Ops;
};

// The body of 0x160: u32 send state, u32 receive state, u32 L1, u32 L2, then
// the send block (L1 bytes) and the receive block (L2 bytes).
struct QVTransformInstall {
    std::uint32_t sendState = 0;
    std::uint32_t recvState = 0;
    std::unique_ptr<QVStreamTransform> send;
    std::unique_ptr<QVStreamTransform> recv;
};
// Checks both lengths against the body; false with the reason in `why`.
bool QVParseTransformInstall(const std::uint8_t* body, std::size_t size, QVTransformInstall& out,
                             std::string* why = nullptr);
