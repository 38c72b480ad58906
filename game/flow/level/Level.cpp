/*
 * Runs one level from its file to its release. initialize registers the level's own action list,
 * builds the parallax, audio, HUD and constants from the level file, and then works out the end
 * timer and the shrine pointer from the objects that were placed. update drives these parts and
 * passes currentZoom to the graphics system, while the zoom itself changes through tweens on the
 * action list. The parts stay null when no file is loaded and become null again in free, so code
 * tests them before use.
 */
#include "game/flow/level/Level.h"

#include <cstdio>

#include "engine/actions/ActionList.h"
#include "engine/actions/ActionSystem.h"
#include "engine/actions/Easing.h"
#include "engine/actions/ScriptActions.h"
#include "engine/core/Core.h"
#include "engine/core/GameStateManager.h"
#include "engine/core/Win32.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/GraphicsSystem.h"
#include "engine/objects/Archetype.h"
#include "engine/objects/ObjectFactory.h"
#include "engine/serialization/GameSettings.h"
#include "engine/serialization/Serializer.h"
#include "engine/serialization/Vec2Json.h"
#include "engine/sound/Sound.h"
#include "engine/sound/Stream.h"
#include "engine/tiles/LevelSystem.h"
#include "game/flow/level/LevelCamera.h"
#include "game/flow/level/LevelFile.h"
#include "game/flow/level/LevelHUD.h"
#include "game/flow/level/LevelParallax.h"
#include "game/flow/level/LevelPlayer.h"

