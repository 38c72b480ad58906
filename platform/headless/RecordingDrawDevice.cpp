/*
 * Keeps a log of drawing in place of pixels. Between beginEffect and endEffect, a pass fixes the
 * parameter values in a snapshot, draws are stored with that snapshot's position and the current
 * viewport, clip and wireframe state, and present moves the finished frame into the history.
 * Objects stay in their maps after being destroyed, marked dead, so old draws and lookups keep
 * working. Wrong calls go to the misuse log, and many are carried out all the same, so a test sees
 * both the fault and its result.
 */
#include "platform/headless/RecordingDrawDevice.h"

#include <algorithm>

#include "platform/shared/ImageFile.h"

namespace platform::headless {

namespace {
constexpr std::size_t IndicesPerTriangle = 3;
// The highest 16-bit index is 65535, so 65536 vertices can still all be reached.
constexpr std::size_t MaxIndexedVertices = 65536;
} // namespace

const EffectValue* RecordedDraw::parameter(std::string_view name) const
{
    if (!values)
        return nullptr;
    // The store holds the snapshots of a whole frame, so the search stays within this draw's
    // slice. The pointer returned goes into a vector: for a draw of the unfinished frame, a later
    // snapshot may move the values.
    for (std::size_t index = firstValue; index < firstValue + valueCount; ++index)
        if ((*values)[index].name == name)
            return &(*values)[index].value;
    return nullptr;
}

bool RecordingDrawDevice::init(const PresentSettings& settings)
{
    // A second init counts as a reset and shows up in the reset log; a failure set by failInit
    // matters only until the device is ready.
    if (ready) {
        reset(settings);
        return true;
    }
    if (!initFailure.empty()) {
        error = initFailure;
        return false;
    }
    ready = true;
    error.clear();
    current = settings;
    wireframeOn = false;
    currentViewport = wholeBackBuffer();
    return true;
}

void RecordingDrawDevice::reset(const PresentSettings& settings)
{
    if (!usable("reset"))
        return;
    // Set before wholeBackBuffer is called, which takes its size from current. Meshes, textures,
    // effects and any open pass are left as they are.
    current = settings;
    resetLog.push_back(settings);
    wireframeOn = false;
    currentViewport = wholeBackBuffer();
    currentClip.reset();
}

MeshId RecordingDrawDevice::createMesh(std::span<const DrawVertex> vertices, std::span<const std::uint16_t> indices)
{
    if (!usable("createMesh"))
        return {};
    // This check and the two below only note the misuse; the mesh is still made and gets an id.
    if (indices.size() % IndicesPerTriangle != 0)
        note("createMesh: " + std::to_string(indices.size()) + " indices do not make whole triangles");
    if (vertices.size() > MaxIndexedVertices)
        note("createMesh: more vertices than 16-bit indices reach");
    if (std::any_of(indices.begin(), indices.end(), [&](std::uint16_t index) { return index >= vertices.size(); }))
        note("createMesh: an index past the last vertex");
    auto data = std::make_shared<RecordedMesh>();
    data->vertices.assign(vertices.begin(), vertices.end());
    data->indices.assign(indices.begin(), indices.end());
    // Counting up before use makes the first id 1, so 0 is not given to a mesh, texture or effect.
    MeshId id{++lastId};
    meshes[id.value] = {std::move(data), true};
    return id;
}

void RecordingDrawDevice::destroyMesh(MeshId mesh)
{
    auto found = meshes.find(mesh.value);
    if (found == meshes.end() || !found->second.alive) {
        note("destroyMesh: mesh " + std::to_string(mesh.value) + " is not alive");
        return;
    }
    // The entry and its vertices stay for mesh() to read; the flag is what makes a later draw or
    // second destroy a misuse.
    found->second.alive = false;
}

TextureLoad RecordingDrawDevice::createTexture(const std::string& path)
{
    if (!usable("createTexture"))
        return {};
    // An image that cannot be read is an ordinary failure reported by the empty result, not a
    // misuse.
    std::optional<Size> size = readImageSize(path);
    if (!size)
        return {};
    TextureId id{++lastId};
    textures[id.value] = {path, size->width, size->height, true};
    return {id, size->width, size->height};
}

void RecordingDrawDevice::destroyTexture(TextureId texture)
{
    auto found = textures.find(texture.value);
    if (found == textures.end() || !found->second.alive) {
        note("destroyTexture: texture " + std::to_string(texture.value) + " is not alive");
        return;
    }
    found->second.alive = false;
}

bool RecordingDrawDevice::opaqueTexels(TextureId texture, const Rect& area)
{
    auto found = textures.find(texture.value);
    // A query, so a dead or unknown texture just answers false and nothing is noted.
    if (!ready || found == textures.end() || !found->second.alive || !opaqueTextures.contains(texture.value))
        return false;
    return areaInside(area, found->second.width, found->second.height);
}

EffectLoad RecordingDrawDevice::createEffect(const std::string& path)
{
    if (!usable("createEffect"))
        return {};
    EffectLoad load;
    EffectSource source;
    EffectFileStatus status = loadEffectContainer(path, source, load.errors);
    // The result tells the failures apart: fileRead stays false for an unreadable file, and is
    // true with no effect for a malformed one or a failed compile.
    if (status == EffectFileStatus::Unreadable)
        return load;
    load.fileRead = true;
    if (status == EffectFileStatus::Malformed)
        return load;
    // Looked up after parsing, so a failure set by failCompile shows only for a file that exists
    // and is well formed.
    if (auto failure = compileFailures.find(path); failure != compileFailures.end()) {
        load.errors = failure->second;
        return load;
    }
    load.effect = EffectId{++lastId};
    // References to unordered_map elements survive later insertions. The pointer liveEffect
    // remembers and the path views in recorded draws depend on that, and on entries not being
    // erased.
    EffectState& state = effects[load.effect.value];
    state.record = {path, std::move(source), true};
    return load;
}

void RecordingDrawDevice::destroyEffect(EffectId effect)
{
    auto found = effects.find(effect.value);
    if (found == effects.end() || !found->second.record.alive) {
        note("destroyEffect: effect " + std::to_string(effect.value) + " is not alive");
        return;
    }
    // Noted only; activeEffect keeps the id, and the next beginPass then finds the effect dead.
    if (activeEffect == effect)
        note("destroyEffect: effect " + std::to_string(effect.value) + " is being drawn with");
    found->second.record.alive = false;
}

int RecordingDrawDevice::beginEffect(EffectId effect, std::string_view technique)
{
    if (!usable("beginEffect"))
        return 0;
    if (activeEffect)
        note("beginEffect: effect " + std::to_string(activeEffect.value) + " has not ended");
    EffectState* state = liveEffect(effect, "beginEffect");
    if (!state)
        return 0;
    activeEffect = effect;
    activePass = -1;
    // An empty name keeps the technique chosen last for this effect, or the first if none was:
    // after a begin that named the technique at index 1, an unnamed begin uses index 1 again.
    if (technique.empty())
        return static_cast<int>(state->record.source.techniques[state->technique].passes.size());
    const auto& techniques = state->record.source.techniques;
    auto named = std::find_if(techniques.begin(), techniques.end(),
                              [&](const TechniqueSource& known) { return known.name == technique; });
    if (named == techniques.end()) {
        note("beginEffect: " + state->record.path + " has no technique " + std::string(technique));
        // The effect remains active with its former technique, so endEffect is still due. The 0
        // tells the caller there are no passes to draw.
        return 0;
    }
    state->technique = static_cast<std::size_t>(named - techniques.begin());
    return static_cast<int>(named->passes.size());
}

void RecordingDrawDevice::beginPass(int pass)
{
    if (!usable("beginPass"))
        return;
    EffectState* state = activeEffect ? liveEffect(activeEffect, "beginPass") : nullptr;
    if (!state) {
        note("beginPass outside an effect");
        return;
    }
    if (activePass >= 0)
        note("beginPass: pass " + std::to_string(activePass) + " has not ended");
    int passes = static_cast<int>(state->record.source.techniques[state->technique].passes.size());
    if (pass < 0 || pass >= passes) {
        note("beginPass: no pass " + std::to_string(pass));
        // activePass is left alone, so after a bad number draws are refused unless an earlier pass
        // was still open.
        return;
    }
    activePass = pass;
    // From here on, values set on the effect stay unseen by draws until commitChanges takes
    // another snapshot.
    snapshot(*state);
}

void RecordingDrawDevice::endPass()
{
    if (activePass < 0)
        note("endPass outside a pass");
    // The snapshot is kept, so a following pass of the same effect with unchanged values can share
    // it.
    activePass = -1;
}

void RecordingDrawDevice::endEffect()
{
    if (!activeEffect)
        note("endEffect outside an effect");
    if (activePass >= 0)
        note("endEffect inside pass " + std::to_string(activePass));
    activeEffect = {};
    activePass = -1;
}

void RecordingDrawDevice::setMatrix(EffectId effect, std::string_view name, std::span<const float, 16> rowMajor)
{
    // Needs no open pass: values belong to the effect and last until set again, across passes and
    // frames.
    if (EffectState* state = liveEffect(effect, "setMatrix"))
        state->parameters.setMatrix(name, rowMajor);
}

void RecordingDrawDevice::setFloats(EffectId effect, std::string_view name, std::span<const float> values)
{
    if (values.empty() || values.size() > 4)
        note("setFloats: " + std::string(name) + " with " + std::to_string(values.size()) + " values");
    if (EffectState* state = liveEffect(effect, "setFloats"))
        state->parameters.setFloats(name, values);
}

void RecordingDrawDevice::setTexture(EffectId effect, std::string_view name, TextureId texture)
{
    if (EffectState* state = liveEffect(effect, "setTexture"))
        state->parameters.setTexture(name, texture);
}

void RecordingDrawDevice::commitChanges(EffectId effect)
{
    EffectState* state = liveEffect(effect, "commitChanges");
    // Outside a pass there is nothing to update, since the next beginPass takes its own snapshot.
    if (state && effect == activeEffect && activePass >= 0)
        snapshot(*state);
}

void RecordingDrawDevice::snapshot(EffectState& state)
{
    const std::uint64_t version = state.parameters.version();
    // Sharing relies on version() changing whenever a value does. The taken flag limits it to the
    // frame being drawn, because the position points into that frame's store.
    if (passValues.taken && passValues.effect == &state && passValues.version == version)
        return;
    const std::vector<NamedValue>& values = state.parameters.values();
    // Each slot's name is interned once and then reused, which needs values() to grow only at its
    // end and slots to keep their names.
    while (state.names.size() < values.size())
        state.names.push_back(internedName(values[state.names.size()].name));
    RecordedValues& store = *drawing.values;
    // Snapshots are appended, so earlier draws keep theirs. With five parameters, the first has
    // first 0 and count 5; after a change and a commit, the next has first 5 and count 5. The
    // position must be read before the loop below enlarges the store.
    passValues = {&state, version, store.size(), values.size(), true};
    for (std::size_t slot = 0; slot < values.size(); ++slot)
        store.push_back({state.names[slot], values[slot].value});
}

std::string_view RecordingDrawDevice::internedName(const std::string& name)
{
    auto found = names.find(name);
    // Set nodes do not move when others are inserted and no name is erased, so the view stays good
    // even after its effect is destroyed.
    if (found == names.end())
        found = names.insert(name).first;
    return *found;
}

void RecordingDrawDevice::clear(Argb color)
{
    // A clear needs no effect or pass, and is kept apart from the draws, so the frame does not
    // tell their relative order.
    if (usable("clear"))
        drawing.clears.push_back({color, currentViewport});
}

void RecordingDrawDevice::setViewport(const Rect& viewport)
{
    if (usable("setViewport"))
        currentViewport = viewport;
}

void RecordingDrawDevice::clipTo(const Rect& area)
{
    if (usable("clipTo"))
        currentClip = area;
}

void RecordingDrawDevice::stopClipping()
{
    if (usable("stopClipping"))
        currentClip.reset();
}

void RecordingDrawDevice::drawMesh(MeshId mesh)
{
    if (!usable("drawMesh"))
        return;
    auto found = meshes.find(mesh.value);
    if (found == meshes.end() || !found->second.alive) {
        note("drawMesh: mesh " + std::to_string(mesh.value) + " is not alive");
        return;
    }
    RecordedDraw draw;
    draw.kind = RecordedDraw::Kind::Mesh;
    draw.mesh = mesh;
    // Sharing the data keeps the geometry readable from the draw even after the mesh is destroyed.
    draw.meshData = found->second.data;
    recordDraw(std::move(draw));
}

void RecordingDrawDevice::drawLines(std::span<const LineVertex> vertices)
{
    if (!usable("drawLines"))
        return;
    // Noted, but the vertices are recorded all the same, the unpaired one included.
    if (vertices.size() % 2 != 0)
        note("drawLines: an odd number of vertices");
    RecordedDraw draw;
    draw.kind = RecordedDraw::Kind::Lines;
    draw.lines.assign(vertices.begin(), vertices.end());
    recordDraw(std::move(draw));
}

void RecordingDrawDevice::setWireframe(bool on)
{
    if (usable("setWireframe"))
        wireframeOn = on;
}

void RecordingDrawDevice::present()
{
    if (!usable("present"))
        return;
    if (activeEffect)
        note("present inside an effect");
    presented.push_back(std::move(drawing));
    // Must follow the move, which leaves drawing without a value store; startFrame gives it one.
    // Wireframe carries over to the next frame, while viewport and clip go back to their defaults.
    startFrame();
    ++presents;
    currentViewport = wholeBackBuffer();
    currentClip.reset();
}

void RecordingDrawDevice::startFrame()
{
    drawing = {};
    // The old position would point into the presented frame's store. A pass left open across
    // present therefore sees no values until the next snapshot.
    passValues = {};
    // With the default history of 16, the 17th present drops the first frame. Its emptied vectors
    // keep their capacity, which spares the new frame the allocations.
    while (presented.size() > frameHistory) {
        RecordedFrame& oldest = presented.front();
        oldest.clears.clear();
        // Each draw holds a reference to the value store, so the draws must go before the use
        // count below can fall to 1.
        oldest.draws.clear();
        drawing.clears = std::move(oldest.clears);
        drawing.draws = std::move(oldest.draws);
        // The oldest frame's snapshots are reused unless a test still holds a draw or a copy of the frame.
        if (oldest.values.use_count() == 1) {
            drawing.values = std::move(oldest.values);
            drawing.values->clear();
        }
        presented.pop_front();
    }
}

std::vector<std::uint8_t> RecordingDrawDevice::readPixels(const Rect&)
{
    return {};
}

void RecordingDrawDevice::setFrameHistory(std::size_t frames)
{
    // At least one frame is kept, so the one just presented can be read.
    frameHistory = std::max<std::size_t>(frames, 1);
    while (presented.size() > frameHistory)
        presented.pop_front();
}

const RecordedMesh* RecordingDrawDevice::mesh(MeshId mesh) const
{
    auto found = meshes.find(mesh.value);
    return found == meshes.end() ? nullptr : found->second.data.get();
}

const RecordedTexture* RecordingDrawDevice::texture(TextureId texture) const
{
    auto found = textures.find(texture.value);
    return found == textures.end() ? nullptr : &found->second;
}

const RecordedEffect* RecordingDrawDevice::effect(EffectId effect) const
{
    auto found = effects.find(effect.value);
    return found == effects.end() ? nullptr : &found->second.record;
}

std::size_t RecordingDrawDevice::liveMeshes() const
{
    // Counts flags, as the map's size would include destroyed meshes.
    return static_cast<std::size_t>(
        std::count_if(meshes.begin(), meshes.end(), [](const auto& entry) { return entry.second.alive; }));
}

std::size_t RecordingDrawDevice::liveTextures() const
{
    return static_cast<std::size_t>(
        std::count_if(textures.begin(), textures.end(), [](const auto& entry) { return entry.second.alive; }));
}

std::size_t RecordingDrawDevice::liveEffects() const
{
    return static_cast<std::size_t>(std::count_if(
        effects.begin(), effects.end(), [](const auto& entry) { return entry.second.record.alive; }));
}

bool RecordingDrawDevice::usable(const char* call)
{
    if (ready)
        return true;
    note(std::string(call) + " before init");
    return false;
}

RecordingDrawDevice::EffectState* RecordingDrawDevice::liveEffect(EffectId id, const char* call)
{
    // The renderer sets several values of one effect in a row.
    if (lastEffect && lastEffectId == id && lastEffect->record.alive)
        return lastEffect;
    auto found = effects.find(id.value);
    if (found == effects.end() || !found->second.record.alive) {
        note(std::string(call) + ": effect " + std::to_string(id.value) + " is not alive");
        return nullptr;
    }
    lastEffectId = id;
    // Repeated calls for one effect skip the map lookup; the alive flag is still checked each
    // time, so a destroyed effect is reported.
    lastEffect = &found->second;
    return lastEffect;
}

void RecordingDrawDevice::recordDraw(RecordedDraw draw)
{
    // An open pass implies that beginPass found a live effect, so the at() below finds its entry
    // even if the effect was destroyed since.
    if (activePass < 0) {
        note(std::string(draw.kind == RecordedDraw::Kind::Mesh ? "drawMesh" : "drawLines") + " outside a pass");
        return;
    }
    const EffectState& state = effects.at(activeEffect.value);
    draw.effect = activeEffect;
    draw.effectPath = state.record.path;
    draw.technique = state.record.source.techniques[state.technique].name;
    draw.pass = activePass;
    // The draw keeps the store with an offset instead of a pointer to its values, because the
    // vector may reallocate as the frame goes on.
    draw.values = drawing.values;
    draw.firstValue = passValues.first;
    draw.valueCount = passValues.count;
    draw.viewport = currentViewport;
    draw.clip = currentClip;
    draw.wireframe = wireframeOn;
    drawing.draws.push_back(std::move(draw));
}

} // namespace platform::headless
