// Runs code under a replaced process argument vector (__argc, __argv) and
// puts the real one back when it goes.
#pragma once

#include <cstdlib>
#include <string>
#include <vector>

namespace kel::test {

class FakeArguments
{
public:
    explicit FakeArguments(std::vector<std::string> args) : m_Args(std::move(args))
    {
        for (std::string& a : m_Args)
            m_Argv.push_back(&a[0]);
        m_Argv.push_back(nullptr);
        m_SavedArgc = __argc;
        m_SavedArgv = __argv;
        __argc = int(m_Args.size());
        __argv = m_Argv.data();
    }
    ~FakeArguments()
    {
        __argc = m_SavedArgc;
        __argv = m_SavedArgv;
    }
    FakeArguments(const FakeArguments&) = delete;
    FakeArguments& operator=(const FakeArguments&) = delete;

private:
    std::vector<std::string> m_Args;
    std::vector<char*> m_Argv;
    int m_SavedArgc;
    char** m_SavedArgv;
};

} // namespace kel::test
