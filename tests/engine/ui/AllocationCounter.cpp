// This test program's one replacement of the global allocator.
#include "support/ReplacedAllocator.hpp"
