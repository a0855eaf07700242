// A checked view of one accessor of a loaded glTF document: the typed elements it reads from a buffer
// view of a buffer. Construction checks that the accessor, its buffer view and its buffer exist, that it
// is not sparse and that every element lies inside both the view and the buffer; each Read checks the
// element type. So reads never leave the loaded bytes, whatever the file says. Faults are ContentErrors
// whose message starts with the `where` given (the file and the part being read).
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
    GltfAccessor(const tinygltf::Model& model, int index, std::string where);

    std::size_t Count() const { return _accessor->count; }

    // Three 32-bit floats per element (positions, normals).
    std::vector<Vec3> ReadVec3() const;
    // Two components per element: 32-bit floats, or 8/16-bit unsigned numbers normalised to [0, 1].
    std::vector<Vec2> ReadVec2() const;
    // One unsigned 8, 16 or 32-bit number per element.
    std::vector<std::uint32_t> ReadIndices() const;

private:
    [[noreturn]] void Fail(const std::string& message) const;
    void CheckLayout();
    void Expect(int type, std::initializer_list<int> componentTypes) const;
    const unsigned char* Element(std::size_t i) const { return _data + i * _stride; }
    float Component(const unsigned char* at) const;

    const tinygltf::Accessor* _accessor = nullptr;
    const tinygltf::BufferView* _view = nullptr;
    const tinygltf::Buffer* _buffer = nullptr;
    std::string _where;
    int _index = 0;
    const unsigned char* _data = nullptr;
    std::size_t _stride = 0;
};

} // namespace Kiln
