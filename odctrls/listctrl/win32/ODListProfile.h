// The grid's column layout kept in the application profile, under a section
// and key that the caller chooses.
#pragma once

#include "odctrls/listctrl/ODListModel.h"

// Writes the layout; the result of the profile write (0 without an
// application object).
int ODSaveColumnState(const CODListModel& list, const char* section, const char* key);
// Reads and applies the layout; 1 when applied, 0 when nothing is stored or
// the stored text is refused (the current layout then stays).
int ODLoadColumnState(CODListModel& list, const char* section, const char* key);
