/*
 * Finds the relay for a game-server port by scanning text lines. QVFindRelayAddress asks
 * QVRelayLineServes about each line in turn, so the order of the lines is their priority. Nothing
 * is cached: lines are split anew on every query.
 */
#include "platform/relay/QVRelayTable.h"

namespace {

// The decimal value of a field: optional blanks, then at least one digit.
// Anything after the digits is ignored; no digits is no value.
bool FieldValue(const std::string& field, std::uint64_t& value)
{
    std::size_t i = 0;
    while (i < field.size() && (field[i] == ' ' || field[i] == '\t'))
        ++i;
    if (i >= field.size() || field[i] < '0' || field[i] > '9')
        return false;
    value = 0;
    for (; i < field.size() && field[i] >= '0' && field[i] <= '9'; ++i) {
        value = value * 10 + static_cast<std::uint64_t>(field[i] - '0');
        // Checking after every digit keeps the 64-bit sum from overflowing and makes a number
        // beyond 32 bits count as no value instead of wrapping onto a real port.
        if (value > 0xFFFFFFFFull)
            return false;
    }
    return true;
}

} // namespace

std::vector<std::string> QVSplitRelayLine(const std::string& line)
{
    std::vector<std::string> fields;
    std::size_t start = 0;
    // "a;;b" gives "a", "" and "b". Even an empty line yields one empty field, so taking front()
    // of the result is always valid.
    for (;;) {
        const std::size_t end = line.find(';', start);
        fields.push_back(line.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    return fields;
}

bool QVRelayLineServes(const std::string& line, std::uint32_t port)
{
    const std::vector<std::string> fields = QVSplitRelayLine(line);
    for (std::size_t i = 1; i < fields.size(); ++i) {
        std::uint64_t value = 0;
        if (FieldValue(fields[i], value) && value == port)
            return true;
    }
    return false;
}

std::string QVFindRelayAddress(const std::vector<std::string>& lines, std::uint32_t port)
{
    for (const std::string& line : lines) {
        if (QVRelayLineServes(line, port))
            return QVSplitRelayLine(line).front();
    }
    return std::string();
}
