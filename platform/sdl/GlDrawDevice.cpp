/*
 * Draws through an OpenGL 3.3 core context on an SDL window, holding back small meshes so that
 * consecutive draws with matching state go out as one call. beginEffect() and beginPass() choose
 * the technique and pass and snapshot the parameter values into passCopy; drawMesh() then either
 * adds to the held run or draws at once. Changes of viewport, clip or fill mode, and the removal
 * of a texture or effect, flush the run first, because it is issued with the state of that later
 * moment. Meshes, textures and effects sit in maps under ids from one shared counter.
 */
#include "platform/sdl/GlDrawDevice.h"

#include <algorithm>
#include <cstddef>

#include "platform/shared/ImageFile.h"

namespace platform::sdl {

namespace {

constexpr int ContextMajorVersion = 3;
constexpr int ContextMinorVersion = 3;
constexpr int LeastGlVersion = ContextMajorVersion * 10 + ContextMinorVersion; // as epoxy counts it

// Vertex inputs of every effect stage (see platform/shared/EffectContainer.h).
constexpr GLuint PositionInput = 0;
constexpr GLuint ColorInput = 1;
constexpr GLuint TexCoordInput = 2;

constexpr float ByteScale = 255.0f;

// Positions at 0, 0xAARRGGBB colours at 12 (bytes B, G, R, A in memory, which GL_BGRA reads back as RGBA),
// texture coordinates at 16 for meshes; the vertex array must be bound.
void describeVertices(GLsizei stride, bool withTexCoords)
{
    glEnableVertexAttribArray(PositionInput);
    glVertexAttribPointer(PositionInput, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(0));
    glEnableVertexAttribArray(ColorInput);
    // GL_BGRA as the component count is only allowed with unsigned bytes and normalising on, so a
    // byte of 255 reaches the shader as 1.0. The offset comes from DrawVertex even for lines, so
    // LineVertex must keep its colour at the same place.
    glVertexAttribPointer(ColorInput, GL_BGRA, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<const void*>(offsetof(DrawVertex, color)));
    if (withTexCoords) {
        glEnableVertexAttribArray(TexCoordInput);
        glVertexAttribPointer(TexCoordInput, 2, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(offsetof(DrawVertex, u)));
    }
}

float channel(Argb color, int shift)
{
    // With 0xFF804020 and a shift of 16 the byte is 0x80, so the result is 128 / 255, about 0.502.
    return static_cast<float>((color >> shift) & 0xFFu) / ByteScale;
}

} // namespace

GlDrawDevice::GlDrawDevice(NativeWindow nativeWindow) : nativeWindow(std::move(nativeWindow)) {}

GlDrawDevice::~GlDrawDevice()
{
    releaseEverything();
}

// On a device that is ready this only resets it. On failure the reason is left in error and no
// context is kept, so a later call can try again.
bool GlDrawDevice::init(const PresentSettings& settings)
{
    if (ready()) {
        reset(settings);
        return true;
    }
    window = nativeWindow ? nativeWindow() : nullptr;
    if (!window) {
        error = "no window to draw on";
        return false;
    }
    // SDL reads these attributes when it creates the context, so they have to be set before that.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, ContextMajorVersion);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, ContextMinorVersion);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    context = SDL_GL_CreateContext(window);
    if (!context) {
        error = std::string("no OpenGL 3.3 core context: ") + SDL_GetError();
        return false;
    }
    // The version is asked of the current context, so it is only looked at once the context has
    // been made current.
    if (SDL_GL_MakeCurrent(window, context) != 0 || epoxy_gl_version() < LeastGlVersion) {
        error = "the OpenGL context is older than 3.3";
        SDL_GL_DeleteContext(context);
        context = nullptr;
        return false;
    }
    error.clear();

    glGenVertexArrays(1, &lineArray);
    glGenBuffers(1, &lineBuffer);
    glGenBuffers(1, &stream.vertices);
    glGenBuffers(1, &stream.indices);
    // Nothing is bound in a new context, so whatever was remembered about programs, textures and
    // samplers starts over.
    bindings = {};
    // The vertex array records lineBuffer as the source of its attributes, so drawLines() has only
    // to refill the buffer and bind the array.
    glBindVertexArray(lineArray);
    glBindBuffer(GL_ARRAY_BUFFER, lineBuffer);
    describeVertices(sizeof(LineVertex), false);
    glBindVertexArray(0);

    // The size has to be forgotten before useWholeBackBuffer(), which sets the viewport from it.
    forgetFrameWindow();
    applyFixedStates();
    applySwapInterval(settings.vsync);
    useWholeBackBuffer();
    return true;
}

void GlDrawDevice::reset(const PresentSettings& settings)
{
    if (!ready())
        return;
    // Draws taken before the reset still go out with the old state.
    flush();
    forgetFrameWindow();
    applyFixedStates();
    applySwapInterval(settings.vsync);
    useWholeBackBuffer();
}

void GlDrawDevice::applyFixedStates()
{
    // Mirrored sprites turn their triangles round, so nothing is culled.
    glDisable(GL_CULL_FACE);
    // Drawing order alone decides what is in front; without near and far clipping, geometry anywhere in the
    // depth range (debug lines at the far end) stays visible.
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_DEPTH_CLAMP);
    // Straight alpha; the back buffer's own alpha stays as cleared, as on a surface without alpha.
    glEnable(GL_BLEND);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    // Must agree with the GL calls around it: setBlending() does nothing when the flag already has
    // the wanted value, so a wrong flag would leave blending or the alpha mask wrong.
    blending = true;
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
    glDisable(GL_SCISSOR_TEST);
    clipping = false;
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
}

