/*
 * Works by table lookup and string splitting, with no window involved. SetOf picks one row of
 * kSets, and ODMsgDlgLabelKey and FromType both go through it, so the skin key and the built-in
 * buttons belong to the same set. FromType then lays the split and trimmed skin labels over that
 * row.
 */
#include "odctrls/dialog/ODMsgDlgChoice.h"

#include <algorithm>
#include <vector>

#include "base/GbkText.h"

namespace {

struct ButtonSet
{
    const char* key;
    int count;
    const char* labels[3];
    int results[3];
};

// By the low four bits of the type; 6 to 15 use the first entry.
const ButtonSet kSets[] = {
    {"MB_OK", 1, {"确定"}, {1}},
    {"MB_OKCANCEL", 2, {"确定", "取消"}, {1, 2}},
    {"MB_ABORTRETRYIGNORE", 3, {"放弃", "重试", "忽略"}, {3, 4, 5}},
    {"MB_YESNOCANCEL", 3, {"是", "否", "取消"}, {6, 7, 2}},
    {"MB_YESNO", 2, {"是", "否"}, {6, 7}},
    {"MB_RETRYCANCEL", 2, {"重试", "取消"}, {4, 2}},
};

const ButtonSet& SetOf(std::uint32_t type)
{
    const std::uint32_t low = type & 0x0F;
    return kSets[low < std::size(kSets) ? low : 0];
}

std::string Trimmed(const std::string& field)
{
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    std::size_t begin = 0, end = field.size();
    while (begin < end && blank(field[begin])) ++begin;
    while (end > begin && blank(field[end - 1])) --end;
    // Blanks go before the cut, so they use up none of the 15 bytes; an all-blank field gives an
    // empty label.
    std::string out = field.substr(begin, end - begin);
    out.resize(kel::GbkWholePrefix(out.data(), out.size(), ODMsgDlgChoice::kMaxLabelBytes));
    return out;
}

std::vector<std::string> SplitFields(const std::string& text)
{
    std::vector<std::string> fields;
    std::size_t start = 0;
    for (;;) {
        const std::size_t at = text.find(',', start);
        // Each comma ends a field, empty ones included: "A,,B" gives three, and text without a
        // comma gives one.
        fields.push_back(text.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos) return fields;
        start = at + 1;
    }
}

} // namespace

ODMsgDlgChoice ODMsgDlgChoice::FromType(std::uint32_t type, const std::string& labelText)
{
    const ButtonSet& set = SetOf(type);
    ODMsgDlgChoice choice;
    choice.nButtons = set.count;
    for (int i = 0; i < set.count; ++i) {
        choice.szLabels[static_cast<std::size_t>(i)] = set.labels[i];
        choice.nResults[static_cast<std::size_t>(i)] = set.results[i];
    }
    if (labelText.empty()) return choice;

    const std::vector<std::string> fields = SplitFields(labelText);
    // For MB_OKCANCEL, "A,B,C" shows three buttons with results 1, 2 and 2, the last from the
    // default of nResults; five fields keep two buttons but still write four labels.
    if (fields.size() <= static_cast<std::size_t>(kMaxButtons)) choice.nButtons = static_cast<int>(fields.size());
    for (std::size_t i = 0; i < fields.size() && i < static_cast<std::size_t>(kMaxButtons); ++i)
        choice.szLabels[i] = Trimmed(fields[i]);
    return choice;
}

const char* ODMsgDlgLabelKey(std::uint32_t type) { return SetOf(type).key; }

const char* ODMsgDlgIconKey(std::uint32_t type)
{
    // The four bits are compared as one value, so 0x30 and 0x50 both take the default.
    switch (type & 0xF0) {
    case 0x40: return "MB_ICONINFORMATION";
    case 0x20: return "MB_ICONQUESTION";
    case 0x10: return "MB_ICONSTOP";
    default: return "MB_ICONWARNING";
    }
}

int ODMsgDlgDefaultButton(std::uint32_t type, int buttons)
{
    int index = 0;
    switch (type & 0x300) {
    case 0x300: index = 3; break;
    case 0x200: index = 2; break;
    case 0x100: index = 1; break;
    default: break;
    }
    // Two buttons and 0x200 give min(2, 1) = 1; zero buttons give 0, not -1.
    return std::max(0, std::min(index, buttons - 1));
}

std::string ODMsgDlgCountdownCaption(int seconds, const std::string& caption)
{
    return std::to_string(seconds) + " " + caption;
}
