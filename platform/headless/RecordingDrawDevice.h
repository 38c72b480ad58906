#pragma once
// The headless draw device: records every call with what it drew with, for tests to read. Textures "load"
// by reading the image header of the real file (so a missing or broken file fails as on the GL device),
// effects by parsing the real container; a test can make an effect file fail to compile with a given text.
// Parameter snapshots follow the effect rules of the real device: a draw sees the values of its pass's
// beginning and of the last commit, not values set since.
//
// Recording is cheap enough to run every frame of a scenario: a frame's snapshots sit in one flat store the
// frame's draws point into, draws that saw the same values share one snapshot, and the storage of a frame
// that drops out of the history is reused for the next one.

#include <cstddef>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/DrawDevice.h"
#include "platform/shared/EffectContainer.h"
#include "platform/shared/EffectParameters.h"

namespace platform::headless {

struct RecordedMesh {
    std::vector<DrawVertex> vertices;
    std::vector<std::uint16_t> indices;
};

struct RecordedTexture {
    std::string path;
    int width = 0;
    int height = 0;
    bool alive = true; // false once destroyed
};

struct RecordedEffect {
    std::string path;
    EffectSource source;
    bool alive = true; // false once destroyed
};

struct RecordedClear {
    Argb color = 0;
    Rect viewport; // the rectangle it filled
};

// One parameter value a draw saw; the name is the device's own copy, alive as long as the device.
struct RecordedValue {
    std::string_view name;
    EffectValue value;
};
using RecordedValues = std::vector<RecordedValue>;

struct RecordedDraw {
    enum class Kind { Mesh, Lines };
    Kind kind = Kind::Mesh;
    MeshId mesh;                             // Mesh draws
    std::shared_ptr<const RecordedMesh> meshData; // Mesh draws: the mesh as it was made
    std::vector<LineVertex> lines;           // Lines draws: two vertices a line
    EffectId effect;
    std::string_view effectPath;             // the device's record of the effect, alive as long as the device
    std::string_view technique;
    int pass = 0;
    Rect viewport;
    std::optional<Rect> clip; // the area clipTo gave, while it was in force
    bool wireframe = false;
    // The values the draw saw: valueCount of them from firstValue on in its frame's store.
    std::shared_ptr<const RecordedValues> values;
    std::size_t firstValue = 0;
    std::size_t valueCount = 0;

    // The value the draw saw under the name; null when none was set.
    [[nodiscard]] const EffectValue* parameter(std::string_view name) const;
};

struct RecordedFrame {
    std::vector<RecordedClear> clears;
    std::vector<RecordedDraw> draws;
    std::shared_ptr<RecordedValues> values = std::make_shared<RecordedValues>(); // the draws' snapshots
};

class RecordingDrawDevice : public DrawDevice {
public:
    // How many presented frames are kept (the oldest go first).
    static constexpr std::size_t DefaultFrameHistory = 16;

    bool init(const PresentSettings& settings) override;
    [[nodiscard]] std::string lastError() const override { return error; }
    void reset(const PresentSettings& settings) override;

    MeshId createMesh(std::span<const DrawVertex> vertices, std::span<const std::uint16_t> indices) override;
    void destroyMesh(MeshId mesh) override;
    TextureLoad createTexture(const std::string& path) override;
    void destroyTexture(TextureId texture) override;
    // The recorder keeps no texels: false, except inside a texture a test declared opaque.
    [[nodiscard]] bool opaqueTexels(TextureId texture, const Rect& area) override;
    [[nodiscard]] bool knowsTexels() const override { return !opaqueTextures.empty(); }
    EffectLoad createEffect(const std::string& path) override;
    void destroyEffect(EffectId effect) override;

    int beginEffect(EffectId effect, std::string_view technique) override;
    void beginPass(int pass) override;
    void endPass() override;
    void endEffect() override;
    void setMatrix(EffectId effect, std::string_view name, std::span<const float, 16> rowMajor) override;
    void setFloats(EffectId effect, std::string_view name, std::span<const float> values) override;
    void setTexture(EffectId effect, std::string_view name, TextureId texture) override;
    void commitChanges(EffectId effect) override;

    void clear(Argb color) override;
    void setViewport(const Rect& viewport) override;
    void clipTo(const Rect& area) override;
    void stopClipping() override;
    void drawMesh(MeshId mesh) override;
    void drawLines(std::span<const LineVertex> vertices) override;
    void setWireframe(bool on) override;
    void present() override;
    // A recorder draws no pixels: always empty.
    [[nodiscard]] std::vector<std::uint8_t> readPixels(const Rect& area) override;