void GlDrawDevice::applySwapInterval(bool vsync)
{
    // A driver that cannot change the interval keeps its own; drawing goes on either way.
    SDL_GL_SetSwapInterval(vsync ? 1 : 0);
}

// Each mesh gets buffers and a vertex array of its own, and a small one also keeps a copy in
// memory, because batching has to append its vertices to the shared stream.
MeshId GlDrawDevice::createMesh(std::span<const DrawVertex> vertices, std::span<const std::uint16_t> indices)
{
    if (!ready())
        return {};
    GlMesh mesh;
    mesh.indexCount = static_cast<GLsizei>(indices.size());
    glGenVertexArrays(1, &mesh.vertexArray);
    glGenBuffers(1, &mesh.vertexBuffer);
    glGenBuffers(1, &mesh.indexBuffer);
    glBindVertexArray(mesh.vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, mesh.vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size_bytes()), vertices.data(), GL_STATIC_DRAW);
    // This binding is stored in the bound vertex array, so drawOnItsOwn() binds only the array and
    // still finds the indices.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size_bytes()), indices.data(),
                 GL_STATIC_DRAW);
    describeVertices(sizeof(DrawVertex), true);
    glBindVertexArray(0);
    // A larger mesh keeps its vertices list empty, which drawMesh() takes as the sign to draw it
    // on its own. The colours are checked here once, so that drawing need not look at each vertex
    // again.
    if (vertices.size() <= BatchedMeshVertices) {
        mesh.vertices.assign(vertices.begin(), vertices.end());
        mesh.indices.assign(indices.begin(), indices.end());
        mesh.opaqueColors = std::all_of(vertices.begin(), vertices.end(),
                                        [](const DrawVertex& vertex) { return (vertex.color >> 24) == 0xFFu; });
    }
    // The counter is raised before use and shared with textures and effects, so ids handed out by
    // the three create methods differ from one another.
    MeshId id{++lastId};
    meshes.emplace(id.value, std::move(mesh));
    return id;
}

// No flush is needed here: a held run has its own copies of the mesh's vertices and indices. An
// unknown id is ignored.
void GlDrawDevice::destroyMesh(MeshId mesh)
{
    auto found = meshes.find(mesh.value);
    if (!ready() || found == meshes.end())
        return;
    glDeleteVertexArrays(1, &found->second.vertexArray);
    glDeleteBuffers(1, &found->second.vertexBuffer);
    glDeleteBuffers(1, &found->second.indexBuffer);
    meshes.erase(found);
}

