/*
 * Resolves an accessor to a start address and a stride over the loaded buffer bytes, then copies
 * its elements out into vectors. The constructor follows the chain from accessor to buffer view to
 * buffer, and CheckLayout then derives `_stride` and `_data` from the three. Each Read calls
 * Expect first and then steps through Element(i), which checks nothing itself: the reads stay in
 * range because CheckLayout has measured every element and Expect has fixed the element's type.
 * The object keeps pointers into the model, so the model must outlive it.
 */
#include "assets/GltfAccessor.hpp"

#include "scene/FieldJson.hpp"

#include <cstring>

namespace Kiln {
namespace {

// Types without a case, such as the matrices, are reported by their number.
std::string TypeName(int type) {
    switch (type) {
    case TINYGLTF_TYPE_SCALAR:
        return "SCALAR";
    case TINYGLTF_TYPE_VEC2:
        return "VEC2";
    case TINYGLTF_TYPE_VEC3:
        return "VEC3";
    case TINYGLTF_TYPE_VEC4:
        return "VEC4";
    default:
        return "type " + std::to_string(type);
    }
}

std::string ComponentName(int componentType) {
    switch (componentType) {
    case TINYGLTF_COMPONENT_TYPE_BYTE:
        return "signed 8-bit numbers";
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
        return "unsigned 8-bit numbers";
    case TINYGLTF_COMPONENT_TYPE_SHORT:
        return "signed 16-bit numbers";
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT:
        return "unsigned 16-bit numbers";
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT:
        return "unsigned 32-bit numbers";
    case TINYGLTF_COMPONENT_TYPE_FLOAT:
        return "32-bit floats";
    default:
        return "component type " + std::to_string(componentType);
    }
}

// Elements are stored little-endian, as on every machine the engine runs on (x86, ARM, WebAssembly).
template <class T>
T Load(const unsigned char* at) {
    // Copied byte by byte because `at` need not be aligned for T; reading through a cast pointer
    // would be undefined there.
    T value;
    std::memcpy(&value, at, sizeof value);
    return value;
}

} // namespace

GltfAccessor::GltfAccessor(const tinygltf::Model& model, int index, std::string where)
    : _where(std::move(where)), _index(index) {
    // Each index is checked before the pointer it selects is taken, and a failure throws out of
    // the constructor, so no partly checked accessor can exist.
    if (index < 0 || static_cast<std::size_t>(index) >= model.accessors.size()) {
        Fail("missing accessor: there is no accessor " + std::to_string(index));
    }
    _accessor = &model.accessors[static_cast<std::size_t>(index)];
    if (_accessor->sparse.isSparse) {
        Fail("accessor " + std::to_string(index) + " is sparse, which is not supported");
    }
    const int view = _accessor->bufferView;
    // glTF lets an accessor leave out its buffer view, which tinygltf stores as -1; such an
    // accessor is refused here too.
    if (view < 0 || static_cast<std::size_t>(view) >= model.bufferViews.size()) {
        Fail("accessor " + std::to_string(index) + " names buffer view " + std::to_string(view) +
             ", which does not exist");
    }
    _view = &model.bufferViews[static_cast<std::size_t>(view)];
    const int buffer = _view->buffer;
    if (buffer < 0 || static_cast<std::size_t>(buffer) >= model.buffers.size()) {
        Fail("buffer view " + std::to_string(view) + " names buffer " + std::to_string(buffer) +
             ", which does not exist");
    }
    _buffer = &model.buffers[static_cast<std::size_t>(buffer)];
    CheckLayout();
}

void GltfAccessor::Fail(const std::string& message) const {
    throw ContentError(_where + ": " + message);
}

void GltfAccessor::CheckLayout() {
    const int components = tinygltf::GetNumComponentsInType(static_cast<std::uint32_t>(_accessor->type));
    const int componentSize =
        tinygltf::GetComponentSizeInBytes(static_cast<std::uint32_t>(_accessor->componentType));
    // tinygltf answers -1 for a type it does not know. This test must come before the casts below,
    // which would turn -1 into a huge size.
    if (components <= 0 || componentSize <= 0) {
        Fail("accessor " + std::to_string(_index) + " has an unknown element type");
    }
    const auto elementSize = static_cast<std::size_t>(components) * static_cast<std::size_t>(componentSize);
    // A stride of 0 means tightly packed elements: three floats give 3 * 4 = 12 bytes from one
    // element to the next. Interleaved data names a larger stride.
    _stride = _view->byteStride == 0 ? elementSize : _view->byteStride;
    if (_stride < elementSize) {
        Fail("accessor " + std::to_string(_index) + ": a stride of " + std::to_string(_stride) +
             " bytes is shorter than one element");
    }
    const std::size_t bufferSize = _buffer->data.size();
    // Compared by subtraction, since offset plus length could overflow; the first test keeps the
    // subtraction from wrapping.
    if (_view->byteLength > bufferSize || _view->byteOffset > bufferSize - _view->byteLength) {
        Fail("accessor " + std::to_string(_index) + ": its buffer view runs past the end of its buffer");
    }
    const std::size_t count = _accessor->count;
    if (count > 0) {
        const std::size_t offset = _accessor->byteOffset;
        const std::size_t length = _view->byteLength;
        // The last element needs only its own size, not a whole stride. With 12-byte elements, a
        // stride of 32 and a view of 76 bytes, (76 - 12) / 32 = 2, so count - 1 may be 2 and three
        // elements fit. Dividing avoids the overflow that count * stride could have, and the test
        // for count > 0 keeps count - 1 from wrapping.
        if (offset > length || length - offset < elementSize ||
            (count - 1) > (length - offset - elementSize) / _stride) {
            Fail("accessor " + std::to_string(_index) + ": its " + std::to_string(count) +
                 " elements run past the end of its buffer view");
        }
    }
    // The view's offset counts from the start of the buffer and the accessor's from the start of
    // the view, so both are added.
    _data = _buffer->data.data() + _view->byteOffset + _accessor->byteOffset;
}

// Gathers the names of all accepted component types while looking for a match, so that the message
// can list every choice, joined by "or".
void GltfAccessor::Expect(int type, std::initializer_list<int> componentTypes) const {
    std::string needed;
    bool known = false;
    for (const int componentType : componentTypes) {
        known = known || componentType == _accessor->componentType;
        needed += (needed.empty() ? "" : " or ") + ComponentName(componentType);
    }
    if (_accessor->type != type || !known) {
        Fail("accessor " + std::to_string(_index) + " holds " + TypeName(_accessor->type) + " of " +
             ComponentName(_accessor->componentType) + " where " + TypeName(type) + " of " + needed +
             " is needed");
    }
}

// Scales whole numbers to [0, 1] by their largest value: an 8-bit 51 gives 51 / 255 = 0.2. The
// default case is a float because ReadVec2, the caller, lets no other type through Expect.
float GltfAccessor::Component(const unsigned char* at) const {
    switch (_accessor->componentType) {
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
        return static_cast<float>(*at) / 255.0f;
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT:
        return static_cast<float>(Load<std::uint16_t>(at)) / 65535.0f;
    default:
        return Load<float>(at);
    }
}

std::vector<Vec3> GltfAccessor::ReadVec3() const {
    Expect(TINYGLTF_TYPE_VEC3, {TINYGLTF_COMPONENT_TYPE_FLOAT});
    std::vector<Vec3> out(Count());
    for (std::size_t i = 0; i < out.size(); ++i) {
        const unsigned char* at = Element(i);
        // Offsets 4 and 8 lie inside the 12-byte element that CheckLayout measured, as Expect has
        // just confirmed three floats.
        out[i] = Vec3(Load<float>(at), Load<float>(at + 4), Load<float>(at + 8));
    }
    return out;
}

std::vector<Vec2> GltfAccessor::ReadVec2() const {
    Expect(TINYGLTF_TYPE_VEC2, {TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE,
                                TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT});
    // Component always divides whole numbers by their maximum, which is right only for data
    // flagged as normalised.
    if (_accessor->componentType != TINYGLTF_COMPONENT_TYPE_FLOAT && !_accessor->normalized) {
        Fail("accessor " + std::to_string(_index) + " holds whole numbers that are not normalised");
    }
    // Size of one component in bytes, which is the distance from the first to the second.
    const std::size_t size = _accessor->componentType == TINYGLTF_COMPONENT_TYPE_FLOAT            ? 4
                             : _accessor->componentType == TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT ? 2
                                                                                                  : 1;
    std::vector<Vec2> out(Count());
    for (std::size_t i = 0; i < out.size(); ++i) {
        out[i] = Vec2(Component(Element(i)), Component(Element(i) + size));
    }
    return out;
}

// Widens every index to 32 bits. The values are not compared with a vertex count here, since the
// accessor knows none; AppendTriangles does that.
std::vector<std::uint32_t> GltfAccessor::ReadIndices() const {
    Expect(TINYGLTF_TYPE_SCALAR,
           {TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE, TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT,
            TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT});
    std::vector<std::uint32_t> out(Count());
    for (std::size_t i = 0; i < out.size(); ++i) {
        const unsigned char* at = Element(i);
        switch (_accessor->componentType) {
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
            out[i] = *at;
            break;
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT:
            out[i] = Load<std::uint16_t>(at);
            break;
        default:
            out[i] = Load<std::uint32_t>(at);
            break;
        }
    }
    return out;
}

} // namespace Kiln
