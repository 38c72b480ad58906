/*
 * Gathers small meshes into one vertex stream and one index list. The caller asks accepts(), calls
 * start() when it refuses, then add() for each draw, and clear() once the run is issued.
 */
#include "platform/sdl/GlBatch.h"

#include <cstring>

namespace platform::sdl {

bool GlBatch::accepts(const Key& key, const std::vector<NamedValue>& values) const
{
    if (empty() || !(key == runKey))
        return false;
    // Only what the batched program takes as uniforms has to agree; other parameters do not reach it.
    for (const GlEffect::Uniform& uniform : runKey.pass->batched->uniforms) {
        const EffectValue* value = valueFor(uniform, values);
        const EffectValue* first = valueFor(uniform, sharedValues);
        // A uniform must be missing from both value lists, or present in both with equal values.
        if ((value == nullptr) != (first == nullptr) || (value && !(*value == *first)))
            return false;
    }
    return true;
}

void GlBatch::start(const Key& key, const std::vector<NamedValue>& values)
{
    runKey = key;
    sharedValues = values;
}

void GlBatch::add(std::span<const DrawVertex> vertices, std::span<const std::uint16_t> meshIndices,
                  std::span<const float> drawBlock)
{
    const std::size_t vertexBytes = sizeof(DrawVertex) + drawBlock.size_bytes();
    std::size_t at = vertexData.size();
    vertexData.resize(at + vertexBytes * vertices.size());
    for (const DrawVertex& vertex : vertices) {
        std::memcpy(vertexData.data() + at, &vertex, sizeof(DrawVertex));
        std::memcpy(vertexData.data() + at + sizeof(DrawVertex), drawBlock.data(), drawBlock.size_bytes());
        at += vertexBytes;
    }
    // Mesh indices count from the mesh's own first vertex, so they are shifted by what is already
    // held: after 4 vertices, index 2 becomes 6.
    for (std::uint16_t index : meshIndices)
        indices.push_back(vertexCount + index);
    vertexCount += static_cast<std::uint32_t>(vertices.size());
}

void GlBatch::clear()
{
    vertexData.clear();
    // The empty index list is what makes empty() true, so accepts() refuses until a new run has
    // content.
    indices.clear();
    vertexCount = 0;
    runKey = {};
}

} // namespace platform::sdl