// The result is empty when the image cannot be decoded or when either side is larger than the
// driver allows. The size is checked before a texture name is made, so nothing has to be undone.
TextureLoad GlDrawDevice::createTexture(const std::string& path)
{
    if (!ready())
        return {};
    DecodedImage image;
    if (!decodeImage(path, image))
        return {};
    GLint largest = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &largest);
    if (image.width > largest || image.height > largest)
        return {};
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Rows go up top row first, so v = 0 is the picture's top edge as the texture coordinates expect.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.width, image.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 image.rgba.data());
    // One level only; the effects' sampler objects choose filtering and wrapping.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindTexture(GL_TEXTURE_2D, 0);
    forgetTextureBindings();
    // Looks at the fourth byte of each RGBA texel and stops at the first alpha below 255. A
    // texture found opaque here never has to be read back by opaqueTexels().
    bool opaque = true;
    for (std::size_t alpha = 3; alpha < image.rgba.size() && opaque; alpha += 4)
        opaque = image.rgba[alpha] == 0xFF;
    TextureId id{++lastId};
    textures.emplace(id.value, GlTexture{texture, opaque, image.width, image.height, {}});
    return {id, image.width, image.height};
}

void GlDrawDevice::destroyTexture(TextureId texture)
{
    auto found = textures.find(texture.value);
    if (!ready() || found == textures.end())
        return;
    // The held run names its textures by id and looks them up only when it is issued, so that has
    // to happen while this one still exists.
    flush();
    glDeleteTextures(1, &found->second.name);
    // GL may hand the deleted name out again; a remembered binding of that name would then pass
    // for the new texture and the bind would be left out.
    forgetTextureBindings();
    textures.erase(found);
}

// The cheap answers come first: an unknown texture or an area reaching outside it gives false, and
// a wholly opaque one gives true. Only a texture with some translucency is read back, and the
// table built from it stays with the texture for later questions.
bool GlDrawDevice::opaqueTexels(TextureId id, const Rect& area)
{
    auto found = textures.find(id.value);
    if (!ready() || found == textures.end())
        return false;
    GlTexture& texture = found->second;
    if (!areaInside(area, texture.width, texture.height))
        return false;
    if (texture.opaque)
        return true;
    if (texture.translucent.empty()) {
        // The texels are kept on the GL side only; those asked about are read back once.
        std::vector<std::uint8_t> rgba(static_cast<std::size_t>(texture.width) *
                                       static_cast<std::size_t>(texture.height) * 4);
        glBindTexture(GL_TEXTURE_2D, texture.name);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
        glBindTexture(GL_TEXTURE_2D, 0);
        forgetTextureBindings();
        texture.translucent = TranslucentTexels(rgba, texture.width, texture.height);
    }
    return texture.translucent.within(area) == 0;
}

// The caller can tell the outcomes apart: fileRead stays false for an unreadable file, is true
// without an effect id when the content is malformed or does not build, and is true with an id on
// success.
EffectLoad GlDrawDevice::createEffect(const std::string& path)
{
    if (!ready())
        return {};
    EffectLoad load;
    EffectSource source;
    EffectFileStatus status = loadEffectContainer(path, source, load.errors);
    if (status == EffectFileStatus::Unreadable)
        return load;
    load.fileRead = true;
    if (status == EffectFileStatus::Malformed)
        return load;
    std::unique_ptr<GlEffect> effect = GlEffect::build(source, path, stream, load.errors);
    // Building leaves no program bound.
    bindings.program = 0;
    if (!effect)
        return load;
    load.effect = EffectId{++lastId};
    effects.emplace(load.effect.value, std::move(effect));
    return load;
}

