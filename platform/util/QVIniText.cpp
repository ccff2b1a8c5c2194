/*
 * Trims and cuts a terminated text inside its own buffer and hands back a pointer into that
 * buffer, so nothing is allocated. Skipping only moves the pointer; trimming and cutting write a
 * terminator, so that text must be writable. A null text comes back as null, which lets calls be
 * nested.
 */
#include "platform/util/QVIniText.h"

#include <cstring>

namespace {

// The terminator must not count as a member: strchr finds it in any set, and QVSkipSet would then
// run past the end of the text.
bool InSet(char c, const char* set) { return c != '\0' && set != nullptr && std::strchr(set, c) != nullptr; }

char* Between(char* text, char open, char close, bool strict)
{
    if (text == nullptr)
        return nullptr;
    if (open != '\0') {
        char* at = std::strchr(text, open);
        if (at == nullptr || at[1] == '\0')
            return nullptr;
        text = at + 1;
    }
    // The close is searched for only after the open, so "]a[b]c" with '[' and ']' gives "b".
    if (close != '\0') {
        char* end = std::strchr(text, close);
        if (end != nullptr)
            *end = '\0';
        else if (strict)
            return nullptr;
    }
    return text;
}

} // namespace

char* QVSkipChar(char* text, char c)
{
    while (text != nullptr && c != '\0' && *text == c)
        ++text;
    return text;
}

char* QVTrimRightChar(char* text, char c)
{
    if (text == nullptr || c == '\0')
        return text;
    std::size_t n = std::strlen(text);
    while (n > 0 && text[n - 1] == c)
        text[--n] = '\0';
    return text;
}

char* QVSkipSet(char* text, const char* set)
{
    while (text != nullptr && InSet(*text, set))
        ++text;
    return text;
}

char* QVTrimRightSet(char* text, const char* set)
{
    if (text == nullptr)
        return text;
    std::size_t n = std::strlen(text);
    while (n > 0 && InSet(text[n - 1], set))
        text[--n] = '\0';
    return text;
}

char* QVBetween(char* text, char open, char close) { return Between(text, open, close, false); }

char* QVBetweenStrict(char* text, char open, char close) { return Between(text, open, close, true); }

char* QVCutAtChar(char* text, char c)
{
    if (text != nullptr) {
        char* at = std::strchr(text, c);
        if (at != nullptr)
            *at = '\0';
    }
    return text;
}

char* QVAfterChar(char* text, char c)
{
    if (text == nullptr)
        return nullptr;
    char* at = std::strchr(text, c);
    return at != nullptr ? at + 1 : text + std::strlen(text);
}
