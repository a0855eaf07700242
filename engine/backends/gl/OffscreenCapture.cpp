/*
 * Draws into a colour and depth pair that may be multisampled, then copies the colour into a
 * single-sample framebuffer, because glReadPixels cannot read multisampled pixels. The constructor
 * builds both framebuffers at one fixed size. Render draws and resolves, and Read takes what the
 * last resolve left, so a Render has to come first; WritePng runs the whole chain. Drawing ends
 * with framebuffer 0 bound, so a caller using another target must bind it again.
 */
#include "backends/gl/OffscreenCapture.hpp"

#include "backends/gl/GlApi.hpp"
#include "input/ScreenSpace.hpp"
#include "render/RenderSettings.hpp"

#include <algorithm>
#include <stdexcept>

namespace Kiln {
namespace {

GLuint MakeRenderbuffer(GLenum format, int samples, int width, int height) {
    GLuint buffer = 0;
    glGenRenderbuffers(1, &buffer);
    glBindRenderbuffer(GL_RENDERBUFFER, buffer);
    if (samples > 1) {
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, format, width, height);
    } else {
        glRenderbufferStorage(GL_RENDERBUFFER, format, width, height);
    }
    return buffer;
}

} // namespace

OffscreenCapture::OffscreenCapture(int width, int height, int samples)
    : _width(std::max(width, 1)), _height(std::max(height, 1)) {
    GLint maxSamples = 1;
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    // With a device limit of 8, a request for 4 stays 4, 16 becomes 8 and 0 becomes 1.
    _samples = std::clamp(samples, 1, std::max(maxSamples, 1));
    _colorBuffer = MakeRenderbuffer(GL_RGBA8, _samples, _width, _height);
    _depthBuffer = MakeRenderbuffer(GL_DEPTH_COMPONENT24, _samples, _width, _height);
    glGenFramebuffers(1, &_drawFramebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, _drawFramebuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, _colorBuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, _depthBuffer);
    // The status belongs to the framebuffer bound now, so it is taken before the resolve
    // framebuffer replaces it; both results are judged once framebuffer 0 is back.
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    _resolveColor = MakeRenderbuffer(GL_RGBA8, 1, _width, _height);
    glGenFramebuffers(1, &_resolveFramebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, _resolveFramebuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, _resolveColor);
    const bool resolvable = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!complete || !resolvable) {
        throw std::runtime_error("offscreen framebuffer of " + std::to_string(_width) + " x " +
                                 std::to_string(_height) + " is not complete");
    }
}

OffscreenCapture::~OffscreenCapture() {
    glDeleteFramebuffers(1, &_drawFramebuffer);
    glDeleteFramebuffers(1, &_resolveFramebuffer);
    const GLuint buffers[] = {_colorBuffer, _depthBuffer, _resolveColor};
    glDeleteRenderbuffers(3, buffers);
}

RenderStats OffscreenCapture::Render(GlRenderer& renderer, const World& world, const RenderSettings& settings,
                                     const Screen& screen) {
    glBindFramebuffer(GL_FRAMEBUFFER, _drawFramebuffer);
    const RenderStats stats = renderer.Render(world, settings, screen, {_width, _height});
    // Both ends are bound afresh, so the copy does not depend on what the renderer left bound. A
    // multisample resolve needs rectangles of equal size, hence the same bounds twice.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, _drawFramebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, _resolveFramebuffer);
    glBlitFramebuffer(0, 0, _width, _height, 0, 0, _width, _height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return stats;
}

RenderStats OffscreenCapture::Render(GlRenderer& renderer, const World& world) {
    static const RenderSettings defaults;
    // A world without RenderSettings is drawn with one set of defaults, built on the first call
    // and shared by later ones.
    const RenderSettings* settings = world.System<RenderSettings>();
    const Screen screen = ScreenSpace({static_cast<float>(_width), static_cast<float>(_height)}).GameScreen();
    return Render(renderer, world, settings ? *settings : defaults, screen);
}

CapturedImage OffscreenCapture::Read() const {
    CapturedImage image;
    image.width = _width;
    image.height = _height;
    // Widened before multiplying: 30000 x 30000 x 4 is 3,600,000,000, more than a 32-bit int can
    // hold.
    image.rgba.resize(static_cast<std::size_t>(_width) * static_cast<std::size_t>(_height) * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, _resolveFramebuffer);
    // Rows follow each other without padding, as the buffer's size assumes; GL delivers the bottom
    // row first.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, _width, _height, GL_RGBA, GL_UNSIGNED_BYTE, image.rgba.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    // Alpha is every fourth byte, starting at index 3. Blending can leave it below 255, which
    // would make the saved image see-through.
    for (std::size_t i = 3; i < image.rgba.size(); i += 4) {
        image.rgba[i] = 255;
    }
    return image;
}

bool OffscreenCapture::WritePng(GlRenderer& renderer, const World& world, const std::filesystem::path& file) {
    Render(renderer, world);
    return Read().WritePng(file);
}

} // namespace Kiln