void GlDrawDevice::destroyEffect(EffectId effect)
{
    auto found = effects.find(effect.value);
    if (!ready() || found == effects.end())
        return;
    // The key of the held run points at the effect and its pass, so the run must go out before
    // they are destroyed.
    flush();
    // GL only marks a program for deletion while it is in use, so none is left current.
    glUseProgram(0);
    bindings.program = 0;
    // Destroying the active effect also ends its pass, so mesh and line draws do nothing until
    // another effect is begun.
    if (activeEffect == effect) {
        activeEffect = {};
        activePass = -1;
    }
    effects.erase(found);
}

GlEffect* GlDrawDevice::findEffect(EffectId effect) const
{
    auto found = effects.find(effect.value);
    return found == effects.end() ? nullptr : found->second.get();
}

// Returns the number of passes to run, or 0 for an unknown effect or technique name. An empty name
// takes the effect's current technique, and a name that is found becomes the current one for later
// calls.
int GlDrawDevice::beginEffect(EffectId effect, std::string_view technique)
{
    GlEffect* found = ready() ? findEffect(effect) : nullptr;
    if (!found)
        return 0;
    activeEffect = effect;
    activePass = -1;
    if (!technique.empty()) {
        int named = found->findTechnique(technique);
        if (named < 0) {
            activeTechnique = -1;
            return 0;
        }
        found->currentTechnique = named;
    }
    activeTechnique = found->currentTechnique;
    return found->passCount(activeTechnique);
}

// Parameter values are copied at this moment. What is set afterwards reaches draws only through
// commitChanges() or the next beginPass(). A pass number out of range leaves the state as it was.
void GlDrawDevice::beginPass(int pass)
{
    GlEffect* effect = findEffect(activeEffect);
    if (!effect || pass < 0 || pass >= effect->passCount(activeTechnique))
        return;
    activePass = pass;
    takePassValues(*effect);
}

void GlDrawDevice::takePassValues(const GlEffect& effect)
{
    passCopy = effect.parameters.values();
}

// The run is not flushed here, so draws of a later pass with the same key can still join it.
void GlDrawDevice::endPass()
{
    activePass = -1;
}

void GlDrawDevice::endEffect()
{
    // The program stays bound: the next run most likely uses it again.
    activeEffect = {};
    activePass = -1;
}

// Like setFloats() and setTexture(), this changes only the effect's own parameters. Inside a pass
// the draws go on using the snapshot until commitChanges(). An unknown effect is ignored.
void GlDrawDevice::setMatrix(EffectId effect, std::string_view name, std::span<const float, 16> rowMajor)
{
    if (GlEffect* found = findEffect(effect))
        found->parameters.setMatrix(name, rowMajor);
}

void GlDrawDevice::setFloats(EffectId effect, std::string_view name, std::span<const float> values)
{
    if (GlEffect* found = findEffect(effect))
        found->parameters.setFloats(name, values);
}

void GlDrawDevice::setTexture(EffectId effect, std::string_view name, TextureId texture)
{
    if (GlEffect* found = findEffect(effect))
        found->parameters.setTexture(name, texture);
}

// Counts only for the active effect inside a pass. The held run needs no flush: drawMesh()
// compares the new values with those of the run and starts another when a shared one differs.
void GlDrawDevice::commitChanges(EffectId effect)
{
    GlEffect* found = findEffect(effect);
    if (found && effect == activeEffect && inPass())
        takePassValues(*found);
}

// SDL is asked once and the answer kept until forgetFrameWindow(), which init(), reset() and
// present() call, so all the drawing of one frame works with the same size.
const GlDrawDevice::FrameWindow& GlDrawDevice::frameWindow()
{
    if (windowState.known)
        return windowState;
    windowState = {};
    windowState.known = true;
    if (!window)
        return windowState;
    SDL_GL_GetDrawableSize(window, &windowState.size.width, &windowState.size.height);
    // Some window systems keep the old drawable size while the window is minimised.
    const bool minimised = (SDL_GetWindowFlags(window) & SDL_WINDOW_MINIMIZED) != 0;
    windowState.empty = minimised || windowState.size.width <= 0 || windowState.size.height <= 0;
    return windowState;
}

Size GlDrawDevice::drawableSize()
{
    return frameWindow().size;
}

