// A failed first load of the package compression library is kept for the
// life of the process: the library appearing later changes nothing.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "platform/util/win32/QVCompressDll.h"
#include "tests/support/win32/ProgramPaths.h"

namespace {

TEST(CompressDllLatch, AFailedLoadIsNeverRetried)
{
    const std::string folder = kel::test::ProgramFolder();
    const std::string copy = folder + "\\DOVirurire.dll";
    DeleteFileA(copy.c_str());
    ASSERT_EQ(QVLoadCompressDll(), 0);

    // The library now stands beside the exe, where the search finds it.
    const std::string original = folder + "\\..\\DOVirurire.dll";
    ASSERT_TRUE(CopyFileA(original.c_str(), copy.c_str(), FALSE));
    EXPECT_EQ(QVLoadCompressDll(), 0);
    unsigned char out[16];
    EXPECT_EQ(QVZipCompress(out, sizeof out, out, 8, 0), 0);
    std::int32_t length = 200;
    std::string data(200, 'a');
    EXPECT_EQ(DOVirurireBuffer(data.data(), &length, 0, 0), nullptr);

    HMODULE direct = LoadLibraryA("DOVirurire.dll");
    EXPECT_NE(direct, nullptr); // loadable: only the latch refuses it
    if (direct != nullptr)
        FreeLibrary(direct);
    DeleteFileA(copy.c_str());
}

} // namespace
