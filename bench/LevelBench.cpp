// What the first level costs with the frame limiter out of the way.
//
// levelFrame: one frame (every fixed sub-step, then the graphics update with the renderer drawing and
// presenting) while the hero runs back and forth; on a draw device that does nothing (the engine alone), on
// the headless bundle's recording device, and on the OpenGL device in a window of SDL's offscreen driver (also
// with the rows that opaque tiles cover filled by what is drawn before them, as the renderer otherwise avoids).
// Every frame reports the main thread's CPU time and the whole process's (all threads, the GL driver's
// rasteriser threads included); on OpenGL also the draw calls and GL calls the frame made. On OpenGL each
// frame is waited for (glFinish) before its time is taken, as a window that shows every frame needs: an
// offscreen surface is never shown, and without the wait the software rasteriser skips most of the filling of
// frames no one waits for, so the figures would leave it out.
//
// levelScale: a frame on the null device with N extra objects spread over the level, of a static kind (a drawn
// picture) or of a moving kind (a bomb ghost with a body, set falling after the load, that lands on the ground
// and keeps touching it); "per_object" is the frame's CPU time divided by N. The hero stands still here: a
// running hero would pick up every ghost it touches, and the growing crowd following it, each member steering
// against every other, would be measured instead of the bodies. "per_object_over_level" leaves out the level's
// own cost: the frame's CPU time less that of the level alone (measured once per run, the same way), over N.
//
// levelLoad: loading the level (the previous one torn down, every resource it alone held dropped, the new one
// built and its first frame run, on OpenGL finished), headless and on OpenGL, and headless with N extra level
// objects.
//
// Build and run from the repository root:
//   cmake -S . -B build/bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DZV_BENCH=ON
//   cmake --build build/bench && build/bench/bench/LevelBench

#include <benchmark/benchmark.h>

#include <SDL.h>
#include <epoxy/gl.h>
#include <time.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Core.h"
#include "engine/core/UserInterfaceSystem.h"
#include "engine/core/Win32.h"
#include "engine/graphics/DX9Renderer.h"
#include "engine/graphics/GraphicsSystem.h"
#include "game/flow/level/GenericLevel.h"
#include "game/player/ghosts/BaseGhost.h"
#include "game/player/ghosts/GhostStateMachine.h"
#include "platform/headless/HeadlessPlatform.h"
#include "platform/sdl/SdlPlatform.h"

