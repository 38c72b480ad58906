#pragma once
// The run of draws the GL device has taken and not yet issued: consecutive draws with one effect pass, one
// set of shared parameter values (textures and samplers among them), one viewport and fill mode, and one
// blending state, gathered into one vertex stream (each mesh vertex followed by its draw's own streamed
// values) and one index list, to go out as one draw call.

#include <cstdint>
#include <span>
#include <vector>

#include "platform/DrawDevice.h"
#include "platform/sdl/GlEffect.h"

namespace platform::sdl {

class GlBatch {
public:
    // What every draw of a run shares.
    struct Key {
        const GlEffect* effect = nullptr;
        const GlEffect::Pass* pass = nullptr;
        bool opaque = false; // drawn without blending
        bool operator==(const Key&) const = default;
    };

    [[nodiscard]] bool empty() const { return indices.empty(); }
    [[nodiscard]] const Key& key() const { return runKey; }
    // The parameter values of the run's first draw; those the pass shares are the same for every draw.
    [[nodiscard]] const std::vector<NamedValue>& shared() const { return sharedValues; }
    // True when a draw with these values and key joins the run: the run is not empty and has the same key
    // and the same values of every uniform of the batched program.
    [[nodiscard]] bool accepts(const Key& key, const std::vector<NamedValue>& values) const;
    // Starts a new run (the last one must have been issued and cleared).
    void start(const Key& key, const std::vector<NamedValue>& values);
    // Appends the mesh with the draw's block of streamed floats after every vertex.
    void add(std::span<const DrawVertex> vertices, std::span<const std::uint16_t> indices,
             std::span<const float> drawBlock);
    void clear();

    [[nodiscard]] std::span<const std::byte> vertexBytes() const { return vertexData; }
    [[nodiscard]] std::span<const std::uint32_t> indexList() const { return indices; }

private:
    Key runKey;
    std::vector<NamedValue> sharedValues;
    std::vector<std::byte> vertexData;
    std::vector<std::uint32_t> indices;
    std::uint32_t vertexCount = 0;
};

} // namespace platform::sdl
