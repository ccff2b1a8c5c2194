// Reading what a control placed on the clipboard.
#pragma once

#include <string>

namespace kel::test {

// The clipboard's CF_TEXT, empty when there is none.
std::string ClipboardText();

} // namespace kel::test
