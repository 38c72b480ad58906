#pragma once
// One effect on the GL device: a program per pass of every technique, built from our effect container, the
// uniforms each program uses, a sampler object per sampler parameter, and the parameter values the renderer
// has set. A pass with batched stages also gets a batched program, which reads the parameters that change
// from draw to draw from the vertex stream (see platform/shared/EffectContainer.h), and a vertex array over
// the device's stream buffers laid out for it. Needs the device's context current for every call, its
// destructor included.

#include <epoxy/gl.h>

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/shared/EffectContainer.h"
#include "platform/shared/EffectParameters.h"
#include "platform/shared/TranslucentTexels.h"

namespace platform::sdl {

struct GlTexture {
    GLuint name = 0;
    bool opaque = false; // every texel's alpha is 255
    int width = 0;
    int height = 0;
    TranslucentTexels translucent; // read back from the texture at the first question about its texels
};

// The GL texture of every live texture id.
using GlTextureTable = std::unordered_map<std::uint32_t, GlTexture>;

// The buffers every batched draw streams its vertices and indices through.
struct GlStreamBuffers {
    GLuint vertices = 0;
    GLuint indices = 0;
};

// Stands for a binding not known, so that the next use binds again.
inline constexpr GLuint UnknownBinding = ~GLuint{0};

// What is bound on the context, so that a call that would change nothing is not made.
struct GlBindings {
    GLuint program = 0;
    std::array<GLuint, 8> textures{}; // per texture unit
    std::array<GLuint, 8> samplers{};
};

class GlEffect {
public:
    struct Uniform {
        std::string name;
        GLint location = -1;
        GLenum type = 0;
        GLint textureUnit = -1; // for samplers
        mutable std::size_t slot = EffectParameters::NoSlot; // where its value was last found
    };
    // A parameter the batched program reads per vertex: `columns` vertex inputs of `width` floats each.
    struct StreamedInput {
        std::string name;
        GLint location = -1;
        int columns = 1; // 4 for a mat4
        int width = 4;   // floats per column
        int offset = 0;  // the first of its floats in a draw's block
        std::array<float, 16> initial{}; // what the plain program starts with, in block order
        mutable std::size_t slot = EffectParameters::NoSlot;
    };
    struct BatchedPass {
        GLuint program = 0;
        std::vector<Uniform> uniforms;      // the parameters shared by a whole batch
        std::vector<StreamedInput> inputs; // the parameters of each draw
        int drawFloats = 0;                 // floats of one draw's block, appended to every vertex
        GLuint vertexArray = 0;             // over the stream buffers
    };
    struct Pass {
        GLuint program = 0;
        std::vector<Uniform> uniforms;
        std::vector<std::string> opaqueWhen;
        std::unique_ptr<BatchedPass> batched; // null: drawn one mesh at a time
    };

    // Compiles and links every pass; null with the compiler's or linker's text in errors.
    static std::unique_ptr<GlEffect> build(const EffectSource& source, const std::string& fileName,
                                           const GlStreamBuffers& stream, std::string& errors);
    GlEffect(const GlEffect&) = delete;
    GlEffect& operator=(const GlEffect&) = delete;
    ~GlEffect();

    // The technique's index, or -1 when the effect has none of that name.
    [[nodiscard]] int findTechnique(std::string_view name) const;
    [[nodiscard]] int passCount(int technique) const;
    // The pass, or null when there is none.
    [[nodiscard]] const Pass* pass(int technique, int pass) const;
    // Makes the program current and hands its uniforms the values.
    void use(GLuint program, const std::vector<Uniform>& uniforms, const std::vector<NamedValue>& values,
             const GlTextureTable& textures, GlBindings& bindings) const;
    // Hands the current program's uniforms the values.
    void upload(const std::vector<Uniform>& uniforms, const std::vector<NamedValue>& values,
                const GlTextureTable& textures, GlBindings& bindings) const;
    // True when the pass writes only opaque pixels with these values (its mesh's colours being opaque).
    [[nodiscard]] bool opaqueWith(const Pass& pass, const std::vector<NamedValue>& values,
                                  const GlTextureTable& textures) const;
    // Writes the draw's block of streamed floats.
    static void streamValues(const BatchedPass& batched, const std::vector<NamedValue>& values, float* block);
    // True when the input is a parameter of each draw rather than of the batch.
    [[nodiscard]] bool streamed(std::string_view name) const;

    EffectParameters parameters;
    int currentTechnique = 0;

private:
    struct Technique {
        std::string name;
        std::vector<Pass> passes;
    };

    GlEffect() = default;
    bool buildPass(const EffectSource& effect, const PassSource& source, const std::string& label,
                   const GlStreamBuffers& stream, Pass& pass, std::string& errors);
    bool buildBatchedPass(const EffectSource& effect, const PassSource& source, const std::string& label,
                          const GlStreamBuffers& stream, const Pass& plain, BatchedPass& batched,
                          std::string& errors);
    void findUniforms(const EffectSource& effect, GLuint program, std::vector<Uniform>& uniforms);
    GLuint samplerObject(const SamplerState& state);

    std::vector<Technique> techniques;
    std::unordered_map<std::string, GLuint> samplers; // by sampler parameter name
    std::vector<std::string> streamedNames;           // of every batched pass
};

// The value under the uniform's or input's name, found through its remembered slot; null when none is set.
template <typename Named>
const EffectValue* valueFor(const Named& named, const std::vector<NamedValue>& values)
{
    if (named.slot >= values.size() || values[named.slot].name != named.name) {
        named.slot = EffectParameters::NoSlot;
        for (std::size_t index = 0; index < values.size(); ++index)
            if (values[index].name == named.name)
                named.slot = index;
        if (named.slot == EffectParameters::NoSlot)
            return nullptr;
    }
    return &values[named.slot].value;
}

} // namespace platform::sdl
