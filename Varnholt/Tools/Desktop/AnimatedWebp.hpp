// An animated WebP being put together picture by picture: lossy pictures at a quality that keeps a few
// seconds of a small clip within a few hundred kilobytes, looping forever. Built on Debian's libwebp
// where it is found (the desktop tools only, never the web build); otherwise every call fails with an
// Error() that says so.
#pragma once

#include "backends/gl/CapturedImage.hpp"

#include <filesystem>
#include <memory>
#include <string>

namespace Varnholt::Tools::Desktop {

class AnimatedWebp {
public:
    static constexpr float Quality = 60; // libwebp's lossy quality, 0 to 100

    AnimatedWebp(int width, int height);
    ~AnimatedWebp();
    AnimatedWebp(const AnimatedWebp&) = delete;
    AnimatedWebp& operator=(const AnimatedWebp&) = delete;

    // Adds `picture` (of the clip's size), shown from `milliseconds` after the clip's start (which must
    // grow from picture to picture) until the next one. False, with Error() set, when it cannot.
    bool Add(const Kiln::CapturedImage& picture, int milliseconds);
    // Ends the clip at `endMilliseconds` and writes it to `file`. False, with Error() set, when the clip
    // cannot be put together or the file cannot be written.
    bool Write(const std::filesystem::path& file, int endMilliseconds);
    const std::string& Error() const { return _error; }

private:
    struct Encoder;
    std::unique_ptr<Encoder> _encoder;
    int _width;
    int _height;
    std::string _error;
};

} // namespace Varnholt::Tools::Desktop
