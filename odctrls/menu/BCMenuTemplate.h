// The owner-drawn icon menu's reading of a menu template resource: the
// items after the header, each a flags word, an id unless it opens a popup,
// and a NUL-terminated UTF-16 text, with MF_END closing a level; and the
// padding that lines the accelerators of a level up.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

struct BCMenuTemplateItem
{
    std::uint16_t nFlags = 0; // without MF_END
    std::uint16_t nId = 0;    // 0 for a popup
    std::u16string szText;
    std::vector<BCMenuTemplateItem> children; // a popup's items
    bool IsPopup() const;
};

// The top level of a template (its 4-byte header first), or false for
// bytes that end inside an item or a level that never ends.
bool BCParseMenuTemplate(const std::uint8_t* data, std::size_t size, std::vector<BCMenuTemplateItem>* items);

// Pads the label (the text before the first TAB) of every text holding a
// TAB with spaces until it is as wide as the widest label plus a space, as
// `width` measures them.
void BCAlignAccelerators(std::vector<std::u16string>& texts,
                         const std::function<std::int32_t(const std::u16string&)>& width);

// The item whose text holds "&" and the character (both lowered), or -1;
// the position answers WM_MENUCHAR.
int BCFindKeyboardShortcut(char16_t ch, const std::vector<std::u16string>& texts);
