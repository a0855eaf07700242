// The reader's code, compiled once for the whole engine.
#define TINYGLTF_IMPLEMENTATION
#include "assets/TinyGltf.hpp"
