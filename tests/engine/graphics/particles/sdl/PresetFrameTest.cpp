// The 25 particle presets side by side on the program's SDL bundle and GL device (SDL's offscreen driver): a
// 5 x 5 grid of cells on a dark background, each preset started at its cell the way the game starts it, with
// its owner there and its name written under it, run for about a second and a half, saved as a picture for a
// person to look at, and read back: every cell shows its effect. The dark music note is shown over the
// game's sky, which it is made for; it stays visible only if the renderer draws the emitter after the sky
// drawable beneath it.

#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

#include "engine/core/Core.h"
#include "engine/graphics/GraphicsSystem.h"
#include "engine/graphics/Label.h"
#include "engine/graphics/TexturedNode.h"
#include "engine/graphics/particles/ParticleEmitter.h"
#include "engine/graphics/particles/ParticleManager.h"
#include "engine/objects/TransformComponent.h"
#include "platform/Random.h"
#include "platform/sdl/SdlPlatform.h"
#include "tests/support/FrameCapture.h"
#include "tests/support/ParticlePresetScene.h"
#include "tests/support/TempFolder.h"

namespace DEVizedu2 {
namespace {

constexpr int Width = 1920;
constexpr int Height = 1080;
constexpr const char* FrameFile = "build/frames/particle_presets.png";
constexpr platform::Argb Background = 0xFF1A1E2C;
constexpr std::array<int, 3> BackgroundRgb = {0x1A, 0x1E, 0x2C};

constexpr int Columns = 5;
constexpr int Rows = 5;
constexpr float CellWidth = 700.0f;
constexpr float CellHeight = 400.0f;
// The grid, centred on the origin, fills the view but for a thin margin at the sides: the view is 1280 / zoom
// units wide.
constexpr float ViewWidth = 3560.0f;
constexpr float Zoom = 1280.0f / ViewWidth;
constexpr float PixelsPerUnit = Width / ViewWidth;
const Vec2 GridTopLeft{-Columns * CellWidth / 2.0f, Rows * CellHeight / 2.0f};
constexpr float FrameTime = 1.0f / 60.0f;
constexpr float RunSeconds = 1.5f;
// Each cell's bottom strip holds its name; the checks look above it.
constexpr float LabelBand = 50.0f;
constexpr float LabelHeight = 28.0f;
// Glyph widths are in the font picture's texture units, and the picture is four times as wide as high.
constexpr float LabelWidthScale = 4.0f * LabelHeight;
constexpr const char* LabelFont = "Resources/Textures/ScoreFont.json";
constexpr const char* SkyPicture = "Resources/Textures/Parallax/Sky.png";
constexpr float SkyDepth = -10.0f;
// The smallest effects (a fuse's last sparks, a note's pop) cover a few dozen pixels.
constexpr int MinimumShownPixels = 8;

// The cells in reading order: by id, but with the two petal effects after the rockets, so that the level's
// petals end the top row and their line, as long as a level, runs off the picture instead of across the
// other cells.
using E = ParticleEffect;
constexpr std::array<ParticleEffect, Columns * Rows> Layout = {
    E::RocketSmoke, E::RocketSpark, E::RocketSparkAlt, E::SakuraPetalObject, E::SakuraPetals,
    E::BombExplosionSmoke, E::BombExplosionSpark, E::BombFuseSmoke, E::BombFuseSpark, E::MusicNote,
    E::MusicNoteSmall, E::MusicNotePop, E::WaterSplash, E::WaterSplashBubbles, E::WaterBubbles,
    E::WaterDrippingFromObjectAfterBeingInWater, E::DestructibleTileDebris, E::DestructibleTileDust, E::GraveIdle,
    E::CollectableGhostCollected,
    E::FootStepDust, E::FallLandDust, E::ShrineMagic_01, E::ShrineKanji_01, E::ShrineSealShatter,
};

// How long an effect has run when the picture is taken. Endless effects run the second and a half; bursts,
// which are over by then, start late enough to be caught in the middle of their show. A rocket's sparks fill
// their pool within about 1.3 s and shrink to nothing long before they die, so they are caught earlier. The
// swimmer's bubbles come one about every two seconds: theirs runs until the first has risen a little.
float shownAge(ParticleEffect effect)
{
    switch (effect) {
    case E::BombExplosionSpark:
    case E::FootStepDust:
    case E::FallLandDust:
        return 0.15f;
    case E::BombExplosionSmoke:
    case E::DestructibleTileDebris:
    case E::DestructibleTileDust:
        return 0.3f;
    case E::RocketSpark:
    case E::RocketSparkAlt:
    case E::MusicNote:
    case E::MusicNoteSmall:
    case E::WaterSplashBubbles:
        return 0.8f;
    case E::MusicNotePop:
        return 0.05f;
    case E::WaterSplash:
        return 0.35f;
    case E::CollectableGhostCollected:
        return 0.5f;
    case E::WaterBubbles:
        return 2.9f;
    default:
        return RunSeconds;
    }
}

Vec2 cellCentre(int cell)
{
    const int column = cell % Columns;
    const int row = cell / Columns;
    return {GridTopLeft.x + (static_cast<float>(column) + 0.5f) * CellWidth,
            GridTopLeft.y - (static_cast<float>(row) + 0.5f) * CellHeight};
}

const testsupport::PresetStart& startOf(ParticleEffect effect)
{
    const auto& starts = testsupport::presetStarts();
    return *std::find_if(starts.begin(), starts.end(), [&](const auto& start) { return start.effect == effect; });
}

// The frame capture on a dark background instead of the renderer's black.
class DarkFrameCapture : public testsupport::FrameCapture {
public:
    using FrameCapture::FrameCapture;
    void clear(platform::Argb) override { FrameCapture::clear(Background); }
};

bool managed(const ParticleManager& manager, const ParticleEmitter* emitter)
{
    return std::any_of(manager.emitters.begin(), manager.emitters.end(),
                       [&](const auto& held) { return held.get() == emitter; });
}

// The emitter's live particles whose centres are in the cell.
int particlesInCell(const ParticleEmitter& emitter, int cell)
{
    const Vec2 centre = cellCentre(cell);
    int count = 0;
    for (int i = 0; i < emitter.liveCount; ++i) {
        const Vec2 p = emitter.pool[static_cast<std::size_t>(i)].position;
        if (std::fabs(p.x - centre.x) < CellWidth / 2.0f && std::fabs(p.y - centre.y) < CellHeight / 2.0f) {
            ++count;
        }
    }
    return count;
}

// The cell above its name strip: its centre and size in world units.
Vec2 showCentre(int cell)
{
    return cellCentre(cell) + Vec2{0.0f, LabelBand / 2.0f};
}

constexpr float ShowHeight = CellHeight - LabelBand;

bool standsOutFromBackground(const std::array<int, 3>& rgb)
{
    constexpr int Threshold = 12;
    for (int c = 0; c < 3; ++c) {
        if (std::abs(rgb[c] - BackgroundRgb[c]) > Threshold) {
            return true;
        }
    }
    return false;
}

// Far darker than any part of the sky.
bool darkOnSky(const std::array<int, 3>& rgb)
{
    return std::max({rgb[0], rgb[1], rgb[2]}) < 100;
}

// The pixels of the cell above its name strip that the test picks out.
template <class Test>
int pixelsIn(const testsupport::FrameCapture& capture, int cell, Test picked)
{
    const Vec2 centre = showCentre(cell);
    const int left = static_cast<int>(Width / 2.0f + (centre.x - CellWidth / 2.0f) * PixelsPerUnit);
    const int top = static_cast<int>(Height / 2.0f - (centre.y + ShowHeight / 2.0f) * PixelsPerUnit);
    const int right = left + static_cast<int>(CellWidth * PixelsPerUnit);
    const int bottom = top + static_cast<int>(ShowHeight * PixelsPerUnit);
    int count = 0;
    for (int y = top; y < bottom; ++y) {
        for (int x = left; x < right; ++x) {
            if (picked(capture.pixel(x, y))) {
                ++count;
            }
        }
    }
    return count;
}

// The effect's name along the bottom of its cell.
std::unique_ptr<Label> nameLabel(int cell, const char* name)
{
    auto label = std::make_unique<Label>(LabelFont, name);
    label->setScale(LabelWidthScale, LabelHeight);
    label->setColor(0.65f, 0.68f, 0.75f, 1.0f);
    label->position = cellCentre(cell) - Vec2{0.0f, CellHeight / 2.0f - LabelBand / 2.0f};
    label->updateLayout();
    return label;
}

TEST(PresetFrameTest, EveryPresetShowsInItsCell)
{
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    char program[] = "zarkinvask";
    char* arguments[] = {program, nullptr};
    std::unique_ptr<platform::Bundle> bundle = platform::sdl::makeSdlBundle(1, arguments);
    auto* capture = new DarkFrameCapture(std::move(bundle->drawDevice), Width, Height);
    bundle->drawDevice.reset(capture);
    testsupport::TempFolder folder;
    {
        CoreSettings settings;
        settings.instance = bundle.get();
        settings.title = "particle presets";
        settings.fullScreen = false;
        settings.width = Width;
        settings.height = Height;
        Core core(settings);
        ASSERT_TRUE(core.windowCreated());
        core.start();
        platform::crt::srand(1);
        auto* graphics = static_cast<GraphicsSystem*>(core.getSystem(SystemType::Graphics));
        graphics->zoom = Zoom;
        graphics->viewportDirty = true;

        std::vector<testsupport::TerrainPatch> patches;
        for (int cell = 0; cell < Columns * Rows; ++cell) {
            const auto cellPatches = testsupport::terrainFor(startOf(Layout[cell]), cellCentre(cell));
            patches.insert(patches.end(), cellPatches.begin(), cellPatches.end());
        }
        const auto columns = static_cast<unsigned>(std::ceil(Columns * CellWidth / 64.0f));
        const auto rows = static_cast<unsigned>(std::ceil(Rows * CellHeight / 64.0f));
        testsupport::loadTerrain(core, folder, GridTopLeft, columns, rows, patches);

        std::vector<std::unique_ptr<Label>> labels;
        int noteCell = 0;
        for (int cell = 0; cell < Columns * Rows; ++cell) {
            labels.push_back(nameLabel(cell, startOf(Layout[cell]).name));
            if (Layout[cell] == E::MusicNote) {
                noteCell = cell;
            }
        }
        auto* sky = Objects::TexturedNode::create(SkyPicture, CellWidth, ShowHeight, true);
        sky->getComponent<TransformComponent>()->position = showCentre(noteCell);
        sky->getComponent<TransformComponent>()->zOrder = SkyDepth;

        float longest = 0.0f;
        for (ParticleEffect effect : Layout) {
            longest = std::max(longest, shownAge(effect));
        }
        const int frames = static_cast<int>(std::lround(longest / FrameTime));
        std::array<ParticleEmitter*, Columns * Rows> emitters{};
        for (int frame = 0; frame < frames; ++frame) {
            for (int cell = 0; cell < Columns * Rows; ++cell) {
                if (frame == frames - static_cast<int>(std::lround(shownAge(Layout[cell]) / FrameTime))) {
                    emitters[cell] = testsupport::startPreset(startOf(Layout[cell]), cellCentre(cell)).emitter;
                }
            }
            core.step(FrameTime);
        }
        ASSERT_TRUE(capture->savePng(FrameFile));

        for (int cell = 0; cell < Columns * Rows; ++cell) {
            const testsupport::PresetStart& start = startOf(Layout[cell]);
            SCOPED_TRACE(start.name);
            ASSERT_TRUE(managed(graphics->particles, emitters[cell])) << "still running";
            EXPECT_GT(particlesInCell(*emitters[cell], cell), 0);
            const int shown = cell == noteCell ? pixelsIn(*capture, cell, darkOnSky)
                                               : pixelsIn(*capture, cell, standsOutFromBackground);
            EXPECT_GE(shown, MinimumShownPixels);
        }
        labels.clear();
        core.shutdown();
    }
}

} // namespace
} // namespace DEVizedu2
