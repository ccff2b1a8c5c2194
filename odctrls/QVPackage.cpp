/*
 * Keeps named blobs in one append-only file and mirrors each entry's name, offset and status in an
 * in-memory directory. Opening checks the header and walks the entries to fill that directory;
 * lookups search it and go to the file only for the item itself. Add and Delete need a writable
 * package and bracket their writes with the dirty byte, while Compact and Upgrade copy the live
 * entries to the recovery name and install that file in place of the original. The methods share
 * one descriptor and its file position, so a read or write either seeks first or continues where
 * the previous one stopped.
 */
#include "odctrls/QVPackage.h"

#include "odctrls/QVPackageFileIo.h"
#include "base/GbkText.h"
#include "base/LittleEndian.h"

#include <cstdlib>
#include <cstring>
#include <ctime>

namespace {

constexpr char kSignature[4] = {'Q', 'V', 'S', '\0'};
constexpr char kUnnamed[] = "未命名";
// This holds for the current layout. In a version 1 file offset 144 lies inside the first entry's
// name, and the read-only flag set by ReadHeader keeps Add and Delete from writing there.
constexpr std::int64_t kDirtyOffset = 144;

// A short read counts as a failure, so callers never have to deal with a partly filled buffer.
bool ReadExact(int fd, void* buffer, std::int64_t count)
{
    return qvpkgio::Read(fd, buffer, count) == count;
}

bool WriteExact(int fd, const void* buffer, std::int64_t count)
{
    return count == 0 || qvpkgio::Write(fd, buffer, count) == count;
}

} // namespace

double QVPackageNowDate()
{
    // 25569 is the number of days from 1899-12-30 to 1970-01-01. Noon UTC on that first Unix day,
    // 43200 seconds, gives 25569.5.
    return double(std::time(nullptr)) / 86400.0 + 25569.0;
}

CQVPackage::CQVPackage() : m_DateSource(&QVPackageNowDate)
{
    // m_Fd already holds -1 from its member initialiser, so the Close inside Reset has nothing to
    // close here.
    Reset();
}

CQVPackage::CQVPackage(const QVPackageCodec& codec) : m_Codec(codec), m_DateSource(&QVPackageNowDate)
{
    Reset();
}

CQVPackage::~CQVPackage()
{
    Reset();
}

// Returns the object to its closed state; the codec and the clock survive. Setting m_Fd to -1
// after the close makes a second Reset harmless, and the read-only flag makes the modifying
// methods refuse until the next open.
void CQVPackage::Reset()
{
    m_bReadOnly = 1;
    std::memset(m_szPath, 0, sizeof m_szPath);
    kel::CopyGbkField(m_szName, sizeof m_szName, kUnnamed);
    m_nVersion = kVersion;
    m_Date = 0.0;
    m_nDirty = 0;
    qvpkgio::Close(m_Fd);
    m_Fd = -1;
    m_Dir.clear();
}

std::string CQVPackage::RecoveryName(const char* path)
{
    return std::string(path ? path : "") + ".bak";
}

std::string CQVPackage::MakeBakName(const char* path)
{
    const std::string name = path ? path : "";
    // Walked by characters: a trail byte may look like a backslash.
    const char* dot = kel::GbkFindLastOf(name.c_str(), ".");
    const char* slash = kel::GbkFindLastOf(name.c_str(), "\\/");
    // A dot before the last separator belongs to a folder name, so "a.b\skin" becomes
    // "a.b\skin.bak" and not "a.bak".
    if (dot == nullptr || (slash != nullptr && dot < slash))
        return name + ".bak";
    return name.substr(0, std::size_t(dot - name.c_str()) + 1) + "bak";
}

int CQVPackage::Open(const char* path, int writable)
{
    return OpenInner(path, writable, 0);
}

