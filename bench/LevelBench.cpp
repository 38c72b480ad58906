// What the first level costs with the frame limiter out of the way: one frame (every fixed sub-step, then the
// graphics update with the renderer drawing and presenting) while the hero runs back and forth, and loading
// the level (the previous one torn down, every resource it alone held dropped, the new one built and its first
// frame run). Each on the headless bundle, whose draw device records every draw, and on the real OpenGL device
// in a window of SDL's offscreen driver.
//
// Build and run from the repository root:
//   cmake -S . -B build/bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DZV_BENCH=ON
//   cmake --build build/bench && build/bench/bench/LevelBench

#include <benchmark/benchmark.h>

#include <SDL.h>

#include <memory>

#include "engine/core/Core.h"
#include "engine/core/UserInterfaceSystem.h"
#include "engine/core/Win32.h"
#include "game/flow/level/GenericLevel.h"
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

enum class Backend { Headless, OpenGlOffscreen };

std::unique_ptr<platform::Bundle> makeBundle(Backend backend)
{
    if (backend == Backend::Headless) {
        return std::make_unique<platform::headless::HeadlessBundle>();
    }
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    char program[] = "zarkinvask";
    char* arguments[] = {program, nullptr};
    return platform::sdl::makeSdlBundle(1, arguments);
}

// A started core on the backend, windowed at 1280 x 720, with the level entered and its fade-in over.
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

    void enterLevel()
    {
        core->gameStateManager.setNextState(new ZarkinVask::Levels::GenericLevel(LevelFile));
        core->step(FrameTime);
    }

    void frame() { core->step(FrameTime); }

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

void levelFrame(benchmark::State& state, Backend backend)
{
    LevelRun run(backend);
    if (!run.ready()) {
        state.SkipWithError("no window");
        return;
    }
    run.enterLevel();
    for (int i = 0; i < 150; ++i) {
        run.frame();
    }
    int held = KeyRight;
    run.key(platform::MessageKind::KeyDown, held);
    int frames = 0;
    for (auto _ : state) {
        run.frame();
        if (++frames % FramesPerRun == 0) {
            run.key(platform::MessageKind::KeyUp, held);
            held = held == KeyRight ? KeyLeft : KeyRight;
            run.key(platform::MessageKind::KeyDown, held);
        }
    }
    run.key(platform::MessageKind::KeyUp, held);
    state.SetItemsProcessed(state.iterations());
}

void levelLoad(benchmark::State& state, Backend backend)
{
    LevelRun run(backend);
    if (!run.ready()) {
        state.SkipWithError("no window");
        return;
    }
    run.enterLevel();
    for (auto _ : state) {
        run.enterLevel();
    }
}

BENCHMARK_CAPTURE(levelFrame, headless, Backend::Headless)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(levelFrame, opengl_offscreen, Backend::OpenGlOffscreen)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(levelLoad, headless, Backend::Headless)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(levelLoad, opengl_offscreen, Backend::OpenGlOffscreen)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
