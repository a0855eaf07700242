// Meshes made in a modelling tool, read from glTF 2.0 files: binary ".glb", or ".gltf" text whose buffers
// are embedded as data URIs (a buffer in a separate file is refused: content names one file per mesh).
//
// Which mesh: the one on the first node, depth first, of the file's default scene (else its first scene)
// that carries a mesh. Every node of that scene carrying the same mesh places a copy of it, by that
// node's transform and its parents', and the copies are merged in the order found; without such a node,
// the file's first mesh as it is. All of that mesh's primitives are merged into one Mesh.
//
// What is read: positions; normals, computed from the faces when any primitive has none; the first uv
// set (floats, or 8/16-bit numbers normalised to [0, 1]) when every primitive has one; indices of 8, 16
// or 32 bits, or none (then each three vertices in order are a triangle). Only triangle lists are
// accepted. Accessors may be sparse, and one without a buffer view reads as zeros (see GltfAccessor).
// Morph targets shape each copy by the weights of its node, else the mesh's default weights: their
// position and normal displacements are added at import (a file is drawn as it was exported, not
// animated). Vertex colours (COLOR_0) are left out, with a warning, since meshes carry none. Materials,
// images, skins and animations are ignored.
//
// Space: glTF is right-handed, with an asset's front facing +Z, its up +Y and its right -X. Mirroring X
// maps that onto our left-handed space with front, up and right kept; each triangle's corners are then
// reversed so that faces still point outward (see Mesh for the winding rule). Uv stay as stored, with
// their origin at the image's top-left corner.
//
// A malformed file (bad magic, a truncated chunk, a missing accessor, data outside its buffer, a mode
// other than triangles, an index out of range, a sparse index beyond its accessor, morph weights of the
// wrong count, a number that is not finite, ...) is a ContentError that names the file and the fault.
// Nothing half-read is returned and nothing outside the bytes is read.
#pragma once

#include "render/Mesh.hpp"

#include <string_view>

namespace Kiln {

class GltfImport {
public:
    // True for resource paths this importer reads: those ending in ".glb" or ".gltf".
    static bool Handles(std::string_view path);

    // `bytes` is the whole file. `file` names it in messages, becomes the mesh's name, and its extension
    // tells the binary form (".glb") from the text form.
    static Mesh Import(std::string_view bytes, std::string_view file);
};

} // namespace Kiln
