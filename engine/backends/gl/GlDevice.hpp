// The GL side of the renderer: its programs, buffers, the text atlas and sprite sheet textures and the
// mesh cache, and the frame's submission in draw order. The sprite sheet's picture is uploaded when a
// frame first draws from that sheet, with mipmaps so that a sprite drawn small stays smooth. GlRenderer is
// its public face.
#pragma once

#include "backends/gl/MeshCache.hpp"
#include "backends/gl/RenderStats.hpp"
#include "backends/gl/ShaderProgram.hpp"
#include "backends/gl/StreamBuffer.hpp"
#include "drawdata/DrawList.hpp"
#include "drawdata/FrameGatherer.hpp"

#include <cstdint>
#include <span>
#include <vector>

namespace Kiln {

class DebugLines;
class SpriteSheet;

class GlDevice {
public:
    GlDevice();
    ~GlDevice();
    // The destructor deletes GL objects by name, so a copy would delete the same ones twice.
    GlDevice(const GlDevice&) = delete;
    GlDevice& operator=(const GlDevice&) = delete;

    const DrawList& Gather(const World& world, const RenderSettings& settings, Vec2 screenSize);
    RenderStats Submit(int width, int height);
    void SetCamera(Ref<Camera> camera) { _gatherer.SetCamera(camera); }
    void SetDebugLines(const DebugLines* lines) { _debugLines = lines; }
    void SetHaze(bool on) { _haze = on; }

private:
    // Uniform locations of the mesh program, initialised by position in the constructor.
    struct MeshUniforms {
        int viewProjection, toLight, lightColor, cameraPosition, skyBottom, skyTop, unlit, haze;
    };

    void MakeBuffers();
    void MakeAtlasTexture();
    void UseSprites(const SpriteSheet* sheet);
    void DrawSky(int height, RenderStats& stats);
    void UploadInstances();
    void DrawMeshes(bool transparent, RenderStats& stats);
    void DrawQuads(const std::vector<QuadInstance>& quads, StreamBuffer& buffer, const Mat4& viewProjection,
                   RenderStats& stats);
    void DrawDebugLines(int height, RenderStats& stats);
    void PointQuadAttributes() const;
    void PointLineAttributes() const;
    void PointInstanceAttributes(std::size_t firstInstance) const;

    ShaderProgram _meshProgram;
    ShaderProgram _skyProgram;
    ShaderProgram _quadProgram;
    ShaderProgram _lineProgram;
    MeshUniforms _meshUniforms{};
    int _skyBottom = -1, _skyTop = -1, _skyHeight = -1;
    int _quadViewProjection = -1, _quadAtlas = -1, _quadSprites = -1;
    int _lineViewProjection = -1, _lineViewport = -1, _lineHalfWidth = -1;

    StreamBuffer _instances;
    StreamBuffer _worldQuads;
    StreamBuffer _uiQuads;
    StreamBuffer _overUiQuads;
    StreamBuffer _lines;
    unsigned _quadArray = 0;
    unsigned _lineArray = 0;
    unsigned _emptyArray = 0;
    unsigned _atlasTexture = 0;
    unsigned _spriteTexture = 0;
    std::span<const std::uint8_t> _uploadedSprites; // the picture in the sprite texture
    bool _spritesUploaded = false;

    MeshCache _meshes;
    FrameGatherer _gatherer;
    const DrawList& _list = _gatherer.List();
    std::vector<std::size_t> _batchOffsets; // first instance of each batch in the instance buffer
    std::uint64_t _frame = 0;
    const DebugLines* _debugLines = nullptr;
    bool _haze = true;
    int _viewportWidth = 1;
};

} // namespace Kiln
