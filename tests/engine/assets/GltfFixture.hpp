// Builds small glTF files in memory for the importer's tests: typed accessors packed into one binary
// buffer, and the document around them, written out as a .glb or as a .gltf with the buffer embedded.
// Tests edit `document` (and `binary`) freely before writing, to make the faults they check.
#pragma once

#include "scene/FieldJson.hpp"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace KilnTests {

class GltfFixture {
public:
    static constexpr int UnsignedByte = 5121;
    static constexpr int UnsignedShort = 5123;
    static constexpr int UnsignedInt = 5125;
    static constexpr int Float = 5126;

    Kiln::Json document = {{"asset", {{"version", "2.0"}}},
                           {"bufferViews", Kiln::Json::array()},
                           {"accessors", Kiln::Json::array()}};
    std::string binary;

    // Appends the values as a buffer view of their own; gives the view's index.
    template <class T>
    int AddView(const std::vector<T>& values) {
        Pad(binary, '\0');
        const std::size_t offset = binary.size();
        binary.append(reinterpret_cast<const char*>(values.data()), values.size() * sizeof(T));
        document["bufferViews"].push_back(
            {{"buffer", 0}, {"byteOffset", offset}, {"byteLength", values.size() * sizeof(T)}});
        return static_cast<int>(document["bufferViews"].size() - 1);
    }

    // Appends the values as a buffer view of their own and an accessor over it; gives the accessor's index.
    template <class T>
    int AddAccessor(const std::vector<T>& values, const char* type, int componentType, std::size_t count) {
        const int view = AddView(values);
        document["accessors"].push_back(
            {{"bufferView", view}, {"componentType", componentType}, {"count", count}, {"type", type}});
        return static_cast<int>(document["accessors"].size() - 1);
    }

    // An accessor without a buffer view: all zeros until sparse values replace some.
    int AddZeros(const char* type, int componentType, std::size_t count) {
        document["accessors"].push_back({{"componentType", componentType}, {"count", count}, {"type", type}});
        return static_cast<int>(document["accessors"].size() - 1);
    }

    // Makes an accessor sparse: element indices[k] reads values' k-th element.
    template <class I, class V>
    void MakeSparse(int accessor, const std::vector<I>& indices, int indexType,
                    const std::vector<V>& values) {
        const int indexView = AddView(indices);
        const int valueView = AddView(values);
        document["accessors"][static_cast<std::size_t>(accessor)]["sparse"] = {
            {"count", indices.size()},
            {"indices", {{"bufferView", indexView}, {"componentType", indexType}}},
            {"values", {{"bufferView", valueView}}}};
    }

    std::string Glb() const {
        std::string bin = binary;
        Pad(bin, '\0');
        Kiln::Json doc = document;
        doc["buffers"] = {{{"byteLength", binary.size()}}};
        std::string json = doc.dump();
        Pad(json, ' ');
        std::string out = "glTF";
        Word(out, 2);
        Word(out, static_cast<std::uint32_t>(12 + 8 + json.size() + 8 + bin.size()));
        Word(out, static_cast<std::uint32_t>(json.size()));
        out += "JSON" + json;
        Word(out, static_cast<std::uint32_t>(bin.size()));
        out += std::string("BIN\0", 4) + bin;
        return out;
    }

    std::string Gltf() const {
        Kiln::Json doc = document;
        doc["buffers"] = {{{"byteLength", binary.size()},
                           {"uri", "data:application/octet-stream;base64," + Base64(binary)}}};
        return doc.dump();
    }

    // The 32-bit little-endian number at a byte offset of a file.
    static void SetWord(std::string& file, std::size_t at, std::uint32_t value) {
        for (int i = 0; i < 4; ++i) {
            file[at + static_cast<std::size_t>(i)] = static_cast<char>((value >> (8 * i)) & 0xFF);
        }
    }

private:
    static void Pad(std::string& text, char with) {
        while (text.size() % 4 != 0) {
            text += with;
        }
    }
    static void Word(std::string& out, std::uint32_t value) {
        out.append(4, '\0');
        SetWord(out, out.size() - 4, value);
    }
    static std::string Base64(const std::string& bytes) {
        static const char digits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
        std::string out;
        for (std::size_t i = 0; i < bytes.size(); i += 3) {
            std::uint32_t group = 0;
            const std::size_t n = std::min<std::size_t>(3, bytes.size() - i);
            for (std::size_t k = 0; k < 3; ++k) {
                group = group << 8 | (k < n ? static_cast<unsigned char>(bytes[i + k]) : 0u);
            }
            for (std::size_t k = 0; k < 4; ++k) {
                out += k <= n ? digits[(group >> (18 - 6 * k)) & 63] : '=';
            }
        }
        return out;
    }
};

} // namespace KilnTests
