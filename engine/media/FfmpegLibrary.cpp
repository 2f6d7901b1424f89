/*
 * Opens the FFmpeg shared libraries at run time and defines, under FFmpeg's own C names, the
 * functions the media code calls. A call enters a forwarder, whose static pointer is filled on
 * first use by Symbol; that goes through Open and so loads the libraries if nothing has yet. Later
 * calls go straight through the pointer. The load is tried once per process and its result is
 * shared by the forwarders and by Available, so a failure lasts until the process ends. Callers
 * need no set-up call of their own.
 */
#include "engine/media/FfmpegLibrary.h"

#include <dlfcn.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <mutex>

#include "engine/core/Log.h"

// The definitions below are the module's own (hidden): the game's other libraries and FFmpeg's
// own calls never see them.
#pragma GCC visibility push(hidden)
extern "C" {
#include <libavcodec/avcodec.h>
#include <libavdevice/avdevice.h>
#include <libavformat/avformat.h>
#include <libavutil/dict.h>
#include <libavutil/error.h>
#include <libavutil/frame.h>
#include <libavutil/log.h>
#include <libavutil/macros.h>
#include <libswscale/swscale.h>
}
#pragma GCC visibility pop

// FFmpeg and the hundred-odd libraries it needs are opened privately (RTLD_LOCAL) and only
// when a video or a camera is first used. Linked into the game they sat in the global symbol
// scope that every symbol of every later library load is looked up through: the GL driver's
// loading took a quarter of a warm start walking them.

namespace engine {

namespace {

// The values index both kNames and Handles::lib, so a new library goes before LibCount, with its
// name at the same position in kNames.
enum Lib { Util, Codec, Format, Device, Scale, LibCount };

// The major version comes from the headers this was compiled with, because FFmpeg may change
// struct layouts and signatures between majors. With LIBAVUTIL_VERSION_MAJOR at 58 the name is
// libavutil.so.58, and a system that has just libavutil.so.59 counts as lacking it.
constexpr const char* kNames[LibCount] = {
    "libavutil.so." AV_STRINGIFY(LIBAVUTIL_VERSION_MAJOR),
    "libavcodec.so." AV_STRINGIFY(LIBAVCODEC_VERSION_MAJOR),
    "libavformat.so." AV_STRINGIFY(LIBAVFORMAT_VERSION_MAJOR),
    "libavdevice.so." AV_STRINGIFY(LIBAVDEVICE_VERSION_MAJOR),
    "libswscale.so." AV_STRINGIFY(LIBSWSCALE_VERSION_MAJOR),
};

struct Handles {
    void* lib[LibCount] = {};
    // True when the whole set opened; one missing library turns off the other four too.
    bool ok = false;
};

// Kept apart from Handles so that Loaded can answer from any thread without starting the load.
std::atomic<bool> g_loaded{false};

const Handles& Open() {
    // The initialiser of a function-local static runs once, and a second thread arriving meanwhile
    // waits for it, so the main thread and the worker can both be first.
    static const Handles handles = [] {
        Handles h;
        h.ok = true;
        // The loop goes on after a failure, so one run logs each library that is missing. RTLD_NOW
        // resolves a library's functions here, so an incomplete install fails at this point and
        // not in the middle of a later call.
        for (int i = 0; i < LibCount; ++i) {
            // Never closed: the leak checker names frames of loaded libraries only.
            h.lib[i] = dlopen(kNames[i], RTLD_NOW | RTLD_LOCAL);
            if (!h.lib[i]) {
                // dlerror clears its text when read and may return null, so it is read once,
                // before another dl call can replace it.
                const char* why = dlerror();
                Log::Error("Video and cameras are off: {} could not be loaded ({})", kNames[i],
                           why ? why : "unknown error");
                h.ok = false;
            }
        }
        g_loaded = h.ok;
        return h;
    }();
    return handles;
}

// The lookup goes through the library's own handle, so it finds FFmpeg's function and not the
// forwarder of the same name defined below. Null tells the forwarder to use its fallback.
void* Symbol(Lib lib, const char* name) {
    const Handles& h = Open();
    // Open has already logged the reason, so nothing is added for each function.
    if (!h.ok) return nullptr;
    void* f = dlsym(h.lib[lib], name);
    // A single missing function disables its own forwarder; the others keep working and Available
    // stays true.
    if (!f) Log::Error("Video and cameras: {} has no {}", kNames[lib], name);
    return f;
}

}  // namespace

// Does not call Open, so asking loads nothing; after a failed load it still reads false.
bool FfmpegLibrary::Loaded() {
    return g_loaded;
}

// The first call may block for the whole load; later ones return the stored result.
bool FfmpegLibrary::Available() {
    return Open().ok;
}

}  // namespace engine

