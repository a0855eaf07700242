// The glTF document reader as the engine uses it: the document model and its JSON parsing only. Images
// are never decoded and nothing is read from the file system, so a document can only use the bytes it
// was handed (a .glb's own binary chunk, or buffers embedded as data URIs).
#pragma once

#ifndef TINYGLTF_NO_STB_IMAGE
#define TINYGLTF_NO_STB_IMAGE
#endif
#ifndef TINYGLTF_NO_STB_IMAGE_WRITE
#define TINYGLTF_NO_STB_IMAGE_WRITE
#endif
#ifndef TINYGLTF_NO_EXTERNAL_IMAGE
#define TINYGLTF_NO_EXTERNAL_IMAGE
#endif
#ifndef TINYGLTF_NO_FS
#define TINYGLTF_NO_FS
#endif

// Its writer uses file streams but includes <fstream> only together with its own file access.
#include <fstream>
#include <tiny_gltf.h>
