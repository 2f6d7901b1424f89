/*
 * Writes uncompressed video from a pixel function or a list of colours, and steps a world while
 * the media worker runs in real time. Both WriteY4m forms end in one writer, which converts each
 * frame to three full-size planes and puts them after a FRAME line.
 */
#include "VideoFiles.h"

#include <chrono>
#include <cstdio>
#include <thread>

#include "TestWorld.h"

namespace testing_support {

namespace {

// BT.601 in the limited range, which is what the decoder assumes of a file that says nothing.
void ToYuv(engine::Color32 c, uint8_t& y, uint8_t& u, uint8_t& v) {
    const double r = c.r / 255.0, g = c.g / 255.0, b = c.b / 255.0;
    const double yy = 0.299 * r + 0.587 * g + 0.114 * b;
    // Black gives 16 and white 235. The 0.5 rounds to nearest, as the cast cuts off the fraction.
    y = static_cast<uint8_t>(16.0 + 219.0 * yy + 0.5);
    // 1.772 is 2 * (1 - 0.114) and 1.402 is 2 * (1 - 0.299), which keeps both quotients within
    // half a unit of zero. Pure blue gives 0.886 / 1.772 = 0.5, so u = 240.
    u = static_cast<uint8_t>(128.0 + 224.0 * (b - yy) / 1.772 + 0.5);
    v = static_cast<uint8_t>(128.0 + 224.0 * (r - yy) / 1.402 + 0.5);
}

}  // namespace

bool WriteY4m(const std::string& path, int width, int height, int frames, int fps,
              const PixelFunction& pixel) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    std::fprintf(f, "YUV4MPEG2 W%d H%d F%d:1 Ip A1:1 C444\n", width, height, fps);
    const size_t plane = static_cast<size_t>(width) * static_cast<size_t>(height);
    std::vector<uint8_t> yuv(plane * 3);
    for (int n = 0; n < frames; ++n) {
        // Rows top first in the file.
        for (int row = 0; row < height; ++row)
            for (int x = 0; x < width; ++x) {
                const size_t i =
                    static_cast<size_t>(row) * static_cast<size_t>(width) + static_cast<size_t>(x);
                // The pixel function counts y from the bottom, so row 0 of the file asks for y =
                // height - 1.
                ToYuv(pixel(n, x, height - 1 - row), yuv[i], yuv[plane + i], yuv[2 * plane + i]);
            }
        std::fputs("FRAME\n", f);
        std::fwrite(yuv.data(), 1, yuv.size(), f);
    }
    // fclose writes out what is still buffered, so a full disk can surface here.
    return std::fclose(f) == 0;
}

bool WriteY4m(const std::string& path, int width, int height, int fps,
              const std::vector<engine::Color32>& colours) {
    return WriteY4m(path, width, height, static_cast<int>(colours.size()), fps,
                    [&](int frame, int, int) { return colours[static_cast<size_t>(frame)]; });
}

bool StepUntil(TestWorld& world, const std::function<bool()>& done, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        if (done()) return true;
        // Frames run in virtual time but the worker in real time: without the pause, maxFrames
        // could pass before it answers.
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        world.Step();
    }
    // One more look, since the last Step may have been the one that made it true.
    return done();
}

}  // namespace testing_support
