#include "drawdata/DrawList.hpp"

namespace Kiln {

void DrawList::Clear() {
    for (MeshBatch& batch : batches) {
        batch.instances.clear();
        batch.mesh.reset(); // a mesh no longer drawn is not kept alive by an idle batch
    }
    batchCount = 0;
    worldQuads.clear();
    uiQuads.clear();
    worldLabels.clear();
    uiRects.clear();
    overUiQuads.clear();
    hasCamera = false;
}

MeshBatch& DrawList::BatchFor(const MeshBatchKey& key) {
    // A frame has a few dozen batches at most: a linear search beats hashing here.
    for (int i = 0; i < batchCount; ++i) {
        if (batches[static_cast<std::size_t>(i)].key == key) {
            return batches[static_cast<std::size_t>(i)];
        }
    }
    if (static_cast<std::size_t>(batchCount) == batches.size()) {
        batches.emplace_back();
    }
    MeshBatch& batch = batches[static_cast<std::size_t>(batchCount++)];
    batch.key = key;
    batch.instances.clear();
    return batch;
}

int DrawList::InstanceCount() const {
    int count = 0;
    for (int i = 0; i < batchCount; ++i) {
        count += static_cast<int>(batches[static_cast<std::size_t>(i)].instances.size());
    }
    return count;
}

} // namespace Kiln
