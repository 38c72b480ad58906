// An effect container: techniques, passes, stages and sampler states, parsed from memory and from its file,
// with each sampler looked up.

#include <string_view>

#include "fuzz/FuzzSupport.h"
#include "platform/shared/EffectContainer.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    platform::EffectSource parsed;
    std::string errors;
    if (platform::parseEffectContainer(text, "fuzzed.fx", parsed, errors)) {
        for (const platform::SamplerState& sampler : parsed.samplers) {
            (void)platform::samplerFor(parsed, sampler.name);
        }
    }
    platform::EffectSource loaded;
    (void)platform::loadEffectContainer(fuzzing::writeScratch("effect.fx", {data, size}), loaded, errors);
    return 0;
}