// The Reset at the top clears m_szPath before path is examined, so path must not point into this
// object. InstallFrom and Upgrade pass a local copy for that reason.
int CQVPackage::OpenInner(const char* path, int writable, int depth)
{
    Reset();
    if (path == nullptr || *path == '\0' || std::strlen(path) >= sizeof m_szPath)
        return 0;
    const std::string keep = path;
    kel::CopyGbkField(m_szPath, sizeof m_szPath, keep.c_str());
    m_Fd = qvpkgio::Open(keep.c_str(), writable ? qvpkgio::OpenMode::ReadWrite : qvpkgio::OpenMode::ReadOnly);
    m_bReadOnly = writable ? 0 : 1;
    if (m_Fd < 0) {
        const std::string bak = RecoveryName(keep.c_str());
        // Only the first level tries the recovery copy. If the renamed file still will not open,
        // the second level goes on to the create step instead of recursing again.
        if (depth == 0 && qvpkgio::Exists(bak.c_str()) && qvpkgio::Rename(bak.c_str(), keep.c_str()))
            return OpenInner(keep.c_str(), 1, depth + 1);
        m_Fd = qvpkgio::Open(keep.c_str(), qvpkgio::OpenMode::CreateReadWrite);
        if (m_Fd < 0) {
            Reset();
            return 0;
        }
    }
    if (!ReadHeader(m_Fd)) {
        Reset();
        return 0;
    }
    return 1;
}

std::int64_t CQVPackage::FirstEntryOffset() const
{
    // One past the dirty byte: 136 + 1 = 137 for version 1, 144 + 1 = 145 for the current version.
    return m_nVersion == kVersionOld ? kOldHeaderRead + 1 : kHeaderSize + 1;
}

// Reads strictly forward: the 136 bytes common to both versions, the 8 date bytes of a current
// file, then the dirty byte. Any other version number fails the open.
int CQVPackage::ReadHeader(int fd)
{
    if (fd < 0)
        return 0;
    const std::int64_t length = qvpkgio::Length(fd);
    if (length < 0)
        return 0;
    if (length == 0) {
        m_Date = m_DateSource ? m_DateSource() : 0.0;
        // A just created file is empty and gets its header here. The negative descriptor selects
        // m_Fd and requires a writable package, so an empty file opened read-only fails.
        return WriteHeader(-1);
    }
    std::uint8_t head[kOldHeaderRead];
    if (qvpkgio::Seek(fd, 0, 0) != 0 || !ReadExact(fd, head, sizeof head) ||
        std::memcmp(head, kSignature, sizeof kSignature) != 0)
        return 0;
    // The field need not end in a zero; bound it before copying.
    char field[kPackageNameSize + 1] = {};
    std::memcpy(field, head + 4, kPackageNameSize);
    kel::CopyGbkField(m_szName, sizeof m_szName, field);
    m_nVersion = std::uint32_t(kel::ReadI32LE(head + 132));
    if (m_nVersion == kVersionOld) {
        // A version 1 header stores no date, so the clock supplies one.
        m_Date = m_DateSource ? m_DateSource() : 0.0;
        m_bReadOnly = 1;
    } else if (m_nVersion == kVersion) {
        if (!ReadExact(fd, &m_Date, sizeof m_Date))
            return 0;
    } else {
        return 0;
    }
    std::uint8_t dirty = 0;
    const std::int64_t got = qvpkgio::Read(fd, &dirty, 1);
    if (got < 0)
        return 0;
    // A file that ends right after its header is a valid empty package: WriteHeader stores 144
    // bytes, and the dirty byte first appears with the first SetDirty.
    if (got == 0)
        return 1;
    // A set dirty byte does not fail the open; the walk in ReadDirectory judges by the entry
    // lengths what is whole.
    m_nDirty = dirty;
    return ReadDirectory();
}

// Leaves the file position on the first data byte, which GetItem relies on when it reads the item
// without another seek. The lengths start at 264 because status (1), name (260) and padding (3)
// precede them.
bool CQVPackage::ReadEntryHeader(int fd, std::int64_t offset, EntryHeader& out) const
{
    std::uint8_t raw[kEntryHeaderSize];
    if (qvpkgio::Seek(fd, offset, 0) != offset || !ReadExact(fd, raw, sizeof raw))
        return false;
    out.status = raw[0];
    std::memcpy(out.name, raw + 1, kNameSize);
    // Forces an end into the name, so that comparing it later cannot run past the field.
    out.name[kNameSize - 1] = '\0';
    out.length = kel::ReadI32LE(raw + 264);
    out.compressed = std::uint32_t(kel::ReadI32LE(raw + 268));
    out.secondLength = kel::ReadI32LE(raw + 272);
    return true;
}

