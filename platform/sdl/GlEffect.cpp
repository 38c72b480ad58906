/*
 * Turns an effect's shader sources into GL programs and feeds those programs the renderer's
 * values. Building goes pass by pass: the plain program is compiled, linked and asked for its
 * uniforms, then, where the pass has batched stages, a second program is built along with a vertex
 * array over the shared stream buffers. For drawing, use and upload hand uniforms their values and
 * skip binds that GlBindings says are already in place, while streamValues writes one draw's
 * parameters as floats for its vertices. The lists found at build time (uniforms, streamed inputs,
 * samplers) drive all of this, so drawing asks GL for no names.
 */
#include "platform/sdl/GlEffect.h"

#include <algorithm>
#include <cstddef>

namespace platform::sdl {

namespace {

constexpr std::string_view VersionDirective = "#version";
constexpr std::string_view ArraySuffix = "[0]";

// The stage's text, with a #line after its #version line so the compiler's line numbers are the file's.
std::string stageText(const StageSource& stage)
{
    const std::string& text = stage.text;
    std::size_t firstEnd = text.find('\n');
    if (!text.starts_with(VersionDirective) || firstEnd == std::string::npos)
        return text;
    return text.substr(0, firstEnd + 1) + "#line " + std::to_string(stage.firstLine + 1) + '\n' +
           text.substr(firstEnd + 1);
}

std::string shaderLog(GLuint shader)
{
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    // GL's length counts the closing null, and is 0 when there is no log. At least one character
    // is kept so that c_str below finds an end, and the resize then cuts the string at the first
    // null.
    std::string log(static_cast<std::size_t>(std::max(length, 1)), '\0');
    glGetShaderInfoLog(shader, length, nullptr, log.data());
    log.resize(std::char_traits<char>::length(log.c_str()));
    return log;
}

std::string programLog(GLuint program)
{
    GLint length = 0;
    glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
    std::string log(static_cast<std::size_t>(std::max(length, 1)), '\0');
    glGetProgramInfoLog(program, length, nullptr, log.data());
    log.resize(std::char_traits<char>::length(log.c_str()));
    return log;
}

// Gives 0 on failure, with the log appended to errors rather than replacing it, so the texts of
// several stages can gather there. On success the caller owns the shader.
GLuint compileStage(GLenum kind, const StageSource& stage, const std::string& label, std::string& errors)
{
    std::string text = stageText(stage);
    const char* source = text.c_str();
    GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint compiled = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (compiled != GL_TRUE) {
        errors += label + (kind == GL_VERTEX_SHADER ? " vertex stage:\n" : " fragment stage:\n") + shaderLog(shader);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

bool isSampler(GLenum type)
{
    return type == GL_SAMPLER_2D;
}

// Also serves as the test for a float or float vector: matrices, samplers and integer types give
// 0, which callers take as "not to be handled as plain floats".
int vectorWidth(GLenum type)
{
    switch (type) {
    case GL_FLOAT:
        return 1;
    case GL_FLOAT_VEC2:
        return 2;
    case GL_FLOAT_VEC3:
        return 3;
    case GL_FLOAT_VEC4:
        return 4;
    default:
        return 0;
    }
}

// Vertex inputs every stage takes at fixed locations (see platform/shared/EffectContainer.h).
constexpr GLuint PositionInput = 0;
constexpr GLuint ColorInput = 1;
constexpr GLuint TexCoordInput = 2;
// Streamed floats begin at this byte of each vertex, so it has to agree with the size of
// DrawVertex and with the offsets used when the vertex array is laid out.
constexpr std::size_t FixedVertexBytes = 24; // a DrawVertex, before a draw's streamed floats

bool fixedInput(std::string_view name)
{
    return name == "vertexPosition" || name == "vertexColor" || name == "vertexTexCoord";
}

// Takes over both shaders and deletes them whether or not the link worked; a linked program keeps
// its executable without them. The link status is left to the caller to check.
GLuint linkProgram(GLuint vertex, GLuint fragment)
{
    GLuint program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    glLinkProgram(program);
    glDetachShader(program, vertex);
    glDetachShader(program, fragment);
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    return program;
}

// Compiles both stages and links them; 0 with the texts in errors.
GLuint buildProgram(const StageSource& vertexStage, const StageSource& fragmentStage, const std::string& label,
                    std::string& errors)
{
    // Both stages are compiled before either result is looked at, so one failed build reports the
    // errors of both.
    GLuint vertex = compileStage(GL_VERTEX_SHADER, vertexStage, label, errors);
    GLuint fragment = compileStage(GL_FRAGMENT_SHADER, fragmentStage, label, errors);
    if (!vertex || !fragment) {
        // One of the two may be 0 here, which glDeleteShader ignores.
        glDeleteShader(vertex);
        glDeleteShader(fragment);
        return 0;
    }
    GLuint program = linkProgram(vertex, fragment);
    GLint linked = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (linked != GL_TRUE) {
        errors += label + " link:\n" + programLog(program);
        glDeleteProgram(program);
        return 0;
    }
    return program;
}

// The shape of a streamed input: columns of width floats; false for a type a draw cannot stream.
bool streamedShape(GLenum type, int& columns, int& width)
{
    // A mat4 is four columns of four floats, 16 in all; a vec3 is one column of three. An int gets
    // width 0 and is refused.
    columns = type == GL_FLOAT_MAT4 ? 4 : 1;
    width = type == GL_FLOAT_MAT4 ? 4 : vectorWidth(type);
    return width > 0;
}

void uploadFloats(const GlEffect::Uniform& uniform, const EffectValue& value)
{
    // Values shorter than the uniform are filled up with zeros and longer ones are cut: two floats
    // given to a vec4 arrive as (x, y, 0, 0).
    std::array<float, 4> padded{};
    std::copy_n(value.floats.begin(), std::min(value.count, 4), padded.begin());
    // Callers have already ruled out width 0, so the default case stands for four floats.
    switch (vectorWidth(uniform.type)) {
    case 1:
        glUniform1fv(uniform.location, 1, padded.data());
        break;
    case 2:
        glUniform2fv(uniform.location, 1, padded.data());
        break;
    case 3:
        glUniform3fv(uniform.location, 1, padded.data());
        break;
    default:
        glUniform4fv(uniform.location, 1, padded.data());
        break;
    }
}

} // namespace

// Stops at the first pass that fails. Returning null destroys the half-built effect, whose
// destructor releases the programs and samplers made up to then.
std::unique_ptr<GlEffect> GlEffect::build(const EffectSource& source, const std::string& fileName,
                                          const GlStreamBuffers& stream, std::string& errors)
{
    std::unique_ptr<GlEffect> effect(new GlEffect());
    for (const TechniqueSource& techniqueSource : source.techniques) {
        Technique& technique = effect->techniques.emplace_back();
        technique.name = techniqueSource.name;
        for (std::size_t index = 0; index < techniqueSource.passes.size(); ++index) {
            std::string label = fileName + ": " + technique.name + " pass " + std::to_string(index);
            // The pass joins the technique before it is built, so that the destructor finds its
            // plain program even when the batched part fails afterwards.
            Pass& pass = technique.passes.emplace_back();
            if (!effect->buildPass(source, techniqueSource.passes[index], label, stream, pass, errors))
                return nullptr;
        }
    }
    return effect;
}

GlEffect::~GlEffect()
{
    for (const Technique& technique : techniques) {
        for (const Pass& pass : technique.passes) {
            // A pass whose build failed may still hold 0 here, which GL ignores. The stream
            // buffers under the vertex arrays belong to the device and are left alone.
            glDeleteProgram(pass.program);
            if (pass.batched) {
                glDeleteProgram(pass.batched->program);
                glDeleteVertexArrays(1, &pass.batched->vertexArray);
            }
        }
    }
    for (const auto& [name, sampler] : samplers)
        glDeleteSamplers(1, &sampler);
}

bool GlEffect::buildPass(const EffectSource& effect, const PassSource& source, const std::string& label,
                         const GlStreamBuffers& stream, Pass& pass, std::string& errors)
{
    // The plain program has to come first: the batched build reads the starting values of its
    // uniforms.
    pass.program = buildProgram(source.vertex, source.fragment, label, errors);
    if (!pass.program)
        return false;
    findUniforms(effect, pass.program, pass.uniforms);
    pass.opaqueWhen = source.opaqueWhen;
    // Having no batched stages is not an error; the null batched pointer tells the device to draw
    // this pass mesh by mesh.
    if (!source.batched())
        return true;
    auto batched = std::make_unique<BatchedPass>();
    if (!buildBatchedPass(effect, source, label + " (batched)", stream, pass, *batched, errors)) {
        // The batched pass has not been moved into the pass yet, so the destructor would miss this
        // program. Its vertex array needs no release, being made after the last step that can
        // fail.
        glDeleteProgram(batched->program);
        return false;
    }
    pass.batched = std::move(batched);
    return true;
}

void GlEffect::findUniforms(const EffectSource& effect, GLuint program, std::vector<Uniform>& uniforms)
{
    GLint count = 0;
    GLint longest = 0;
    glGetProgramiv(program, GL_ACTIVE_UNIFORMS, &count);
    glGetProgramiv(program, GL_ACTIVE_UNIFORM_MAX_LENGTH, &longest);
    std::string name(static_cast<std::size_t>(std::max(longest, 1)), '\0');
    GLint nextUnit = 0;
    // glUniform1i below writes to the current program. This switch and the return to 0 at the end
    // bypass GlBindings, so a caller that keeps one must not rely on its program entry after a
    // build.
    glUseProgram(program);
    for (GLint index = 0; index < count; ++index) {
        GLsizei length = 0;
        GLint size = 0;
        GLenum type = 0;
        glGetActiveUniform(program, static_cast<GLuint>(index), longest, &length, &size, &type, name.data());
        Uniform uniform;
        uniform.name.assign(name.data(), static_cast<std::size_t>(length));
        // GL reports an array as "name[0]", while the renderer's values go by the bare name.
        if (uniform.name.ends_with(ArraySuffix))
            uniform.name.resize(uniform.name.size() - ArraySuffix.size());
        uniform.location = glGetUniformLocation(program, uniform.name.c_str());
        uniform.type = type;
        // Active uniforms without a location, such as members of uniform blocks, cannot be set by
        // glUniform calls and are dropped.
        if (uniform.location < 0)
            continue;
        if (isSampler(type)) {
            // Units are handed out in the order GL lists the samplers, from 0 for each program, so
            // two samplers get units 0 and 1. The assignment is stored in the program and isn't
            // repeated at draws.
            uniform.textureUnit = nextUnit++;
            glUniform1i(uniform.location, uniform.textureUnit);
            // Made now because upload is const and merely looks the sampler object up.
            samplerObject(samplerFor(effect, uniform.name));
        }
        uniforms.push_back(std::move(uniform));
    }
    glUseProgram(0);
}

bool GlEffect::buildBatchedPass(const EffectSource& effect, const PassSource& source, const std::string& label,
                                const GlStreamBuffers& stream, const Pass& plain, BatchedPass& batched,
                                std::string& errors)
{
    batched.program = buildProgram(source.batchVertex, source.batchFragment, label, errors);
    if (!batched.program)
        return false;
    findUniforms(effect, batched.program, batched.uniforms);

    GLint count = 0;
    GLint longest = 0;
    glGetProgramiv(batched.program, GL_ACTIVE_ATTRIBUTES, &count);
    glGetProgramiv(batched.program, GL_ACTIVE_ATTRIBUTE_MAX_LENGTH, &longest);
    std::string name(static_cast<std::size_t>(std::max(longest, 1)), '\0');
    // Each active input that isn't part of DrawVertex becomes a per-draw parameter, matched by
    // name with the renderer's values. On failure the program stays in batched for the caller to
    // delete.
    for (GLint index = 0; index < count; ++index) {
        GLsizei length = 0;
        GLint size = 0;
        GLenum type = 0;
        glGetActiveAttrib(batched.program, static_cast<GLuint>(index), longest, &length, &size, &type, name.data());
        StreamedInput input;
        input.name.assign(name.data(), static_cast<std::size_t>(length));
        if (fixedInput(input.name))
            continue;
        if (!streamedShape(type, input.columns, input.width)) {
            errors += label + ": the input " + input.name + " is neither a float, a vector nor a mat4\n";
            return false;
        }
        input.location = glGetAttribLocation(batched.program, input.name.c_str());
        // Blocks are packed without gaps in the order GL lists the inputs: a mat4 followed by a
        // vec4 get offsets 0 and 16, and drawFloats ends at 20.
        input.offset = batched.drawFloats;
        batched.drawFloats += input.columns * input.width;
        // The plain program's own starting value stands in for a parameter never set.
        GLint plainLocation = glGetUniformLocation(plain.program, input.name.c_str());
        // If the plain program has no such uniform, the starting value stays all zeros.
        if (plainLocation >= 0) {
            std::array<float, 16> initial{};
            glGetUniformfv(plain.program, plainLocation, initial.data());
            input.initial = initial; // a matrix comes column by column, as the block holds it
        }
        // Several passes may stream the same parameter; the list holds each name once for the
        // whole effect.
        if (std::find(streamedNames.begin(), streamedNames.end(), input.name) == streamedNames.end())
            streamedNames.push_back(input.name);
        batched.inputs.push_back(std::move(input));
    }

    // With 20 streamed floats a vertex takes 24 + 4 * 20 = 104 bytes. The stride needs the final
    // drawFloats, so the layout has to wait until all inputs have been gathered.
    const auto stride = static_cast<GLsizei>(FixedVertexBytes + sizeof(float) * batched.drawFloats);
    glGenVertexArrays(1, &batched.vertexArray);
    glBindVertexArray(batched.vertexArray);
    // The vertex array records the index buffer binding itself, but the vertex buffer only through
    // each glVertexAttribPointer call, so both must be bound before the pointers are set.
    glBindBuffer(GL_ARRAY_BUFFER, stream.vertices);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, stream.indices);
    glEnableVertexAttribArray(PositionInput);
    glVertexAttribPointer(PositionInput, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(0));
    glEnableVertexAttribArray(ColorInput);
    // GL_BGRA reads the four colour bytes in the order blue, green, red, alpha, and GL accepts it
    // only with normalising on.
    glVertexAttribPointer(ColorInput, GL_BGRA, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<const void*>(offsetof(DrawVertex, color)));
    glEnableVertexAttribArray(TexCoordInput);
    glVertexAttribPointer(TexCoordInput, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(DrawVertex, u)));
    for (const StreamedInput& input : batched.inputs) {
        for (int column = 0; column < input.columns; ++column) {
            // A matrix input takes one location per column. For a mat4 at offset 0, column 2
            // starts at byte 24 + 4 * (0 + 2 * 4) = 56.
            const auto location = static_cast<GLuint>(input.location + column);
            const std::size_t offset = FixedVertexBytes + sizeof(float) * (input.offset + column * input.width);
            glEnableVertexAttribArray(location);
            glVertexAttribPointer(location, input.width, GL_FLOAT, GL_FALSE, stride,
                                  reinterpret_cast<const void*>(offset));
        }
    }
    // Unbound so that a later index buffer binding doesn't change this array.
    glBindVertexArray(0);
    return true;
}

GLuint GlEffect::samplerObject(const SamplerState& state)
{
    // Samplers are shared by name across all passes and both kinds of program; the first state
    // seen under a name is the one that holds.
    auto found = samplers.find(state.name);
    if (found != samplers.end())
        return found->second;
    GLuint sampler = 0;
    glGenSamplers(1, &sampler);
    GLint filter = state.filter == TextureFilter::Point ? GL_NEAREST : GL_LINEAR;
    GLint wrap = state.wrap == TextureWrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    // Neither filter uses mipmaps, so a texture with just its base level can be sampled.
    glSamplerParameteri(sampler, GL_TEXTURE_MIN_FILTER, filter);
    glSamplerParameteri(sampler, GL_TEXTURE_MAG_FILTER, filter);
    glSamplerParameteri(sampler, GL_TEXTURE_WRAP_S, wrap);
    glSamplerParameteri(sampler, GL_TEXTURE_WRAP_T, wrap);
    samplers.emplace(state.name, sampler);
    return sampler;
}

int GlEffect::findTechnique(std::string_view name) const
{
    for (std::size_t index = 0; index < techniques.size(); ++index)
        if (techniques[index].name == name)
            return static_cast<int>(index);
    return -1;
}

int GlEffect::passCount(int technique) const
{
    // An unknown technique, including the -1 from findTechnique, counts as having no passes, which
    // lets pass() refuse it with the same range check.
    if (technique < 0 || technique >= static_cast<int>(techniques.size()))
        return 0;
    return static_cast<int>(techniques[static_cast<std::size_t>(technique)].passes.size());
}

const GlEffect::Pass* GlEffect::pass(int technique, int pass) const
{
    if (pass < 0 || pass >= passCount(technique))
        return nullptr;
    // The pointer holds as long as the effect does, since techniques and passes are added only
    // while building.
    return &techniques[static_cast<std::size_t>(technique)].passes[static_cast<std::size_t>(pass)];
}

void GlEffect::use(GLuint program, const std::vector<Uniform>& uniforms, const std::vector<NamedValue>& values,
                   const GlTextureTable& textures, GlBindings& bindings) const
{
    // Skipping the switch is right only while bindings mirrors the context; whoever changes the
    // program elsewhere has to update or invalidate the entry. The values are uploaded either way.
    if (bindings.program != program) {
        glUseProgram(program);
        bindings.program = program;
    }
    upload(uniforms, values, textures, bindings);
}

void GlEffect::upload(const std::vector<Uniform>& uniforms, const std::vector<NamedValue>& values,
                      const GlTextureTable& textures, GlBindings& bindings) const
{
    for (const Uniform& uniform : uniforms) {
        const EffectValue* value = valueFor(uniform, values);
        // A uniform without a value keeps what the program holds: its starting value or the last
        // one uploaded. The same goes for a value whose kind doesn't fit the uniform's type, as no
        // branch below takes it.
        if (!value)
            continue;
        if (value->kind == EffectValue::Kind::Matrix && uniform.type == GL_FLOAT_MAT4) {
            // The one place the row-vector convention meets GLSL: uploaded transposed, the GLSL matrix has
            // the renderer's rows as its rows, and stages multiply row vectors on the left (v * M).
            glUniformMatrix4fv(uniform.location, 1, GL_TRUE, value->floats.data());
        } else if (value->kind == EffectValue::Kind::Floats && vectorWidth(uniform.type) > 0) {
            uploadFloats(uniform, *value);
        } else if (value->kind == EffectValue::Kind::Texture && uniform.textureUnit >= 0) {
            auto texture = textures.find(value->texture.value);
            // An id that is no longer in the table binds texture 0, so no deleted GL name is used.
            const GLuint textureName = texture == textures.end() ? 0 : texture->second.name;
            auto sampler = samplers.find(uniform.name);
            const GLuint samplerName = sampler == samplers.end() ? 0 : sampler->second;
            const auto unit = static_cast<std::size_t>(uniform.textureUnit);
            // GlBindings remembers eight units; a sampler on a higher unit is simply bound again
            // each time.
            const bool tracked = unit < bindings.textures.size();
            if (!tracked || bindings.textures[unit] != textureName) {
                glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
                glBindTexture(GL_TEXTURE_2D, textureName);
            }
            if (!tracked || bindings.samplers[unit] != samplerName)
                glBindSampler(static_cast<GLuint>(unit), samplerName);
            if (tracked) {
                bindings.textures[unit] = textureName;
                bindings.samplers[unit] = samplerName;
            }
        }
    }
}

bool GlEffect::opaqueWith(const Pass& pass, const std::vector<NamedValue>& values,
                          const GlTextureTable& textures) const
{
    // An empty list means the effect makes no promise about its pixels, so the pass counts as
    // possibly translucent and keeps its blending.
    if (pass.opaqueWhen.empty())
        return false;
    for (const std::string& name : pass.opaqueWhen) {
        auto named = std::find_if(values.begin(), values.end(), [&](const NamedValue& v) { return v.name == name; });
        if (named == values.end())
            return false;
        const EffectValue& value = named->value;
        // Every listed parameter has to pass: a texture must be fully opaque, and floats must
        // number at least four with the fourth, alpha, exactly 1. So (1, 1, 1, 0.5), a bare
        // three-float colour or a matrix each give false.
        if (value.kind == EffectValue::Kind::Texture) {
            auto texture = textures.find(value.texture.value);
            if (texture == textures.end() || !texture->second.opaque)
                return false;
        } else if (value.kind != EffectValue::Kind::Floats || value.count < 4 || value.floats[3] != 1.0f) {
            return false;
        }
    }
    return true;
}

// The block must have room for batched.drawFloats floats. Every input's share is written, whether
// set or not, so nothing from an earlier draw is left in a reused block.
void GlEffect::streamValues(const BatchedPass& batched, const std::vector<NamedValue>& values, float* block)
{
    for (const StreamedInput& input : batched.inputs) {
        float* out = block + input.offset;
        const EffectValue* value = valueFor(input, values);
        if (value && value->kind == EffectValue::Kind::Matrix && input.columns == 4) {
            // Column by column: the plain program's uniform is the row-major matrix uploaded transposed.
            for (int column = 0; column < 4; ++column)
                for (int row = 0; row < 4; ++row)
                    out[column * 4 + row] = value->floats[static_cast<std::size_t>(row * 4 + column)];
        } else if (value && value->kind == EffectValue::Kind::Floats && input.columns == 1) {
            // Missing components become 0 and surplus ones are dropped, just as uploadFloats does,
            // so batched and plain draws see the same vector.
            for (int index = 0; index < input.width; ++index)
                out[index] = index < value->count ? value->floats[static_cast<std::size_t>(index)] : 0.0f;
        } else {
            // Reached when the parameter is unset or its kind doesn't fit the input.
            std::copy_n(input.initial.begin(), input.columns * input.width, out);
        }
    }
}

bool GlEffect::streamed(std::string_view name) const
{
    // Looks across all batched passes, so a name streamed by one pass counts as streamed even
    // while another pass is active.
    return std::find(streamedNames.begin(), streamedNames.end(), name) != streamedNames.end();
}

} // namespace platform::sdl
