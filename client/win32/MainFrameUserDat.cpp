// The per-day user data file beside the program: the user's face packages
// kept for the rest of the day, enciphered with the frame's record cipher.
#include "client/win32/MainFrame.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <iterator>

#include "client/UserDat.h"
#include "client/win32/FrameGifts.h"
#include "client/win32/KelmoraApp.h"
#include "platform/integration/win32/QVRegistry.h"
#include "platform/log/LogFile.h"
#include "platform/util/QVDateTime.h"
#include "platform/util/QVStartParams.h"

namespace {

constexpr const char* kUserDatName = "\\User.dat";

std::uint32_t Today()
{
    // strftime writes eight digits (four for the year, two each for month and day), which with the
    // terminator fit the 16 bytes, and the number they form fits 32 bits and changes at local
    // midnight.
    std::tm local{};
    QVLocalTime(std::time(nullptr), &local);
    char text[16] = {};
    std::strftime(text, sizeof text, "%Y%m%d", &local);
    return static_cast<std::uint32_t>(std::strtoul(text, nullptr, 10));
}

std::string OwnUserName()
{
    const char* name = KelmoraApp()->UserName();
    // The length is capped at the size of the start parameters' name field, so a name with no
    // terminator within that many bytes is cut there instead of being read further.
    return std::string(name, ::strnlen(name, sizeof QVGetStartParams().m_szUserName));
}

}  // namespace

std::string CMainFrame::UserDatPath()
{
    return QVExeFolder() + kUserDatName;
}

bool CMainFrame::SaveUserDat(const std::string& path)
{
    kel::UserDat data;
    data.date = Today();
    data.userName = OwnUserName();
    data.packages = GiftState().packages;
    const std::vector<std::uint8_t> bytes = kel::EncodeUserDat(m_userDatCipher, data);
    // Opening with trunc drops the earlier contents at once, so a failure after this point leaves
    // no older packages to fall back on.
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (!file) {
        CLogFile::Log(nullptr, "【CMainFrame::SaveUserDat】%s could not be made", path.c_str());
        return false;
    }
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // close() flushes what is still buffered and sets the stream's fail state when that goes
    // wrong. Testing the stream before it would miss an error, such as a full disk, that shows up
    // only at the flush.
    file.close();
    if (!file) {
        // A half-written file would be refused on reading: none is better.
        std::remove(path.c_str());
        CLogFile::Log(nullptr, "【CMainFrame::SaveUserDat】%s could not be written", path.c_str());
        return false;
    }
    return true;
}

bool CMainFrame::LoadUserDat(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return false;
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    kel::UserDat data;
    std::string why;
    // Decoding goes into a local record, so each return of false leaves the packages in
    // GiftState() as they were. A file that cannot be opened or is not current is passed over
    // silently; only a failed decode is logged.
    if (!kel::DecodeUserDat(m_userDatCipher, bytes, data, why)) {
        CLogFile::Log(nullptr, "【CMainFrame::LoadUserDat】%s refused: %s", path.c_str(), why.c_str());
        return false;
    }
    if (!kel::UserDatIsCurrent(data, Today(), OwnUserName()))
        return false;
    GiftState().packages = std::move(data.packages);
    return true;
}