// Walks from entry to entry by their lengths and stops at the first one that is not whole. Deleted
// entries are recorded as well, since Compact looks for them in m_Dir.
int CQVPackage::ReadDirectory()
{
    const std::int64_t fileLength = qvpkgio::Length(m_Fd);
    if (fileLength < 0)
        return 0;
    std::int64_t p = FirstEntryOffset();
    for (;;) {
        EntryHeader h;
        if (p + kEntryHeaderSize > fileLength || !ReadEntryHeader(m_Fd, p, h) || h.length <= 0)
            break;
        const std::int64_t second = h.secondLength > 0 ? h.secondLength : 0;
        // An entry at 145 with 100 data bytes and a second blob of 20 puts the next one at 145 +
        // 276 + 100 + 20 = 541. The 64-bit sum cannot overflow with 32-bit lengths.
        const std::int64_t next = p + kEntryHeaderSize + h.length + second;
        if (next > fileLength || p > 0x7FFFFFFF)
            break;
        DirRecord rec;
        std::memcpy(rec.szName, h.name, kNameSize);
        rec.nOffset = std::int32_t(p);
        rec.nStatus = h.status;
        m_Dir.push_back(rec);
        p = next;
    }
    // A torn append at the end disappears at a writable open.
    if (!m_bReadOnly && p < fileLength)
        qvpkgio::Truncate(m_Fd, p);
    return 1;
}

// The dirty byte lies just behind these 144 bytes, so writing the image leaves it as it is.
void CQVPackage::BuildHeaderImage(std::uint8_t (&image)[kHeaderSize], std::uint32_t version) const
{
    std::memset(image, 0, sizeof image);
    std::memcpy(image, kSignature, sizeof kSignature);
    kel::CopyGbkField(reinterpret_cast<char*>(image + 4), kPackageNameSize, m_szName);
    kel::WriteU32LE(image + 132, version);
    std::memcpy(image + 136, &m_Date, sizeof m_Date);
}

// A negative descriptor means the package's own file and is refused when that is read-only; for an
// explicit descriptor the caller answers. The version written is the current one in either case.
int CQVPackage::WriteHeader(int fd)
{
    if (fd < 0) {
        if (m_bReadOnly || m_Fd < 0)
            return 0;
        fd = m_Fd;
    }
    std::uint8_t image[kHeaderSize];
    BuildHeaderImage(image, kVersion);
    return WriteBlock(fd, image, std::int32_t(sizeof image), 0);
}

// On a package that has only its header, this write also extends the file from 144 to 145 bytes,
// which is where the first entry has to start.
int CQVPackage::SetDirty(std::uint8_t value)
{
    m_nDirty = value;
    return WriteBlock(m_Fd, &value, 1, kDirtyOffset);
}

int CQVPackage::GetCount() const
{
    if (m_Fd < 0)
        return -1;
    int n = 0;
    for (const DirRecord& r : m_Dir)
        if (r.nStatus != kDeleted)
            ++n;
    return n;
}

// Returns the first match in file order, ignoring case. The pointer goes into m_Dir, so it is good
// only until a record is added or the directory is cleared.
const CQVPackage::DirRecord* CQVPackage::FindRecord(const char* name, bool liveOnly) const
{
    if (name == nullptr)
        return nullptr;
    for (const DirRecord& r : m_Dir) {
        const bool usable = liveOnly ? r.nStatus == kLive : r.nStatus != kDeleted;
        if (usable && kel::GbkEqualNoCase(r.szName, name))
            return &r;
    }
    return nullptr;
}

int CQVPackage::Exists(const char* name) const
{
    return FindRecord(name, true) != nullptr ? 1 : 0;
}

