/*
 * Keeps each parameter as a tagged value in a flat list that grows but does not shrink. The three
 * setters build an EffectValue and pass it to store, which looks the name up through slot, then
 * appends or overwrites. Both paths raise the change count when something really changed.
 */
#include "platform/shared/EffectParameters.h"

#include <algorithm>

namespace platform {

namespace {
constexpr int MaxVectorFloats = 4;
}

std::size_t EffectParameters::setMatrix(std::string_view name, std::span<const float, 16> rowMajor)
{
    EffectValue value;
    value.kind = EffectValue::Kind::Matrix;
    std::copy(rowMajor.begin(), rowMajor.end(), value.floats.begin());
    value.count = 16;
    return store(name, value);
}

std::size_t EffectParameters::setFloats(std::string_view name, std::span<const float> values)
{
    EffectValue value;
    value.kind = EffectValue::Kind::Floats;
    // Extra floats are dropped: six values give count 4. The unused floats stay 0, so store's
    // whole-value comparison is not upset by leftovers.
    value.count = static_cast<int>(std::min<std::size_t>(values.size(), MaxVectorFloats));
    std::copy_n(values.begin(), value.count, value.floats.begin());
    return store(name, value);
}

std::size_t EffectParameters::setTexture(std::string_view name, TextureId texture)
{
    EffectValue value;
    value.kind = EffectValue::Kind::Texture;
    value.texture = texture;
    return store(name, value);
}

std::size_t EffectParameters::slot(std::string_view name) const
{
    const std::size_t count = stored.size();
    std::size_t index = lastSlot;
    for (std::size_t step = 0; step < count; ++step) {
        // With three names and lastSlot 1, the walk tries 2, 0, then 1, so each slot is tested
        // once.
        index = index + 1 < count ? index + 1 : 0;
        if (stored[index].name == name) {
            lastSlot = index;
            return index;
        }
    }
    return NoSlot;
}

const EffectValue* EffectParameters::find(std::string_view name) const
{
    std::size_t index = slot(name);
    // The pointer reaches into stored, so setting a new name may invalidate it.
    return index == NoSlot ? nullptr : &stored[index].value;
}

std::size_t EffectParameters::store(std::string_view name, const EffectValue& value)
{
    std::size_t index = slot(name);
    if (index == NoSlot) {
        stored.push_back({std::string(name), value});
        ++changes;
        return stored.size() - 1;
    }
    // An equal value leaves the count alone; a NaN never equals itself, so it counts every time.
    if (!(stored[index].value == value)) {
        stored[index].value = value;
        ++changes;
    }
    return index;
}

} // namespace platform
