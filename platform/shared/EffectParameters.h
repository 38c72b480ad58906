#pragma once
// The named parameter values of one effect, as both draw-device backends keep them: the newest value set
// under each name. A backend hands them to its draws when a pass begins and when they are committed.
//
// An effect has a handful of parameters, so they are kept flat, in the order their names were first set:
// a name keeps its slot for the effect's life, and a lookup is a short walk over the names.

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/DrawDevice.h"

namespace platform {

struct EffectValue {
    enum class Kind { Matrix, Floats, Texture };
    Kind kind = Kind::Floats;
    std::array<float, 16> floats{}; // a matrix row-major, or the first `count` floats
    int count = 0;                  // floats in use: 16 for a matrix, 1 to 4 otherwise, 0 for a texture
    TextureId texture;              // for a texture
    bool operator==(const EffectValue&) const = default;
};

struct NamedValue {
    std::string name;
    EffectValue value;
};

class EffectParameters {
public:
    // Each returns the name's slot.
    std::size_t setMatrix(std::string_view name, std::span<const float, 16> rowMajor);
    std::size_t setFloats(std::string_view name, std::span<const float> values); // at most 4 are kept
    std::size_t setTexture(std::string_view name, TextureId texture);

    // The slot of the name, or NoSlot when it was never set.
    static constexpr std::size_t NoSlot = static_cast<std::size_t>(-1);
    [[nodiscard]] std::size_t slot(std::string_view name) const;
    [[nodiscard]] const EffectValue* find(std::string_view name) const;
    [[nodiscard]] const std::vector<NamedValue>& values() const { return stored; }
    // Counts up whenever a value changes, so a backend can tell a snapshot is still current.
    [[nodiscard]] std::uint64_t version() const { return changes; }

private:
    std::size_t store(std::string_view name, const EffectValue& value);

    std::vector<NamedValue> stored;
    std::uint64_t changes = 0;
    // Callers set the same names in the same order draw after draw, so the walk starts after the last one.
    mutable std::size_t lastSlot = 0;
};

} // namespace platform