bool GlDrawDevice::drawableEmpty()
{
    return frameWindow().empty;
}

// Callers measure from the top left and GL from the bottom left. In a drawable 600 high, a
// viewport at y 100 with height 200 starts at 600 - 100 - 200 = 300.
Rect GlDrawDevice::glViewportRect()
{
    Size size = drawableSize();
    if (wholeBackBuffer)
        return {0, 0, size.width, size.height};
    return {viewport.x, size.height - viewport.y - viewport.height, viewport.width, viewport.height};
}

// Sets the viewport without flushing, so callers issue any held run first.
void GlDrawDevice::useWholeBackBuffer()
{
    wholeBackBuffer = true;
    Rect whole = glViewportRect();
    glViewport(whole.x, whole.y, whole.width, whole.height);
}

void GlDrawDevice::setViewport(const Rect& rect)
{
    if (!ready())
        return;
    // GL applies the viewport at the time of the draw call, so the draws taken for the old one go
    // out before it changes.
    flush();
    wholeBackBuffer = false;
    viewport = rect;
    Rect flipped = glViewportRect();
    glViewport(flipped.x, flipped.y, flipped.width, flipped.height);
}

void GlDrawDevice::clear(Argb color)
{
    if (!ready() || drawableEmpty())
        return;
    flush();
    // glClear obeys the colour mask, and a run drawn without blending leaves alpha writes off.
    // Turning blending on allows them again, so the cleared alpha is really stored.
    setBlending(true);
    Rect area = glViewportRect();
    // A clear fills the viewport whatever the draws are clipped to.
    if (!wholeBackBuffer) {
        // glClear ignores the viewport and stops only at the scissor, so the viewport's rectangle
        // serves as scissor for the moment.
        glEnable(GL_SCISSOR_TEST);
        glScissor(area.x, area.y, area.width, area.height);
    } else {
        glDisable(GL_SCISSOR_TEST);
    }
    // The shifts take red, green, blue and alpha out of 0xAARRGGBB, in the order glClearColor
    // wants them.
    glClearColor(channel(color, 16), channel(color, 8), channel(color, 0), channel(color, 24));
    glClear(GL_COLOR_BUFFER_BIT);
    // The scissor was changed for the clear alone; this puts back the clip that draws are to have.
    applyClip();
}

void GlDrawDevice::clipTo(const Rect& area)
{
    if (!ready())
        return;
    flush();
    clipping = true;
    // Kept as given, measured from the top; applyClip() turns it over each time it is applied.
    clip = area;
    applyClip();
}

void GlDrawDevice::stopClipping()
{
    // Leaving early when nothing is clipped avoids a flush that would cut the run short for no
    // change.
    if (!ready() || !clipping)
        return;
    flush();
    clipping = false;
    applyClip();
}

void GlDrawDevice::applyClip()
{
    if (!clipping) {
        glDisable(GL_SCISSOR_TEST);
        return;
    }
    // GL counts rows from the bottom; an area without pixels scissors everything away.
    const Size size = drawableSize();
    glEnable(GL_SCISSOR_TEST);
    // Negative sizes are an error to glScissor, so they count as 0. In a drawable 600 high, a clip
    // at y 50 with height 100 starts at 600 - 50 - 100 = 450.
    glScissor(clip.x, size.height - clip.y - std::max(clip.height, 0), std::max(clip.width, 0),
              std::max(clip.height, 0));
}

