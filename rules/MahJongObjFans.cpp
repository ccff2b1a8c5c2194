// The game object's fan-list file: where fans.dat lives, and storing the
// copy the server sends.
#include "rules/MahJongObj.h"

#include <chrono>
#include <cstdio>
#include <thread>

#include "base/LittleEndian.h"
#include "rules/FansFile.h"
#include "rules/FansIni.h"
#include "rules/MahJongJudge.h"

namespace {

// The name is joined to the data folder by GetFansPath, so the file written by SaveFansFile and
// the one the judge is pointed at by SetDataFolder have the same path.
constexpr char kFansFileName[] = "fans.dat";
constexpr std::int32_t kSaveTries = 10;

// One non-empty entry among the mode and colour pairs is enough. A file that parses but names none
// of them counts as empty, which keeps it from replacing a usable one.
bool HasAnyFanList(const CFansIni& ini)
{
    char section[16];
    char key[16];
    for (std::int32_t mode = 0; mode < CMahJongJudge::kFanModes; ++mode) {
        for (std::int32_t colour = 0; colour < CMahJongJudge::kFanColors; ++colour) {
            std::snprintf(section, sizeof(section), "mode%d", mode);
            std::snprintf(key, sizeof(key), "color%d", colour);
            if (!ini.GetString(section, key).empty())
                return true;
        }
    }
    return false;
}

// Bytes are added as signed values: 0x01 followed by 0xFF gives 1 + (-1) = 0, not 256. The running
// sum is unsigned because it may wrap, which would be undefined for a signed one. With length 0
// the data pointer is never read.
std::int32_t ByteSum(const unsigned char* data, std::int32_t length)
{
    std::uint32_t sum = 0;
    for (std::int32_t i = 0; i < length; ++i)
        sum += static_cast<std::uint32_t>(static_cast<std::int32_t>(static_cast<signed char>(data[i])));
    return static_cast<std::int32_t>(sum);
}

}  // namespace

// Picks the result for a refused list. It is 0 when there is no judge or the judge still holds at
// least one list, since play can go on with that.
int CMahJongObj::RefusedFans() const
{
    if (!m_pJudge)
        return 0;
    for (std::int32_t i = 0; i < CMahJongJudge::kFanLists; ++i) {
        if (!m_pJudge->GetFanList(i).empty())
            return 0;
    }
    // A first start has no file of its own: without these lists nothing
    // would ever score.
    Log("【CMahJongObj::SaveFansFile】no fan list to play with");
    return kFansNotStored;
}

void CMahJongObj::SetDataFolder(const std::string& folder)
{
    m_strDataFolder = folder;
    if (m_pJudge)
        m_pJudge->SetFansPath(GetFansPath());
}

std::string CMahJongObj::GetFansPath() const
{
    return JoinDataPath(m_strDataFolder, kFansFileName);
}

// The body starts with the version and the checksum, four little-endian bytes each, and the file
// follows. A body of 20 bytes thus carries a 12-byte file, and one of exactly 8 passes on a length
// of 0.
int CMahJongObj::SaveFansBody(const void* body, std::int32_t bodyLength)
{
    if (!body || bodyLength < 8) {
        Log("【CMahJongObj::SaveFansFile】fan-list body of %d bytes refused", bodyLength);
        return RefusedFans();
    }
    const unsigned char* bytes = static_cast<const unsigned char*>(body);
    return SaveFansFile(kel::ReadU32LE(bytes), kel::ReadU32LE(bytes + 4), bytes + 8, bodyLength - 8);
}

// Length, checksum and content are tested before the first write, so a refused copy leaves the
// stored file and the recorded version as they were. Returns 1 once stored and loaded.
int CMahJongObj::SaveFansFile(std::uint32_t version, std::uint32_t checksum, const void* data, std::int32_t length)
{
    if (length < 0 || (!data && length > 0)) {
        Log("【CMahJongObj::SaveFansFile】fan list of %d bytes refused", length);
        return RefusedFans();
    }
    const unsigned char* bytes = static_cast<const unsigned char*>(data);
    const std::int32_t sum = ByteSum(bytes, length);
    if (sum != static_cast<std::int32_t>(checksum)) {
        Log("【CMahJongObj::SaveFansFile】checksum %d does not match the file (%d), refused",
            static_cast<std::int32_t>(checksum), sum);
        return RefusedFans();
    }
    // This parse serves the check alone; the judge reads its lists from the written file.
    CFansIni ini;
    ini.Parse(std::string(reinterpret_cast<const char*>(bytes), static_cast<std::size_t>(length)));
    if (!HasAnyFanList(ini)) {
        Log("【CMahJongObj::SaveFansFile】fan list without any list refused");
        return RefusedFans();
    }

    const std::string path = GetFansPath();
    for (std::int32_t attempt = 0; attempt < kSaveTries; ++attempt) {
        try {
            // The lock lives inside the try block, so it is released before the pause and other
            // threads are not held up while this one waits.
            Guard guard(m_Lock);
            if (WriteFileBytes(path, bytes, static_cast<std::size_t>(length)) &&
                (!m_pJudge || m_pJudge->LoadFanLists(path))) {
                // Version and checksum are recorded after both the write and the judge's load
                // succeed, so they describe the list in play. Without a judge the write alone
                // decides.
                m_nFansVersion = version;
                m_nFansChecksum = static_cast<std::int32_t>(checksum);
                return 1;
            }
        } catch (...) {
            Log("[exception]set fan tree");
            // An exception uses up one attempt and goes straight to the next, without the pause
            // below.
            continue;
        }
        if (attempt + 1 < kSaveTries && m_nSaveRetryDelayMs > 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(m_nSaveRetryDelayMs));
    }
    Log("【CMahJongObj::SaveFansFile】could not store %s after %d tries", path.c_str(), kSaveTries);
    return kFansNotStored;
}
