// The syntax of a platform user name, as the shop page's item reports name
// players who are not seated at this table.
#pragma once

// 0 when the name cannot be a user name. Otherwise 1 for a name of
// single-byte characters, 2 for one of double-byte (GBK) characters from
// the symbol and level-1/2 hanzi blocks, 3 when it uses a character of the
// extended blocks, 4 when one of those has a trail byte in 0x41..0x7A.
// A name mixes no widths, has at least 2 bytes, at most 12 bytes of
// double-byte characters or 19 of single-byte ones.
int IsValidUserName(const char* name);
