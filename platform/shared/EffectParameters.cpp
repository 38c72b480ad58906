#include "platform/shared/EffectParameters.h"

#include <algorithm>

namespace platform {

namespace {
constexpr int MaxVectorFloats = 4;
}

void EffectParameters::setMatrix(std::string_view name, std::span<const float, 16> rowMajor)
{
    EffectValue value;
    value.kind = EffectValue::Kind::Matrix;
    std::copy(rowMajor.begin(), rowMajor.end(), value.floats.begin());
    value.count = 16;
    store(name, value);
}

void EffectParameters::setFloats(std::string_view name, std::span<const float> values)
{
    EffectValue value;
    value.kind = EffectValue::Kind::Floats;
    value.count = static_cast<int>(std::min<std::size_t>(values.size(), MaxVectorFloats));
    std::copy_n(values.begin(), value.count, value.floats.begin());
    store(name, value);
}

void EffectParameters::setTexture(std::string_view name, TextureId texture)
{
    EffectValue value;
    value.kind = EffectValue::Kind::Texture;
    value.texture = texture;
    store(name, value);
}

void EffectParameters::store(std::string_view name, const EffectValue& value)
{
    auto found = stored.find(name);
    if (found != stored.end())
        found->second = value;
    else
        stored.emplace(std::string(name), value);
}

} // namespace platform