// Does nothing outside a pass, for an unknown mesh or effect, or while the window has no area to
// draw on. A batched mesh reaches GL only at the next flush().
void GlDrawDevice::drawMesh(MeshId mesh)
{
    auto found = meshes.find(mesh.value);
    GlEffect* effect = findEffect(activeEffect);
    if (!ready() || !inPass() || found == meshes.end() || !effect || drawableEmpty())
        return;
    const GlEffect::Pass* pass = effect->pass(activeTechnique, activePass);
    const GlMesh& drawn = found->second;
    if (!batching || !pass->batched || drawn.vertices.empty()) {
        // The held draws came earlier, and with no depth test the order of issue decides what is
        // in front.
        flush();
        drawOnItsOwn(*effect, *pass, drawn);
        return;
    }
    // Blending is left out only when both the mesh's colours and the effect with its present
    // values and textures are opaque. As this is part of the key, blended and unblended draws
    // never share a run.
    const GlBatch::Key key{effect, pass, drawn.opaqueColors && effect->opaqueWith(*pass, passCopy, textures)};
    // An empty batch is refused too; flush() then has nothing to do and start() opens the first
    // run.
    if (!batch.accepts(key, passCopy)) {
        flush();
        batch.start(key, passCopy);
    }
    drawBlock.resize(static_cast<std::size_t>(pass->batched->drawFloats));
    GlEffect::streamValues(*pass->batched, passCopy, drawBlock.data());
    batch.add(drawn.vertices, drawn.indices, drawBlock);
}

void GlDrawDevice::drawOnItsOwn(const GlEffect& effect, const GlEffect::Pass& pass, const GlMesh& mesh)
{
    effect.use(pass.program, pass.uniforms, passCopy, textures, bindings);
    // Whether a draw is opaque is worked out only for batched meshes, so one drawn alone is
    // blended.
    setBlending(true);
    glBindVertexArray(mesh.vertexArray);
    glDrawElements(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_SHORT, nullptr);
    glBindVertexArray(0);
}

// Issues the held run with the shared values of its first draw, which accepts() has matched for
// those that joined it. With nothing held it touches no GL state, so it can be called before any
// change.
void GlDrawDevice::flush()
{
    if (batch.empty())
        return;
    const GlBatch::Key& key = batch.key();
    const GlEffect::BatchedPass& batched = *key.pass->batched;
    key.effect->use(batched.program, batched.uniforms, batch.shared(), textures, bindings);
    setBlending(!key.opaque);
    glBindVertexArray(batched.vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, stream.vertices);
    // New storage for each run lets the driver keep the old data for draws still under way instead
    // of waiting for them.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(batch.vertexBytes().size()), batch.vertexBytes().data(),
                 GL_STREAM_DRAW);
    // No index buffer is bound here: this fills the one recorded in the batched pass's vertex
    // array, which therefore has to be bound first.
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(batch.indexList().size_bytes()),
                 batch.indexList().data(), GL_STREAM_DRAW);
    // The indices are 32 bits wide because a run of many meshes can hold more vertices than 16
    // bits can number.
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(batch.indexList().size()), GL_UNSIGNED_INT, nullptr);
    glBindVertexArray(0);
    // key is a reference into the batch, so clearing comes last, when nothing reads it any more.
    batch.clear();
}

void GlDrawDevice::setBatching(bool on)
{
    flush();
    batching = on;
}

void GlDrawDevice::setBlending(bool on)
{
    // Consecutive runs of the same kind make no GL calls here. This holds as long as blending and
    // the alpha mask are changed only here and in applyFixedStates().
    if (on == blending)
        return;
    blending = on;
    // Without blending the back buffer's alpha is kept as it is, as blending keeps it.
    if (on) {
        glEnable(GL_BLEND);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    } else {
        glDisable(GL_BLEND);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_FALSE);
    }
}

// The remembered program stays, since creating, reading or deleting a texture does not change it.
void GlDrawDevice::forgetTextureBindings()
{
    // Loading binds textures of its own; the next use binds again.
    bindings.textures.fill(UnknownBinding);
    bindings.samplers.fill(UnknownBinding);
}

