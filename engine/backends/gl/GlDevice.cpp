/*
 * Draws a gathered frame with OpenGL into whichever framebuffer is bound. The constructor builds
 * the programs, looks up their uniforms and makes the vertex arrays and textures, so a context
 * must be current from then until the destructor has run. Submit goes through _list in a fixed
 * order: sky, opaque meshes, transparent meshes, world quads and debug lines, UI quads, and last
 * the quads that lie over the UI. The draw methods share GL state, and several rely on what the
 * step before them left enabled. Instance data is streamed again for each frame.
 */
#include "backends/gl/GlDevice.hpp"

#include "backends/gl/GlApi.hpp"
#include "backends/gl/Shaders.hpp"
#include "drawdata/FontAtlas.hpp"
#include "render/DebugLines.hpp"
#include "render/SpriteSheet.hpp"

#include <glm/ext/matrix_clip_space.hpp>
#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <cstddef>
#include <string_view>

namespace Kiln {
namespace {

constexpr float HazeStart = 70;
constexpr float HazeEnd = 260;

// Needs a current context. Without one glGetString may return null, and a string_view must not be
// built from null, so an empty view is passed instead.
ShaderDialect CurrentDialect() {
    const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    return ShaderSource::DialectOf(version ? std::string_view(version) : std::string_view());
}

void SetVec3(int location, const Vec3& v) {
    glUniform3f(location, v.x, v.y, v.z);
}

void SetVec3(int location, const Vec4& v) {
    glUniform3f(location, v.x, v.y, v.z);
}

// While a buffer is bound, OpenGL reads the pointer argument of an attribute as a byte offset into
// that buffer.
const void* Offset(std::size_t bytes) {
    return reinterpret_cast<const void*>(bytes);
}

} // namespace

GlDevice::GlDevice() {
    const ShaderDialect dialect = CurrentDialect();
    _meshProgram = ShaderProgram("mesh", Shaders::MeshVertex, Shaders::MeshFragment, dialect);
    _skyProgram = ShaderProgram("sky", Shaders::SkyVertex, Shaders::SkyFragment, dialect);
    _quadProgram = ShaderProgram("quad", Shaders::QuadVertex, Shaders::QuadFragment, dialect);
    _lineProgram = ShaderProgram("line", Shaders::LineVertex, Shaders::LineFragment, dialect);
    const ShaderProgram& m = _meshProgram;
    // Filled by position, so this order must match the order of the members in MeshUniforms.
    _meshUniforms = {m.Uniform("uViewProjection"), m.Uniform("uToLight"),   m.Uniform("uLightColor"),
                     m.Uniform("uCameraPosition"), m.Uniform("uSkyBottom"), m.Uniform("uSkyTop"),
                     m.Uniform("uUnlit"),          m.Uniform("uHaze")};
    _skyBottom = _skyProgram.Uniform("uSkyBottom");
    _skyTop = _skyProgram.Uniform("uSkyTop");
    _skyHeight = _skyProgram.Uniform("uViewportHeight");
    _quadViewProjection = _quadProgram.Uniform("uViewProjection");
    _quadAtlas = _quadProgram.Uniform("uAtlas");
    _quadSprites = _quadProgram.Uniform("uSprites");
    _lineViewProjection = _lineProgram.Uniform("uViewProjection");
    _lineViewport = _lineProgram.Uniform("uViewport");
    _lineHalfWidth = _lineProgram.Uniform("uHalfWidth");
    MakeBuffers();
    MakeAtlasTexture();
    // Only a name so far; the first UseSprites gives the texture its size and pixels.
    glGenTextures(1, &_spriteTexture);
}

GlDevice::~GlDevice() {
    glDeleteVertexArrays(1, &_quadArray);
    glDeleteVertexArrays(1, &_emptyArray);
    glDeleteVertexArrays(1, &_lineArray);
    glDeleteTextures(1, &_atlasTexture);
    glDeleteTextures(1, &_spriteTexture);
}

// The arrays are made without a layout. The draw methods set the attribute pointers each time,
// after binding the buffer that holds the data.
void GlDevice::MakeBuffers() {
    glGenVertexArrays(1, &_emptyArray);
    glGenVertexArrays(1, &_quadArray);
    glGenVertexArrays(1, &_lineArray);
}

// The quad attributes read the bound stream buffer, one quad per instance.
void GlDevice::PointQuadAttributes() const {
    // A field's place in this table is its attribute location, from 0 for center to 5 for params,
    // so the order must match the inputs of the quad shader.
    const struct {
        int size;
        std::size_t offset;
    } fields[] = {{3, offsetof(QuadInstance, center)}, {3, offsetof(QuadInstance, axisX)},
                  {3, offsetof(QuadInstance, axisY)},  {4, offsetof(QuadInstance, color)},
                  {4, offsetof(QuadInstance, uvRect)}, {4, offsetof(QuadInstance, params)}};
    for (GLuint i = 0; i < std::size(fields); ++i) {
        glEnableVertexAttribArray(i);
        glVertexAttribPointer(i, fields[i].size, GL_FLOAT, GL_FALSE, sizeof(QuadInstance),
                              Offset(fields[i].offset));
        // A divisor of 1 moves on once per instance, so all four corners of a quad read the same
        // values and the shader can tell them apart only by vertex number.
        glVertexAttribDivisor(i, 1);
    }
}

// The line attributes read the bound stream buffer, one segment per instance.
void GlDevice::PointLineAttributes() const {
    using Segment = DebugLines::Segment;
    // As with the quads, the place in the table is the attribute location: from, to, color.
    const struct {
        int size;
        std::size_t offset;
    } fields[] = {{3, offsetof(Segment, from)}, {3, offsetof(Segment, to)}, {4, offsetof(Segment, color)}};
    for (GLuint i = 0; i < std::size(fields); ++i) {
        glEnableVertexAttribArray(i);
        glVertexAttribPointer(i, fields[i].size, GL_FLOAT, GL_FALSE, sizeof(Segment),
                              Offset(fields[i].offset));
        glVertexAttribDivisor(i, 1);
    }
}

void GlDevice::MakeAtlasTexture() {
    const FontAtlas& atlas = FontAtlas::Baked();
    glGenTextures(1, &_atlasTexture);
    glBindTexture(GL_TEXTURE_2D, _atlasTexture);
    // Rows of one-byte pixels are tightly packed. With the default alignment of 4, a row 510 wide
    // would be read as 512 bytes and the picture would slant.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, atlas.Width(), atlas.Height(), 0, GL_RED, GL_UNSIGNED_BYTE,
                 atlas.Pixels().data());
    // There are no mipmaps here, and the default minifying filter needs them: without this line
    // the texture would be incomplete and sample as black.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

// A sheet without a picture still binds a (clear) texture, so that the sampler always reads one.
void GlDevice::UseSprites(const SpriteSheet* sheet) {
    const std::span<const std::uint8_t> pixels = sheet ? sheet->Pixels() : std::span<const std::uint8_t>();
    // Called for each quad list, so an unchanged sheet must cost nothing. Pixels are compared by
    // address and length, not by content. The flag tells an empty sheet already uploaded from
    // nothing uploaded yet; without it the clear texture might never be made.
    if (_spritesUploaded && pixels.data() == _uploadedSprites.data() &&
        pixels.size() == _uploadedSprites.size()) {
        return;
    }
    static constexpr std::uint8_t Clear[4] = {0, 0, 0, 0};
    const bool empty = pixels.empty();
    glBindTexture(GL_TEXTURE_2D, _spriteTexture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, empty ? 1 : sheet->Width(), empty ? 1 : sheet->Height(), 0,
                 GL_RGBA, GL_UNSIGNED_BYTE, empty ? Clear : pixels.data());
    // The minifying filter below reads the smaller levels, so they are made anew with each upload.
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Keeps a view of the pixels, not a copy; it serves only for the comparison above.
    _uploadedSprites = pixels;
    _spritesUploaded = true;
}

const DrawList& GlDevice::Gather(const World& world, const RenderSettings& settings, Vec2 screenSize) {
    return _gatherer.Gather(world, settings, screenSize);
}

RenderStats GlDevice::Submit(int width, int height) {
    // Counted up before anything is drawn, so that the mesh lookups and the closing Trim of one
    // frame get the same number.
    ++_frame;
    RenderStats stats;
    glViewport(0, 0, width, height);
    _viewportWidth = width;
    // glClear obeys both the scissor rectangle and the depth mask, so either one left over from
    // other drawing would keep old depths. Colour is not cleared because the sky is drawn over it.
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    DrawSky(height, stats);
    if (_list.hasCamera) {
        stats.drewCamera = true;
        UploadInstances();
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        glEnable(GL_CULL_FACE);
        glCullFace(GL_BACK);
        // Opaque meshes go first, with blending still off from DrawSky, and fill the depth buffer
        // that the transparent ones are tested against.
        DrawMeshes(false, stats);
        glEnable(GL_BLEND);
        // Alpha has its own factors so that the target's coverage stays right: half-transparent
        // over opaque gives 0.5 + 1 * 0.5 = 1, where the colour factors would give 0.25 + 0.5 =
        // 0.75.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        // Transparent surfaces are tested against depth but do not write it, so one does not cut
        // away another drawn after it. The mask stays off for the world quads too.
        glDepthMask(GL_FALSE);
        DrawMeshes(true, stats);
        glDisable(GL_CULL_FACE);
        const bool linesFirst = _debugLines && _debugLines->UnderLabels();
        if (linesFirst) {
            DrawDebugLines(height, stats);
            // DrawDebugLines turns the depth test off, and the world quads still need it to be
            // hidden behind meshes.
            glEnable(GL_DEPTH_TEST);
        }
        DrawQuads(_list.worldQuads, _worldQuads, _list.projection * _list.view, stats);
        stats.worldQuads = static_cast<int>(_list.worldQuads.size());
        if (!linesFirst) {
            DrawDebugLines(height, stats);
        }
    }
    // Set again here because without a camera the block above was skipped and blending is still
    // off from DrawSky.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // The UI draws in list order without a depth test; its z (a world-to-screen depth, say) must not clip.
    constexpr float UiDepthRange = 1e6f;
    const Mat4 pixels =
        glm::ortho(0.0f, _list.screenSize.x, 0.0f, _list.screenSize.y, -UiDepthRange, UiDepthRange);
    DrawQuads(_list.uiQuads, _uiQuads, pixels, stats);
    stats.uiQuads = static_cast<int>(_list.uiQuads.size());
    if (_list.hasCamera) {
        // Placed in the world by the camera's matrices but drawn after the UI with the depth test
        // off, so neither the UI nor the scene hides them.
        DrawQuads(_list.overUiQuads, _overUiQuads, _list.projection * _list.view, stats);
        stats.worldQuads += static_cast<int>(_list.overUiQuads.size());
    }
    glDisable(GL_BLEND);
    // Leaves depth writing on for whoever draws next, as a glClear with the mask off would not
    // clear depth.
    glDepthMask(GL_TRUE);
    glBindVertexArray(0);
    _meshes.Trim(_frame);
    return stats;
}

void GlDevice::DrawSky(int height, RenderStats& stats) {
    // With the depth test off nothing is written to the depth buffer either, so the sky stays
    // behind everything drawn later.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    _skyProgram.Use();
    SetVec3(_skyBottom, _list.skyBottom);
    SetVec3(_skyTop, _list.skyTop);
    glUniform1f(_skyHeight, static_cast<float>(height));
    // A core context draws nothing without a vertex array, even when, as here, the shader makes
    // its three vertices without attributes.
    glBindVertexArray(_emptyArray);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++stats.drawCalls;
}

// Puts the instances of all batches one after another in one buffer, which both DrawMeshes passes
// then read. Offsets count instances, not bytes: batches of 3, 0 and 5 start at 0, 3 and 3, with 8
// in total. Only the first batchCount entries of the list are used.
void GlDevice::UploadInstances() {
    _batchOffsets.resize(static_cast<std::size_t>(_list.batchCount));
    std::size_t total = 0;
    for (int i = 0; i < _list.batchCount; ++i) {
        _batchOffsets[static_cast<std::size_t>(i)] = total;
        total += _list.batches[static_cast<std::size_t>(i)].instances.size();
    }
    _instances.Begin(total * sizeof(MeshInstance));
    for (int i = 0; i < _list.batchCount; ++i) {
        const auto& instances = _list.batches[static_cast<std::size_t>(i)].instances;
        _instances.Write(_batchOffsets[static_cast<std::size_t>(i)] * sizeof(MeshInstance), instances.data(),
                         instances.size() * sizeof(MeshInstance));
    }
}

// OpenGL 3.3 and ES 3.0 cannot start an instanced draw at a later instance, so the start goes into
// the attribute offsets instead. The pointers are stored in the bound vertex array, so the mesh's
// own must be bound first.
void GlDevice::PointInstanceAttributes(std::size_t firstInstance) const {
    _instances.Bind();
    const std::size_t base = firstInstance * sizeof(MeshInstance);
    // A matrix attribute takes one location per column, here 2 to 5; the colour follows at 6.
    for (GLuint column = 0; column < 4; ++column) {
        glEnableVertexAttribArray(2 + column);
        glVertexAttribPointer(2 + column, 4, GL_FLOAT, GL_FALSE, sizeof(MeshInstance),
                              Offset(base + offsetof(MeshInstance, model) + column * sizeof(Vec4)));
        glVertexAttribDivisor(2 + column, 1);
    }
    glEnableVertexAttribArray(6);
    glVertexAttribPointer(6, 4, GL_FLOAT, GL_FALSE, sizeof(MeshInstance),
                          Offset(base + offsetof(MeshInstance, color)));
    glVertexAttribDivisor(6, 1);
}

// Called twice a frame over the same batches, each pass skipping those of the other kind.
// UploadInstances must have run, since _batchOffsets says where each batch starts.
void GlDevice::DrawMeshes(bool transparent, RenderStats& stats) {
    _meshProgram.Use();
    const MeshUniforms& u = _meshUniforms;
    const Mat4 viewProjection = _list.projection * _list.view;
    glUniformMatrix4fv(u.viewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
    SetVec3(u.toLight, _list.toLight);
    SetVec3(u.lightColor, _list.lightColor);
    SetVec3(u.cameraPosition, _list.cameraPosition);
    SetVec3(u.skyBottom, _list.skyBottom);
    SetVec3(u.skyTop, _list.skyTop);
    // Without haze the far end of a long view keeps its colours (an overhead view of a whole track).
    constexpr float NoHaze = 1e30f;
    // Doubling the end keeps it beyond the start, so the haze range never has zero length.
    glUniform2f(u.haze, _haze ? HazeStart : NoHaze, _haze ? HazeEnd : NoHaze * 2);
    for (int i = 0; i < _list.batchCount; ++i) {
        const MeshBatch& batch = _list.batches[static_cast<std::size_t>(i)];
        if (batch.key.transparent != transparent || batch.instances.empty()) {
            continue;
        }
        const GpuMesh& gpu = _meshes.Get(batch.mesh, _frame);
        // Our meshes turn clockwise as seen from their front; a mirrored object turns the other way.
        glFrontFace(batch.key.mirrored ? GL_CCW : GL_CW);
        glUniform1f(u.unlit, batch.key.shading == MeshShading::Unlit ? 1.0f : 0.0f);
        glBindVertexArray(gpu.vertexArray);
        PointInstanceAttributes(_batchOffsets[static_cast<std::size_t>(i)]);
        // The null pointer means offset 0 in the index buffer that belongs to the mesh's vertex
        // array.
        glDrawElementsInstanced(GL_TRIANGLES, gpu.indexCount, GL_UNSIGNED_INT, nullptr,
                                static_cast<GLsizei>(batch.instances.size()));
        ++stats.drawCalls;
        ++stats.meshBatches;
        stats.meshInstances += static_cast<int>(batch.instances.size());
    }
}

void GlDevice::DrawQuads(const std::vector<QuadInstance>& quads, StreamBuffer& buffer,
                         const Mat4& viewProjection, RenderStats& stats) {
    if (quads.empty()) {
        return;
    }
    _quadProgram.Use();
    glUniformMatrix4fv(_quadViewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
    // Unit 1 is selected before UseSprites, because an upload binds its texture to the active unit
    // and would otherwise displace the one on unit 0.
    glActiveTexture(GL_TEXTURE1);
    UseSprites(_list.sprites);
    // UseSprites binds nothing when the sheet is unchanged, so the bind is repeated here.
    glBindTexture(GL_TEXTURE_2D, _spriteTexture);
    glUniform1i(_quadSprites, 1);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, _atlasTexture);
    glUniform1i(_quadAtlas, 0);
    glBindVertexArray(_quadArray);
    buffer.Begin(quads.size() * sizeof(QuadInstance));
    buffer.Write(0, quads.data(), quads.size() * sizeof(QuadInstance));
    // The three quad lists share one vertex array but have a buffer each, so the pointers are set
    // again after the buffer is filled.
    PointQuadAttributes();
    glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(quads.size()));
    ++stats.drawCalls;
}

// On top of the scene (no depth test), blended, the width given in game pixels scaled to the target.
void GlDevice::DrawDebugLines(int height, RenderStats& stats) {
    if (!_debugLines || _debugLines->Empty()) {
        return;
    }
    const auto segments = _debugLines->Segments();
    // Both settings are left this way on return; Submit restores the depth test where it is still
    // needed.
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    _lineProgram.Use();
    const Mat4 viewProjection = _list.projection * _list.view;
    glUniformMatrix4fv(_lineViewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
    glUniform2f(_lineViewport, static_cast<float>(_viewportWidth), static_cast<float>(height));
    const float pixelsPerGamePixel =
        _list.screenSize.y > 0 ? static_cast<float>(height) / _list.screenSize.y : 1;
    // At least a pixel and a half wide, so that a thin line on a small target has no gaps.
    constexpr float NarrowestHalf = 0.75f;
    // On a target 960 high showing a screen 1920 high the scale is 0.5: a width of 4 gives a half
    // width of 1 pixel, while a width of 2 gives 0.5 and is raised to 0.75.
    glUniform1f(_lineHalfWidth, std::max(_debugLines->Width() * pixelsPerGamePixel * 0.5f, NarrowestHalf));
    glBindVertexArray(_lineArray);
    _lines.Begin(segments.size_bytes());
    _lines.Write(0, segments.data(), segments.size_bytes());
    PointLineAttributes();
    glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(segments.size()));
    ++stats.drawCalls;
    stats.debugLines = static_cast<int>(segments.size());
}

} // namespace Kiln
