/*
 * Formats a seat's name line and stacks two text bands beside its plate, kept within the view.
 */
#include "table/NamePlate.h"

#include <cstdio>

std::string NamePlateName(const char* user, const char* second)
{
    char text[64];
    // Longer text is cut to 63 characters plus the terminator.
    std::snprintf(text, sizeof text, "%s[%s]", user ? user : "", second ? second : "");
    return text;
}

void PlaceNamePlateLines(const kel::QVRect& plate, std::int32_t orientation, std::int32_t lineHeight,
                         std::int32_t viewHeight, kel::QVRect (&bands)[2])
{
    std::int32_t top = orientation == 1 ? plate.top + plate.Height() - 2 : plate.bottom + 2;
    // A viewHeight of 0 skips the lift.
    if (viewHeight > 0 && top + 2 * lineHeight > viewHeight)
        top = viewHeight - 2 * lineHeight;
    for (kel::QVRect& band : bands) {
        band = {plate.left, top, plate.right, top + lineHeight};
        top += lineHeight;
    }
}
