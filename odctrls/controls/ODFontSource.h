// Which font a label or progress bar writes in: the font of the dialog it
// lies in, else its parent's font, else the system's icon-title font. The
// window tree is reached through a small interface, so the order is the
// same whatever answers it.
#pragma once

#include <cstdint>
#include <string>

class ODWindowTree
{
public:
    using Handle = std::uintptr_t; // 0: no window

    virtual ~ODWindowTree() = default;
    virtual Handle Parent(Handle window) const = 0;
    virtual std::string ClassName(Handle window) const = 0;
    // Whether the window answers a font request with a font.
    virtual bool HasFont(Handle window) const = 0;
};

struct ODFontSource
{
    enum Kind { kWindow, kIconTitle };
    Kind kind = kIconTitle;
    ODWindowTree::Handle window = 0; // the window whose font it is (kWindow)
};

// The first ancestor of class "#32770" when it has a font; otherwise the
// direct parent (the control itself when it has none) when that has one;
// otherwise the icon-title font.
ODFontSource ODChooseFontSource(const ODWindowTree& tree, ODWindowTree::Handle control);
