// Reads the tooltip text markup piece by piece: runs of plain text and tags
// in angle brackets with an optional value and a few named attributes. The
// reader never looks past the end of the text it was given.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct ODTipAttribute
{
    std::string name;
    std::string value;
};

struct ODTipToken
{
    enum Kind : std::uint32_t { kText = 0, kTag = 1 };
    Kind kind = kText;
    std::string text;  // the run of a text token
    std::string name;  // tag name without the closing '/'
    bool closing = false;
    std::string value; // the tag's "=value", empty when none
    std::vector<ODTipAttribute> attributes;

    // Case-blind comparison of the tag name.
    bool Is(const char* tagName) const;
    // The value as strtoul with base 0 reads it, a negative number as 0;
    // the default when empty.
    std::uint32_t Number(std::uint32_t defaultValue) const;
    // An attribute's number, or the default when the tag does not carry it.
    std::uint32_t AttributeNumber(const char* attributeName, std::uint32_t defaultValue) const;
};

class ODTipMarkupReader
{
public:
    ODTipMarkupReader(const char* text, std::size_t length);

    // False at the end of the text.
    bool Next(ODTipToken& token);

    // How many attributes a tag may carry.
    static int AttributeSlots(const std::string& tagName);

private:
    bool AtEnd() const { return m_nPos >= m_nLength; }
    char Peek() const { return m_pText[m_nPos]; }
    // True when a tag starts (the '<' is consumed).
    bool ReadRun(std::string& run);
    std::string ReadName(bool tabOrLineFeedAsName);
    std::string ReadValue();
    void SkipToTagEnd();

    const char* m_pText;
    std::size_t m_nLength;
    std::size_t m_nPos = 0;
};