namespace ZarkinVask::Levels {

using namespace DEVizedu2;

namespace {

// The object types that lengthen the end timer, by one second for each object placed.
constexpr const char* GraveTypes[] = {"StickyGrave", "BombGrave", "BalloonGrave", "RocketGrave", "TurtleGrave"};
constexpr const char* CollectableType = "CollectableGhost";
constexpr const char* ShrineType = "Shrine";

// The zoom rules' tweens.
constexpr float ZoomEaseRate = 1.5f;
constexpr float ActiveZoomTime = 1.0f;
constexpr float IdleZoomDelay = 3.0f;
constexpr float IdleZoomTime = 5.0f;
constexpr int ZoomLane = 0;

// Walks the factory's live objects, so the result is only meaningful once the level has been
// loaded. Objects without an archetype are skipped, and without a factory the count is 0.
template <class Predicate>
unsigned countObjects(Predicate matches)
{
    if (!ObjectFactory::instance) {
        return 0;
    }
    unsigned count = 0;
    for (const auto& [id, object] : ObjectFactory::instance->objects) {
        if (object && object->archetype && matches(object->archetype->type)) {
            ++count;
        }
    }
    return count;
}

} // namespace

Level::Level(const std::string& levelFile) : levelFile(levelFile) {}

// Covers a level destroyed without free; after free the list is already null and nothing happens
// here.
Level::~Level()
{
    releaseLevelActions();
}

// The dynamic_cast also gives null when the current state is not a level, such as a menu, so
// callers must test the result.
Level* Level::current()
{
    return GameStateManager::instance ? dynamic_cast<Level*>(GameStateManager::instance->currentState) : nullptr;
}

unsigned Level::countGraves()
{
    return countObjects([](const std::string& type) {
        for (const char* grave : GraveTypes) {
            if (type == grave) {
                return true;
            }
        }
        return false;
    });
}

unsigned Level::countCollectables()
{
    return countObjects([](const std::string& type) { return type == CollectableType; });
}

void Level::initialize()
{
    levelActions = std::make_unique<ActionList>();
    if (ActionSystem* actions = Core::system<ActionSystem>()) {
        // The system gets a bare pointer while the level keeps ownership, so the list must be
        // taken out again before it is destroyed.
        actions->addList(levelActions.get(), false);
    }

    if (levelFile != NoLevelFile) {
        loadLevelFile();
        if (audio && audio->enabled && audio->music) {
            audio->music->play();
        }
        // A file that did not open or parse has been named already.
        if (levelFileRead && !levelPlayer()) {
            std::fprintf(stderr, "Zarkin Vask: the level \"%s\" places no player; it plays without one.\n",
                         levelFile.c_str());
        }
    }

    // Counted after the file has placed its objects: three graves give 3 + EndTimeBeyondGraves,
    // and a level without graves gets EndTimeBeyondGraves alone.
    endTimer = static_cast<float>(countGraves()) + EndTimeBeyondGraves;

    // Read before findShrine, which gives up at once when pointerOn is false.
    if (GameSettings settings; settings.opened()) {
        settings.reader().read("Level_PointerInHud", pointerInHud);
        settings.reader().read("Level_PointerOn", pointerOn);
    }

    findShrine();
    if (shrineFound) {
        setUpShrinePointer();
    }
}

void Level::loadLevelFile()
{
    if (!ObjectFactory::instance) {
        return;
    }
    JsonFile file(levelFile, "the level plays with what could be read");
    Serializer& document = file.serializer();
    levelFileRead = file.parsed();

    if (LevelSystem* levels = Core::system<LevelSystem>()) {
        levels->loadLevel(document);
    }
    parallax = std::make_unique<LevelParallax>();
    parallax->load(document);
    audio = std::make_unique<LevelAudio>();
    readLevelAudio(*audio, document);
    hud = std::make_unique<LevelHUD>();
    hud->load();
    constants = std::make_unique<LevelConstants>();
    readLevelConstants(document, *constants);

    VirtualReader& reader = *document.reader;
    if (reader.hasKey(LevelConstantsSection) && reader.enter(LevelConstantsSection, VirtualReader::KindObject)) {
        // Both corners are required; with only one the camera stays unbounded.
        if (reader.hasKey("CameraUpperLeft") && reader.hasKey("CameraLowerRight")) {
            readVec2(reader, "CameraUpperLeft", cameraUpperLeft);
            readVec2(reader, "CameraLowerRight", cameraLowerRight);
            hasCameraBounds = true;
        }
        reader.read("CollectablesNeeded", collectablesNeeded);
        reader.leave();
    }

    // Needs the objects loadLevel placed: with four collectables in the level the counter starts
    // at 0 of 4.
    hud->scoreCounter.setTotal(countCollectables());
    hud->scoreCounter.setCount(0);

    if (GraphicsSystem* graphics = Core::system<GraphicsSystem>()) {
        if (Win32* window = graphics->renderer->getWindow()) {
            window->resized = true;
        }
    }
}

void Level::findShrine()
{
    shrine = nullptr;
    shrineFound = false;
    if (!pointerOn || !ObjectFactory::instance) {
        return;
    }
    for (const auto& [id, object] : ObjectFactory::instance->objects) {
        if (object && object->archetype && object->archetype->type == ShrineType) {
            shrine = object;
            shrineFound = true;
            // The first shrine met in the factory's objects is the one pointed at; any others are
            // ignored.
            return;
        }
    }
}

void Level::update(float dt)
{
    if (!paused) {
        if (shrineFound) {
            updateShrinePointer();
        }
        updateLevelEnd(dt);
    }
    if (parallax) {
        parallax->update();
    }
    if (!paused) {
        if (hud) {
            hud->update();
        }
        updateZoom(dt);
    }
    // Done while paused too, so the graphics system keeps receiving this level's zoom.
    if (GraphicsSystem* graphics = Core::system<GraphicsSystem>()) {
        graphics->zoom = currentZoom;
        graphics->viewportDirty = true;
    }
}

void Level::updateZoom(float dt)
{
    if (!levelActions) {
        return;
    }
    if (cameraOverride) {
        if (levelActions->isEmpty()) {
            startZoomTween(overrideZoom, ActiveZoomTime);
        }
    } else if (playerActive) {
        idleTimer = 0.0f;
        // An empty list means no tween is running. Waiting for that keeps two tweens from writing
        // currentZoom at once, so a player who moves one second into the idle zoom sees it finish
        // before the level's zoom returns.
        if (levelActions->isEmpty()) {
            startZoomTween(constants ? constants->zoom : DefaultLevelZoom, ActiveZoomTime);
        }
    } else {
        idleTimer += dt;
        if (idleTimer >= IdleZoomDelay && levelActions->isEmpty()) {
            startZoomTween(idleZoom, IdleZoomTime);
        }
    }
}

void Level::startZoomTween(float zoom, float seconds)
{
    // The tween writes through a pointer to this level's currentZoom, so the list must not outlive
    // the level.
    levelActions->addAction(new EaseOut(new MathTo(&currentZoom, seconds, zoom, true), ZoomEaseRate), ZoomLane);
}

void Level::focusCamera(float x, float y, float zoom)
{
    overrideTarget = {x, y};
    overrideZoom = zoom;
    cameraOverride = true;
    // Drops the running tween, so the next unpaused update finds the list empty and starts toward
    // overrideZoom without waiting.
    if (levelActions) {
        levelActions->clear();
    }
}

bool Level::isOnScreen(float x, float y) const
{
    const GraphicsSystem* graphics = Core::system<GraphicsSystem>();
    if (!graphics || !graphics->camera) {
        return false;
    }
    // Tests against the zoom last handed to the graphics system, which can differ from currentZoom
    // while a tween runs.
    return isInView({graphics->camera->x, graphics->camera->y}, graphics->zoom, {x, y});
}

void Level::free()
{
    if (LevelSystem* levels = Core::system<LevelSystem>()) {
        levels->unloadTileMap();
    }
    // Sounds are stopped while audio still holds them; it is reset further down.
    if (audio) {
        if (audio->music) {
            audio->music->stop();
        }
        if (audio->enabled && audio->winJingle) {
            audio->winJingle->stop();
        }
    }
    if (GraphicsSystem* graphics = Core::system<GraphicsSystem>()) {
        // Light and zoom belong to the graphics system, which outlives the level, so they are put
        // back to neutral values for the next state.
        graphics->renderer->setAmbientLight({1.0f, 1.0f, 1.0f, 1.0f});
        graphics->zoom = 1.0f;
        graphics->viewportDirty = true;
    }
    releaseLevelActions();
    audio.reset();
    hud.reset();
    constants.reset();
    parallax.reset();
}

void Level::releaseLevelActions()
{
    if (!levelActions) {
        return;
    }
    if (ActionSystem* actions = Core::system<ActionSystem>()) {
        // Unregistered before the reset, since the system would otherwise keep a pointer to a
        // destroyed list.
        actions->removeList(levelActions.get());
    }
    levelActions.reset();
}

} // namespace ZarkinVask::Levels
