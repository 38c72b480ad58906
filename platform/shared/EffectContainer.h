#pragma once
// The effect container: the text format of our effect files ("Resources/default.fx" and the others), read
// by both draw-device backends. One file holds GLSL 330 core stages grouped into techniques and passes:
//
//   // comment lines and blank lines may stand anywhere outside a stage
//   @sampler texture0 linear clamp     sampler state of a sampler2D parameter: point|linear, clamp|repeat
//   @technique Technique0              starts a technique; the first one is the effect's current technique
//   @pass                              starts the technique's next pass (numbered from 0)
//   @vertex                            the pass's vertex stage: every line up to the next directive
//   @fragment                          the pass's fragment stage, likewise
//   @batchvertex, @batchfragment       optional, both or neither: the same pass drawn for many meshes at once
//   @opaquewhen texture0 color         optional: the pass writes opaque pixels whenever every texture named is
//                                      opaque, every vector named ends in 1 and the mesh's colours are opaque
//
// A batched pass draws many meshes from one vertex stream. Its vertex stage takes, besides the three fixed
// inputs, one input per parameter that changes from draw to draw, named as the parameter (a mat4, a float or
// a vec2 to vec4), and must compute exactly what the plain stages compute with that parameter as a uniform,
// so both draw the same pixels; a value the fragment stage needs is handed on as a flat output. Every other
// parameter stays a uniform shared by the whole batch.
//
// A line whose first non-blank character is "@" is a directive; GLSL never starts a line with it. Vertex
// inputs sit at fixed locations: 0 position (vec3), 1 colour (vec4), 2 texture coordinate (vec2). Matrices
// arrive as the renderer builds them, so a stage multiplies row vectors on the left:
// gl_Position = vec4(position, 1.0) * WorldViewProj. Samplers without a @sampler line are linear and clamped.

#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class TextureFilter { Point, Linear };
enum class TextureWrap { Clamp, Repeat };

struct SamplerState {
    std::string name; // the sampler2D parameter it applies to
    TextureFilter filter = TextureFilter::Linear;
    TextureWrap wrap = TextureWrap::Clamp;
};

struct StageSource {
    std::string text;  // the GLSL lines, each ended by a newline
    int firstLine = 0; // the file line (from 1) of the text's first line, for the compiler's line numbers
};

struct PassSource {
    StageSource vertex;
    StageSource fragment;
    StageSource batchVertex; // firstLine 0: the pass has no batched form
    StageSource batchFragment;
    std::vector<std::string> opaqueWhen; // empty: the pass may always write translucent pixels
    [[nodiscard]] bool batched() const { return batchVertex.firstLine != 0; }
};

struct TechniqueSource {
    std::string name;
    std::vector<PassSource> passes; // at least one
};

struct EffectSource {
    std::vector<SamplerState> samplers;
    std::vector<TechniqueSource> techniques; // at least one
};

// Parses a container's text. On a fault returns false with "name(line): what" in errors.
[[nodiscard]] bool parseEffectContainer(std::string_view text, std::string_view fileName, EffectSource& out,
                                        std::string& errors);

// The sampler state of a parameter: its @sampler line, or linear and clamped.
[[nodiscard]] SamplerState samplerFor(const EffectSource& effect, std::string_view name);

enum class EffectFileStatus {
    Parsed,
    Unreadable, // the file does not exist or cannot be read
    Malformed,  // read, but not a container: errors says why
};

// Reads and parses an effect file; the file's own name stands in the error lines.
[[nodiscard]] EffectFileStatus loadEffectContainer(const std::string& path, EffectSource& out, std::string& errors);

} // namespace platform