namespace {

using namespace DEVizedu2;

constexpr const char* LevelFile = "Resources/Levels/level1.qfl";
constexpr float FrameTime = 1.0f / 60.0f;
constexpr int KeyLeft = 37;  // "K_LEFT"
constexpr int KeyRight = 39; // "K_RIGHT"
// The hero turns round after this many frames, so the run stays inside the level.
constexpr int FramesPerRun = 600;
// Frames run before measuring: the fade-in is over and every GL entry point the frame uses is resolved.
constexpr int WarmUpFrames = 150;

enum class Backend { Null, Recording, OpenGlOffscreen };

// A draw device that makes every object and draws nothing: what is left of a frame is the engine's own cost.
class NullDrawDevice : public platform::DrawDevice {
public:
    bool init(const platform::PresentSettings&) override { return true; }
    [[nodiscard]] std::string lastError() const override { return {}; }
    void reset(const platform::PresentSettings&) override {}
    platform::MeshId createMesh(std::span<const platform::DrawVertex>, std::span<const std::uint16_t>) override
    {
        return platform::MeshId{++lastId};
    }
    void destroyMesh(platform::MeshId) override {}
    platform::TextureLoad createTexture(const std::string&) override { return {platform::TextureId{++lastId}, 64, 64}; }
    void destroyTexture(platform::TextureId) override {}
    [[nodiscard]] bool opaqueTexels(platform::TextureId, const platform::Rect&) override { return false; }
    [[nodiscard]] bool knowsTexels() const override { return false; }
    platform::EffectLoad createEffect(const std::string&) override
    {
        return {platform::EffectId{++lastId}, true, {}};
    }
    void destroyEffect(platform::EffectId) override {}
    int beginEffect(platform::EffectId, std::string_view) override { return 1; }
    void beginPass(int) override {}
    void endPass() override {}
    void endEffect() override {}
    void setMatrix(platform::EffectId, std::string_view, std::span<const float, 16>) override {}
    void setFloats(platform::EffectId, std::string_view, std::span<const float>) override {}
    void setTexture(platform::EffectId, std::string_view, platform::TextureId) override {}
    void commitChanges(platform::EffectId) override {}
    void clear(platform::Argb) override {}
    void setViewport(const platform::Rect&) override {}
    void clipTo(const platform::Rect&) override {}
    void stopClipping() override {}
    void drawMesh(platform::MeshId) override {}
    void drawLines(std::span<const platform::LineVertex>) override {}
    void setWireframe(bool) override {}
    void present() override {}
    [[nodiscard]] std::vector<std::uint8_t> readPixels(const platform::Rect&) override { return {}; }

private:
    std::uint32_t lastId = 0;
};

// GL calls counted through libepoxy's dispatch table: each entry point the device uses is a global function
// pointer, replaced here by a counting forwarder once the driver's own function is resolved.
struct GlCounts {
    std::int64_t calls = 0;
    std::int64_t draws = 0;
};
GlCounts glCounts;

template <auto* Slot, typename Signature, bool Draw>
struct CountedCall;

template <auto* Slot, typename Result, typename... Arguments, bool Draw>
struct CountedCall<Slot, Result (*)(Arguments...), Draw> {
    static inline Result (*driver)(Arguments...) = nullptr;
    static Result call(Arguments... arguments)
    {
        ++glCounts.calls;
        if constexpr (Draw) {
            ++glCounts.draws;
        }
        return driver(arguments...);
    }
    // Again before every measured frame: an entry point first called after the hooks went in resolves itself
    // and overwrites its hook once.
    static void install()
    {
        if (*Slot != &call) {
            driver = *Slot;
            *Slot = &call;
        }
    }
};

#define ZV_COUNT_GL(name) CountedCall<&epoxy_##name, decltype(epoxy_##name), false>::install()
#define ZV_COUNT_GL_DRAW(name) CountedCall<&epoxy_##name, decltype(epoxy_##name), true>::install()

void countGlCalls()
{
    ZV_COUNT_GL_DRAW(glDrawElements);
    ZV_COUNT_GL_DRAW(glDrawArrays);
    ZV_COUNT_GL_DRAW(glDrawElementsBaseVertex);
    ZV_COUNT_GL_DRAW(glDrawRangeElements);
    ZV_COUNT_GL_DRAW(glMultiDrawElements);
    ZV_COUNT_GL(glActiveTexture);
    ZV_COUNT_GL(glBindBuffer);
    ZV_COUNT_GL(glBindSampler);
    ZV_COUNT_GL(glBindTexture);
    ZV_COUNT_GL(glBindVertexArray);
    ZV_COUNT_GL(glBlendFuncSeparate);
    ZV_COUNT_GL(glBufferData);
    ZV_COUNT_GL(glBufferSubData);
    ZV_COUNT_GL(glMapBufferRange);
    ZV_COUNT_GL(glUnmapBuffer);
    ZV_COUNT_GL(glClear);
    ZV_COUNT_GL(glClearColor);
    ZV_COUNT_GL(glDisable);
    ZV_COUNT_GL(glEnable);
    ZV_COUNT_GL(glEnableVertexAttribArray);
    ZV_COUNT_GL(glVertexAttribPointer);
    ZV_COUNT_GL(glGetIntegerv);
    ZV_COUNT_GL(glPolygonMode);
    ZV_COUNT_GL(glScissor);
    ZV_COUNT_GL(glUniform1fv);
    ZV_COUNT_GL(glUniform1i);
    ZV_COUNT_GL(glUniform2fv);
    ZV_COUNT_GL(glUniform3fv);
    ZV_COUNT_GL(glUniform4fv);
    ZV_COUNT_GL(glUniformMatrix4fv);
    ZV_COUNT_GL(glUseProgram);
    ZV_COUNT_GL(glViewport);
}

#undef ZV_COUNT_GL
#undef ZV_COUNT_GL_DRAW

std::int64_t cpuNanoseconds(clockid_t clock)
{
    timespec now{};
    clock_gettime(clock, &now);
    return static_cast<std::int64_t>(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

std::unique_ptr<platform::Bundle> makeBundle(Backend backend)
{
    if (backend == Backend::OpenGlOffscreen) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
        char program[] = "zarkinvask";
        char* arguments[] = {program, nullptr};
        return platform::sdl::makeSdlBundle(1, arguments);
    }
    auto bundle = std::make_unique<platform::headless::HeadlessBundle>();
    if (backend == Backend::Null) {
        bundle->drawDevice = std::make_unique<NullDrawDevice>();
    }
    return bundle;
}

// A started core on the backend, windowed at 1280 x 720.
class LevelRun {
public:
    explicit LevelRun(Backend backend) : bundle(makeBundle(backend))
    {
        CoreSettings settings;
        settings.instance = bundle.get();
        settings.title = "Zarkin Vask benchmark";
        settings.fullScreen = false;
        settings.width = 1280;
        settings.height = 720;
        settings.maxSoundChannels = 32;
        core = std::make_unique<Core>(settings);
        if (core->windowCreated()) {
            core->start();
        }
    }
    LevelRun(const LevelRun&) = delete;
    LevelRun& operator=(const LevelRun&) = delete;
    ~LevelRun()
    {
        if (core->started) {
            core->shutdown();
        }
    }

    [[nodiscard]] bool ready() const { return core->started; }

    void enterLevel(const std::string& file)
    {
        core->gameStateManager.setNextState(new ZarkinVask::Levels::GenericLevel(file));
        core->step(FrameTime);
    }

    void frame() { core->step(FrameTime); }

    // Every ghost of the level starts falling (a ghost placed in a level waits where it is), so each lands on
    // the ground and keeps touching it.
    void dropGhosts()
    {
        for (const auto& [id, object] : core->objectFactory.objects) {
            auto* ghost = dynamic_cast<ZarkinVask::BaseGhost*>(object);
            if (ghost && ghost->stateMachine) {
                ghost->stateMachine->changeState(ZarkinVask::GhostStateMachine::Falling, 0.0f);
            }
        }
    }

    // Straight into the window procedure, as a key press from the window backend arrives.
    void key(platform::MessageKind kind, int virtualKey)
    {
        auto* userInterface = static_cast<UserInterfaceSystem*>(core->getSystem(SystemType::Interface));
        userInterface->window->handleMessage({kind, static_cast<std::uint32_t>(virtualKey)});
    }

private:
    std::unique_ptr<platform::Bundle> bundle;
    std::unique_ptr<Core> core;
};

enum class Extra { None, Static, Moving };

// Level 1 with `count` extra objects spread evenly over its width, above the ground, written once per kind
// and count into a folder of this process's own.
std::string levelWithExtras(Extra kind, int count)
{
    if (kind == Extra::None || count == 0) {
        return LevelFile;
    }
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("zv-bench-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    const std::filesystem::path decoration = folder / "Decoration.qfo";
    if (!std::filesystem::exists(decoration)) {
        // A drawn picture and nothing else: a type no code knows makes a plain object.
        std::ofstream out(decoration);
        out << R"({
  "Type": "BenchDecoration",
  "Transform": {"Position": {"x": 0, "y": 0}, "Scale": {"x": 64, "y": 64}, "Rotation": 0, "ZOrder": -0.5},
  "Graphics": {"Shader": "Resources/default.fx", "Texture": "Resources/Objects/SakuraTree.png"}
})";
    }
    const std::string type = kind == Extra::Static ? decoration.string() : "Resources/Ghosts/BombGhost.qfo";
    const std::filesystem::path file =
        folder / ((kind == Extra::Static ? "static-" : "moving-") + std::to_string(count) + ".qfl");
    if (std::filesystem::exists(file)) {
        return file.string();
    }
    std::ifstream in(LevelFile);
    std::stringstream text;
    text << in.rdbuf();
    std::string level = text.str();
    std::ostringstream instances;
    instances << "{\"Type\": \"" << type << "\", \"Instances\": [";
    constexpr float FirstX = 400.0f;
    constexpr float LastX = 7300.0f;
    constexpr float Height = -300.0f;
    for (int i = 0; i < count; ++i) {
        const float x = FirstX + (LastX - FirstX) * static_cast<float>(i) / static_cast<float>(count);
        instances << (i ? "," : "") << "{\"Transform\": {\"Position\": {\"x\": " << x << ", \"y\": " << Height
                  << "}}}";
    }
    instances << "]},";
    // The extra objects go first in the level's object list.
    const std::size_t objects = level.find('[', level.find("\"Objects\""));
    level.insert(objects + 1, instances.str());
    std::ofstream(file) << level;
    return file.string();
}

enum class Hero { Runs, StandsStill };

// Frames with the hero running back and forth (or standing), each measured in CPU time of the main thread and
// of the whole process.
void runFrames(benchmark::State& state, LevelRun& run, bool onOpenGl, double objects, Hero hero = Hero::Runs)
{
    const bool countGl = onOpenGl;
    const bool waitForFrames = onOpenGl;
    for (int i = 0; i < WarmUpFrames; ++i) {
        run.frame();
    }
    const bool running = hero == Hero::Runs;
    int held = KeyRight;
    if (running) {
        run.key(platform::MessageKind::KeyDown, held);
    }
    for (int i = 0; i < 30; ++i) {
        run.frame();
    }
    std::int64_t mainThread = 0;
    std::int64_t process = 0;
    glCounts = {};
    int frames = 0;
    for (auto _ : state) {
        if (countGl) {
            countGlCalls();
        }
        const std::int64_t threadStart = cpuNanoseconds(CLOCK_THREAD_CPUTIME_ID);
        const std::int64_t processStart = cpuNanoseconds(CLOCK_PROCESS_CPUTIME_ID);
        run.frame();
        if (waitForFrames) {
            glFinish();
        }
        mainThread += cpuNanoseconds(CLOCK_THREAD_CPUTIME_ID) - threadStart;
        process += cpuNanoseconds(CLOCK_PROCESS_CPUTIME_ID) - processStart;
        if (++frames % FramesPerRun == 0 && running) {
            run.key(platform::MessageKind::KeyUp, held);
            held = held == KeyRight ? KeyLeft : KeyRight;
            run.key(platform::MessageKind::KeyDown, held);
        }
    }
    if (running) {
        run.key(platform::MessageKind::KeyUp, held);
    }
    const double count = static_cast<double>(state.iterations());
    state.counters["main_cpu_us"] = static_cast<double>(mainThread) / 1000.0 / count;
    state.counters["process_cpu_us"] = static_cast<double>(process) / 1000.0 / count;
    if (countGl) {
        state.counters["draw_calls"] = static_cast<double>(glCounts.draws) / count;
        state.counters["gl_calls"] = static_cast<double>(glCounts.calls) / count;
    }
    if (objects > 0) {
        state.counters["per_object_us"] = static_cast<double>(mainThread) / 1000.0 / count / objects;
    }
}

// Whether draws made before opaque tiles leave out the rows those cover (the renderer's way), or fill them.
enum class Covered { LeftOut, Filled };

void levelFrame(benchmark::State& state, Backend backend, Covered covered)
{
    LevelRun run(backend);
    if (!run.ready()) {
        state.SkipWithError("no window");
        return;
    }
    run.enterLevel(LevelFile);
    auto* graphics = DEVizedu2::Core::system<DEVizedu2::GraphicsSystem>();
    if (auto* renderer = graphics ? dynamic_cast<DEVizedu2::DX9Renderer*>(graphics->renderer) : nullptr) {
        renderer->leaveOutCovered = covered == Covered::LeftOut;
    }
    runFrames(state, run, backend == Backend::OpenGlOffscreen, 0);
}

// The main thread's CPU time of a frame of the level alone with the hero standing, in microseconds.
double levelAloneFrameMicroseconds()
{
    static const double measured = [] {
        LevelRun run(Backend::Null);
        run.enterLevel(LevelFile);
        for (int i = 0; i < WarmUpFrames; ++i) {
            run.frame();
        }
        constexpr int Frames = 600;
        const std::int64_t start = cpuNanoseconds(CLOCK_THREAD_CPUTIME_ID);
        for (int i = 0; i < Frames; ++i) {
            run.frame();
        }
        return static_cast<double>(cpuNanoseconds(CLOCK_THREAD_CPUTIME_ID) - start) / 1000.0 / Frames;
    }();
    return measured;
}

void levelScale(benchmark::State& state, Extra kind)
{
    // Before this run's core starts: one core at a time.
    const double levelAlone = levelAloneFrameMicroseconds();
    const int count = static_cast<int>(state.range(0));
    LevelRun run(Backend::Null);
    run.enterLevel(levelWithExtras(kind, count));
    run.frame();
    run.dropGhosts();
    runFrames(state, run, false, count, Hero::StandsStill);
    state.counters["per_object_over_level_us"] =
        (state.counters["main_cpu_us"] - levelAlone) / static_cast<double>(count);
}

void levelLoad(benchmark::State& state, Backend backend, Extra kind)
{
    const std::string file = levelWithExtras(kind, static_cast<int>(state.range(0)));
    LevelRun run(backend);
    if (!run.ready()) {
        state.SkipWithError("no window");
        return;
    }
    run.enterLevel(file);
    for (auto _ : state) {
        run.enterLevel(file);
        if (backend == Backend::OpenGlOffscreen) {
            glFinish();
        }
    }
}

// The same frames on every device and build: one run of the hero to the right.
BENCHMARK_CAPTURE(levelFrame, null, Backend::Null, Covered::LeftOut)
    ->Iterations(FramesPerRun)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(levelFrame, recording, Backend::Recording, Covered::LeftOut)
    ->Iterations(FramesPerRun)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(levelFrame, opengl_offscreen, Backend::OpenGlOffscreen, Covered::LeftOut)
    ->Iterations(FramesPerRun)
    ->Unit(benchmark::kMicrosecond);
// The same frames with the covered rows filled too, for comparison.
BENCHMARK_CAPTURE(levelFrame, opengl_offscreen_covered_filled, Backend::OpenGlOffscreen, Covered::Filled)
    ->Iterations(FramesPerRun)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(levelScale, static, Extra::Static)->Arg(100)->Arg(1000)->Arg(5000)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(levelScale, moving, Extra::Moving)->Arg(100)->Arg(1000)->Arg(5000)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(levelLoad, headless, Backend::Recording, Extra::None)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(levelLoad, opengl_offscreen, Backend::OpenGlOffscreen, Extra::None)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(levelLoad, headless_static, Backend::Recording, Extra::Static)
    ->Arg(20000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(levelLoad, headless_moving, Backend::Recording, Extra::Moving)
    ->Arg(20000)
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
