/*
 * Splits image-spec text at its commas, checks the fields and converts them into a local spec. The
 * caller's spec is assigned only on success, so a failed parse leaves it as it was.
 */
#include "odctrls/paint/ODImageSpec.h"

#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

constexpr std::size_t kMaxFields = 7;

std::int32_t ReadNumber(const std::string& field)
{
    return static_cast<std::int32_t>(std::atoi(field.c_str()));
}

} // namespace

ODImageSpecStatus ODParseImageSpec(const char* text, ODImageSpec* spec)
{
    if (text == nullptr || *text == '\0' || spec == nullptr)
        return ODImageSpecStatus::kEmpty;
    std::vector<std::string> fields;
    const char* start = text;
    for (;;) {
        const char* comma = std::strchr(start, ',');
        const std::size_t length = comma ? static_cast<std::size_t>(comma - start) : std::strlen(start);
        // Later fields are neither stored nor checked for length. The cap also keeps i - 2 inside
        // the five entries of numbers below.
        if (fields.size() < kMaxFields) {
            if (length > kODImageSpecFieldMax)
                return ODImageSpecStatus::kFieldTooLong;
            fields.emplace_back(start, length);
        }
        if (comma == nullptr)
            break;
        start = comma + 1;
    }
    if (fields.size() < 2)
        return ODImageSpecStatus::kTooFewFields;

    ODImageSpec out;
    out.type = ReadNumber(fields[0]);
    out.source = fields[1];
    out.imageId = ReadNumber(fields[1]);
    std::int32_t* const numbers[] = {&out.key, &out.stripFrames, &out.states, &out.framesPerState, &out.delay};
    // An empty field still counts as present: "0,5,,4" sets key to 0 rather than leaving the
    // default -1, and stripFrames to 4.
    for (std::size_t i = 2; i < fields.size(); ++i)
        *numbers[i - 2] = ReadNumber(fields[i]);
    *spec = out;
    return ODImageSpecStatus::kOk;
}

std::string ODTrimBlanks(const std::string& text)
{
    const char* blanks = " \t\r\n";
    const std::size_t first = text.find_first_not_of(blanks);
    if (first == std::string::npos)
        return std::string();
    const std::size_t last = text.find_last_not_of(blanks);
    return text.substr(first, last - first + 1);
}
