/*
 * Opens a camera or a file through FFmpeg and turns its packets into RGBA pictures. Open builds
 * the whole pipeline in an Impl and hands out a decoder only when every step succeeded, so the
 * other methods use its pointers unchecked. Packets then go through Decode, which leaves the
 * newest picture in Impl::frame, and Convert copies that into the caller's Frame. Cameras are read
 * with PollDevice or DrainDevice, files with NextFrame. The calls share one packet, frame and
 * scaler without a lock, so a decoder may be used by one thread at a time.
 */
#include "engine/media/VideoDecoder.h"

#include <mutex>

#include "engine/core/Log.h"
#include "engine/media/FfmpegLibrary.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavdevice/avdevice.h>
#include <libavformat/avformat.h>
#include <libavutil/dict.h>
#include <libavutil/error.h>
#include <libswscale/swscale.h>
}

namespace engine {

namespace {

std::string ErrorText(int code) {
    char buffer[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, buffer, sizeof buffer);
    return buffer;
}

// FFmpeg's own lines are mostly chatter about streams; only its errors reach our log.
void ForwardLog(void* avcl, int level, const char* format, va_list args) {
    // FFmpeg's levels grow with chattiness: errors are 16 and fatal messages 8, which pass, while
    // warnings at 24 are dropped.
    if (level > AV_LOG_ERROR) return;
    char line[1024];
    // Asks for the name of the component in front of the message. FFmpeg updates this value for
    // continued lines; being local, it starts at 1 for each call.
    int prefix = 1;
    av_log_format_line2(avcl, level, format, args, line, sizeof line, &prefix);
    std::string text(line);
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    if (!text.empty()) Log::Warning("ffmpeg: {}", text);
}

// Open can run on the worker and on a thread that loads a clip, so call_once makes a second caller
// wait until the set-up is finished. It comes after the Available check, and registering the
// devices is what lets Open find video4linux2.
void InitialiseOnce() {
    static std::once_flag once;
    std::call_once(once, [] {
        avdevice_register_all();
        av_log_set_callback(ForwardLog);
    });
}

}  // namespace

// Owns every FFmpeg object of one decoder. The pointers start null and FFmpeg's free functions
// accept null, so Open can return at any step and the destructor releases what exists by then.
struct VideoDecoder::Impl {
    std::string path;
    bool device = false;
    AVFormatContext* format = nullptr;
    AVCodecContext* codec = nullptr;
    SwsContext* scaler = nullptr;
    AVPacket* packet = nullptr;
    AVPacket* newest = nullptr;
    AVFrame* frame = nullptr;
    AVFrame* spare = nullptr;
    // Index into format->streams; packets of other streams, such as sound, are dropped.
    int stream = -1;
    double rate = 25.0;
    bool intraOnly = false;
    // Limits a damaged stream to one log line per decoder.
    bool reportedDecodeError = false;

    ~Impl() {
        sws_freeContext(scaler);
        av_frame_free(&frame);
        av_frame_free(&spare);
        av_packet_free(&packet);
        av_packet_free(&newest);
        avcodec_free_context(&codec);
        avformat_close_input(&format);
    }