// Needs the name, data and length pointers; after that check a failure leaves data null and length
// 0. A second blob that cannot be read fails the whole call and frees the main data too.
int CQVPackage::GetItem(const char* name, std::uint8_t** data, std::int32_t* length, std::uint8_t** second,
                        std::int32_t* secondLength)
{
    if (name == nullptr || data == nullptr || length == nullptr || m_Fd < 0)
        return 0;
    *data = nullptr;
    *length = 0;
    const DirRecord* rec = FindRecord(name, true);
    EntryHeader h;
    if (rec == nullptr || !ReadEntryHeader(m_Fd, rec->nOffset, h) || h.length <= 0)
        return 0;
    auto* stored = static_cast<std::uint8_t*>(std::malloc(std::size_t(h.length)));
    if (stored == nullptr || !ReadExact(m_Fd, stored, h.length)) {
        std::free(stored);
        return 0;
    }
    std::uint8_t* out = stored;
    std::int32_t outLength = h.length;
    if (h.compressed != 0) {
        // The codec receives the stored length in outLength and replaces it with the unpacked one.
        // Without a codec a compressed item cannot be read, while uncompressed items still can.
        out = m_Codec.uncompress ? m_Codec.uncompress(stored, &outLength) : nullptr;
        std::free(stored);
        if (out == nullptr)
            return 0;
    }
    if (second != nullptr && secondLength != nullptr) {
        *second = nullptr;
        *secondLength = 0;
        if (h.secondLength > 0) {
            auto* blob = static_cast<std::uint8_t*>(std::malloc(std::size_t(h.secondLength)));
            // The offset uses the stored length, not outLength, which may by now be the unpacked
            // size.
            const std::int64_t at = std::int64_t(rec->nOffset) + kEntryHeaderSize + h.length;
            if (blob == nullptr || qvpkgio::Seek(m_Fd, at, 0) != at || !ReadExact(m_Fd, blob, h.secondLength)) {
                std::free(blob);
                std::free(out);
                return 0;
            }
            *second = blob;
            *secondLength = h.secondLength;
        }
    }
    *data = out;
    *length = outLength;
    return 1;
}

bool CQVPackage::GetItemBytes(const char* name, std::vector<std::uint8_t>& bytes)
{
    std::uint8_t* data = nullptr;
    std::int32_t length = 0;
    if (!GetItem(name, &data, &length))
        return false;
    // The vector is touched only on success, so a failed lookup keeps its old contents.
    bytes.assign(data, data + length);
    std::free(data);
    return true;
}

int CQVPackage::Add(const char* name, const void* data, std::int32_t length, int replace, const void* second,
                    std::int32_t secondLength, int compress)
{
    if (m_bReadOnly || m_Fd < 0 || data == nullptr || length <= 0 || name == nullptr || *name == '\0')
        return 0;
    // Only the three delete modes may replace; anything else would append a
    // second live entry of the same name.
    if (replace < 0 || replace > 3 || std::strlen(name) >= kNameSize)
        return 0;
    // The result is ignored, so asking to replace a name that is not there simply adds it.
    if (replace != 0)
        Delete(name, replace);
    else if (Exists(name))
        return 0;

    std::uint8_t raw[kEntryHeaderSize] = {};
    raw[0] = kLive;
    kel::CopyGbkField(reinterpret_cast<char*>(raw + 1), kNameSize, name);
    const bool hasSecond = second != nullptr && secondLength > 0;
    const std::int32_t storedSecond = hasSecond ? secondLength : 0;
    kel::WriteU32LE(raw + 272, std::uint32_t(storedSecond));

    const void* stored = data;
    std::int32_t storedLength = length;
    std::uint8_t* packed = nullptr;
    if (compress && m_Codec.compress) {
        std::int32_t packedLength = length;
        packed = m_Codec.compress(data, &packedLength);
        // Equal size is not good enough: 100 bytes packed to 100 are stored raw. From here on a
        // non-null packed means that the packed form is used, and the entry's compressed flag is
        // taken from it.
        if (packed != nullptr && packedLength > 0 && packedLength < length) {
            stored = packed;
            storedLength = packedLength;
        } else {
            std::free(packed);
            packed = nullptr;
        }
    }
    kel::WriteU32LE(raw + 264, std::uint32_t(storedLength));
    kel::WriteU32LE(raw + 268, packed != nullptr ? 1u : 0u);

    const bool dirtyOk = SetDirty(1) != 0;
    // The end is sought after SetDirty because that call may have just created byte 144. In a new
    // package this gives 145, the lowest offset accepted below; the upper limit keeps the offset
    // within the 32-bit nOffset.
    const std::int64_t at = qvpkgio::Seek(m_Fd, 0, 2);
    bool ok = dirtyOk && at >= kHeaderSize + 1 && at <= 0x7FFFFFFF;
    if (ok) {
        ok = WriteExact(m_Fd, raw, sizeof raw) && WriteExact(m_Fd, stored, storedLength) &&
             (!hasSecond || WriteExact(m_Fd, second, secondLength));
        if (ok) {
            // The directory learns of the entry only after header, data and second blob are
            // written, so it never refers to a partial one.
            DirRecord rec;
            std::memcpy(rec.szName, raw + 1, kNameSize);
            rec.nOffset = std::int32_t(at);
            rec.nStatus = kLive;
            m_Dir.push_back(rec);
            const std::int64_t end = qvpkgio::Seek(m_Fd, 0, 1);
            qvpkgio::Truncate(m_Fd, end);
        } else {
            // Nothing half-written stays behind.
            qvpkgio::Truncate(m_Fd, at);
        }
    }
    std::free(packed);
    SetDirty(0);
    return ok ? 1 : 0;
}

