/*
 * Gives typed access to one accessor of a parsed glTF model. Construction does the checking: it
 * finds the elements in the model's buffers, or makes zeros when there is no buffer view, then
 * lays sparse values over them, and leaves _data and _stride describing where the elements lie.
 * The Read methods then only test that the element type is one they can decode, and copy the
 * elements out. Elements are read in place where possible, so the model must outlive this object;
 * _own holds bytes only for zeros and sparse data. Problems are thrown as a ContentError that
 * starts with _where.
 */
#include "assets/GltfAccessor.hpp"

#include "scene/FieldJson.hpp"

#include <cstring>

namespace Kiln {
namespace {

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
        // An unknown type is shown by its number, so that building an error message never fails
        // itself.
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
    // Copied byte by byte because an element can start at any address in the buffer, where reading
    // through a cast pointer would break alignment rules.
    T value;
    std::memcpy(&value, at, sizeof value);
    return value;
}

std::size_t IndexSize(int componentType) {
    switch (componentType) {
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
        return 1;
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT:
        return 2;
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT:
        return 4;
    default:
        // Zero marks a type that cannot serve as an index, signed numbers and floats included.
        // Callers must test for it before using the size.
        return 0;
    }
}

// One unsigned number of the given index type (see IndexSize).
std::uint32_t LoadIndex(const unsigned char* at, int componentType) {
    switch (componentType) {
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
        return *at;
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT:
        return Load<std::uint16_t>(at);
    // Takes whatever is left as 32-bit, so the component type has to be checked first:
    // SubstituteSparse does it through IndexSize, ReadIndices through Expect.
    default:
        return Load<std::uint32_t>(at);
    }
}

} // namespace

GltfAccessor::GltfAccessor(const tinygltf::Model& model, int index, std::string where)
    : _model(&model), _where(std::move(where)), _index(index) {
    if (index < 0 || static_cast<std::size_t>(index) >= model.accessors.size()) {
        Fail("missing accessor: there is no accessor " + std::to_string(index));
    }
    _accessor = &model.accessors[static_cast<std::size_t>(index)];
    // Fails on unknown types, so the size is at least 1 from here on and the divisions in
    // ReadZeros and ViewElements cannot be by zero.
    const std::size_t elementSize = ElementSize();
    if (_accessor->bufferView == -1) { // no buffer view at all: all zeros
        ReadZeros(elementSize);
    } else {
        const Span elements = ViewElements(_accessor->bufferView, _accessor->byteOffset, Count(), elementSize,
                                           true, "accessor " + std::to_string(index));
        _data = elements.data;
        _stride = elements.stride;
    }
    // Comes last because the sparse values replace single elements of the base data, which must
    // already be in place, from a view or as zeros.
    if (_accessor->sparse.isSparse) {
        SubstituteSparse(elementSize);
    }
}

void GltfAccessor::Fail(const std::string& message) const {
    throw ContentError(_where + ": " + message);
}

std::size_t GltfAccessor::ElementSize() const {
    const int components = tinygltf::GetNumComponentsInType(static_cast<std::uint32_t>(_accessor->type));
    const int componentSize =
        tinygltf::GetComponentSizeInBytes(static_cast<std::uint32_t>(_accessor->componentType));
    // tinygltf answers -1 for a type it does not know. For known ones the size is the product: a
    // VEC3 of floats takes 3 * 4 = 12 bytes.
    if (components <= 0 || componentSize <= 0) {
        Fail("accessor " + std::to_string(_index) + " has an unknown element type");
    }
    return static_cast<std::size_t>(components) * static_cast<std::size_t>(componentSize);
}

