/*
 * Draws a small PNG in memory for a known file name and returns its bytes. A lookup finds the
 * button, one function decides the colour of each pixel, and the encoder collects the rows,
 * compresses them with zlib and wraps them in PNG chunks. Nothing is cached, so each request draws
 * and compresses the picture anew.
 */
#include "buttonimages.h"

#include <array>
#include <cstdint>
#include <vector>
#include <zlib.h>

namespace {

constexpr int kWidth = 120;
constexpr int kHeight = 36;
constexpr int kRulerTop = 22;
constexpr int kTickSpacing = 6;

struct Rgb
{
    std::uint8_t r, g, b;
};

struct Button
{
    const char *fileName;
    Rgb face;
};

constexpr std::array<Button, 3> kButtons {{
    {"lmi01.png", {0x2B, 0x6C, 0xB0}},
    {"lmi02.png", {0x3A, 0x8F, 0x5C}},
    {"lmi03.png", {0xC0, 0x5A, 0x2E}},
}};

constexpr Rgb kWhite {0xFF, 0xFF, 0xFF};
constexpr Rgb kInk {0x30, 0x30, 0x30};

Rgb darker(Rgb c)
{
    return {std::uint8_t(c.r * 3 / 4), std::uint8_t(c.g * 3 / 4), std::uint8_t(c.b * 3 / 4)};
}

// A coloured face with a darker border and a ruler along its lower edge: one tick every
// kTickSpacing pixels, every fifth one longer.
Rgb pixelAt(const Button &button, int x, int y)
{
    // The order of the tests matters. The border wins over the face, and the face also fills a
    // one-pixel rim inside it, which leaves the ruler x 2 to 117 and y 22 to 33 and keeps offset
    // below from going negative.
    const bool border = x == 0 || y == 0 || x == kWidth - 1 || y == kHeight - 1;
    if (border)
        return darker(button.face);
    if (y < kRulerTop || x < 2 || x > kWidth - 3 || y > kHeight - 3)
        return button.face;
    const int offset = x - 2;
    const bool tick = offset % kTickSpacing == 0;
    // At x = 32 the offset is 30, tick number 5, so the tick is long and covers rows 22 to 29; at
    // x = 8 it covers rows 22 to 25.
    const int tickLength = (offset / kTickSpacing) % 5 == 0 ? 8 : 4;
    if (tick && y < kRulerTop + tickLength)
        return kInk;
    return kWhite;
}

void appendBigEndian(std::string &out, std::uint32_t value)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(char((value >> shift) & 0xFF));
}

void appendChunk(std::string &out, const char *type, const std::string &data)
{
    appendBigEndian(out, std::uint32_t(data.size()));
    // The checksum covers type and data but not the length, hence the joined copy.
    const std::string typed = std::string(type, 4) + data;
    out += typed;
    appendBigEndian(out, std::uint32_t(crc32(0, reinterpret_cast<const Bytef *>(typed.data()), uInt(typed.size()))));
}

std::optional<std::string> encode(const Button &button)
{
    std::string raw;
    for (int y = 0; y < kHeight; ++y) {
        raw.push_back('\0'); // filter type: none
        for (int x = 0; x < kWidth; ++x) {
            const Rgb c = pixelAt(button, x, y);
            raw.push_back(char(c.r));
            raw.push_back(char(c.g));
            raw.push_back(char(c.b));
        }
    }
    uLongf packedSize = compressBound(uLong(raw.size()));
    std::vector<Bytef> packed(packedSize);
    // compress reads packedSize as the room available and overwrites it with the bytes used; only
    // that many go into IDAT.
    if (compress(packed.data(), &packedSize, reinterpret_cast<const Bytef *>(raw.data()), uLong(raw.size())) != Z_OK)
        return std::nullopt;

    std::string header;
    appendBigEndian(header, kWidth);
    appendBigEndian(header, kHeight);
    // The braces build the string from a list of characters, which keeps the zero bytes.
    header += std::string {8, 2, 0, 0, 0}; // 8 bits per sample, RGB, deflate, no filter variant, no interlace

    std::string png("\x89PNG\r\n\x1A\n", 8);
    appendChunk(png, "IHDR", header);
    appendChunk(png, "IDAT", std::string(reinterpret_cast<const char *>(packed.data()), packedSize));
    appendChunk(png, "IEND", {});
    return png;
}

} // namespace

namespace ButtonImages {

std::optional<std::string> png(const std::string &fileName)
{
    for (const Button &button : kButtons) {
        if (fileName == button.fileName)
            return encode(button);
    }
    return std::nullopt;
}

} // namespace ButtonImages
