/*
 * Turns a menu template's bytes into a tree of items, and works on the texts of a menu level.
 * BCParseMenuTemplate checks for the header and starts a Reader, whose Level calls itself for each
 * popup; all reads go through Word, which holds the bounds check. The accelerator padding and the
 * shortcut search are independent of the parser and take plain lists of texts.
 */
#include "odctrls/menu/BCMenuTemplate.h"

#include <algorithm>

#include "base/LittleEndian.h"

namespace {

constexpr std::uint16_t kPopup = 0x0010;
constexpr std::uint16_t kEnd = 0x0080;

class Reader
{
public:
    Reader(const std::uint8_t* data, std::size_t size) : m_Data(data), m_nSize(size) {}

    bool Word(std::uint16_t* out)
    {
        // m_nAt never passes m_nSize, so the unsigned subtraction cannot wrap; this relies on the
        // caller having checked for the 4 header bytes.
        if (m_nSize - m_nAt < 2) return false;
        *out = kel::ReadU16LE(m_Data + m_nAt);
        m_nAt += 2;
        return true;
    }
    bool Text(std::u16string* out)
    {
        out->clear();
        for (std::uint16_t c = 0;;) {
            if (!Word(&c)) return false;
            if (c == 0) return true;
            out->push_back(static_cast<char16_t>(c));
        }
    }
    bool Level(std::vector<BCMenuTemplateItem>* items, int depth)
    {
        if (depth > 32) return false; // a template nests nowhere near this
        for (;;) {
            BCMenuTemplateItem item;
            if (!Word(&item.nFlags)) return false;
            // The end mark is noted before it is stripped, since the item carrying it still has an
            // id, text or children to read.
            const bool last = (item.nFlags & kEnd) != 0;
            item.nFlags = static_cast<std::uint16_t>(item.nFlags & ~kEnd);
            if (!(item.nFlags & kPopup) && !Word(&item.nId)) return false;
            if (!Text(&item.szText)) return false;
            if ((item.nFlags & kPopup) && !Level(&item.children, depth + 1)) return false;
            // An item is added only when it and its children were read whole.
            items->push_back(std::move(item));
            if (last) return true;
        }
    }

private:
    const std::uint8_t* m_Data;
    std::size_t m_nSize;
    std::size_t m_nAt = 4; // past the header
};

char16_t Lower(char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c; }

} // namespace

bool BCMenuTemplateItem::IsPopup() const { return (nFlags & kPopup) != 0; }

bool BCParseMenuTemplate(const std::uint8_t* data, std::size_t size, std::vector<BCMenuTemplateItem>* items)
{
    items->clear();
    if (!data || size < 4) return false;
    Reader reader(data, size);
    if (reader.Level(items, 0)) return true;
    // Items read before the failure are dropped, so a false result always leaves the list empty.
    items->clear();
    return false;
}

void BCAlignAccelerators(std::vector<std::u16string>& texts,
                         const std::function<std::int32_t(const std::u16string&)>& width)
{
    std::int32_t widest = 0;
    // Texts without a TAB count too: find gives npos and substr then takes the whole text. At one
    // unit per character, "Open" and "Save As" make widest 8, so they get four spaces and one.
    for (const std::u16string& text : texts)
        widest = std::max(widest, width(text.substr(0, text.find(u'\t')) + u" "));
    for (std::u16string& text : texts) {
        const std::size_t tab = text.find(u'\t');
        if (tab == std::u16string::npos) continue;
        std::u16string label = text.substr(0, tab);
        // A measurer that never grows would pad for ever: stop at a
        // generous bound.
        for (std::size_t n = 0; width(label) < widest && n < 256; ++n) label.push_back(u' ');
        text = label + text.substr(tab);
    }
}

int BCFindKeyboardShortcut(char16_t ch, const std::vector<std::u16string>& texts)
{
    const std::u16string wanted{u'&', Lower(ch)};
    for (std::size_t i = 0; i < texts.size(); ++i) {
        std::u16string lowered = texts[i];
        // Lower folds A to Z only; other letters must match exactly.
        std::transform(lowered.begin(), lowered.end(), lowered.begin(), Lower);
        if (lowered.find(wanted) != std::u16string::npos) return static_cast<int>(i);
    }
    return -1;
}
