// What a test checks of an AVI file: the RIFF chunks walked from the start,
// the stream's frame size and format, and the frames found in the movie
// list and in the index.
#pragma once

#include <cstdint>
#include <string>

namespace kel::test {

struct AviSummary {
    bool valid = false;  // a RIFF 'AVI ' whose chunks all lie inside the file
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::uint32_t bitsPerPixel = 0;
    std::uint32_t totalFrames = 0;   // as the main header says
    std::uint32_t streamLength = 0;  // as the stream header says
    std::uint32_t frameChunks = 0;   // '00db' chunks in the movie list
    std::uint32_t dataChunks = 0;    // of which not empty
    std::uint32_t indexEntries = 0;
    bool indexMatches = false;       // every entry names a frame chunk of its size
};

AviSummary ReadAvi(const std::string& bytes);

} // namespace kel::test
