/*
 * Writes and reads the text chunks of a PNG held in memory, without touching its pixel data.
 * AddPngTexts builds the new chunks in a separate buffer through Chunk and inserts them behind the
 * header in one go. ReadPngTexts walks the file from chunk to chunk by their length fields. Both
 * rely on IsPng first, which makes the fixed header offsets valid.
 */
#include "engine/render/PngText.h"

#include <array>
#include <cstring>

namespace engine {
namespace {

constexpr uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

// Table-driven CRC-32, one byte per step. The result is not yet inverted; Chunk does the final
// XOR.
uint32_t Crc(const uint8_t* data, size_t n, uint32_t crc = 0xFFFFFFFFu) {
    static const std::array<uint32_t, 256> table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t i = 0; i < 256; ++i) {
            uint32_t c = i;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[i] = c;
        }
        return t;
    }();
    for (size_t i = 0; i < n; ++i) crc = table[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
    return crc;
}

// Highest byte first, as PNG stores its integers: 0x01020304 becomes 01 02 03 04.
void PutU32(std::vector<uint8_t>& out, uint32_t v) {
    for (int s = 24; s >= 0; s -= 8) out.push_back(static_cast<uint8_t>(v >> s));
}

uint32_t GetU32(const uint8_t* p) {
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}

bool IsAscii(const std::string& s) {
    // A zero byte is refused as well, because a zero ends the keyword inside the chunk.
    for (unsigned char c : s)
        if (c >= 0x80 || c == 0) return false;
    return true;
}

void Chunk(std::vector<uint8_t>& out, const char type[4], const std::vector<uint8_t>& data) {
    // The length covers the data only. Keyword "Title" with text "Hi" gives 5 + 1 + 2 = 8 data
    // bytes and a chunk of 20 bytes.
    PutU32(out, static_cast<uint32_t>(data.size()));
    const size_t typeAt = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    // The CRC runs over type and data but not the length, hence the start at typeAt.
    PutU32(out, Crc(&out[typeAt], 4 + data.size()) ^ 0xFFFFFFFFu);
}

bool IsPng(const std::vector<uint8_t>& png) {
    // 33 bytes are the signature plus a whole IHDR chunk, so reading at 12 and inserting at 33
    // stay inside the buffer.
    return png.size() >= 8 + 25 && std::memcmp(png.data(), kSignature, 8) == 0 &&
           std::memcmp(&png[12], "IHDR", 4) == 0;
}

}  // namespace

std::vector<uint8_t> AddPngTexts(std::vector<uint8_t> png, const PngTexts& texts) {
    if (!IsPng(png) || texts.empty()) return png;
    std::vector<uint8_t> chunks;
    for (const auto& [keyword, text] : texts) {
        // Keywords are 1 to 79 Latin-1 characters.
        if (keyword.empty() || keyword.size() > 79 || !IsAscii(keyword)) continue;
        std::vector<uint8_t> data(keyword.begin(), keyword.end());
        data.push_back(0);
        if (IsAscii(text)) {
            data.insert(data.end(), text.begin(), text.end());
            Chunk(chunks, "tEXt", data);
        } else {
            // No compression, no language tag, no translated keyword.
            data.insert(data.end(), {0, 0, 0, 0});
            data.insert(data.end(), text.begin(), text.end());
            Chunk(chunks, "iTXt", data);
        }
    }
    // Signature, then length, type, 13 data bytes and CRC of IHDR, which must remain the first
    // chunk.
    const size_t afterHeader = 8 + 4 + 4 + 13 + 4;
    png.insert(png.begin() + static_cast<std::ptrdiff_t>(afterHeader), chunks.begin(), chunks.end());
    return png;
}

PngTexts ReadPngTexts(const std::vector<uint8_t>& png) {
    PngTexts out;
    if (!IsPng(png)) return out;
    size_t at = 8;
    while (at + 12 <= png.size()) {
        const uint32_t length = GetU32(&png[at]);
        // A chunk cut off by the end of the file stops the walk; texts found so far are still
        // returned.
        if (at + 12 + length > png.size()) break;
        const char* type = reinterpret_cast<const char*>(&png[at + 4]);
        const uint8_t* data = &png[at + 8];
        const bool text = std::memcmp(type, "tEXt", 4) == 0, itext = std::memcmp(type, "iTXt", 4) == 0;
        if (text || itext) {
            const uint8_t* end = data + length;
            const uint8_t* zero = static_cast<const uint8_t*>(std::memchr(data, 0, length));
            // A chunk without the zero after its keyword is passed over.
            if (zero) {
                std::string keyword(reinterpret_cast<const char*>(data), static_cast<size_t>(zero - data));
                const uint8_t* value = zero + 1;
                // iTXt: compression flag and method, then the language tag and the
                // translated keyword, each ended by a zero.
                if (itext) {
                    value += 2;
                    for (int k = 0; k < 2 && value < end; ++k) {
                        const void* z = std::memchr(value, 0, static_cast<size_t>(end - value));
                        // A missing terminator moves value to the end, which leaves an empty text.
                        value = z ? static_cast<const uint8_t*>(z) + 1 : end;
                    }
                }
                if (value <= end)
                    out.emplace_back(keyword, std::string(reinterpret_cast<const char*>(value),
                                                          static_cast<size_t>(end - value)));
            }
        }
        if (std::memcmp(type, "IEND", 4) == 0) break;
        // 12 is the length, type and CRC fields; a chunk with 8 data bytes moves on by 20.
        at += 12 + length;
    }
    return out;
}

}  // namespace engine
