// A four-part file version (major.minor.build.revision) as the platform's
// components report it, read from a text written with dots or commas.
#pragma once

#include <cstdint>
#include <string>

namespace kel {

struct VersionQuad {
    std::uint16_t m_wMajor = 0, m_wMinor = 0, m_wBuild = 0, m_wRevision = 0;

    // "2.5.1.29", "2,5,1,29", "2.7": at most 63 bytes are read; the comma
    // separates only when the text holds no dot; missing parts are 0.
    static VersionQuad Parse(const char* text);

    // The parts compared in order: the first difference decides, all equal
    // counts as at least.
    bool AtLeast(const VersionQuad& other) const;
    bool AtLeast(const char* text) const { return AtLeast(Parse(text)); }
    bool Equals(const VersionQuad& other) const;
    bool Equals(const char* text) const { return Equals(Parse(text)); }

    // "%d.%d.%d.%d".
    std::string Text() const;
};

} // namespace kel
