// A checked view of one accessor of a loaded glTF document: the typed elements it reads from a buffer
// view of a buffer. Construction checks that the accessor, its buffer view and its buffer exist and that
// every element lies inside both the view and the buffer; each Read checks the element type. So reads
// never leave the loaded bytes, whatever the file says. Faults are ContentErrors whose message starts
// with the `where` given (the file and the part being read).
//
// Elements are read in place where they can be. An accessor without a buffer view holds zeros, and a
// sparse accessor replaces some of its elements with values listed apart: both are written out into an
// array of the accessor's own (with a size limit, since a file can claim any count of zeros).
#pragma once

#include "assets/TinyGltf.hpp"
#include "core/Types.hpp"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Kiln {

class GltfAccessor {
public:
    // The most bytes an accessor's elements may take when they are not read in place.
    static constexpr std::size_t MaxOwnBytes = std::size_t{64} << 20;

    GltfAccessor(const tinygltf::Model& model, int index, std::string where);
    // It may point into its own storage.
    GltfAccessor(const GltfAccessor&) = delete;
    GltfAccessor& operator=(const GltfAccessor&) = delete;

    std::size_t Count() const { return _accessor->count; }

    // Three 32-bit floats per element (positions, normals).
    std::vector<Vec3> ReadVec3() const;
    // Two components per element: 32-bit floats, or 8/16-bit unsigned numbers normalised to [0, 1].
    std::vector<Vec2> ReadVec2() const;
    // One unsigned 8, 16 or 32-bit number per element.
    std::vector<std::uint32_t> ReadIndices() const;

private:
    // Where a run of elements lies in a buffer view, checked against the view and its buffer.
    struct Span {
        const unsigned char* data = nullptr;
        std::size_t stride = 0;
    };

    [[noreturn]] void Fail(const std::string& message) const;
    std::size_t ElementSize() const;
    Span ViewElements(int view, std::size_t offset, std::size_t count, std::size_t elementSize, bool strided,
                      const std::string& what) const;
    void ReadZeros(std::size_t elementSize);
    void SubstituteSparse(std::size_t elementSize);
    void Expect(int type, std::initializer_list<int> componentTypes) const;
    const unsigned char* Element(std::size_t i) const { return _data + i * _stride; }
    float Component(const unsigned char* at) const;

    const tinygltf::Model* _model = nullptr;
    const tinygltf::Accessor* _accessor = nullptr;
    std::string _where;
    int _index = 0;
    const unsigned char* _data = nullptr;
    std::size_t _stride = 0;
    std::vector<unsigned char> _own; // the elements when they are not read in place
};

} // namespace Kiln