// The first file must be readable and not empty. A second file that is missing or empty is no
// error: the item is then added without a second blob.
int CQVPackage::AddFile(const char* name, const char* dataPath, const char* secondPath, int replace, int compress)
{
    auto readAll = [](const char* path, std::vector<std::uint8_t>& out) {
        const int fd = qvpkgio::Open(path, qvpkgio::OpenMode::ReadOnly);
        if (fd < 0)
            return false;
        const std::int64_t n = qvpkgio::Length(fd);
        // Add takes 32-bit lengths, so a larger file is refused before any memory is reserved for
        // it.
        bool ok = n > 0 && n <= 0x7FFFFFFF;
        if (ok) {
            out.resize(std::size_t(n));
            ok = ReadExact(fd, out.data(), n);
        }
        qvpkgio::Close(fd);
        return ok;
    };
    std::vector<std::uint8_t> data, second;
    if (!readAll(dataPath, data))
        return 0;
    const bool hasSecond = secondPath != nullptr && readAll(secondPath, second);
    return Add(name, data.data(), std::int32_t(data.size()), replace, hasSecond ? second.data() : nullptr,
               hasSecond ? std::int32_t(second.size()) : 0, compress);
}

// The mode is only checked for its range; each of 1, 2 and 3 stores the same deleted status. The
// data stays in the file until a rewrite leaves it out.
int CQVPackage::Delete(const char* name, int mode)
{
    if (m_bReadOnly || m_Fd < 0 || mode < 1 || mode > 3)
        return 0;
    const DirRecord* found = FindRecord(name, false);
    if (found == nullptr)
        return 0;
    auto& rec = const_cast<DirRecord&>(*found);
    if (!SetDirty(1))
        return 0;
    const std::uint8_t status = kDeleted;
    // The status is the first byte of an entry, so one byte at the entry's offset is enough. The
    // record in memory changes only after this write succeeds.
    const int written = WriteBlock(m_Fd, &status, 1, rec.nOffset);
    const int clean = SetDirty(0);
    if (!written)
        return 0;
    rec.nStatus = kDeleted;
    return clean;
}

int CQVPackage::SetName(const char* name)
{
    if (m_bReadOnly || m_Fd < 0 || name == nullptr)
        return 0;
    char field[kPackageNameSize];
    kel::CopyGbkField(field, sizeof field, name);
    // The whole 128-byte field is written at offset 4, and m_szName follows only when the file has
    // been changed.
    if (!WriteBlock(m_Fd, field, std::int32_t(sizeof field), 4))
        return 0;
    std::memcpy(m_szName, field, sizeof field);
    return 1;
}

