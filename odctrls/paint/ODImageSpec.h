// The skin's image-spec text: up to seven comma-separated fields saying how
// a picture is made: type, image id or file, key, strip frames, states,
// frames per state and frame delay.
#pragma once

#include <cstdint>
#include <string>

struct ODImageSpec
{
    enum Type : std::int32_t { kStrip = 0, kFile = 1 };
    // Key values below 4 name a corner pixel; -1 is no key; anything else is
    // the key colour itself.
    enum Key : std::int32_t { kNoKey = -1, kTopLeft = 0, kBottomLeft = 1, kTopRight = 2, kBottomRight = 3 };

    std::int32_t type = -1;
    std::string source;       // field 2 as written: an image id or a file path
    std::int32_t imageId = 0; // field 2 read as a number
    std::int32_t key = kNoKey;
    std::int32_t stripFrames = 1;
    std::int32_t states = 1;
    std::int32_t framesPerState = 1;
    std::int32_t delay = 0;
};

enum class ODImageSpecStatus
{
    kOk,          // type, and whatever fields were present, are filled
    kEmpty,       // nothing to do
    kTooFewFields,
    kFieldTooLong // a field longer than the 511 characters a field may hold
};

constexpr std::size_t kODImageSpecFieldMax = 511;

// Fields past the seventh are ignored. Numbers read like atoi: leading
// blanks and a sign, text without digits is 0.
ODImageSpecStatus ODParseImageSpec(const char* text, ODImageSpec* spec);

// The file path of a type-1 spec with surrounding blanks removed.
std::string ODTrimBlanks(const std::string& text);
