// Wildcard match of a cell text: "?" one character (a double-byte character
// counts as one), "*" any run; letters compare without regard to case.
#pragma once

bool ODWildcardMatch(const char* pattern, const char* text);