// Copies the live entries to newPath in the current layout and switches this object to that file.
// Until the switch near the end, a failure closes only the new file and leaves the object on the
// old one with its old date.
int CQVPackage::Rewrite(const char* newPath)
{
    if (m_Fd < 0 || newPath == nullptr || *newPath == '\0' || std::strlen(newPath) >= sizeof m_szPath)
        return 0;
    // Opening the package's own path as the target would cut the source to nothing before it was
    // copied.
    if (kel::GbkEqualNoCase(newPath, m_szPath))
        return 1;
    const int out = qvpkgio::Open(newPath, qvpkgio::OpenMode::CreateReadWrite);
    if (out < 0)
        return 0;
    auto fail = [out]() {
        qvpkgio::Close(out);
        return 0;
    };
    // CreateReadWrite keeps what an existing file holds, so an old copy's contents must be cut off
    // here.
    if (!qvpkgio::Truncate(out, 0))
        return fail();
    const double keepDate = m_Date;
    // BuildHeaderImage takes the date from the member, so it is changed before the copy and put
    // back on each failure path.
    m_Date = m_DateSource ? m_DateSource() : 0.0;
    std::uint8_t image[kHeaderSize];
    BuildHeaderImage(image, kVersion);
    const std::uint8_t dirtyOn = 1;
    // The dirty byte is set first and cleared last, so an interrupted copy stays marked. Writing
    // it also puts the first copied entry at 145.
    if (!WriteBlock(out, image, std::int32_t(sizeof image), 0) || !WriteBlock(out, &dirtyOn, 1, kDirtyOffset)) {
        m_Date = keepDate;
        return fail();
    }
    const std::int64_t fileLength = qvpkgio::Length(m_Fd);
    // This is the source's start, 137 for a version 1 file, although the copy starts at 145.
    // Entries have the same form in both versions and can be moved unchanged.
    std::int64_t p = FirstEntryOffset();
    std::vector<std::uint8_t> block;
    for (;;) {
        EntryHeader h;
        if (p + kEntryHeaderSize > fileLength || !ReadEntryHeader(m_Fd, p, h) || h.length <= 0)
            break;
        // Header, data and second blob move as one block, so compressed data stays compressed.
        // With 100 and 20 bytes the block is 276 + 120 = 396.
        const std::int64_t total = kEntryHeaderSize + h.length + (h.secondLength > 0 ? h.secondLength : 0);
        if (p + total > fileLength)
            break;
        if (h.status == kLive) {
            block.resize(std::size_t(total));
            if (qvpkgio::Seek(m_Fd, p, 0) != p || !ReadExact(m_Fd, block.data(), total) ||
                !WriteExact(out, block.data(), total)) {
                m_Date = keepDate;
                return fail();
            }
        }
        p += total;
    }
    const std::uint8_t dirtyOff = 0;
    if (!WriteBlock(out, &dirtyOff, 1, kDirtyOffset)) {
        m_Date = keepDate;
        return fail();
    }
    qvpkgio::Close(m_Fd);
    m_Fd = out;
    kel::CopyGbkField(m_szPath, sizeof m_szPath, newPath);
    m_bReadOnly = 0;
    return 1;
}

int CQVPackage::InstallFrom(const std::string& fromPath)
{
    // The package file is closed; replace it with fromPath and open it.
    const std::string path = m_szPath;
    // The descriptor is on fromPath after Rewrite and must be closed before the rename, since
    // Windows does not normally rename an open file. Reset also clears m_szPath, hence the copy
    // taken above.
    Reset();
    bool moved = false;
    if (qvpkgio::Remove(path.c_str()))
        moved = qvpkgio::Rename(fromPath.c_str(), path.c_str());
    // Opening also recovers "<path>.bak" when the move did not happen after
    // the delete.
    const int opened = OpenInner(path.c_str(), 1, 0);
    // A 0 can still leave a package open: when the removal fails, the original is untouched and is
    // opened again.
    return moved && opened ? 1 : 0;
}

int CQVPackage::Compact()
{
    if (m_Fd < 0 || m_bReadOnly)
        return 0;
    bool anyDeleted = false;
    for (const DirRecord& r : m_Dir)
        anyDeleted = anyDeleted || r.nStatus == kDeleted;
    if (!anyDeleted)
        return 1;
    const std::string path = m_szPath;
    // The rewritten copy uses the recovery name, so a crash between deleting
    // the package and moving the copy into place is recovered at next open.
    const std::string bak = RecoveryName(path.c_str());
    if (!Rewrite(bak.c_str()))
        return 0;
    // Rewrite has set m_szPath to the recovery name, and InstallFrom takes its target from there.
    // Its reopen also rebuilds m_Dir with the offsets of the new file.
    kel::CopyGbkField(m_szPath, sizeof m_szPath, path.c_str());
    return InstallFrom(bak);
}