// Each forwards to FFmpeg's function of the same name, found once; without it, the answer
// FFmpeg gives when the call fails.
#define TAMSEL_FORWARD(lib, ret, name, params, args, fallback)                                       \
    ret name params {                                                                                \
        static const auto f = reinterpret_cast<decltype(&name)>(engine::Symbol(engine::lib, #name)); \
        if (!f) return fallback;                                                                     \
        return f args;                                                                               \
    }

extern "C" {

// A null found on the first call stays null, as the static is set once. The void() fallback lets
// the macro's return statement compile in functions that return nothing. Where an int is expected
// the usual fallback is AVERROR(ENOSYS), a negative code: av_dict_set then gives -38 on Linux,
// which a test for < 0 takes as a failure.
TAMSEL_FORWARD(Util, void, av_dict_free, (AVDictionary * *m), (m), void())
TAMSEL_FORWARD(Util, int, av_dict_set, (AVDictionary * *pm, const char* key, const char* value, int flags),
               (pm, key, value, flags), AVERROR(ENOSYS))
TAMSEL_FORWARD(Util, AVFrame*, av_frame_alloc, (void), (), nullptr)
TAMSEL_FORWARD(Util, void, av_frame_free, (AVFrame * *frame), (frame), void())
TAMSEL_FORWARD(Util, void, av_frame_move_ref, (AVFrame * dst, AVFrame* src), (dst, src), void())
TAMSEL_FORWARD(Util, void, av_frame_unref, (AVFrame * frame), (frame), void())
TAMSEL_FORWARD(Util, int, av_log_format_line2,
               (void* ptr, int level, const char* fmt, va_list vl, char* line, int line_size,
                int* print_prefix),
               (ptr, level, fmt, vl, line, line_size, print_prefix), AVERROR(ENOSYS))
TAMSEL_FORWARD(Util, void, av_log_set_callback, (void (*callback)(void*, int, const char*, va_list)),
               (callback), void())

int av_strerror(int errnum, char* errbuf, size_t errbuf_size) {
    // Written out by hand because its fallback has to fill the caller's buffer as well as return a
    // value; ErrorText uses the text without looking at the result.
    static const auto f =
        reinterpret_cast<decltype(&av_strerror)>(engine::Symbol(engine::Util, "av_strerror"));
    if (f) return f(errnum, errbuf, errbuf_size);
    // snprintf cuts the text to fit and ends it with a zero, so -38 gives "FFmpeg is not available
    // (error -38)". A buffer of size 0 is left untouched.
    if (errbuf_size > 0) std::snprintf(errbuf, errbuf_size, "FFmpeg is not available (error %d)", errnum);
    return 0;
}

// The fallbacks from here on end the callers' checks and loops: allocators and finders give null,
// and av_read_frame gives AVERROR_EOF so that a read loop stops. av_guess_frame_rate gives 0/1,
// FFmpeg's value for an unknown rate; the parentheses round it keep its comma from splitting the
// macro's arguments.
TAMSEL_FORWARD(Codec, AVPacket*, av_packet_alloc, (void), (), nullptr)
TAMSEL_FORWARD(Codec, void, av_packet_free, (AVPacket * *pkt), (pkt), void())
TAMSEL_FORWARD(Codec, void, av_packet_move_ref, (AVPacket * dst, AVPacket* src), (dst, src), void())
TAMSEL_FORWARD(Codec, void, av_packet_unref, (AVPacket * pkt), (pkt), void())
TAMSEL_FORWARD(Codec, AVCodecContext*, avcodec_alloc_context3, (const AVCodec* codec), (codec), nullptr)
TAMSEL_FORWARD(Codec, const AVCodecDescriptor*, avcodec_descriptor_get, (enum AVCodecID id), (id), nullptr)
TAMSEL_FORWARD(Codec, void, avcodec_flush_buffers, (AVCodecContext * avctx), (avctx), void())
TAMSEL_FORWARD(Codec, void, avcodec_free_context, (AVCodecContext * *avctx), (avctx), void())
TAMSEL_FORWARD(Codec, int, avcodec_open2,
               (AVCodecContext * avctx, const AVCodec* codec, AVDictionary** options),
               (avctx, codec, options), AVERROR(ENOSYS))
TAMSEL_FORWARD(Codec, int, avcodec_parameters_to_context,
               (AVCodecContext * codec, const AVCodecParameters* par), (codec, par), AVERROR(ENOSYS))
TAMSEL_FORWARD(Codec, int, avcodec_receive_frame, (AVCodecContext * avctx, AVFrame* frame), (avctx, frame),
               AVERROR(ENOSYS))
TAMSEL_FORWARD(Codec, int, avcodec_send_packet, (AVCodecContext * avctx, const AVPacket* avpkt),
               (avctx, avpkt), AVERROR(ENOSYS))

TAMSEL_FORWARD(Format, int, av_find_best_stream,
               (AVFormatContext * ic, enum AVMediaType type, int wanted_stream_nb, int related_stream,
                const AVCodec** decoder_ret, int flags),
               (ic, type, wanted_stream_nb, related_stream, decoder_ret, flags), AVERROR_STREAM_NOT_FOUND)
TAMSEL_FORWARD(Format, const AVInputFormat*, av_find_input_format, (const char* short_name), (short_name),
               nullptr)
TAMSEL_FORWARD(Format, AVRational, av_guess_frame_rate,
               (AVFormatContext * ctx, AVStream* stream, AVFrame* frame), (ctx, stream, frame),
               (AVRational{0, 1}))
TAMSEL_FORWARD(Format, int, av_read_frame, (AVFormatContext * s, AVPacket* pkt), (s, pkt), AVERROR_EOF)
TAMSEL_FORWARD(Format, int, av_seek_frame,
               (AVFormatContext * s, int stream_index, int64_t timestamp, int flags),
               (s, stream_index, timestamp, flags), AVERROR(ENOSYS))
TAMSEL_FORWARD(Format, AVFormatContext*, avformat_alloc_context, (void), (), nullptr)
TAMSEL_FORWARD(Format, void, avformat_close_input, (AVFormatContext * *s), (s), void())
TAMSEL_FORWARD(Format, int, avformat_find_stream_info, (AVFormatContext * ic, AVDictionary** options),
               (ic, options), AVERROR(ENOSYS))
TAMSEL_FORWARD(Format, int, avformat_open_input,
               (AVFormatContext * *ps, const char* url, const AVInputFormat* fmt, AVDictionary** options),
               (ps, url, fmt, options), AVERROR(ENOSYS))

TAMSEL_FORWARD(Device, void, avdevice_free_list_devices, (AVDeviceInfoList * *device_list), (device_list),
               void())
TAMSEL_FORWARD(Device, int, avdevice_list_input_sources,
               (const AVInputFormat* device, const char* device_name, AVDictionary* device_options,
                AVDeviceInfoList** device_list),
               (device, device_name, device_options, device_list), AVERROR(ENOSYS))
TAMSEL_FORWARD(Device, void, avdevice_register_all, (void), (), void())

TAMSEL_FORWARD(Scale, void, sws_freeContext, (struct SwsContext * swsContext), (swsContext), void())
TAMSEL_FORWARD(Scale, struct SwsContext*, sws_getCachedContext,
               (struct SwsContext * context, int srcW, int srcH, enum AVPixelFormat srcFormat, int dstW,
                int dstH, enum AVPixelFormat dstFormat, int flags, SwsFilter* srcFilter, SwsFilter* dstFilter,
                const double* param),
               (context, srcW, srcH, srcFormat, dstW, dstH, dstFormat, flags, srcFilter, dstFilter, param),
               nullptr)
TAMSEL_FORWARD(Scale, int, sws_scale,
               (struct SwsContext * c, const uint8_t* const srcSlice[], const int srcStride[], int srcSliceY,
                int srcSliceH, uint8_t* const dst[], const int dstStride[]),
               (c, srcSlice, srcStride, srcSliceY, srcSliceH, dst, dstStride), AVERROR(ENOSYS))

}  // extern "C"