GltfAccessor::Span GltfAccessor::ViewElements(int view, std::size_t offset, std::size_t count,
                                              std::size_t elementSize, bool strided,
                                              const std::string& what) const {
    const tinygltf::Model& model = *_model;
    if (view < 0 || static_cast<std::size_t>(view) >= model.bufferViews.size()) {
        Fail(what + " names buffer view " + std::to_string(view) + ", which does not exist");
    }
    const tinygltf::BufferView& bufferView = model.bufferViews[static_cast<std::size_t>(view)];
    const int buffer = bufferView.buffer;
    if (buffer < 0 || static_cast<std::size_t>(buffer) >= model.buffers.size()) {
        Fail("buffer view " + std::to_string(view) + " names buffer " + std::to_string(buffer) +
             ", which does not exist");
    }
    const std::vector<unsigned char>& bytes = model.buffers[static_cast<std::size_t>(buffer)].data;
    // A byteStride of 0 means that the elements are tightly packed. Sparse indices and values pass
    // strided as false and are always read packed, whatever their view says.
    const std::size_t stride = strided && bufferView.byteStride != 0 ? bufferView.byteStride : elementSize;
    // A shorter stride would make elements overlap. This also keeps the stride above zero for the
    // division below.
    if (stride < elementSize) {
        Fail(what + ": a stride of " + std::to_string(stride) + " bytes is shorter than one element");
    }
    // Written as a subtraction because the sum of offset and length could wrap around; the first
    // test keeps the subtraction from wrapping. In a buffer of 40 bytes, a view of 30 may start at
    // 10 at most.
    if (bufferView.byteLength > bytes.size() ||
        bufferView.byteOffset > bytes.size() - bufferView.byteLength) {
        Fail(what + ": its buffer view runs past the end of its buffer");
    }
    const std::size_t length = bufferView.byteLength;
    // The last element needs only its own size, not a full stride. With a view of 100 bytes,
    // offset 4, elements of 12 and a stride of 16, (100 - 4 - 12) / 16 = 5, so 6 elements fit: the
    // last starts at 84 and ends at 96. The tests before it keep the subtractions from wrapping,
    // and dividing avoids a product of count and stride that could overflow.
    if (count > 0 && (offset > length || length - offset < elementSize ||
                      (count - 1) > (length - offset - elementSize) / stride)) {
        Fail(what + ": its " + std::to_string(count) + " elements run past the end of its buffer view");
    }
    return {bytes.data() + bufferView.byteOffset + offset, stride};
}

void GltfAccessor::ReadZeros(std::size_t elementSize) {
    // Without a view no buffer bounds the count, so a tiny file could ask for any amount of
    // memory. Dividing the limit, instead of multiplying the count, keeps the test itself from
    // overflowing and makes the product below fit.
    if (Count() > MaxOwnBytes / elementSize) {
        Fail("accessor " + std::to_string(_index) + ": its " + std::to_string(Count()) +
             " elements without a buffer view would take more than " + std::to_string(MaxOwnBytes >> 20) +
             " MiB");
    }
    _own.assign(Count() * elementSize, 0);
    _data = _own.data();
    _stride = elementSize;
}

void GltfAccessor::SubstituteSparse(std::size_t elementSize) {
    const auto& sparse = _accessor->sparse;
    const std::string what = "accessor " + std::to_string(_index);
    // The negative case goes first, since the cast would turn it into a huge number. No more
    // elements can be replaced than there are.
    if (sparse.count < 0 || static_cast<std::size_t>(sparse.count) > Count()) {
        Fail(what + ": its sparse count of " + std::to_string(sparse.count) + " is beyond its " +
             std::to_string(Count()) + " elements");
    }
    // Refused before the casts below, for the same reason.
    if (sparse.indices.byteOffset < 0 || sparse.values.byteOffset < 0) {
        Fail(what + ": a sparse byte offset is negative");
    }
    const std::size_t indexSize = IndexSize(sparse.indices.componentType);
    if (indexSize == 0) {
        Fail(what + ": its sparse indices are " + ComponentName(sparse.indices.componentType) +
             " where unsigned 8, 16 or 32-bit numbers are needed");
    }
    const auto count = static_cast<std::size_t>(sparse.count);
    const Span indices =
        ViewElements(sparse.indices.bufferView, static_cast<std::size_t>(sparse.indices.byteOffset), count,
                     indexSize, false, what + " (sparse indices)");
    // The values have the accessor's own element type, so they share its element size, and each
    // can be copied over as raw bytes without decoding.
    const Span values =
        ViewElements(sparse.values.bufferView, static_cast<std::size_t>(sparse.values.byteOffset), count,
                     elementSize, false, what + " (sparse values)");
    // After ReadZeros the sizes already match and nothing is copied. Otherwise the model, which is
    // const here, cannot be patched in place. The size needs no limit of its own: the elements
    // were found to fit in their view, so packed they take no more bytes than it has.
    if (_own.size() != Count() * elementSize) { // read in place so far: copy the elements out first
        _own.resize(Count() * elementSize);
        for (std::size_t i = 0; i < Count(); ++i) {
            std::memcpy(_own.data() + i * elementSize, Element(i), elementSize);
        }
        // Switched only after the loop, because Element still has to read from the model's buffer
        // with the old stride while the copy is made.
        _data = _own.data();
        _stride = elementSize;
    }
    for (std::size_t k = 0; k < count; ++k) {
        const std::uint32_t index = LoadIndex(indices.data + k * indexSize, sparse.indices.componentType);
        // Checked for each index before the write, as the index comes from the file and would
        // otherwise reach past the end of _own.
        if (index >= Count()) {
            Fail(what + ": sparse index " + std::to_string(k) + " is " + std::to_string(index) +
                 ", beyond its " + std::to_string(Count()) + " elements");
        }
        // Value k goes to element index: with elements of 12 bytes, index 5 overwrites bytes 60 to
        // 71. If an index is repeated, the later value stays.
        std::memcpy(_own.data() + index * elementSize, values.data + k * elementSize, elementSize);
    }
}

