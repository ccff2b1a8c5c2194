/*
 * Reads and writes a folder tree as one flat run of records. The walker checks each record against
 * the bytes left before passing it to the sink, so nesting shows only as a depth count. The writer
 * produces the same layout and either appends to the caller's buffer or, when measuring, only adds
 * to the caller's used count, so both modes must agree on every record's size.
 */
#include "platform/util/QVFolderPackage.h"

#include <cstring>
#include <limits>

#include "base/LittleEndian.h"
#include "platform/util/QVPieces.h"

int QVIsSafePackageName(const char* name)
{
    if (name == nullptr || *name == '\0')
        return 0;
    if (std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0)
        return 0;
    for (const char* p = name; *p != '\0'; ++p) {
        // Unsigned, so bytes of 128 and above pass instead of looking like negative control bytes.
        const auto b = static_cast<std::uint8_t>(*p);
        if (b < 32 || b == '\\' || b == '/' || b == ':')
            return 0;
    }
    return 1;
}

int QVWalkPackage(const std::uint8_t* tree, std::size_t length, IQVPackageSink& sink)
{
    if (tree == nullptr)
        return 0;
    std::size_t at = 0;
    int depth = 0;
    while (at < length) {
        const std::uint8_t record = tree[at++];
        if (record == kQVPackEnd) {
            // The top level was never opened through the sink, so its end record makes no
            // CloseFolder call; it must also be the very last byte.
            if (depth == 0)
                return at == length ? 1 : 0;
            --depth;
            if (!sink.CloseFolder())
                return 0;
            continue;
        }
        if (record != kQVPackFolder && record != kQVPackFile)
            return 0;
        const void* terminator = std::memchr(tree + at, 0, length - at);
        if (terminator == nullptr)
            return 0;
        const char* name = reinterpret_cast<const char*>(tree + at);
        at = std::size_t(static_cast<const std::uint8_t*>(terminator) - tree) + 1;
        if (!QVIsSafePackageName(name))
            return 0;
        if (record == kQVPackFolder) {
            // Records already handed over are not taken back when a later one fails; undoing them
            // is up to the caller.
            if (++depth > kQVPackMaxDepth || !sink.OpenFolder(name))
                return 0;
            continue;
        }
        if (length - at < 4)
            return 0;
        const std::uint32_t size = kel::ReadU32LE(tree + at);
        at += 4;
        // Compared with the bytes left, because at + size could wrap where size_t has 32 bits.
        if (size > length - at)
            return 0;
        if (!sink.AddFile(name, tree + at, size))
            return 0;
        at += size;
    }
    return 0; // the final end record is missing
}

bool CQVPackageWriter::Measure(std::int64_t bytes)
{
    // Summed in 64 bits so that a total above 2147483647 is refused, with the used count
    // unchanged, instead of overflowing.
    const std::int64_t total = std::int64_t(*m_Used) + bytes;
    if (total > std::numeric_limits<std::int32_t>::max())
        return false;
    *m_Used = std::int32_t(total);
    return true;
}

bool CQVPackageWriter::Folder(const char* name)
{
    if (name == nullptr)
        return false;
    if (m_Measure)
        return Measure(1 + std::int64_t(std::strlen(name)) + 1);
    const std::uint8_t record = kQVPackFolder;
    return QVBufAppend2(m_Buffer, m_Used, m_Capacity, &record, 1, name, -1, kGrowStep) != 0;
}

bool CQVPackageWriter::File(const char* name, const void* data, std::uint32_t size)
{
    if (name == nullptr || size > std::uint32_t(std::numeric_limits<std::int32_t>::max()) ||
        (data == nullptr && size > 0))
        return false;
    // Record byte, name with its zero, size word, data: a file "a" of 3 bytes takes 1 + 1 + 1 + 4
    // + 3 = 10.
    if (m_Measure)
        return Measure(1 + std::int64_t(std::strlen(name)) + 1 + 4 + size);
    const std::uint8_t record = kQVPackFile;
    std::uint8_t sizeWord[4];
    kel::WriteU32LE(sizeWord, size);
    return QVBufAppend4(m_Buffer, m_Used, m_Capacity, &record, 1, name, -1, sizeWord, 4, data,
                        std::int32_t(size), kGrowStep) != 0;
}

bool CQVPackageWriter::End()
{
    if (m_Measure)
        return Measure(1);
    const std::uint8_t record = kQVPackEnd;
    return QVBufAppend(m_Buffer, m_Used, m_Capacity, &record, 1, kGrowStep) != 0;
}
