// The folder package: a folder tree serialised into one buffer.
//   0x00 name\0                  opens a subfolder (its records follow)
//   0x01 name\0 u32 size data    one file of the current folder
//   0x02                         closes the current folder; the package ends
//                                with the end record of the top level
// A stored blob starts with 0xFE when the tree follows as is; any other
// first byte means a compressed block follows.
#pragma once

#include <cstddef>
#include <cstdint>

enum QVPackageRecord : std::uint8_t
{
    kQVPackFolder = 0x00,
    kQVPackFile = 0x01,
    kQVPackEnd = 0x02,
    kQVPackRawBlob = 0xFE,
};

// Folders deeper than this are refused when unpacking.
constexpr int kQVPackMaxDepth = 64;

// A name from a package is one path component: not empty, not "." or "..",
// no separator, no drive colon, no control byte.
int QVIsSafePackageName(const char* name);

// Receives the records of a package as they are read.
class IQVPackageSink
{
public:
    virtual ~IQVPackageSink() = default;
    virtual bool OpenFolder(const char* name) = 0;
    virtual bool AddFile(const char* name, const std::uint8_t* data, std::uint32_t size) = 0;
    virtual bool CloseFolder() = 0;
};

// Reads a tree of exactly length bytes (never past it) and hands each record
// to the sink. 0 on an unknown record, a cut record, an unsafe name, a
// folder nested too deep, bytes behind the final end, or a sink failure.
int QVWalkPackage(const std::uint8_t* tree, std::size_t length, IQVPackageSink& sink);

// Appends package records to a malloc'ed buffer, or only counts them.
class CQVPackageWriter
{
public:
    static constexpr std::int32_t kGrowStep = 1024;

    CQVPackageWriter(std::uint8_t** buffer, std::int32_t* used, std::int32_t* capacity, bool measure)
        : m_Buffer(buffer), m_Used(used), m_Capacity(capacity), m_Measure(measure)
    {
    }

    bool Folder(const char* name);
    bool File(const char* name, const void* data, std::uint32_t size);
    bool End();

private:
    bool Measure(std::int64_t bytes);

    std::uint8_t** m_Buffer;
    std::int32_t* m_Used;
    std::int32_t* m_Capacity;
    bool m_Measure;
};
