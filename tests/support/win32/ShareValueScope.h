// A text value of the platform's share key (HKCU, under the key every
// program of the platform reads) set for the life of the object; what was
// there before, or its absence, is put back after. The key belongs to the
// Wine prefix that every test shares, so no test may leave it changed.
#pragma once

#include <string>

namespace kel::test {

extern const char* const kShareKey;

class CShareValueScope
{
public:
    CShareValueScope(const char* value, const std::string& text);
    ~CShareValueScope();
    CShareValueScope(const CShareValueScope&) = delete;
    CShareValueScope& operator=(const CShareValueScope&) = delete;

private:
    std::string m_Name;
    std::string m_Old;
    bool m_HadOld = false;
};

} // namespace kel::test
