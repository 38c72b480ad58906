#pragma once
// One effect on the GL device: a program per pass of every technique, built from our effect container, the
// uniforms each program uses, a sampler object per sampler parameter, and the parameter values the renderer
// has set. Needs the device's context current for every call, its destructor included.

#include <epoxy/gl.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/shared/EffectContainer.h"
#include "platform/shared/EffectParameters.h"

namespace platform::sdl {

// The GL texture of every live texture id.
using GlTextureTable = std::unordered_map<std::uint32_t, GLuint>;

class GlEffect {
public:
    // Compiles and links every pass; null with the compiler's or linker's text in errors.
    static std::unique_ptr<GlEffect> build(const EffectSource& source, const std::string& fileName,
                                           std::string& errors);
    GlEffect(const GlEffect&) = delete;
    GlEffect& operator=(const GlEffect&) = delete;
    ~GlEffect();

    // The technique's index, or -1 when the effect has none of that name.
    [[nodiscard]] int findTechnique(std::string_view name) const;
    [[nodiscard]] int passCount(int technique) const;
    // Makes the pass's program current and hands it every parameter value.
    void usePass(int technique, int pass, const GlTextureTable& textures) const;
    // Hands the current pass's program the values set since it began.
    void upload(int technique, int pass, const GlTextureTable& textures) const;

    EffectParameters parameters;
    int currentTechnique = 0;

private:
    struct Uniform {
        std::string name;
        GLint location = -1;
        GLenum type = 0;
        GLint textureUnit = -1; // for samplers
    };
    struct Pass {
        GLuint program = 0;
        std::vector<Uniform> uniforms;
    };
    struct Technique {
        std::string name;
        std::vector<Pass> passes;
    };

    GlEffect() = default;
    bool buildPass(const EffectSource& effect, const PassSource& source, const std::string& label, Pass& pass,
                   std::string& errors);
    GLuint samplerObject(const SamplerState& state);

    std::vector<Technique> techniques;
    std::unordered_map<std::string, GLuint> samplers; // by sampler parameter name
};

} // namespace platform::sdl
