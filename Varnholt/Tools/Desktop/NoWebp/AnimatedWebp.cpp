// The desktop tools built without libwebp: a clip cannot be encoded, and says why.
#include "Varnholt/Tools/Desktop/AnimatedWebp.hpp"

namespace Varnholt::Tools::Desktop {

struct AnimatedWebp::Encoder {};

AnimatedWebp::AnimatedWebp(int width, int height)
    : _width(width), _height(height), _error("this build has no WebP encoder (it needs libwebp-dev)") {}

AnimatedWebp::~AnimatedWebp() = default;

bool AnimatedWebp::Add(const Kiln::CapturedImage&, int) {
    return false;
}

bool AnimatedWebp::Write(const std::filesystem::path&, int) {
    return false;
}

} // namespace Varnholt::Tools::Desktop
