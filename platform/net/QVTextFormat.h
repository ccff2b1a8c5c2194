// Fills a message text from the resource strings with its arguments. The
// format comes from a resource library, so it is never handed to printf:
// each %s or %d (with optional flags and width, which are ignored) takes the
// next argument as text, "%%" gives '%', and a directive without an argument
// is left out.
#pragma once

#include <initializer_list>
#include <string>

std::string QVFormatText(const std::string& format, std::initializer_list<std::string> args);
