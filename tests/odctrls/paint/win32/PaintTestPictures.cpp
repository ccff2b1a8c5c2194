/*
 * Builds the pictures the painting tests draw and defines the global application object. The strip
 * comes from a per-pixel callback. The GIF is put together byte by byte in memory: header and
 * palette, then a control block, descriptor and pixel data for each frame, then the trailer.
 */
#include "tests/odctrls/paint/win32/PaintTestPictures.h"

namespace kel::test {

namespace {

class CTestApp : public CWinApp
{
};
CTestApp g_app;

} // namespace

HBITMAP MakeStrip()
{
    return MakeDeviceBitmap(32, 8, [](int x, int y) { return x % 8 == 0 && y == 0 ? kKey : kFrameColors[x / 8]; });
}

std::vector<std::uint8_t> MakeGif(const std::vector<int>& frameIndexes, int delayHundredths, int transparentIndex)
{
    std::vector<std::uint8_t> out = {'G', 'I', 'F', '8', '9', 'a', 4, 0, 4, 0, 0xF1, 0, 0};
    // Four entries, so frame indexes run from 0 to 3.
    const std::uint8_t palette[] = {0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0, 255};
    out.insert(out.end(), palette, palette + sizeof palette);
    for (int index : frameIndexes) {
        const std::uint8_t flags = transparentIndex >= 0 ? 0x05 : 0x04;
        const std::uint8_t gce[] = {0x21, 0xF9, 4, flags, std::uint8_t(delayHundredths), 0,
                                    std::uint8_t(transparentIndex >= 0 ? transparentIndex : 0), 0};
        out.insert(out.end(), gce, gce + sizeof gce);
        const std::uint8_t desc[] = {0x2C, 0, 0, 0, 0, 4, 0, 4, 0, 0};
        out.insert(out.end(), desc, desc + sizeof desc);
        out.push_back(2);
        std::vector<std::uint8_t> data;
        std::uint32_t acc = 0;
        int bits = 0;
        // Packs 3-bit codes lowest bit first. Clear code 4 then index 1 gives 12 in 6 bits; the
        // next 4 makes 268 in 9 bits, so byte 12 goes out and one bit stays.
        auto put = [&](int code) {
            acc |= std::uint32_t(code) << bits;
            bits += 3;
            while (bits >= 8) {
                data.push_back(std::uint8_t(acc));
                acc >>= 8;
                bits -= 8;
            }
        };
        for (int i = 0; i < 16; ++i) {
            put(4);
            put(index);
        }
        put(5);
        // The 33 codes make 99 bits: 12 whole bytes, and 3 bits left for a thirteenth.
        if (bits > 0)
            data.push_back(std::uint8_t(acc));
        out.push_back(std::uint8_t(data.size()));
        out.insert(out.end(), data.begin(), data.end());
        out.push_back(0);
    }
    out.push_back(0x3B);
    return out;
}

} // namespace kel::test