void GltfAccessor::Expect(int type, std::initializer_list<int> componentTypes) const {
    std::string needed;
    bool known = false;
    for (const int componentType : componentTypes) {
        // The loop does not stop at a match, because it also gathers the full list of accepted
        // types for the message, such as "32-bit floats or unsigned 8-bit numbers".
        known = known || componentType == _accessor->componentType;
        needed += (needed.empty() ? "" : " or ") + ComponentName(componentType);
    }
    if (_accessor->type != type || !known) {
        Fail("accessor " + std::to_string(_index) + " holds " + TypeName(_accessor->type) + " of " +
             ComponentName(_accessor->componentType) + " where " + TypeName(type) + " of " + needed +
             " is needed");
    }
}

float GltfAccessor::Component(const unsigned char* at) const {
    switch (_accessor->componentType) {
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
        // Normalised whole numbers map their full range onto 0 to 1: a byte of 255 gives 1.0 and
        // one of 51 gives 0.2.
        return static_cast<float>(*at) / 255.0f;
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT:
        return static_cast<float>(Load<std::uint16_t>(at)) / 65535.0f;
    // Only floats are left here, because ReadVec2 lets no other component types through.
    default:
        return Load<float>(at);
    }
}

std::vector<Vec3> GltfAccessor::ReadVec3() const {
    // Must come before any element is read: the bounds were checked for the accessor's declared
    // element size, and only a VEC3 of floats makes that the 12 bytes read below.
    Expect(TINYGLTF_TYPE_VEC3, {TINYGLTF_COMPONENT_TYPE_FLOAT});
    std::vector<Vec3> out(Count());
    for (std::size_t i = 0; i < out.size(); ++i) {
        const unsigned char* at = Element(i);
        out[i] = Vec3(Load<float>(at), Load<float>(at + 4), Load<float>(at + 8));
    }
    return out;
}

std::vector<Vec2> GltfAccessor::ReadVec2() const {
    Expect(TINYGLTF_TYPE_VEC2, {TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE,
                                TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT});
    // Whole numbers without the normalised flag stand for their plain values, so dividing them as
    // Component does would give wrong results. Floats need no flag.
    if (_accessor->componentType != TINYGLTF_COMPONENT_TYPE_FLOAT && !_accessor->normalized) {
        Fail("accessor " + std::to_string(_index) + " holds whole numbers that are not normalised");
    }
    // Bytes from the first component to the second: 4 for floats, 2 for 16-bit and 1 for 8-bit
    // numbers. Expect has ruled out the rest, so the last case can only be 8-bit.
    const std::size_t size = _accessor->componentType == TINYGLTF_COMPONENT_TYPE_FLOAT            ? 4
                             : _accessor->componentType == TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT ? 2
                                                                                                  : 1;
    std::vector<Vec2> out(Count());
    for (std::size_t i = 0; i < out.size(); ++i) {
        out[i] = Vec2(Component(Element(i)), Component(Element(i) + size));
    }
    return out;
}

std::vector<std::uint32_t> GltfAccessor::ReadIndices() const {
    Expect(TINYGLTF_TYPE_SCALAR,
           {TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE, TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT,
            TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT});
    std::vector<std::uint32_t> out(Count());
    for (std::size_t i = 0; i < out.size(); ++i) {
        // Narrower indices are widened to 32 bits with their values unchanged, so callers handle
        // one type whatever the file stores.
        out[i] = LoadIndex(Element(i), _accessor->componentType);
    }
    return out;
}

} // namespace Kiln
