#include "platform/sdl/GlEffect.h"

#include <algorithm>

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

} // namespace

std::unique_ptr<GlEffect> GlEffect::build(const EffectSource& source, const std::string& fileName,
                                          std::string& errors)
{
    std::unique_ptr<GlEffect> effect(new GlEffect());
    for (const TechniqueSource& techniqueSource : source.techniques) {
        Technique& technique = effect->techniques.emplace_back();
        technique.name = techniqueSource.name;
        for (std::size_t index = 0; index < techniqueSource.passes.size(); ++index) {
            std::string label = fileName + ": " + technique.name + " pass " + std::to_string(index);
            Pass& pass = technique.passes.emplace_back();
            if (!effect->buildPass(source, techniqueSource.passes[index], label, pass, errors))
                return nullptr;
        }
    }
    return effect;
}

GlEffect::~GlEffect()
{
    for (const Technique& technique : techniques)
        for (const Pass& pass : technique.passes)
            glDeleteProgram(pass.program);
    for (const auto& [name, sampler] : samplers)
        glDeleteSamplers(1, &sampler);
}

bool GlEffect::buildPass(const EffectSource& effect, const PassSource& source, const std::string& label, Pass& pass,
                         std::string& errors)
{
    GLuint vertex = compileStage(GL_VERTEX_SHADER, source.vertex, label, errors);
    GLuint fragment = compileStage(GL_FRAGMENT_SHADER, source.fragment, label, errors);
    if (!vertex || !fragment) {
        glDeleteShader(vertex);
        glDeleteShader(fragment);
        return false;
    }
    pass.program = glCreateProgram();
    glAttachShader(pass.program, vertex);
    glAttachShader(pass.program, fragment);
    glLinkProgram(pass.program);
    glDetachShader(pass.program, vertex);
    glDetachShader(pass.program, fragment);
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint linked = GL_FALSE;
    glGetProgramiv(pass.program, GL_LINK_STATUS, &linked);
    if (linked != GL_TRUE) {
        errors += label + " link:\n" + programLog(pass.program);
        return false;
    }

    GLint count = 0;
    GLint longest = 0;
    glGetProgramiv(pass.program, GL_ACTIVE_UNIFORMS, &count);
    glGetProgramiv(pass.program, GL_ACTIVE_UNIFORM_MAX_LENGTH, &longest);
    std::string name(static_cast<std::size_t>(std::max(longest, 1)), '\0');
    GLint nextUnit = 0;
    glUseProgram(pass.program);
    for (GLint index = 0; index < count; ++index) {
        GLsizei length = 0;
        GLint size = 0;
        GLenum type = 0;
        glGetActiveUniform(pass.program, static_cast<GLuint>(index), longest, &length, &size, &type, name.data());
        Uniform uniform;
        uniform.name.assign(name.data(), static_cast<std::size_t>(length));
        if (uniform.name.ends_with(ArraySuffix))
            uniform.name.resize(uniform.name.size() - ArraySuffix.size());
        uniform.location = glGetUniformLocation(pass.program, uniform.name.c_str());
        uniform.type = type;
        if (uniform.location < 0)
            continue;
        if (isSampler(type)) {
            uniform.textureUnit = nextUnit++;
            glUniform1i(uniform.location, uniform.textureUnit);
            samplerObject(samplerFor(effect, uniform.name));
        }
        pass.uniforms.push_back(std::move(uniform));
    }
    glUseProgram(0);
    return true;
}

GLuint GlEffect::samplerObject(const SamplerState& state)
{
    auto found = samplers.find(state.name);
    if (found != samplers.end())
        return found->second;
    GLuint sampler = 0;
    glGenSamplers(1, &sampler);
    GLint filter = state.filter == TextureFilter::Point ? GL_NEAREST : GL_LINEAR;
    GLint wrap = state.wrap == TextureWrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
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
    if (technique < 0 || technique >= static_cast<int>(techniques.size()))
        return 0;
    return static_cast<int>(techniques[static_cast<std::size_t>(technique)].passes.size());
}

void GlEffect::usePass(int technique, int pass, const GlTextureTable& textures) const
{
    if (pass < 0 || pass >= passCount(technique))
        return;
    glUseProgram(techniques[static_cast<std::size_t>(technique)].passes[static_cast<std::size_t>(pass)].program);
    upload(technique, pass, textures);
}

void GlEffect::upload(int technique, int pass, const GlTextureTable& textures) const
{
    if (pass < 0 || pass >= passCount(technique))
        return;
    const Pass& program = techniques[static_cast<std::size_t>(technique)].passes[static_cast<std::size_t>(pass)];
    const EffectValues& values = parameters.values();
    for (const Uniform& uniform : program.uniforms) {
        auto found = values.find(uniform.name);
        if (found == values.end())
            continue;
        const EffectValue& value = found->second;
        if (value.kind == EffectValue::Kind::Matrix && uniform.type == GL_FLOAT_MAT4) {
            // The one place the row-vector convention meets GLSL: uploaded transposed, the GLSL matrix has
            // the renderer's rows as its rows, and stages multiply row vectors on the left (v * M).
            glUniformMatrix4fv(uniform.location, 1, GL_TRUE, value.floats.data());
        } else if (value.kind == EffectValue::Kind::Floats && vectorWidth(uniform.type) > 0) {
            std::array<float, 4> padded{};
            std::copy_n(value.floats.begin(), std::min(value.count, 4), padded.begin());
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
        } else if (value.kind == EffectValue::Kind::Texture && uniform.textureUnit >= 0) {
            auto texture = textures.find(value.texture.value);
            GLuint unit = static_cast<GLuint>(uniform.textureUnit);
            glActiveTexture(GL_TEXTURE0 + unit);
            glBindTexture(GL_TEXTURE_2D, texture == textures.end() ? 0 : texture->second);
            auto sampler = samplers.find(uniform.name);
            glBindSampler(unit, sampler == samplers.end() ? 0 : sampler->second);
        }
    }
}

} // namespace platform::sdl
