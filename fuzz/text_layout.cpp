// Text layout of any bytes (UTF-8 decoding, rich-text tags, wrapping), with settings taken
// from the input's first bytes.
#include <cstring>

#include "FuzzSupport.h"
#include "engine/ui/Font.h"
#include "engine/ui/FontAtlas.h"
#include "engine/ui/TextLayout.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzing::EnsureWorld();
    static auto font = engine::Font::Create("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 24);
    if (size < 4) return 0;
    engine::TextSettings settings;
    // The remainder keeps the value within the nine anchors: byte 200 gives 2, UpperRight.
    settings.alignment = static_cast<engine::TextAnchor>(data[0] % 9);
    settings.wordWrap = (data[1] & 1) != 0;
    settings.richText = (data[1] & 2) != 0;
    // Runs from -4 to 59.75 in quarter steps, so bytes 0 to 16 also cover the "no wrapping" widths
    // at or below zero.
    settings.wrapWidth = static_cast<float>(data[2]) * 0.25f - 4.0f;
    // One byte drives both spacing and size: 64 gives spacing 1 and size 1, while 15 gives about
    // 0.23 and 16.
    settings.lineSpacing = static_cast<float>(data[3]) / 64.0f;
    settings.size = 1.0f + static_cast<float>(data[3] & 15);
    const std::string_view text = fuzzing::AsText(data + 4, size - 4);
    engine::LayoutText(text, font->coverageAtlas(), settings);
    engine::StripRichText(text);
    engine::EncodeUtf8(engine::DecodeUtf8(text));
    return 0;
}
