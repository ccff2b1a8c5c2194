// The text of a seat's name plate: the name line and where the plate's two
// lines sit. The plate's picture is the theme's; the lines run under it,
// centred on it, and climb back over it where the table ends first.
#pragma once

#include <cstdint>
#include <string>

#include "base/QVRect.h"

// "user[second]": the user name and the record's second text.
std::string NamePlateName(const char* user, const char* second);

// The bands of the plate's two lines, one lineHeight each, as wide as the
// plate. The first starts 2 px under the plate (the top seat's 2 px above
// its bottom edge); lines that would pass viewHeight are lifted to end at it.
void PlaceNamePlateLines(const kel::QVRect& plate, std::int32_t orientation, std::int32_t lineHeight,
                         std::int32_t viewHeight, kel::QVRect (&bands)[2]);