void GlDrawDevice::drawLines(std::span<const LineVertex> vertices)
{
    GlEffect* effect = findEffect(activeEffect);
    if (!ready() || !inPass() || !effect || vertices.size() < 2 || drawableEmpty())
        return;
    // Lines are not batched, so the meshes taken before them go out first to stay underneath.
    flush();
    const GlEffect::Pass* pass = effect->pass(activeTechnique, activePass);
    effect->use(pass->program, pass->uniforms, passCopy, textures, bindings);
    setBlending(true);
    glBindBuffer(GL_ARRAY_BUFFER, lineBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size_bytes()), vertices.data(), GL_STREAM_DRAW);
    glBindVertexArray(lineArray);
    // Each line takes two vertices and an odd one at the end is dropped: 5 / 2 * 2 draws 4
    // vertices, which is 2 lines.
    glDrawArrays(GL_LINES, 0, static_cast<GLsizei>(vertices.size() / 2 * 2));
    glBindVertexArray(0);
}

void GlDrawDevice::setWireframe(bool on)
{
    if (!ready())
        return;
    // The fill mode counts when a run is issued, so draws taken under the old mode go out before
    // it changes.
    flush();
    glPolygonMode(GL_FRONT_AND_BACK, on ? GL_LINE : GL_FILL);
}

// Ends the frame. A window without area is not swapped, but the clip and viewport are still put
// back for the next frame.
void GlDrawDevice::present()
{
    if (!ready())
        return;
    flush();
    if (!drawableEmpty())
        SDL_GL_SwapWindow(window);
    // The window may have changed size since the frame began, so the size is asked for again
    // before the viewport is set from it.
    forgetFrameWindow();
    stopClipping();
    // A swapped back buffer holds nothing worth keeping, so the next frame's first clear covers all of it.
    useWholeBackBuffer();
}

// Gives 4 bytes a pixel in RGBA order, top row first, without padding. The result is empty when
// the area is empty or reaches outside the drawable.
std::vector<std::uint8_t> GlDrawDevice::readPixels(const Rect& area)
{
    if (!ready() || drawableEmpty() || area.width <= 0 || area.height <= 0)
        return {};
    // What is read includes the run still held for batching.
    flush();
    Size size = drawableSize();
    if (area.x < 0 || area.y < 0 || area.x + area.width > size.width || area.y + area.height > size.height)
        return {};
    // GL counts rows from the bottom: read the rows as they lie, then turn them over.
    const auto rowBytes = static_cast<std::size_t>(area.width) * 4;
    const auto rows = static_cast<std::size_t>(area.height);
    std::vector<std::uint8_t> bottomUp(rowBytes * rows);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(area.x, size.height - area.y - area.height, area.width, area.height, GL_RGBA, GL_UNSIGNED_BYTE,
                 bottomUp.data());
    // The last row read is the top one: with 3 rows, rows - 1 - row takes 2, 1 and 0 in turn.
    std::vector<std::uint8_t> topDown(bottomUp.size());
    for (std::size_t row = 0; row < rows; ++row)
        std::copy_n(bottomUp.begin() + static_cast<std::ptrdiff_t>(rowBytes * (rows - 1 - row)), rowBytes,
                    topDown.begin() + static_cast<std::ptrdiff_t>(rowBytes * row));
    return topDown;
}

void GlDrawDevice::releaseEverything()
{
    if (!ready())
        return;
    // GL deletes names in whichever context is current, so this one is made current before
    // anything is released.
    SDL_GL_MakeCurrent(window, context);
    // Effects are destroyed while the context is still there for whatever GL objects they release.
    effects.clear();
    for (const auto& [id, mesh] : meshes) {
        glDeleteVertexArrays(1, &mesh.vertexArray);
        glDeleteBuffers(1, &mesh.vertexBuffer);
        glDeleteBuffers(1, &mesh.indexBuffer);
    }
    meshes.clear();
    for (const auto& [id, texture] : textures)
        glDeleteTextures(1, &texture.name);
    glDeleteBuffers(1, &stream.vertices);
    glDeleteBuffers(1, &stream.indices);
    textures.clear();
    glDeleteVertexArrays(1, &lineArray);
    glDeleteBuffers(1, &lineBuffer);
    // The context is detached first, so the thread is not left with a deleted one as its current
    // context.
    SDL_GL_MakeCurrent(window, nullptr);
    SDL_GL_DeleteContext(context);
    context = nullptr;
}

} // namespace platform::sdl
