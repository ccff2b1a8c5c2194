/*
 * Turns a configured value into a list of addresses, ranks addresses by stored speed, tries the
 * leading ones, and packs the registration request and unpacks its reply. The functions share no
 * state and do no network or file work themselves; QVTryAddresses leaves the exchange to the
 * caller's function and only interprets its result codes.
 */
#include "platform/relay/QVServerOrder.h"

#include <algorithm>
#include <cstring>

#include "base/LittleEndian.h"

std::string QVRegisterHostKey(const std::string& host)
{
    // Without a delimiter the search returns npos and the whole host is the key.
    return host.substr(0, host.find_first_of(";("));
}

std::vector<std::string> QVRegisterIpsFromValue(const std::string& value, const std::string& host)
{
    std::vector<std::string> list;
    if (value.size() < 2) {
        list.push_back(QVRegisterHostKey(host));
        return list;
    }
    std::size_t start = 0;
    // "a,,b" gives "a" and "b". The last piece sets start to one past the size, which ends the
    // loop; a value made only of commas gives an empty list.
    while (start <= value.size()) {
        std::size_t end = value.find(',', start);
        if (end == std::string::npos)
            end = value.size();
        if (end > start)
            list.push_back(value.substr(start, end - start));
        start = end + 1;
    }
    return list;
}

std::string QVNetSpeedKey(const std::string& address)
{
    const std::size_t dot = address.rfind('.');
    return dot == std::string::npos ? std::string() : address.substr(0, dot);
}

std::uint32_t QVParseNetSpeed(const std::string& text)
{
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
        negative = text[i] == '-';
        ++i;
    }
    if (i >= text.size() || text[i] < '0' || text[i] > '9')
        return kQVUnmeasured;
    std::uint64_t value = 0;
    // Saturates at every digit, so the 64-bit product cannot overflow and an oversized number ends
    // up equal to kQVUnmeasured.
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
        value = std::min<std::uint64_t>(value * 10 + static_cast<std::uint64_t>(text[i] - '0'), 0xFFFFFFFFull);
    const std::uint32_t v = static_cast<std::uint32_t>(value);
    // "-5" becomes 0xFFFFFFFB and so sorts behind all ordinary measurements.
    return negative ? static_cast<std::uint32_t>(0u - v) : v;
}

void QVSortBySpeed(std::vector<QVMeasuredAddress>& list)
{
    // Writing i + 1 < size keeps an empty list from underflowing. Swapping can reorder equals:
    // values 2a, 2b, 1 become 1, 2b, 2a.
    for (std::size_t i = 0; i + 1 < list.size(); ++i) {
        std::size_t best = i;
        for (std::size_t j = i + 1; j < list.size(); ++j) {
            if (list[j].value < list[best].value)
                best = j;
        }
        if (best != i)
            std::swap(list[i], list[best]);
    }
}

int QVTryAddresses(const std::vector<std::string>& ordered, const std::function<int(const std::string&)>& attempt)
{
    const std::size_t tries = std::min<std::size_t>(ordered.size(), 3);
    for (std::size_t i = 0; i < tries; ++i) {
        const int result = attempt(ordered[i]);
        if (result == kQVRegisterOk)
            return 1;
        // Only a failure to connect moves on to the next address; once one was reached, its
        // missing or refused reply decides the whole call. An empty list also gives 0.
        if (result != kQVRegisterNoConnect)
            return 0;
    }
    return 0;
}

std::array<std::uint8_t, kQVRegisterBodySize> QVRegisterRequestBody(const std::string& userName,
                                                                    const std::string& text)
{
    std::array<std::uint8_t, kQVRegisterBodySize> body{};
    // The limits of 19 and 127 leave the last byte of each field at its initial zero, which is the
    // terminator. The length also stops at a zero byte inside the string.
    const std::size_t nameLen = std::min<std::size_t>(strnlen(userName.c_str(), userName.size()), 19);
    std::memcpy(body.data(), userName.data(), nameLen);
    const std::size_t textLen = std::min<std::size_t>(strnlen(text.c_str(), text.size()), 127);
    std::memcpy(body.data() + 20, text.data(), textLen);
    return body;
}

bool QVParseRegisterReply(const std::uint8_t* body, std::size_t size, QVRegisterResult& out)
{
    if (body == nullptr || size < 4)
        return false;
    out.number = kel::ReadU32LE(body);
    const char* text = reinterpret_cast<const char*>(body + 4);
    // The search is bounded by the body, so the text needs no terminator; a body of exactly 4
    // bytes gives an empty text.
    out.text.assign(text, strnlen(text, size - 4));
    return true;
}
