// The shader bodies, without their version line (see ShaderSource): one source for OpenGL 3.3 core and
// OpenGL ES 3.0 / WebGL 2.
//
// - Mesh: instanced; per instance a model matrix and a colour. Lighting is soft and bright: a wrapped
//   directional light, a hemisphere ambient blended from the sky's colours by the normal's height, a
//   rim toward the sky's horizon colour, a faint highlight, and distance haze into the horizon colour.
// - Sky: one full-screen triangle, the horizon colour at the bottom row and the top colour at the top.
// - Quad: instanced flat quads whose fill is chosen per quad (see QuadShape): plain, rounded, round,
//   a picture from the sprite sheet (premultiplied, tinted by the quad's colour), a glyph from the
//   distance-field atlas (with an optional darker rim), spark; plus a fill amount that grows across, up
//   or clockwise.
// - Line: instanced line segments, each a strip of four corners widened in screen space to a set
//   width (in framebuffer pixels), cut at the near plane so a segment behind the camera never flips.
#pragma once

#include <string_view>

namespace Kiln::Shaders {

extern const std::string_view MeshVertex;
extern const std::string_view MeshFragment;
extern const std::string_view SkyVertex;
extern const std::string_view SkyFragment;
extern const std::string_view QuadVertex;
extern const std::string_view QuadFragment;
extern const std::string_view LineVertex;
extern const std::string_view LineFragment;

} // namespace Kiln::Shaders
