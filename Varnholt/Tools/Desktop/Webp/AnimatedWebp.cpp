/*
 * Encodes equal-sized pictures into an animated WebP held in memory until Write saves it. The
 * constructor starts a libwebp encoder, Add hands it one picture with the time it appears, and
 * Write marks the end and assembles the file. If the constructor fails, the encoder stays null, so
 * Add and Write return false and leave its message in place. Times must not run backwards from one
 * Add to the next, or libwebp refuses the picture.
 */
#include "Varnholt/Tools/Desktop/AnimatedWebp.hpp"

#include <webp/encode.h>
#include <webp/mux.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <vector>

namespace Varnholt::Tools::Desktop {

struct AnimatedWebp::Encoder {
    WebPAnimEncoder* encoder = nullptr;
    WebPConfig config{};
    std::vector<std::uint8_t> topFirst; // a picture's rows turned to the order image files keep

    ~Encoder() {
        if (encoder) {
            WebPAnimEncoderDelete(encoder);
        }
    }
};

AnimatedWebp::AnimatedWebp(int width, int height)
    : _encoder(std::make_unique<Encoder>()), _width(width), _height(height) {
    WebPAnimEncoderOptions options;
    // Both calls compare the library's version with the headers' and fail when the two are
    // incompatible.
    if (!WebPAnimEncoderOptionsInit(&options) || !WebPConfigInit(&_encoder->config)) {
        _error = "libwebp does not match the headers it was built with";
        return;
    }
    options.anim_params.loop_count = 0; // forever
    _encoder->config.quality = Quality;
    _encoder->config.method = 4;
    _encoder->encoder = WebPAnimEncoderNew(width, height, &options);
    if (!_encoder->encoder) {
        _error = "libwebp could not start an animation of this size";
    }
}

AnimatedWebp::~AnimatedWebp() = default;

bool AnimatedWebp::Add(const Kiln::CapturedImage& picture, int milliseconds) {
    if (!_encoder->encoder) {
        return false;
    }
    if (picture.width != _width || picture.height != _height ||
        picture.rgba.size() != static_cast<std::size_t>(_width) * static_cast<std::size_t>(_height) * 4) {
        _error = "a picture is not of the clip's size";
        return false;
    }
    const std::size_t row = static_cast<std::size_t>(_width) * 4;
    _encoder->topFirst.resize(picture.rgba.size());
    for (int y = 0; y < _height; ++y) {
        // Turns the picture upside down: with a height of 4, row 0 is taken from source row 3 and
        // row 3 from source row 0.
        std::memcpy(_encoder->topFirst.data() + static_cast<std::size_t>(y) * row,
                    picture.rgba.data() + static_cast<std::size_t>(_height - 1 - y) * row, row);
    }
    WebPPicture frame;
    if (!WebPPictureInit(&frame)) {
        _error = "libwebp could not start a picture";
        return false;
    }
    frame.width = _width;
    frame.height = _height;
    // Makes the import keep the pixels as ARGB instead of converting them to YUV.
    frame.use_argb = 1;
    const bool added = WebPPictureImportRGBA(&frame, _encoder->topFirst.data(), static_cast<int>(row)) &&
                       WebPAnimEncoderAdd(_encoder->encoder, &frame, milliseconds, &_encoder->config);
    if (!added) {
        _error = WebPAnimEncoderGetError(_encoder->encoder);
    }
    // Reached on success and failure alike, since the import allocates pixels that the frame owns.
    WebPPictureFree(&frame);
    return added;
}

bool AnimatedWebp::Write(const std::filesystem::path& file, int endMilliseconds) {
    if (!_encoder->encoder) {
        return false;
    }
    WebPData data;
    WebPDataInit(&data);
    // A null picture ends the clip and gives the last one its duration: added at 960 with an end
    // of 1000, it shows for 40 ms.
    if (!WebPAnimEncoderAdd(_encoder->encoder, nullptr, endMilliseconds, nullptr) ||
        !WebPAnimEncoderAssemble(_encoder->encoder, &data)) {
        _error = WebPAnimEncoderGetError(_encoder->encoder);
        WebPDataClear(&data);
        return false;
    }
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(data.bytes), static_cast<std::streamsize>(data.size));
    // One check covers opening, writing and flushing, because a stream that has failed stays
    // failed.
    const bool written = static_cast<bool>(out.flush());
    WebPDataClear(&data);
    if (!written) {
        _error = "the file cannot be written";
    }
    return written;
}

} // namespace Varnholt::Tools::Desktop
