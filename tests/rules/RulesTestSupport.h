// Shared helpers of the rules core tests.
#pragma once

#include <string>

#include "platform/log/LogFile.h"
#include "rules/MahJongObj.h"
#include "tests/support/ScratchFolder.h"

// A log that keeps every piece in memory.
class CCaptureLog : public CLogFile {
public:
    CCaptureLog() : CLogFile("unused.log") {}
    int WriteLine(const char* text) override
    {
        std::lock_guard<std::recursive_mutex> guard(m_Lock);
        m_strText += text;
        return 1;
    }
    std::string Text()
    {
        std::lock_guard<std::recursive_mutex> guard(m_Lock);
        return m_strText;
    }

private:
    std::string m_strText;
};

// The test fans.dat that lists every fan for every mode and colour.
std::string TestFansText();

// Puts the test fans.dat into `folder` and readies the game object on it:
// its data folder, a log into `log`, saves without retry delays.
void UseTestFans(CMahJongObj& obj, const kel::test::ScratchFolder& folder, CLogFile& log);
