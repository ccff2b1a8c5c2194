// The small text helpers of the ini line parser: skipping, trimming and
// cutting around single characters or character sets.
#pragma once

// The text past its leading run of c.
char* QVSkipChar(char* text, char c);
// Cuts a trailing run of c in place; returns the text.
char* QVTrimRightChar(char* text, char c);
// As above for any character of the set (a terminated list).
char* QVSkipSet(char* text, const char* set);
char* QVTrimRightSet(char* text, const char* set);
// With open != 0: past the first open (null when there is none or nothing
// follows it). With close != 0: the text ends at the first close when there
// is one. Returns the start.
char* QVBetween(char* text, char open, char close);
// As QVBetween, but null when close is given and not found.
char* QVBetweenStrict(char* text, char open, char close);
// Ends the text at the first c; returns the text.
char* QVCutAtChar(char* text, char c);
// The position after the first c, or the end of the text.
char* QVAfterChar(char* text, char c);
