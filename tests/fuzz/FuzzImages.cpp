// The image decoders of themes and skins: GIF animations (read, loaded and
// composed), .bmp files and icon directories.
#include <cstdint>
#include <vector>

#include "graphics/BmpImage.h"
#include "graphics/GifAnimation.h"
#include "graphics/GifReader.h"
#include "graphics/IcoFile.h"

using namespace kel;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const std::uint8_t* body = data + 1;
    const std::size_t length = size - 1;
    // The first byte serves twice: its remainder picks the decoder and, for GIF, its top bit sets
    // Open's last argument. 0x00 opens with true, 0x81 (129, remainder 0) with false.
    switch (data[0] % 3) {
    case 0: {
        GifReader reader;
        if (!reader.Open(body, length, (data[0] & 0x80) == 0))
            return 0;
        const std::vector<std::uint16_t> fallback(16, 0x1234);
        std::unique_ptr<GifAnimation> anim = LoadAnimation(reader, fallback);
        if (!anim || anim->FrameCount() == 0)
            return 0;
        CQVMemImage out;
        if (!out.Create(anim->width, anim->height))
            return 0;
        // Composes at times 0, 1000 and 2000, with the second argument true only on the first
        // pass.
        for (std::uint32_t now = 0; now < 3; ++now)
            ComposeAnimation(anim.get(), now == 0, TargetOf(out), 0, 0, now * 1000, true);
        // Index 2 is requested whatever the frame count, so short animations are asked for a frame
        // they lack.
        RenderAnimationFrame(anim.get(), 2, TargetOf(out), true);
        std::uint16_t key = 0;
        AnimationKey(*anim, &key);
        break;
    }
    case 1: {
        BmpImage image;
        // The parse result goes straight to the text lookup, so failures are looked up as well as
        // success.
        BmpErrorText(ParseBmpImage(body, length, &image));
        PackedDibHeaderBytes(body, length);
        break;
    }
    default: {
        std::vector<IcoEntry> entries;
        ParseIcoDirectory(body, length, &entries);
        break;
    }
    }
    return 0;
}
