// The registry entries of a file association "Quorvane.<type>": the keys
// and values to write, in order. Writing them is the Win32 side's job.
#pragma once

#include <string>
#include <vector>

struct QVRegEntry
{
    std::string key;   // below HKEY_CLASSES_ROOT
    std::string value; // REG_SZ default value
    // The print command when a print-to command stands behind it: when it
    // cannot be written the next entry is written instead, else skipped.
    bool fallsBackToNext;
};

struct QVFileTypeInfo
{
    std::string type;
    std::string game;
    std::string description;
    std::string extension;
    int iconIndex = 0;
    bool print = false;
    bool printTo = false;
};

// Through the platform launcher: "<share>\run.exe <game> ...".
std::vector<QVRegEntry> QVFileTypeEntries(const QVFileTypeInfo& info, const std::string& gamePath,
                                          const std::string& sharePath);
// Starting the game itself: "<gamePath>\<game> ...".
std::vector<QVRegEntry> QVFileTypeEntriesDirect(const QVFileTypeInfo& info, const std::string& gamePath);
