#pragma once
// The named parameter values of one effect, as both draw-device backends keep them: the newest value set
// under each name. A backend hands them to its draws when a pass begins and when they are committed.

#include <array>
#include <functional>
#include <map>
#include <span>
#include <string>
#include <string_view>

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

using EffectValues = std::map<std::string, EffectValue, std::less<>>;

class EffectParameters {
public:
    void setMatrix(std::string_view name, std::span<const float, 16> rowMajor);
    void setFloats(std::string_view name, std::span<const float> values); // at most 4 are kept
    void setTexture(std::string_view name, TextureId texture);
    [[nodiscard]] const EffectValues& values() const { return stored; }

private:
    void store(std::string_view name, const EffectValue& value);

    EffectValues stored;
};

} // namespace platform
