// Several addresses of one platform service, ordered by the speed measured
// per network ("netspeed1.dat"), and the registration request (0x65B) that
// is tried against the first three of them.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

constexpr std::uint32_t kQVMsgRegister = 0x65B;
constexpr std::uint32_t kQVMsgRegisterReply = 0x8000065B;
constexpr std::size_t kQVRegisterBodySize = 148;
// A missing measurement: sorts after every measured value.
constexpr std::uint32_t kQVUnmeasured = 0xFFFFFFFFu;

// The key of a host in section "RegisterIP": its text up to the first ';'
// or '('.
std::string QVRegisterHostKey(const std::string& host);
// The addresses of a "RegisterIP" value in their order, empty pieces
// skipped; a value shorter than 2 characters stands for the host key alone.
std::vector<std::string> QVRegisterIpsFromValue(const std::string& value, const std::string& host);
// The "NetSpeed" key of an address: its text up to the last '.', empty when
// it has none.
std::string QVNetSpeedKey(const std::string& address);
// A stored measurement as an unsigned value; missing or no number gives
// kQVUnmeasured, a negative number wraps ("-1" is kQVUnmeasured too).
std::uint32_t QVParseNetSpeed(const std::string& text);

struct QVMeasuredAddress {
    std::string address;
    std::uint32_t value;
};
// Fastest first: for each position, the first smallest later value that is
// smaller than its own takes its place (not stable).
void QVSortBySpeed(std::vector<QVMeasuredAddress>& list);

// Results of one attempt.
enum QVRegisterTry { kQVRegisterOk = 0, kQVRegisterNoConnect = 1, kQVRegisterNoReply = 2, kQVRegisterRefused = 3 };
// Tries the first three addresses in order: success ends with 1, an address
// that cannot be reached passes to the next, a missing or refused reply ends
// with 0.
int QVTryAddresses(const std::vector<std::string>& ordered, const std::function<int(const std::string&)>& attempt);

// The request body: the user name (at most 19 characters) in 20 bytes, the
// caller's text (at most 127) in 128, each zero-terminated.
std::array<std::uint8_t, kQVRegisterBodySize> QVRegisterRequestBody(const std::string& userName,
                                                                    const std::string& text);

struct QVRegisterResult {
    std::uint32_t number = 0;
    std::string text;
};
// A reply body with code word 1: u32 number, then a zero-terminated text
// (cut at the body's end). False for a body shorter than the number.
bool QVParseRegisterReply(const std::uint8_t* body, std::size_t size, QVRegisterResult& out);
