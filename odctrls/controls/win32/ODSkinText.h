// A text value of the skin kept in a fixed buffer (an image spec): the
// buffer's current text is the default, and an over-long value is cut.
#pragma once

void ODReadSkinText(const char* section, const char* key, char* buffer, int size);

template <int N>
void ODReadSkinText(const char* section, const char* key, char (&buffer)[N])
{
    ODReadSkinText(section, key, buffer, N);
}
