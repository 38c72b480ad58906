/*
 * Runs the world map, where the player walks an avatar between level nodes and launches the
 * selected level. initialize reads nodes and links from the map file, combines them with the
 * progress in SaveState and builds the scene. Each update then moves the camera, reads the keys
 * and updates the pause menu. Walking and launching are queued as timed actions that call back
 * into this class, and inputEnabled keeps the keys off while they run. Nodes, markers, pictures
 * and boards are parallel lists that share one index.
 */
#include "game/flow/worldmap/WorldMap.h"

#include <cstdio>
#include <utility>

#include "engine/actions/ActionComponent.h"
#include "engine/actions/ActionList.h"
#include "engine/actions/ActionSystem.h"
#include "engine/actions/CameraActions.h"
#include "engine/actions/Easing.h"
#include "engine/actions/GraphicsActions.h"
#include "engine/actions/ScriptActions.h"
#include "engine/actions/SoundActions.h"
#include "engine/actions/TransformActions.h"
#include "engine/core/Core.h"
#include "engine/core/GameStateManager.h"
#include "engine/core/InputSystem.h"
#include "engine/graphics/AnimationComponent.h"
#include "engine/graphics/GraphicsComponent.h"
#include "engine/graphics/GraphicsSystem.h"
#include "engine/graphics/Sprite.h"
#include "engine/graphics/TexturedNode.h"
#include "engine/math/Vec2.h"
#include "engine/objects/TransformComponent.h"
#include "engine/resources/ResourceManager.h"
#include "engine/serialization/JsonFile.h"
#include "engine/serialization/Serializer.h"
#include "engine/serialization/Vec2Json.h"
#include "engine/sound/Sound.h"
#include "engine/sound/Stream.h"
#include "game/flow/level/GenericLevel.h"
#include "game/flow/level/HudLayer.h"
#include "game/flow/level/LevelFile.h"
#include "game/flow/LoadingScreen.h"
#include "game/flow/SaveState.h"
#include "game/flow/worldmap/WorldMapFile.h"
#include "game/flow/worldmap/WorldMapHUD.h"
#include "game/flow/worldmap/WorldMapObjects.h"
#include "game/flow/worldmap/WorldMapPause.h"

