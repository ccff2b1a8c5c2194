#include "graphics/IcoFile.h"

namespace kel {

namespace {

std::uint16_t Le16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }
std::uint32_t Le32(const std::uint8_t* p)
{
    return std::uint32_t{p[0]} | (std::uint32_t{p[1]} << 8) | (std::uint32_t{p[2]} << 16) | (std::uint32_t{p[3]} << 24);
}
void Put16(std::vector<std::uint8_t>& v, std::uint32_t x)
{
    v.push_back(static_cast<std::uint8_t>(x & 0xFF));
    v.push_back(static_cast<std::uint8_t>((x >> 8) & 0xFF));
}
void Put32(std::vector<std::uint8_t>& v, std::uint32_t x)
{
    Put16(v, x & 0xFFFF);
    Put16(v, x >> 16);
}

} // namespace

bool ParseIcoDirectory(const std::uint8_t* data, std::size_t length, std::vector<IcoEntry>* entries)
{
    entries->clear();
    if (!data || length < 6 || Le16(data) != 0 || Le16(data + 2) != 1) return false;
    const std::size_t count = Le16(data + 4);
    if (count == 0 || length < 6 + count * 16) return false;
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint8_t* e = data + 6 + i * 16;
        IcoEntry entry;
        entry.width = e[0];
        entry.height = e[1];
        entry.colorCount = e[2];
        entry.planes = Le16(e + 4);
        entry.bitCount = Le16(e + 6);
        entry.bytes = Le32(e + 8);
        entry.offset = Le32(e + 12);
        if (entry.bytes == 0 || entry.offset > length || entry.bytes > length - entry.offset) return false;
        entries->push_back(entry);
    }
    return true;
}

std::vector<std::uint8_t> BuildIcoFile(const std::vector<IcoImage>& images)
{
    std::vector<std::uint8_t> out;
    Put16(out, 0);
    Put16(out, 1);
    Put16(out, static_cast<std::uint32_t>(images.size()));
    std::uint32_t offset = static_cast<std::uint32_t>(6 + images.size() * 16);
    for (const IcoImage& img : images) {
        out.push_back(img.entry.width);
        out.push_back(img.entry.height);
        out.push_back(img.entry.colorCount);
        out.push_back(0);
        Put16(out, img.entry.planes);
        Put16(out, img.entry.bitCount);
        Put32(out, static_cast<std::uint32_t>(img.bytes.size()));
        Put32(out, offset);
        offset += static_cast<std::uint32_t>(img.bytes.size());
    }
    for (const IcoImage& img : images) out.insert(out.end(), img.bytes.begin(), img.bytes.end());
    return out;
}

} // namespace kel