    // Needs a picture in frame, so call it after Decode returned true. The size comes from the
    // picture, not from the stream.
    void Convert(Frame& out) {
        const int w = frame->width, h = frame->height;
        // Returns the same scaler while size and pixel format stay the same, and replaces it when
        // they change in mid-stream. Source and target sizes are equal, so just the pixel format
        // is converted.
        scaler = sws_getCachedContext(scaler, w, h, static_cast<AVPixelFormat>(frame->format), w, h,
                                      AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr, nullptr, nullptr);
        out.width = w;
        out.height = h;
        out.rgba.resize(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
        if (!scaler) return;
        // Written upside down: the texture's row 0 is the picture's bottom row.
        uint8_t* dst[4] = {out.rgba.data() + static_cast<size_t>(h - 1) * static_cast<size_t>(w) * 4, nullptr,
                           nullptr, nullptr};
        // The negative stride walks up from the last row. For 640x480, writing starts at byte 479
        // * 640 * 4 = 1226240 and moves back 2560 bytes per row, ending with the picture's bottom
        // row at byte 0.
        int stride[4] = {-w * 4, 0, 0, 0};
        sws_scale(scaler, frame->data, frame->linesize, 0, h, dst, stride);
    }

    // Sends one packet (null flushes) and takes the last picture it gives; true with one.
    bool Decode(const AVPacket* p) {
        const int sent = avcodec_send_packet(codec, p);
        // These two codes are no decode failure: EAGAIN means pictures wait to be read, EOF that
        // the decoder is already being flushed. Both go on to the receive loop.
        if (sent < 0 && sent != AVERROR(EAGAIN) && sent != AVERROR_EOF) {
            if (!reportedDecodeError) Log::Warning("{}: a frame does not decode ({})", path, ErrorText(sent));
            reportedDecodeError = true;
            return false;
        }
        bool got = false;
        // The newest wins: a later picture of the same packet replaces this one (a failed
        // receive clears its frame, so pictures land in `spare` first).
        while (avcodec_receive_frame(codec, spare) >= 0) {
            // av_frame_move_ref overwrites its target without releasing it, so the older picture
            // has to be dropped first or its buffers leak.
            av_frame_unref(frame);
            av_frame_move_ref(frame, spare);
            got = true;
        }
        return got;
    }

    // The flush is needed because a decoder that was sent the null packet refuses further input
    // until then. A stream may start at a time other than 0, and the backward flag picks the key
    // frame at or before that start.
    bool Rewind() {
        avcodec_flush_buffers(codec);
        const AVStream* s = format->streams[stream];
        const int64_t start = s->start_time != AV_NOPTS_VALUE ? s->start_time : 0;
        return av_seek_frame(format, stream, start, AVSEEK_FLAG_BACKWARD) >= 0;
    }
};

VideoDecoder::VideoDecoder(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
// Defined here, where Impl is complete, because unique_ptr needs the full type to delete it.
VideoDecoder::~VideoDecoder() = default;

std::unique_ptr<VideoDecoder> VideoDecoder::Open(const Request& request, std::string& error) {
    if (!FfmpegLibrary::Available()) {
        error = "FFmpeg could not be loaded";
        return nullptr;
    }
    InitialiseOnce();
    auto impl = std::make_unique<Impl>();
    impl->path = request.path;
    impl->device = request.device;
    // Allocated by hand, not by avformat_open_input, so that flags can be set before the device
    // opens.
    impl->format = avformat_alloc_context();
    if (!impl->format) {
        error = "out of memory";
        return nullptr;
    }
    AVDictionary* options = nullptr;
    const AVInputFormat* input = nullptr;
    std::string url;
    if (request.device) {
        input = av_find_input_format("video4linux2");
        if (!input) {
            error = "this FFmpeg has no video4linux2 input";
            return nullptr;
        }
        // Makes av_read_frame return EAGAIN when no picture is ready; PollDevice relies on that to
        // end its loop without waiting.
        impl->format->flags |= AVFMT_FLAG_NONBLOCK;
        url = request.path;
        if (request.width > 0 && request.height > 0)
            av_dict_set(&options, "video_size",
                        (std::to_string(request.width) + "x" + std::to_string(request.height)).c_str(), 0);
        if (request.frameRate > 0)
            av_dict_set(&options, "framerate", std::to_string(request.frameRate).c_str(), 0);
    } else {
        // A path is a local file and nothing else: no URL protocol, and a file that names
        // others (a playlist, a concat list) cannot reach past this machine.
        url = "file:" + request.path;
        av_dict_set(&options, "protocol_whitelist", "file", 0);
    }
    int rc = avformat_open_input(&impl->format, url.c_str(), input, &options);
    // The open takes out the options it used and leaves the others, so the rest is freed whether
    // or not it succeeded.
    av_dict_free(&options);
    if (rc < 0) {
        // A file that is there and readable but will not open is no video.
        const bool unreachable = rc == AVERROR(ENOENT) || rc == AVERROR(EACCES) || rc == AVERROR(EISDIR);
        error = request.device || unreachable ? ErrorText(rc) : "not a video (" + ErrorText(rc) + ")";
        return nullptr;  // the context was freed by the failed open
    }
    // This step reads packets ahead to find what the file's header leaves out.
    if (!request.device) {
        rc = avformat_find_stream_info(impl->format, nullptr);
        if (rc < 0) {
            error = "not a video (" + ErrorText(rc) + ")";
            return nullptr;
        }
    }
    const AVCodec* decoder = nullptr;
    impl->stream = av_find_best_stream(impl->format, AVMEDIA_TYPE_VIDEO, -1, -1, &decoder, 0);
    if (impl->stream < 0 || !decoder) {
        error = "not a video (no video stream)";
        return nullptr;
    }
    AVStream* stream = impl->format->streams[impl->stream];
    impl->codec = avcodec_alloc_context3(decoder);
    if (!impl->codec || avcodec_parameters_to_context(impl->codec, stream->codecpar) < 0) {
        error = "not a video (unreadable stream parameters)";
        return nullptr;
    }
    // One thread: frames come out in the order they go in, one per packet.
    impl->codec->thread_count = 1;
    rc = avcodec_open2(impl->codec, decoder, nullptr);
    if (rc < 0) {
        error = "not a video (" + ErrorText(rc) + ")";
        return nullptr;
    }
    if (impl->codec->width <= 0 || impl->codec->height <= 0) {
        error = "not a video (no picture size)";
        return nullptr;
    }
    const AVRational rate = av_guess_frame_rate(impl->format, stream, nullptr);
    if (rate.num > 0 && rate.den > 0) impl->rate = av_q2d(rate);
    // Written as a negated test so that NaN falls back too. 30000/1001 gives about 29.97 and is
    // kept, while 90000 becomes 25. Callers can count on a rate above 0 and at most 1000.
    if (!(impl->rate > 0.0) || impl->rate > 1000.0) impl->rate = 25.0;
    const AVCodecDescriptor* descriptor = avcodec_descriptor_get(impl->codec->codec_id);
    // With no descriptor this stays false, and PollDevice decodes each packet, which is right for
    // any codec.
    impl->intraOnly = descriptor && (descriptor->props & AV_CODEC_PROP_INTRA_ONLY);
    impl->packet = av_packet_alloc();
    impl->newest = av_packet_alloc();
    impl->frame = av_frame_alloc();
    impl->spare = av_frame_alloc();
    if (!impl->packet || !impl->newest || !impl->frame || !impl->spare) {
        error = "out of memory";
        return nullptr;
    }
    return std::unique_ptr<VideoDecoder>(new VideoDecoder(std::move(impl)));
}

const std::string& VideoDecoder::path() const {
    return impl_->path;
}
bool VideoDecoder::isDevice() const {
    return impl_->device;
}
int VideoDecoder::width() const {
    return impl_->codec->width;
}
int VideoDecoder::height() const {
    return impl_->codec->height;
}
double VideoDecoder::frameRate() const {
    return impl_->rate;
}

bool VideoDecoder::PollDevice(Frame& out, bool& lost, std::string& error) {
    lost = false;
    Impl& d = *impl_;
    bool got = false;
    bool haveNewest = false;
    // A bounded drain: a driver that delivers faster than we read never holds the frame.
    for (int i = 0; i < 16; ++i) {
        const int r = av_read_frame(d.format, d.packet);
        if (r == AVERROR(EAGAIN)) break;
        // A picture taken earlier in this same poll is still converted below, so the result can be
        // true together with lost.
        if (r < 0) {
            lost = true;
            error = ErrorText(r);
            break;
        }
        if (d.packet->stream_index != d.stream) {
            av_packet_unref(d.packet);
            continue;
        }
        if (d.intraOnly) {
            // Every packet is a whole picture: only the newest needs decoding.
            av_packet_unref(d.newest);
            av_packet_move_ref(d.newest, d.packet);
            haveNewest = true;
        } else {
            // Decode stands first so that it runs for each packet; the other way round, the first
            // picture would stop later packets from reaching the decoder, and pictures built on
            // them would break.
            got = d.Decode(d.packet) || got;
            av_packet_unref(d.packet);
        }
    }
    if (haveNewest) {
        // With five packets waiting, four were dropped undecoded and the fifth is decoded here.
        got = d.Decode(d.newest);
        av_packet_unref(d.newest);
    }
    if (got) d.Convert(out);
    return got;
}

// Stops at the first negative result, "nothing ready" and a lost device alike, and does not report
// which it was.
void VideoDecoder::DrainDevice() {
    Impl& d = *impl_;
    for (int i = 0; i < 16; ++i) {
        if (av_read_frame(d.format, d.packet) < 0) break;
        av_packet_unref(d.packet);
    }
}

bool VideoDecoder::NextFrame(Frame* out, bool loop) {
    Impl& d = *impl_;
    // At most two passes over the file: one to the end, one from the start again.
    for (int attempts = 0; attempts < 2; ++attempts) {
        // The limit keeps a file whose packets give no picture from holding the caller: after 4096
        // of them the pass ends as if the file had.
        for (int packets = 0; packets < 4096; ++packets) {
            const int r = av_read_frame(d.format, d.packet);
            if (r < 0) {
                // The end: pictures the decoder still holds come first.
                if (d.Decode(nullptr)) {
                    if (out) d.Convert(*out);
                    return true;
                }
                break;
            }
            const bool ours = d.packet->stream_index == d.stream;
            const bool got = ours && d.Decode(d.packet);
            // The decoded picture holds its own reference, so the packet can go before Convert
            // runs.
            av_packet_unref(d.packet);
            if (got) {
                if (out) d.Convert(*out);
                return true;
            }
        }
        if (!loop || !d.Rewind()) return false;
    }
    return false;
}

}  // namespace engine