namespace ZarkinVask {

using namespace DEVizedu2;
using Objects::Sprite;
using Objects::TexturedNode;

namespace {

constexpr const char* MapMusicFile = "Resources/Sounds/Music/BG_Map.sound";
constexpr const char* MapAmbienceFile = "Resources/Sounds/Ambient/Bg_Ambience.sound";
constexpr const char* ScrollOpenSoundFile = "Resources/Sounds/FX/Other/Scroll_Open.sound";
constexpr const char* ScrollCloseSoundFile = "Resources/Sounds/FX/Other/Scroll_Close.sound";
constexpr const char* SelectSoundFile = "Resources/Sounds/FX/Menus/Menu_Select.sound";

// The avatar's walk and hop steps queue on the main lane and its rocking on the effect lane, so
// the waits of one do not hold up the other.
constexpr int MainLane = 0;
constexpr int EffectLane = 1;

// Virtual-key codes of the map's fixed keys.
constexpr int KeyEnter = 13;
constexpr int KeyEscape = 27;
constexpr int KeyLeft = 37;
constexpr int KeyUp = 38;
constexpr int KeyRight = 39;
constexpr int KeyDown = 40;

constexpr const char* MarkerTexture = "Resources/worldmap/node.png";
constexpr float MarkerSize = 32.0f;
constexpr Vec2 PicturePosition{0, 300}; // HUD: in the scroll at the top of the screen
constexpr Vec2 DefaultPictureSize{1, 1};

// The avatar rocks from side to side while it stands.
constexpr const char* AvatarAnimation = "Resources/Zarkin/Zarkin_Vask.anim";
constexpr float AvatarSize = 96.0f;
constexpr float AvatarAnimationSpeed = 0.4f;
constexpr float RockTime = 0.4f;
constexpr float RockAngle = 0.4f; // radians either way
constexpr float RockPause = 0.2f;

constexpr const char* BackgroundTexture = "Resources/worldmap/background.jpg";
constexpr float BackgroundMadeWidth = 1904.0f;
constexpr float BackgroundMadeHeight = 800.0f;
constexpr Vec2 BackgroundScale{2000, 800};
constexpr Vec2 BackgroundPosition{-180, 0};
constexpr float BackgroundDepth = -3.0f;

// A walk to a neighbour: the scroll closes as the avatar sets off and reopens on the new level's picture,
// and the keys come back when the avatar arrives.
constexpr float WalkTime = 2.0f;
constexpr float WalkEaseRate = 2.0f;
constexpr float ScrollReopenDelay = 1.3f;
constexpr float InputReturnDelay = 0.7f; // after the scroll starts reopening
constexpr float BoardSwapDelay = 0.8f;

// The launch: the view zooms in and fades to black while the avatar hops, then the level loads.
constexpr const char* OverlayTexture = "Resources/stretch.png";
constexpr float OverlayWidth = 1300.0f;
constexpr float OverlayHeight = 800.0f;
constexpr float OverlayDepth = 100.0f;
constexpr float LaunchZoom = 2.2f;
constexpr float LaunchTime = 2.0f;
constexpr float HopHeight = 32.0f;
constexpr float HopTime = 0.15f;
constexpr float HopEaseRate = 2.0f;

// The camera follows the avatar across: quickly when far, gently when near, never more than a jump.
constexpr float NearFollowDistance = 196.0f;
// Between the near and far distances the camera covers an eighth of the gap per update, below them
// a sixteenth: a gap of 320 moves it by 40, a gap of 160 by 10.
constexpr float FarFollowDistance = 512.0f;
constexpr float FarFollowFactor = 0.125f;
constexpr float NearFollowFactor = 0.0625f;

// A temporary list for the action system, deleted once it has run out.
void runTemporaryList(ActionList* list)
{
    if (ActionSystem* actions = Core::system<ActionSystem>()) {
        actions->addList(list, true);
    } else {
        delete list;
    }
}

// Progress of node index in the save state; a save state without that node knows of none.
bool levelComplete(unsigned index)
{
    const SaveState* save = SaveState::instance;
    return save && index < save->levelsComplete.size() && save->levelsComplete[index];
}

bool levelShown(unsigned index)
{
    const SaveState* save = SaveState::instance;
    return save && index < save->levelsShown.size() && save->levelsShown[index];
}

} // namespace

WorldMap::WorldMap(std::string worldMapFile) : worldMapFile(std::move(worldMapFile)) {}

WorldMap::~WorldMap() = default;

// The map file comes first, because everything after it depends on the nodes: the avatar's place,
// the board to show and whether the scroll opens. The file is closed again before the rest is
// built.
void WorldMap::initialize()
{
    {
        JsonFile file(worldMapFile);
        readWorldMapFile(file.serializer());
    }

    loadSounds();

    avatar = Sprite::create(AvatarAnimation, AvatarSize, AvatarSize);
    if (auto* animation = avatar ? avatar->getComponent<AnimationComponent>() : nullptr) {
        animation->speed = AvatarAnimationSpeed;
    }
    attachActions(avatar);
    // Swings to 0.4 radians, rests, swings to -0.4 and rests again; one round takes 0.4 + 0.2 +
    // 0.4 + 0.2 = 1.2 seconds.
    addAction(avatar, new EaseBounceOut(new RotateTo(avatar, RockTime, RockAngle, true, true)), EffectLane);
    addAction(avatar, new Wait(RockPause, true, true), EffectLane);
    addAction(avatar, new EaseBounceOut(new RotateTo(avatar, RockTime, -RockAngle, true, true)), EffectLane);
    addAction(avatar, new Wait(RockPause, true, true), EffectLane);

    // The selection made node currentNode valid whenever there are nodes; without nodes the avatar stands at
    // the origin.
    if (selectedNode) {
        place(avatar, {selectedNode->x, selectedNode->y});
    }

    buildScroll();

    // Without a selected node the index lies past the end of huds, so this test also covers an
    // empty map.
    if (const unsigned selected = selectedNodeIndex(); selected < huds.size()) {
        huds[selected]->show();
    }

    pauseLayer = createMapPauseLayer();

    TexturedNode* background =
        TexturedNode::create(BackgroundTexture, BackgroundMadeWidth, BackgroundMadeHeight, true);
    if (TransformComponent* transform = transformOf(background)) {
        transform->scale = BackgroundScale;
        transform->zOrder = BackgroundDepth;
        transform->position = BackgroundPosition;
    }

    // Without a node there is no picture to unroll on: the scroll stays closed.
    if (selectedNode) {
        openScroll();
    }

    music = ResourceManager::get<Stream>(MapMusicFile);
    if (music) {
        music->play();
    }
    ambience = ResourceManager::get<Stream>(MapAmbienceFile);
    if (ambience) {
        ambience->play();
    }

    // followAvatar changes only the camera's x, so the height set here holds while the map runs.
    if (GraphicsSystem* graphics = Core::system<GraphicsSystem>()) {
        graphics->camera->y = 0.0f;
    }
}

// Nodes must be read before connections, which refer to them by index. The connections in turn
// compare completed with shown levels to find new paths, so syncSeenLevels is called only after
// they have been read.
void WorldMap::readWorldMapFile(Serializer& s)
{
    VirtualReader& reader = *s.reader;

    if (reader.enter("Nodes", VirtualReader::KindArray)) {
        const unsigned count = reader.size();
        for (unsigned j = 0; j < count; ++j) {
            readNode(s, j);
        }
        reader.leave();
    }

    if (reader.enter("Connections", VirtualReader::KindArray)) {
        const unsigned count = reader.size();
        for (unsigned k = 0; k < count; ++k) {
            if (reader.enterIndex(k, VirtualReader::KindObject)) {
                readConnection(s);
                reader.leave();
            }
        }
        reader.leave();
    }

    if (!nodes.empty()) {
        selectStartNode();
        SaveState::syncSeenLevels();
    }
}

// Adds exactly one entry to each of nodeMarkers, pictures, huds and nodes, whatever the file
// holds. An early return would shift the lists against each other and break lookups by nodeIndex.
void WorldMap::readNode(Serializer& s, unsigned index)
{
    VirtualReader& reader = *s.reader;
    auto node = std::make_unique<WorldMapNode>();
    std::string levelTexture;
    Vec2 position;
    Vec2 textureSize = DefaultPictureSize;
    // A node that is not an object keeps its place in the list, with no level and at the origin.
    if (reader.enterIndex(index, VirtualReader::KindObject)) {
        reader.read("LevelFile", node->levelFile);
        reader.read("LevelTexture", levelTexture);
        readVec2(reader, "Pos", position);
        readVec2(reader, "TextureSize", textureSize);
        reader.leave();
    }
    node->x = position.x;
    node->y = position.y;

    TexturedNode* marker = TexturedNode::create(MarkerTexture, MarkerSize, MarkerSize, true);
    place(marker, position);
    nodeMarkers.push_back(marker);

    // The picture is made 1 by 1, so the scale set below is its size on screen. It stays hidden
    // until its level is the one selected.
    TexturedNode* picture = TexturedNode::create(levelTexture, DefaultPictureSize.x, DefaultPictureSize.y, true);
    moveToHud(picture);
    setVisible(picture, false);
    if (TransformComponent* transform = transformOf(picture)) {
        transform->scale = textureSize;
        transform->position = PicturePosition;
    }
    attachActions(picture);
    pictures.push_back(picture);

    auto hud = std::make_unique<WorldMapHUD>();
    const SaveState* save = SaveState::instance;
    const unsigned collected = save && index < save->ghostsPerLevel.size() ? save->ghostsPerLevel[index] : 0;
    const int held = save && index < save->collectablesInLevel.size() ? save->collectablesInLevel[index] : 0;
    // The saved total is signed; a negative one is taken as 0 instead of wrapping to a huge
    // unsigned number.
    const unsigned total = held > 0 ? static_cast<unsigned>(held) : 0;
    if (collected == total) {
        setVisible(hud->checkMark, true);
    }
    hud->setCounts(collected, total);
    huds.push_back(std::move(hud));

    nodes.push_back(std::move(node));
}

// Links two nodes in both directions and, when the first one's level is complete, opens both and
// draws the path between them.
void WorldMap::readConnection(Serializer& s)
{
    VirtualReader& reader = *s.reader;
    int from = -1;
    int dir = -1;
    int to = -1;
    reader.read("from", from);
    reader.read("dir", dir);
    reader.read("to", to);

    // Both indices are checked before use, since they come straight from the file and would
    // otherwise reach outside nodes.
    const int count = static_cast<int>(nodes.size());
    if (from < 0 || from >= count || to < 0 || to >= count) {
        std::fprintf(stderr, "Zarkin Vask: the world map links node %d to node %d, which are not both on it.\n",
                     from, to);
        return;
    }
    WorldMapNode* f = nodes[from].get();
    WorldMapNode* t = nodes[to].get();
    // One entry in the file serves both ways: the flip turns the direction into its opposite, so
    // the player can walk back. A direction out of range makes no walkable link, but the code
    // below can still open the nodes and draw the path.
    if (dir >= 0 && dir < MapDirection::Count) {
        f->neighbours[dir] = t;
        t->neighbours[dir ^ MapDirection::OppositeFlip] = f;
    }

    const auto fromIndex = static_cast<unsigned>(from);
    // Only the "from" end counts: completing the level at "to" does not open this link, so the
    // order of the two in the file matters.
    if (levelComplete(fromIndex)) {
        f->open = true;
        t->open = true;
        // The level is known to be complete here, so the last argument is true exactly when the
        // save does not yet list it as shown.
        buildPath(f, t, levelComplete(fromIndex) != levelShown(fromIndex));
    }
}

// Picks the node the avatar starts on: the saved one if the tutorial is done and the node exists,
// else the first. Needs at least one node, which the caller checks.
void WorldMap::selectStartNode()
{
    SaveState* save = SaveState::instance;
    const bool currentOnMap = save && save->currentNode >= 0 && static_cast<std::size_t>(save->currentNode) < nodes.size();
    if (save && save->tutorialComplete && currentOnMap) {
        selectedNode = nodes[save->currentNode].get();
        return;
    }
    // A new game, or a node the map does not have: the map starts where the game does.
    selectedNode = nodes.front().get();
    if (save) {
        save->tutorialComplete = true;
        save->currentNode = 0;
    }
}

// The keys are handled before the pause menu is updated, so handleInput sees an Escape press
// before the menu reacts to it in the same update.
void WorldMap::update(float dt)
{
    followAvatar();
    handleInput();
    updateMapPauseLayer(pauseLayer, dt);
}

void WorldMap::followAvatar()
{
    GraphicsSystem* graphics = Core::system<GraphicsSystem>();
    if (!graphics || !avatar) {
        return;
    }
    Camera& camera = *graphics->camera;
    const Vec2 gap = positionOf(avatar) - Vec2{camera.x, camera.y};
    const float distance = gap.length();
    // The distance includes the height difference, but only x moves. Beyond the far distance the
    // step is the horizontal share of 512: a purely horizontal gap of 1000 moves the camera by
    // 512.
    if (distance > NearFollowDistance && distance < FarFollowDistance) {
        camera.x += gap.x * FarFollowFactor;
    } else if (distance > FarFollowDistance) {
        camera.x += gap.x / distance * FarFollowDistance;
    } else if (distance < NearFollowDistance) {
        camera.x += gap.x * NearFollowFactor;
    }
}

void WorldMap::handleInput()
{
    // This test stands before the skipInput one, so a pending skip is not used up while the pause
    // menu holds the keys.
    if (mapPauseLayerHoldsKeys(pauseLayer) || !selectedNode || !inputEnabled) {
        return;
    }
    // After Escape one update's keys are dropped. If the menu opened, that is the first update
    // after it lets go of the keys, so the key that closed it does not also act on the map.
    if (skipInput) {
        skipInput = false;
        return;
    }
    // Remembered before the selection changes, because moveTo needs the old node to hide its
    // picture and swap its board.
    previousNode = selectedNode;

    if (InputSystem::isKeyTriggered(KeyEscape)) {
        // Escape belongs to the pause menu.
        skipInput = true;
        return;
    }

    // One key is taken per update; when several are pressed together the first in this chain wins,
    // with Left before Enter.
    int direction = -1;
    if (InputSystem::isKeyTriggered(KeyLeft)) {
        direction = MapDirection::Left;
    } else if (InputSystem::isKeyTriggered(KeyRight)) {
        direction = MapDirection::Right;
    } else if (InputSystem::isKeyTriggered(KeyUp)) {
        direction = MapDirection::Up;
    } else if (InputSystem::isKeyTriggered(KeyDown)) {
        direction = MapDirection::Down;
    } else if (InputSystem::isKeyTriggered(KeyEnter)) {
        launch();
        return;
    } else {
        return;
    }

    WorldMapNode* target = selectedNode->neighbours[direction];
    // A missing neighbour or one not yet opened ends the input here, with the selection and the
    // avatar unchanged.
    if (!target || !target->open) {
        return;
    }
    selectedNode = target;
    // Left clears the flip and Right sets it; Up and Down keep the way the avatar last faced.
    if (GraphicsComponent* graphics = graphicsOf(avatar)) {
        if (direction == MapDirection::Left) {
            graphics->flipX = false;
        } else if (direction == MapDirection::Right) {
            graphics->flipX = true;
        }
    }
    moveTo(target);
}

// Queues the whole walk. The move does not block its lane, so the scroll closes at once and the
// waits run alongside it: reopening after 1.3 seconds and the keys after another 0.7, together the
// 2.0 of WalkTime. Change one of these times and the others must follow, or the keys return before
// or after the arrival.
void WorldMap::moveTo(WorldMapNode* target)
{
    setVisible(pictureOf(previousNode), false);
    // Stays off until the queued enableInput; a second walk started meanwhile would queue behind
    // this one on the same lane.
    inputEnabled = false;

    addAction(avatar,
              new EaseInOut(new MoveTo(avatar, WalkTime, target->x, target->y, false), WalkEaseRate), MainLane);
    addAction(avatar, new CallFunc(Delegate<void()>(this, &WorldMap::closeScroll)), MainLane);
    addAction(avatar, new Wait(ScrollReopenDelay, true), MainLane);
    addAction(avatar, new CallFunc(Delegate<void()>(this, &WorldMap::openScroll)), MainLane);
    addAction(avatar, new Wait(InputReturnDelay, true), MainLane);
    addAction(avatar, new CallFunc(Delegate<void()>(this, &WorldMap::enableInput)), MainLane);

    const unsigned previous = nodeIndex(previousNode);
    const unsigned next = nodeIndex(target);
    if (previous < huds.size() && next < huds.size()) {
        // The boards swap on a list of their own, so the 0.8 second wait does not delay the scroll
        // steps on the avatar's lane.
        auto* boards = new ActionList;
        boards->addAction(new CallFunc(Delegate<void()>(huds[previous].get(), &WorldMapHUD::hide)), MainLane);
        boards->addAction(new Wait(BoardSwapDelay, true), MainLane);
        boards->addAction(new CallFunc(Delegate<void()>(huds[next].get(), &WorldMapHUD::show)), MainLane);
        runTemporaryList(boards);
    }
}

// Stores the selected node in the save first, so that selectStartNode puts the avatar back on it
// when the map is next built.
void WorldMap::launch()
{
    if (SaveState::instance) {
        SaveState::instance->currentNode = static_cast<int>(selectedNodeIndex());
    }
    // No step of the launch turns the keys back on, so Enter cannot start it twice.
    inputEnabled = false;

    TexturedNode* overlay = TexturedNode::create(OverlayTexture, OverlayWidth, OverlayHeight, true);
    moveToHud(overlay);
    if (GraphicsComponent* graphics = graphicsOf(overlay)) {
        // Black with alpha 0: the overlay is invisible at first and the fade raises only its
        // opacity.
        graphics->color = {0.0f, 0.0f, 0.0f, 0.0f};
    }
    if (TransformComponent* transform = transformOf(overlay)) {
        transform->zOrder = OverlayDepth;
    }

    auto* fade = new ActionList;
    fade->addAction(new PlaySoundAction(selectSound), MainLane);
    // The zoom does not block, so it runs together with the fade. The fade does, which holds
    // launchLevel back until the screen is black after 2 seconds.
    fade->addAction(new CameraZoom(Core::system<GraphicsSystem>(), LaunchTime, LaunchZoom, false), MainLane);
    fade->addAction(new FadeIn(overlay, LaunchTime, true), MainLane);
    fade->addAction(new CallFunc(Delegate<void()>(this, &WorldMap::launchLevel)), MainLane);
    runTemporaryList(fade);

    // Both hops use the height read here as a fixed target, so the avatar lands where it stood:
    // from y 100 up to 132 and back to 100.
    const Vec2 standing = positionOf(avatar);
    addAction(avatar,
              new EaseOut(new MoveTo(avatar, HopTime, standing.x, standing.y + HopHeight, true, true), HopEaseRate),
              MainLane);
    addAction(avatar, new EaseIn(new MoveTo(avatar, HopTime, standing.x, standing.y, true, true), HopEaseRate),
              MainLane);
}

// Called by the action list at the end of the fade, not directly by the key press, so it checks
// again that there is a node and a state manager.
void WorldMap::launchLevel()
{
    if (!selectedNode || !GameStateManager::instance) {
        return;
    }
    GameStateManager::instance->setNextState(
        new Levels::LoadingScreen(new Levels::GenericLevel(selectedNode->levelFile)));
}

void WorldMap::enableInput()
{
    inputEnabled = true;
}

// Stops the streams, which would otherwise play on after the map. The pause menu pointer is nulled
// once destroyed so that it cannot be used again.
void WorldMap::free()
{
    if (music) {
        music->stop();
    }
    if (ambience) {
        ambience->stop();
    }
    destroyMapPauseLayer(pauseLayer);
    pauseLayer = nullptr;
    huds.clear();
}

void WorldMap::loadSounds()
{
    scrollOpenSound = ResourceManager::get<Sound>(ScrollOpenSoundFile);
    scrollCloseSound = ResourceManager::get<Sound>(ScrollCloseSoundFile);
    selectSound = ResourceManager::get<Sound>(SelectSoundFile);
}

unsigned WorldMap::selectedNodeIndex() const
{
    return nodeIndex(selectedNode);
}

// For null or a node not on the map the result is one more than the size, 7 for six nodes. Callers
// must compare it with the list's size before indexing.
unsigned WorldMap::nodeIndex(const WorldMapNode* node) const
{
    for (unsigned i = 0; i < nodes.size(); ++i) {
        if (node && nodes[i].get() == node) {
            return i;
        }
    }
    return static_cast<unsigned>(nodes.size()) + 1;
}

} // namespace ZarkinVask
