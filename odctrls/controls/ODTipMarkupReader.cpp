/*
 * Turns tooltip markup into a stream of tokens, one for each successful Next call: a run of plain
 * text, or a tag with its value and attributes. One position moves forward through a buffer the
 * reader does not own, so the text must outlive it. Within a tag the helpers depend on where the
 * one before stopped, and must run in the order name, value, attributes, tag end. A tab or line
 * feed in plain text comes out as the tag "t" or "br".
 */
#include "odctrls/controls/ODTipMarkupReader.h"

#include <cstdlib>
#include <cstring>

namespace {

bool SameNoCase(const std::string& a, const char* b)
{
    const std::size_t n = std::strlen(b);
    if (a.size() != n)
        return false;
    for (std::size_t i = 0; i < n; ++i) {
        char x = a[i];
        char y = b[i];
        if (x >= 'A' && x <= 'Z')
            x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z')
            y = static_cast<char>(y - 'A' + 'a');
        if (x != y)
            return false;
    }
    return true;
}

std::uint32_t ToNumber(const std::string& text, std::uint32_t defaultValue)
{
    // Only empty text takes the default: "abc" gives 0. With base 0, "0x10" gives 16 and "010",
    // read as octal, gives 8.
    if (text.empty())
        return defaultValue;
    // strtoul would wrap a negative number to a huge one: it reads as 0.
    const std::size_t first = text.find_first_not_of(" \t\r\n\v\f");
    if (first != std::string::npos && text[first] == '-')
        return 0;
    return static_cast<std::uint32_t>(std::strtoul(text.c_str(), nullptr, 0));
}

} // namespace

bool ODTipToken::Is(const char* tagName) const
{
    return kind == kTag && SameNoCase(name, tagName);
}

std::uint32_t ODTipToken::Number(std::uint32_t defaultValue) const
{
    return ToNumber(value, defaultValue);
}

std::uint32_t ODTipToken::AttributeNumber(const char* attributeName, std::uint32_t defaultValue) const
{
    for (const ODTipAttribute& a : attributes)
        if (SameNoCase(a.name, attributeName))
            return ToNumber(a.value, defaultValue);
    return defaultValue;
}

// A null text counts as length 0, so AtEnd holds from the start and Peek is never reached.
ODTipMarkupReader::ODTipMarkupReader(const char* text, std::size_t length)
    : m_pText(text), m_nLength(text != nullptr ? length : 0)
{
}

int ODTipMarkupReader::AttributeSlots(const std::string& tagName)
{
    if (SameNoCase(tagName, "bmp"))
        return 3;
    if (SameNoCase(tagName, "img") || SameNoCase(tagName, "icon"))
        return 2;
    return 0;
}

bool ODTipMarkupReader::ReadRun(std::string& run)
{
    while (!AtEnd()) {
        const char c = Peek();
        if (c == '\t' || c == '\n')
            return false;
        if (c == '<') {
            if (m_nPos + 1 >= m_nLength) {
                run += '<'; // a '<' that ends the text is plain text
                ++m_nPos;
                return false;
            }
            if (m_pText[m_nPos + 1] == '<') {
                run += '<';
                m_nPos += 2;
                continue;
            }
            // Text read so far goes out first: the '<' stays unread, and the next call meets it
            // with an empty run and starts the tag.
            if (!run.empty())
                return false;
            ++m_nPos; // the tag starts here
            return true;
        }
        if (c != '\r')
            run += c;
        ++m_nPos;
    }
    return false;
}

// Consumes the blank that ends a name but leaves '=' or '>' unread, since ReadValue and the
// attribute loop look for them.
std::string ODTipMarkupReader::ReadName(bool tabOrLineFeedAsName)
{
    while (!AtEnd() && Peek() == ' ')
        ++m_nPos;
    std::string name;
    while (!AtEnd()) {
        const char c = Peek();
        if (c == '=' || c == '>')
            break;
        ++m_nPos;
        if (c == ' ')
            break;
        if (c == '\r')
            continue;
        if (c == '\t' || c == '\n') {
            if (tabOrLineFeedAsName && name.empty())
                return std::string(1, c);
            continue;
        }
        name += c;
    }
    return name;
}

std::string ODTipMarkupReader::ReadValue()
{
    while (!AtEnd() && Peek() == ' ')
        ++m_nPos;
    std::string value;
    if (AtEnd() || Peek() != '=')
        return value;
    ++m_nPos;
    while (!AtEnd()) {
        const char c = Peek();
        if (c == '>')
            break;
        ++m_nPos;
        // A blank ends the value, even right after '=', which then gives an empty one.
        if (c == ' ')
            break;
        value += c;
    }
    return value;
}

void ODTipMarkupReader::SkipToTagEnd()
{
    while (!AtEnd()) {
        const char c = Peek();
        ++m_nPos;
        // A tab or line feed also ends the skip, so an unclosed tag does not swallow the lines
        // after that point.
        if (c == '>' || c == '\t' || c == '\n')
            return;
    }
}

bool ODTipMarkupReader::Next(ODTipToken& token)
{
    // A reused token must not carry attributes or the closing flag over from the tag before.
    token = ODTipToken();
    if (AtEnd())
        return false;
    const char c = Peek();
    if (c == '\t' || c == '\n') {
        ++m_nPos;
        token.kind = ODTipToken::kTag;
        token.name = c == '\t' ? "t" : "br";
        return true;
    }
    if (!ReadRun(token.text))
        return true;
    token.kind = ODTipToken::kTag;
    token.name = ReadName(true);
    if (!token.name.empty() && token.name[0] == '/') {
        token.closing = true;
        token.name.erase(0, 1);
    }
    token.value = ReadValue();
    const int slots = AttributeSlots(token.name);
    for (int i = 0; i < slots && !AtEnd() && Peek() != '>'; ++i) {
        ODTipAttribute attribute;
        attribute.name = ReadName(false);
        attribute.value = ReadValue();
        token.attributes.push_back(attribute);
    }
    SkipToTagEnd();
    return true;
}