    // What a test sets up.
    void failInit(const std::string& why) { initFailure = why; }
    // From now on the file "compiles" with these errors and gives no effect.
    void failCompile(const std::string& path, const std::string& errors) { compileFailures[path] = errors; }
    void setFrameHistory(std::size_t frames);
    // From now on every area inside the texture counts as opaque.
    void declareOpaque(TextureId texture) { opaqueTextures.insert(texture.value); }

    // What a test reads.
    [[nodiscard]] bool initialised() const { return ready; }
    [[nodiscard]] const PresentSettings& settings() const { return current; }
    // Every reset, in order (init is not one).
    [[nodiscard]] const std::vector<PresentSettings>& resets() const { return resetLog; }
    // 1 with vsync on, 0 with it off.
    [[nodiscard]] int swapInterval() const { return current.vsync ? 1 : 0; }
    [[nodiscard]] bool wireframe() const { return wireframeOn; }
    [[nodiscard]] const Rect& viewport() const { return currentViewport; }
    // The last presented frames, oldest first, and the frame being drawn.
    [[nodiscard]] const std::deque<RecordedFrame>& frames() const { return presented; }
    [[nodiscard]] const RecordedFrame& currentFrame() const { return drawing; }
    [[nodiscard]] int presentCount() const { return presents; }
    // Every object ever made, destroyed ones included; null for an id never handed out.
    [[nodiscard]] const RecordedMesh* mesh(MeshId mesh) const;
    [[nodiscard]] const RecordedTexture* texture(TextureId texture) const;
    [[nodiscard]] const RecordedEffect* effect(EffectId effect) const;
    [[nodiscard]] std::size_t liveMeshes() const;
    [[nodiscard]] std::size_t liveTextures() const;
    [[nodiscard]] std::size_t liveEffects() const;
    // Calls that the real device would ignore or that break the device's rules, one line each.
    [[nodiscard]] const std::vector<std::string>& misuse() const { return misuseLog; }

private:
    struct MeshState {
        std::shared_ptr<const RecordedMesh> data;
        bool alive = true;
    };
    struct EffectState {
        RecordedEffect record;
        EffectParameters parameters;
        std::size_t technique = 0; // the current technique
        std::vector<std::string_view> names; // the device's copy of each parameter's name, by slot
    };
    // Where the active pass's draws find their values in the frame's store.
    struct Snapshot {
        const EffectState* effect = nullptr;
        std::uint64_t version = 0; // of the effect's parameters when taken
        std::size_t first = 0;
        std::size_t count = 0;
        bool taken = false;        // false: none in the frame being drawn
    };

    bool usable(const char* call);
    void note(std::string what) { misuseLog.push_back(std::move(what)); }
    EffectState* liveEffect(EffectId id, const char* call);
    void recordDraw(RecordedDraw draw);
    // Points the pass's draws at the effect's current values, copied into the frame's store unless the last
    // snapshot of this frame already holds them.
    void snapshot(EffectState& state);
    [[nodiscard]] std::string_view internedName(const std::string& name);
    void startFrame();
    [[nodiscard]] Rect wholeBackBuffer() const { return {0, 0, current.width, current.height}; }

    bool ready = false;
    std::string error;
    std::string initFailure; // init fails with it when not empty
    std::map<std::string, std::string> compileFailures;
    PresentSettings current;
    std::vector<PresentSettings> resetLog;
    bool wireframeOn = false;
    Rect currentViewport;
    std::optional<Rect> currentClip;
    std::set<std::uint32_t> opaqueTextures;

    std::uint32_t lastId = 0; // ids count up over all kinds and are never reused
    std::unordered_map<std::uint32_t, MeshState> meshes;
    std::unordered_map<std::uint32_t, RecordedTexture> textures;
    std::unordered_map<std::uint32_t, EffectState> effects;

    EffectId lastEffectId;                                // the effect liveEffect found last
    EffectState* lastEffect = nullptr;
    EffectId activeEffect;                                // between beginEffect and endEffect
    int activePass = -1;                                  // between beginPass and endPass
    Snapshot passValues;                                  // what the pass's draws see
    std::set<std::string, std::less<>> names;             // every parameter name seen, for RecordedValue

    RecordedFrame drawing;
    std::deque<RecordedFrame> presented;
    std::size_t frameHistory = DefaultFrameHistory;
    int presents = 0;
    std::vector<std::string> misuseLog;
};

} // namespace platform::headless
