// A single-file store of named items: a skin's ini text, its images,
// cursors and dialog templates. Items are appended at the end of the file;
// deletion only marks an entry; a rewrite copies the live entries into a
// fresh file. A dirty byte records an append or delete under way, and the
// recovery copy "<path>.bak" takes the place of a file that cannot be
// opened.
//
// Layout (little-endian):
//   0    "QVS\0"
//   4    name[128]
//   132  version u32: 1 or 0x101
//   136  date (OLE DATE, double)          -- version 0x101 only
//   144  dirty byte (136 for version 1)
//   145  entries to the end (137 for version 1)
// Entry: status u8 (0 live, 3 deleted), name[260], 3 zero bytes,
//        i32 stored length, u32 compressed flag, i32 second length,
//        then the data and the second blob.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// How stored data is compressed: both return a malloc'd block (free() it)
// and update *length, or null. The compressor's block is [u32 raw length]
// [codec bytes]; the package keeps it only when strictly shorter.
struct QVPackageCodec
{
    std::uint8_t* (*compress)(const void* source, std::int32_t* length) = nullptr;
    std::uint8_t* (*uncompress)(const void* block, std::int32_t* length) = nullptr;
};

struct QVPackageItemInfo
{
    char szName[260];
    std::int32_t nLength;
    std::uint32_t nCompressed;
    std::int32_t nSecondLength;
};

class CQVPackage
{
public:
    static constexpr std::uint32_t kVersionOld = 1;
    static constexpr std::uint32_t kVersion = 0x101;
    static constexpr std::int64_t kHeaderSize = 144;
    static constexpr std::int64_t kOldHeaderRead = 136;
    static constexpr std::int64_t kEntryHeaderSize = 276;
    static constexpr std::size_t kNameSize = 260;
    static constexpr std::size_t kPackageNameSize = 128;
    static constexpr std::uint8_t kLive = 0;
    static constexpr std::uint8_t kDeleted = 3;

    // The clock of the date field: days since 1899-12-30.
    using DateSource = double (*)();

    CQVPackage();
    explicit CQVPackage(const QVPackageCodec& codec);
    virtual ~CQVPackage();
    CQVPackage(const CQVPackage&) = delete;
    CQVPackage& operator=(const CQVPackage&) = delete;

    void SetCodec(const QVPackageCodec& codec) { m_Codec = codec; }

    int Open(const char* path, int writable);
    void Reset();
    int IsOpen() const { return m_Fd >= 0 ? 1 : 0; }
    int IsReadOnly() const { return m_bReadOnly; }
    // Live entries; -1 when closed.
    int GetCount() const;
    int Exists(const char* name) const;
    // The item's bytes in malloc'd buffers that the caller frees; the second
    // blob only when both of its pointers are given.
    int GetItem(const char* name, std::uint8_t** data, std::int32_t* length, std::uint8_t** second = nullptr,
                std::int32_t* secondLength = nullptr);
    // The same, into vectors.
    bool GetItemBytes(const char* name, std::vector<std::uint8_t>& data);
    // replace: 0 refuses an existing name; 1..3 marks the old entry deleted
    // first; any other value is refused.
    int Add(const char* name, const void* data, std::int32_t length, int replace, const void* second,
            std::int32_t secondLength, int compress);
    int AddFile(const char* name, const char* dataPath, const char* secondPath, int replace, int compress);
    int Delete(const char* name, int mode);
    int SetName(const char* name);
    const char* GetName() const { return m_szName; }
    std::uint32_t GetVersion() const { return m_nVersion; }
    double GetDate() const { return m_Date; }
    int IsOldVersion() const { return m_nVersion < kVersion ? 1 : 0; }
    int Upgrade();
    int Rewrite(const char* newPath);
    // Rewrites the live entries when some are deleted; 1 when the package is
    // open and whole afterwards.
    int Compact();

    // Walk of the live entries: a position, then one record per step.
    std::size_t GetHeadPosition() const;
    std::unique_ptr<QVPackageItemInfo> GetNextInfo(std::size_t& position);

    int WriteHeader(int fd = -1);
    // length 0 reads the whole file from 0; offset -1 is the current position.
    std::uint8_t* ReadBlock(int fd, std::int32_t length, std::int64_t offset, std::int32_t* readLength = nullptr);
    int WriteBlock(int fd, const void* data, std::int32_t length, std::int64_t offset);
    // The path with the text after its last '.' replaced by "bak".
    static std::string MakeBakName(const char* path);
    // The recovery copy's name: the path with ".bak" appended.
    static std::string RecoveryName(const char* path);

    const char* GetPath() const { return m_szPath; }

private:
    struct DirRecord
    {
        char szName[kNameSize];
        std::int32_t nOffset;
        std::uint8_t nStatus;
    };
    struct EntryHeader
    {
        std::uint8_t status = 0;
        char name[kNameSize] = {};
        std::int32_t length = 0;
        std::uint32_t compressed = 0;
        std::int32_t secondLength = 0;
    };

    int OpenInner(const char* path, int writable, int depth);
    int ReadHeader(int fd);
    int ReadDirectory();
    int SetDirty(std::uint8_t value);
    std::int64_t FirstEntryOffset() const;
    const DirRecord* FindRecord(const char* name, bool liveOnly) const;
    bool ReadEntryHeader(int fd, std::int64_t offset, EntryHeader& out) const;
    void BuildHeaderImage(std::uint8_t (&image)[kHeaderSize], std::uint32_t version) const;
    int InstallFrom(const std::string& fromPath);

    QVPackageCodec m_Codec;
    DateSource m_DateSource;
    std::uint8_t m_nDirty = 0;
    int m_Fd = -1;
    char m_szPath[260] = {};
    char m_szName[kPackageNameSize] = {};
    std::uint32_t m_nVersion = kVersion;
    double m_Date = 0.0;
    std::vector<DirRecord> m_Dir;
    int m_bReadOnly = 1;
};

// Days since 1899-12-30 for the system clock.
double QVPackageNowDate();