// Works on a package opened read-only, as version 1 files are, because Rewrite only reads its
// source. A closed object carries the current version number and so returns 1.
int CQVPackage::Upgrade()
{
    if (!IsOldVersion())
        return 1;
    if (m_Fd < 0)
        return 0;
    const std::string path = m_szPath;
    const std::string bak = RecoveryName(path.c_str());
    if (!Rewrite(bak.c_str()))
        return 0;
    kel::CopyGbkField(m_szPath, sizeof m_szPath, path.c_str());
    const std::string idx = path + ".idx";
    // This comes before InstallFrom, so a failed removal stops the upgrade while the original
    // package is still in place.
    if (qvpkgio::Exists(idx.c_str()) && !qvpkgio::Remove(idx.c_str())) {
        // The upgrade is not installed: the old package stays in use.
        Reset();
        OpenInner(path.c_str(), 1, 0);
        return 0;
    }
    return InstallFrom(bak);
}

std::size_t CQVPackage::GetHeadPosition() const
{
    for (std::size_t i = 0; i < m_Dir.size(); ++i)
        if (m_Dir[i].nStatus == kLive)
            return i;
    return std::size_t(-1);
}

// Moves position on to the next live entry before returning, so the caller can stop as soon as it
// is -1. With entries live, deleted, live, the positions are 0, 2 and then -1.
std::unique_ptr<QVPackageItemInfo> CQVPackage::GetNextInfo(std::size_t& position)
{
    while (position < m_Dir.size() && m_Dir[position].nStatus != kLive)
        ++position;
    if (position >= m_Dir.size()) {
        position = std::size_t(-1);
        return nullptr;
    }
    EntryHeader h;
    if (!ReadEntryHeader(m_Fd, m_Dir[position].nOffset, h)) {
        position = std::size_t(-1);
        return nullptr;
    }
    auto info = std::make_unique<QVPackageItemInfo>();
    std::memcpy(info->szName, h.name, kNameSize);
    info->nLength = h.length;
    info->nCompressed = h.compressed;
    info->nSecondLength = h.secondLength;
    ++position;
    while (position < m_Dir.size() && m_Dir[position].nStatus != kLive)
        ++position;
    if (position >= m_Dir.size())
        position = std::size_t(-1);
    return info;
}

// A negative descriptor stands for the package's own file. The block comes from malloc and belongs
// to the caller; a short read frees it and returns null.
std::uint8_t* CQVPackage::ReadBlock(int fd, std::int32_t length, std::int64_t offset, std::int32_t* readLength)
{
    if (fd < 0)
        fd = m_Fd;
    if (fd < 0 || length < 0)
        return nullptr;
    if (length == 0) {
        const std::int64_t n = qvpkgio::Length(fd);
        if (n <= 0 || n > 0x7FFFFFFF)
            return nullptr;
        length = std::int32_t(n);
        offset = 0;
    }
    if (offset >= 0 && qvpkgio::Seek(fd, offset, 0) != offset)
        return nullptr;
    auto* block = static_cast<std::uint8_t*>(std::malloc(std::size_t(length)));
    if (block == nullptr || !ReadExact(fd, block, length)) {
        std::free(block);
        return nullptr;
    }
    if (readLength)
        *readLength = length;
    return block;
}

int CQVPackage::WriteBlock(int fd, const void* data, std::int32_t length, std::int64_t offset)
{
    if (fd < 0)
        fd = m_Fd;
    if (fd < 0 || data == nullptr || length < 0)
        return 0;
    // A negative offset skips the seek and writes at the current position.
    if (offset >= 0 && qvpkgio::Seek(fd, offset, 0) != offset)
        return 0;
    return WriteExact(fd, data, length) ? 1 : 0;
}
