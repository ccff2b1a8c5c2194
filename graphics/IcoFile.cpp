/*
 * Translates between .ico bytes and directory entries. ParseIcoDirectory only describes the
 * images, whose bytes stay in the caller's data at the offsets found, while BuildIcoFile writes
 * the directory and then the images back to back in the same order.
 */
#include "graphics/IcoFile.h"

#include "base/LittleEndian.h"

namespace kel {

bool ParseIcoDirectory(const std::uint8_t* data, std::size_t length, std::vector<IcoEntry>* entries)
{
    entries->clear();
    if (!data || length < 6 || ReadU16LE(data) != 0 || ReadU16LE(data + 2) != 1) return false;
    const std::size_t count = ReadU16LE(data + 4);
    if (count == 0 || length < 6 + count * 16) return false;
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint8_t* e = data + 6 + i * 16;
        IcoEntry entry;
        entry.width = e[0];
        entry.height = e[1];
        entry.colorCount = e[2];
        entry.planes = ReadU16LE(e + 4);
        entry.bitCount = ReadU16LE(e + 6);
        entry.bytes = ReadU32LE(e + 8);
        entry.offset = ReadU32LE(e + 12);
        // The offset is tested first so that the subtraction cannot wrap. On failure the entries
        // accepted so far remain in the vector.
        if (entry.bytes == 0 || entry.offset > length || entry.bytes > length - entry.offset) return false;
        entries->push_back(entry);
    }
    return true;
}

std::vector<std::uint8_t> BuildIcoFile(const std::vector<IcoImage>& images)
{
    std::vector<std::uint8_t> out;
    AppendU16LE(out, 0);
    AppendU16LE(out, 1);
    AppendU16LE(out, static_cast<std::uint16_t>(images.size()));
    // Images start right behind the directory: with two images the first is at 6 + 32 = 38, and if
    // it has 100 bytes the second is at 138.
    std::uint32_t offset = static_cast<std::uint32_t>(6 + images.size() * 16);
    for (const IcoImage& img : images) {
        out.push_back(img.entry.width);
        out.push_back(img.entry.height);
        out.push_back(img.entry.colorCount);
        out.push_back(0);
        AppendU16LE(out, img.entry.planes);
        AppendU16LE(out, img.entry.bitCount);
        // The size comes from the actual bytes; entry.bytes and entry.offset are ignored.
        AppendU32LE(out, static_cast<std::uint32_t>(img.bytes.size()));
        AppendU32LE(out, offset);
        offset += static_cast<std::uint32_t>(img.bytes.size());
    }
    for (const IcoImage& img : images) out.insert(out.end(), img.bytes.begin(), img.bytes.end());
    return out;
}

} // namespace kel
