/*
 * Writes small world maps, level files and save files to a temporary folder, enters the map in a
 * headless session and checks its links, paths, boards, scroll, keys and camera. The save state
 * must exist before the map is entered, because the map takes its completed nodes and starting
 * node from it and writes back what it has shown. Tests of timing step frames at sixty a second,
 * while tests of a single rule call buildPath, handleInput or update directly. The last test walks
 * through the game's own map up to the first level.
 */
#include "game/flow/worldmap/WorldMap.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/InputSystem.h"
#include "engine/graphics/GraphicsComponent.h"
#include "engine/graphics/GraphicsSystem.h"
#include "engine/graphics/Sprite.h"
#include "engine/graphics/Texture.h"
#include "engine/graphics/TexturedNode.h"
#include "engine/objects/ObjectFactory.h"
#include "engine/objects/TransformComponent.h"
#include "game/flow/level/GenericLevel.h"
#include "game/flow/LoadingScreen.h"
#include "game/flow/SaveState.h"
#include "game/flow/worldmap/WorldMapHUD.h"
#include "platform/Random.h"
#include "tests/support/LevelSession.h"
#include "tests/support/TempFolder.h"

namespace ZarkinVask {
namespace {

using namespace DEVizedu2;
using Objects::TexturedNode;
using testsupport::FrameTime;
using testsupport::LevelSession;

// The codes are the Windows virtual-key codes, used both for the session's key presses and as
// indices into the input system's key states.
constexpr int KeyEnter = 13;
constexpr int KeyEscape = 27;
constexpr int KeyLeft = 37;
constexpr int KeyRight = 39;

constexpr const char* EdgePrefix = "Resources/worldmap/edge";

Vec2 positionOf(const GameObject* object)
{
    return object->getComponent<TransformComponent>()->position;
}

const GraphicsComponent& graphicsOf(const GameObject* object)
{
    return *object->getComponent<GraphicsComponent>();
}

std::string textureOf(const GameObject* object)
{
    const GraphicsComponent* graphics = object->getComponent<GraphicsComponent>();
    // Without a graphics component or a texture the answer is empty, which does not start with the
    // edge prefix, so pathPieces can pass any managed object through here.
    return graphics && graphics->texture ? graphics->texture->path : "";
}

// The kind of a path piece from its picture.
int pieceKind(const GameObject* piece)
{
    const std::string texture = textureOf(piece);
    // The index in this list is the kind that the helpers below work with, so the order must not
    // change: "edgeh.png" is kind 2 and "edgeltom.png" is kind 6.
    const std::vector<std::string> names = {"m", "mtoh", "h", "htom", "mtol", "l", "ltom"};
    for (size_t kind = 0; kind < names.size(); ++kind) {
        if (texture == EdgePrefix + names[kind] + ".png") {
            return static_cast<int>(kind);
        }
    }
    // No rule below allows -1, so a piece with a foreign picture fails the checks on its kind.
    return -1;
}

// The kinds a wandering piece may follow a piece of that kind with.
std::set<int> wanderingKinds(int kind)
{
    // What counts is the height at which a piece ends. Kinds 0, 3 and 6 end on the middle line,
    // from where the path may stay, rise or fall. Kinds 1 and 2 end high and may stay or come
    // down, and 4 and 5 do the same below.
    switch (kind) {
    case 0: case 3: case 6: return {0, 1, 4};
    case 1: case 2: return {2, 3};
    default: return {5, 6};
    }
}

int closingKind(int kind)
{
    // The piece that brings the line back to the middle: 3 from above, 6 from below, and a plain 0
    // if it is already there. After kind 4, for example, it is 6.
    return kind == 1 || kind == 2 ? 3 : kind == 4 || kind == 5 ? 6 : 0;
}

struct NodeLayout {
    float x = 0;
    float y = 0;
    int collectables = 0; // in the node's level, a file in the temporary folder
};

WorldMapNode nodeAt(float x, float y)
{
    WorldMapNode node;
    node.x = x;
    node.y = y;
    return node;
}

// Keys as the input system would report them in one update, put back as they were when it goes.
class KeysDown {
public:
    explicit KeysDown(std::vector<int> codes) : codes(std::move(codes))
    {
        // The parameter has the same name as the member and has been moved from by now, so the
        // member is named explicitly.
        for (int code : this->codes) {
            InputSystem::keyStates[code] = {InputSystem::Up, InputSystem::Down, InputSystem::Down};
        }
    }
    ~KeysDown()
    {
        for (int code : codes) {
            InputSystem::keyStates[code] = {};
        }
    }

private:
    std::vector<int> codes;
};

// A started headless core with a documents folder, a save state on a world map of the test's making, and the
// map entered as the current state.
class WorldMapTest : public testing::Test {
protected:
    void TearDown() override
    {
        // As the game's main does: the save state goes before the core.
        save.reset();
    }

    // A node's number is its position in the list, and the connections refer to it by that number.
    // Each node gets its own level file, such as level2.qfl for node 2, and the connections are
    // pasted in as JSON text.
    std::string writeMap(const std::vector<NodeLayout>& nodes, const std::string& connections)
    {
        std::ostringstream text;
        text << R"({"Nodes": [)";
        for (size_t i = 0; i < nodes.size(); ++i) {
            const NodeLayout& node = nodes[i];
            const std::string level = writeLevel("level" + std::to_string(i) + ".qfl", node.collectables);
            text << (i ? ", " : "") << R"({"LevelFile": ")" << level
                 << R"(", "LevelTexture": "Resources/worldmap/Level_1.png", "Pos": {"x": )" << node.x
                 << R"(, "y": )" << node.y << R"(}, "TextureSize": {"x": 224, "y": 56}})";
        }
        text << R"(], "Connections": [)" << connections << "]}";
        return temp.write("map.qfw", text.str());
    }

    // A level with the given number of collectables, all at the origin. For 0 the entry stays,
    // with an empty list of instances.
    std::string writeLevel(const std::string& name, int collectables)
    {
        std::string instances;
        for (int i = 0; i < collectables; ++i) {
            instances += std::string(i ? ", " : "") + R"({"Transform": {"Position": {"x": 0, "y": 0}}})";
        }
        return temp.write(name, R"({"Objects": [{"Type": "Resources/Ghosts/CollectableGhost.qfo", "Instances": [)" +
                                    instances + "]}]}");
    }

    // The save state of the map, its progress from a save file holding completed nodes.
    SaveState& startSave(const std::string& mapFile, const std::vector<int>& completed = {},
                         bool tutorialComplete = true, int currentNode = 0)
    {
        std::filesystem::create_directories(documents + "/Larkmoor/ZarkinVask");
        std::string complete;
        // Eight flags are written whatever the size of the map, so only nodes 0 to 7 can be given
        // as completed.
        for (int node = 0; node < 8; ++node) {
            const bool done = std::find(completed.begin(), completed.end(), node) != completed.end();
            complete += std::string(node ? ", " : "") + (done ? "true" : "false");
        }
        // The stream is a temporary that is flushed and closed at the end of this statement, so
        // the file is whole before the save state is made.
        std::ofstream(documents + "/Larkmoor/ZarkinVask/savestate.qfsave")
            << R"({"LevelsComplete": [)" << complete << R"(], "GhostsPerLevel": [], "TutorialComplete": )"
            << (tutorialComplete ? "true" : "false") << R"(, "GameCompleted": false})";
        save = std::make_unique<SaveState>(mapFile);
        // The file holds no current node, so it is set on the finished object.
        save->currentNode = currentNode;
        return *save;
    }

    // Makes the map the session's current state, which frees the state before it. References to an
    // earlier map and pointers to its objects end here.
    WorldMap& enterMap(const std::string& mapFile)
    {
        session.enter(new WorldMap(mapFile));
        auto* map = dynamic_cast<WorldMap*>(session.state());
        // An EXPECT, since ASSERT cannot be used in a function that returns a value.
        EXPECT_NE(map, nullptr);
        return *map;
    }

    // The managed objects showing a path piece, in the order they were made.
    std::vector<GameObject*> pathPieces(unsigned madeAfter = 0)
    {
        // The objects are kept in ascending order of id, and ids grow as objects are made, so
        // walking them gives the pieces from the start of a path to its end. Passing
        // lastObjectId() from before a build leaves out all older pieces.
        std::vector<GameObject*> pieces;
        for (const auto& [id, object] : session.game.core().objectFactory.objects) {
            // rfind with position 0 can match only at the start of the path, so this tests for the
            // prefix.
            if (id > madeAfter && textureOf(object).rfind(EdgePrefix, 0) == 0) {
                pieces.push_back(object);
            }
        }
        return pieces;
    }

    // The highest id in use, or 0 when there are no objects, which pathPieces takes as no limit.
    [[nodiscard]] unsigned lastObjectId()
    {
        const auto& objects = session.game.core().objectFactory.objects;
        return objects.empty() ? 0 : objects.rbegin()->first;
    }

    Camera& camera() { return *session.graphics().camera; }

    // Takes frames + 1 updates, three by default, because one more runs after the release. Tests
    // that measure time have to count these in.
    void holdKey(int key, int frames = 2)
    {
        session.game.pressKey(key);
        session.frames(frames);
        session.game.releaseKey(key);
        session.frames(1);
    }

    testsupport::TempFolder temp;
    // Members are initialised in the order they are declared. The folder must exist before this
    // path is made, and the path before the session below, whose options carry it to the platform.
    std::string documents = [this] {
        std::filesystem::create_directory(temp.file("Documents"));
        return temp.file("Documents");
    }();
    LevelSession session{[this] {
        testsupport::HeadlessCoreOptions options;
        options.platform.documentsFolder = documents;
        return options;
    }()};
    std::unique_ptr<SaveState> save;
};

TEST_F(WorldMapTest, ConnectionsLinkBothWaysAndACompletedNodeOpensBothEnds)
{
    const std::string map = writeMap({{0, 0}, {300, 0}, {600, 0}, {600, -300}},
                                     R"({"from": 0, "dir": 1, "to": 1}, {"from": 1, "dir": 7, "to": 2},
                                        {"from": 2, "dir": 2, "to": 3}, {"from": 5, "dir": 1, "to": 0},
                                        {"from": 0, "dir": 3, "to": -1})");
    // Nodes 0 and 1 are complete, so the link from 0 to 1 and the one from 1 to 2 each have a
    // completed end, while the one from 2 to 3 has none.
    startSave(map, {0, 1});
    testing::internal::CaptureStderr();
    WorldMap& worldMap = enterMap(map);
    const std::string errors = testing::internal::GetCapturedStderr();

    ASSERT_EQ(worldMap.nodes.size(), 4u);
    WorldMapNode* n[4] = {worldMap.nodes[0].get(), worldMap.nodes[1].get(), worldMap.nodes[2].get(),
                          worldMap.nodes[3].get()};
    // Direction 1 is Right, and the far node gets the opposite direction back to the near one,
    // here Left. In the same way direction 2, Down, gives Up on the way back.
    EXPECT_EQ(n[0]->neighbours[MapDirection::Right], n[1]);
    EXPECT_EQ(n[1]->neighbours[MapDirection::Left], n[0]);
    // A direction outside 0..3 links nothing, but the completed node still opens both ends.
    for (WorldMapNode* neighbour : n[1]->neighbours) {
        EXPECT_TRUE(neighbour == nullptr || neighbour == n[0]);
    }
    for (WorldMapNode* neighbour : n[2]->neighbours) {
        EXPECT_TRUE(neighbour == nullptr || neighbour == n[3]);
    }
    // Node 2 is not complete: its link is made, but it opens nothing.
    EXPECT_EQ(n[2]->neighbours[MapDirection::Down], n[3]);
    EXPECT_EQ(n[3]->neighbours[MapDirection::Up], n[2]);
    EXPECT_EQ((std::vector<bool>{n[0]->open, n[1]->open, n[2]->open, n[3]->open}),
              (std::vector<bool>{true, true, true, false}));
    // Links to nodes the map does not have are left out, and said so.
    EXPECT_EQ(n[0]->neighbours[MapDirection::Left], nullptr);
    EXPECT_NE(errors.find("node 5 to node 0"), std::string::npos) << errors;
    EXPECT_NE(errors.find("node 0 to node -1"), std::string::npos) << errors;
    EXPECT_EQ(worldMap.nodeMarkers.size(), 4u);
    EXPECT_EQ(worldMap.pictures.size(), 4u);
    EXPECT_EQ(worldMap.huds.size(), 4u);
}

TEST_F(WorldMapTest, APathHasAPieceEvery16UnitsPlainAtBothEndsAndBackOnTheMiddleLineBeforeItsLast)
{
    // The map is only constructed and never entered, since buildPath needs nothing but the two
    // nodes.
    WorldMap worldMap;
    // 200 units on a slant: 12 pieces.
    WorldMapNode from = nodeAt(40, 20);
    WorldMapNode to = nodeAt(160, 180);
    // The nodes are 120 apart in x and 160 in y, which makes 200 units and a direction of (0.6,
    // 0.8). 200 / 16 is 12.5, and the half piece is dropped.
    const float angle = std::atan2(160.0f, 120.0f);
    std::set<int> kindsSeen;
    for (unsigned seed = 1; seed <= 20; ++seed) {
        SCOPED_TRACE(seed);
        // The shape of a path is random, so a fixed seed makes every round repeatable, and twenty
        // of them give the line room to wander both ways.
        platform::crt::srand(seed);
        const unsigned before = lastObjectId();
        worldMap.buildPath(&from, &to, false);
        const std::vector<GameObject*> pieces = pathPieces(before);
        ASSERT_EQ(pieces.size(), 12u);
        std::vector<int> kinds;
        for (size_t i = 0; i < pieces.size(); ++i) {
            kinds.push_back(pieceKind(pieces[i]));
            const auto* transform = pieces[i]->getComponent<TransformComponent>();
            // A piece stands at the middle of its 16 units, so piece 0 is 8 along the path, at
            // (44.8, 26.4), and piece 11 is 184 along.
            const float along = 8.0f + 16.0f * static_cast<float>(i);
            EXPECT_NEAR(transform->position.x, 40.0f + 0.6f * along, 1e-3f);
            EXPECT_NEAR(transform->position.y, 20.0f + 0.8f * along, 1e-3f);
            EXPECT_FLOAT_EQ(transform->rotation, angle);
            EXPECT_EQ(transform->zOrder, -1.0f);
            EXPECT_EQ(transform->scale.x, 16.0f);
            // Only the plain middle piece is 16 high. The others need 32 to reach the high or low
            // line.
            EXPECT_EQ(transform->scale.y, kinds.back() == 0 ? 16.0f : 32.0f);
            EXPECT_TRUE(graphicsOf(pieces[i]).visible);
        }
        EXPECT_EQ(kinds.front(), 0);
        EXPECT_EQ(kinds.back(), 0);
        // Pieces 1 to 9 wander, piece 10 closes and piece 11 is plain again, so each is checked
        // against the kind just before it.
        for (size_t i = 1; i <= 9; ++i) {
            EXPECT_TRUE(wanderingKinds(kinds[i - 1]).count(kinds[i])) << "piece " << i;
        }
        EXPECT_EQ(kinds[10], closingKind(kinds[9]));
        kindsSeen.insert(kinds.begin(), kinds.end());
    }
    // Over twenty paths the line has been high and low.
    EXPECT_TRUE(kindsSeen.count(2) && kindsSeen.count(5));
}

TEST_F(WorldMapTest, NodesCloserThan16UnitsGetNoPath)
{
    WorldMap worldMap;
    // The number of pieces is the distance divided by 16 and rounded down, so 31.9 still gives
    // one. Up to three pieces are a start, a closing piece and an end, with none left to wander,
    // so all of them are plain.
    const std::vector<std::pair<float, size_t>> cases = {{0, 0}, {15.9f, 0}, {16, 1}, {31.9f, 1}, {32, 2}, {48, 3}};
    for (const auto& [distance, pieces] : cases) {
        SCOPED_TRACE(distance);
        WorldMapNode from = nodeAt(10, 10);
        WorldMapNode to = nodeAt(10 - distance, 10);
        const unsigned before = lastObjectId();
        worldMap.buildPath(&from, &to, false);
        const std::vector<GameObject*> built = pathPieces(before);
        ASSERT_EQ(built.size(), pieces);
        for (const GameObject* piece : built) {
            EXPECT_EQ(pieceKind(piece), 0);
        }
    }
}

TEST_F(WorldMapTest, AFirstCompletionDrawsItsPathPieceByPieceOnlyTheNextTimeTheMapShows)
{
    const std::string map = writeMap({{0, 0}, {200, 0}}, R"({"from": 0, "dir": 1, "to": 1})");
    startSave(map);
    // Completing the node at run time, and not through the save file, leaves it complete but not
    // yet shown, which is what makes the map animate the path.
    SaveState::markLevelComplete(0);
    ASSERT_FALSE(save->levelsShown[0]);

    enterMap(map);
    EXPECT_TRUE(save->levelsShown[0]); // seen now
    const std::vector<GameObject*> pieces = pathPieces();
    ASSERT_EQ(pieces.size(), 12u);
    auto visibleCount = [&] {
        size_t visible = 0;
        // The pieces all exist from the start and only their visibility changes, so the pointers
        // taken above hold for the whole animation.
        for (const GameObject* piece : pieces) {
            visible += graphicsOf(piece).visible ? 1 : 0;
        }
        return visible;
    };
    // Piece i shows 0.1 i s after the map starts (and an update, as a step behind a wait), ten a second,
    // from node 0 outward.
    EXPECT_EQ(visibleCount(), 0u);
    session.frames(1);
    for (size_t shown = 1; shown <= pieces.size(); ++shown) {
        SCOPED_TRACE(shown);
        EXPECT_EQ(visibleCount(), shown);
        for (size_t i = 0; i < pieces.size(); ++i) {
            EXPECT_EQ(graphicsOf(pieces[i]).visible, i < shown);
        }
        // Six frames are 0.1 s, the time between two pieces. With the single frame before the
        // loop, the twelfth piece shows after 1 + 11 * 6 = 67 frames.
        session.frames(6);
    }

    // The next map draws it at once.
    enterMap(map);
    // The first map's pieces went with it, so they are looked up anew and the old pointers are not
    // used again.
    const std::vector<GameObject*> again = pathPieces();
    ASSERT_EQ(again.size(), 12u);
    for (const GameObject* piece : again) {
        EXPECT_TRUE(graphicsOf(piece).visible);
    }
}

TEST_F(WorldMapTest, StartsOnTheCurrentNodeOnceTheTutorialIsDoneAndOnNodeZeroOtherwise)
{
    struct Case {
        bool tutorialComplete;
        int currentNode;
        unsigned selected;
    };
    // With three nodes the valid numbers are 0 to 2. One below, one past the end and one far
    // outside all fall back to node 0, as does any number while the tutorial is unfinished.
    const std::vector<Case> cases = {{true, 2, 2}, {true, 0, 0}, {true, -1, 0}, {false, 2, 0}, {true, 3, 0},
                                     {true, 99, 0}};
    const std::string map = writeMap({{-300, 40}, {0, -60}, {300, 100}}, "");
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.tutorialComplete << " " << c.currentNode);
        // The old save state is destroyed first. Without this, startSave would build the new one
        // while the old one was still alive, since assigning to the pointer frees the old object
        // last.
        save.reset();
        startSave(map, {}, c.tutorialComplete, c.currentNode);
        WorldMap& worldMap = enterMap(map);
        EXPECT_EQ(worldMap.selectedNodeIndex(), c.selected);
        EXPECT_EQ(save->currentNode, static_cast<int>(c.selected));
        // Holds for the unfinished tutorial too: entering the map marks it complete.
        EXPECT_TRUE(save->tutorialComplete);
        const WorldMapNode& node = *worldMap.nodes[c.selected];
        EXPECT_EQ(positionOf(worldMap.avatar).x, node.x);
        EXPECT_EQ(positionOf(worldMap.avatar).y, node.y);
    }
}

TEST_F(WorldMapTest, EachBoardShowsItsNodesRecordAndOnlyTheSelectedOneIsRaised)
{
    const std::string map = writeMap({{0, 0, 3}, {200, 0, 0}, {400, 0, 5}}, "");
    SaveState& progress = startSave(map, {}, true, 2);
    // The save file written by startSave has an empty list of ghosts, so the records are set here,
    // before the map reads them for its boards.
    progress.ghostsPerLevel = {3, 0, 2};
    WorldMap& worldMap = enterMap(map);
    session.frames(31);

    ASSERT_EQ(worldMap.huds.size(), 3u);
    const std::vector<std::string> texts = {"3/3", "0/0", "2/5"};
    // A node is checked when its record reaches the level's collectables, so a level with none
    // counts as complete at 0/0.
    const std::vector<bool> checked = {true, true, false};
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const WorldMapHUD& hud = *worldMap.huds[i];
        EXPECT_EQ(hud.label->text, texts[i]);
        EXPECT_EQ(graphicsOf(hud.checkMark).visible, checked[i]);
        // The boards rest at -484 and the selected one is 150 higher, at -334. The 31 frames above
        // cover the half second of the slide.
        EXPECT_FLOAT_EQ(positionOf(hud.board).y, i == 2 ? -334.0f : -484.0f);
    }
}

TEST_F(WorldMapTest, TheScrollOpensOnTheSelectedLevelsPicture)
{
    const std::string map = writeMap({{0, 0}}, "");
    startSave(map);
    WorldMap& worldMap = enterMap(map);
    const GameObject* picture = worldMap.pictures[0];
    EXPECT_FALSE(graphicsOf(picture).visible);
    EXPECT_TRUE(graphicsOf(picture).hud);
    EXPECT_FLOAT_EQ(positionOf(picture).y, 300.0f);

    // 0.7 s are 42 frames, so 45 leave three for the call that shows the picture.
    session.frames(45); // the 0.7 s unrolling and the call after it
    EXPECT_TRUE(graphicsOf(picture).visible);
    // The open scroll is the picture's width of 224 from the map file plus 32. The two ends stand
    // at half of that 256 on either side.
    EXPECT_FLOAT_EQ(worldMap.scrollMiddle->getComponent<TransformComponent>()->scale.x, 224.0f + 32.0f);
    EXPECT_FLOAT_EQ(worldMap.scrollMiddle->getComponent<TransformComponent>()->scale.y, 64.0f);
    EXPECT_FLOAT_EQ(positionOf(worldMap.scrollLeft).x, -128.0f);
    EXPECT_FLOAT_EQ(positionOf(worldMap.scrollRight).x, 128.0f);
    EXPECT_FLOAT_EQ(camera().y, 0.0f);
}

TEST_F(WorldMapTest, TheArrowsWalkTheAvatarToAnOpenNeighbourAndTheBoardsAndScrollFollow)
{
    const std::string map =
        writeMap({{0, 0}, {300, 0}, {600, 0}}, R"({"from": 0, "dir": 1, "to": 1}, {"from": 1, "dir": 1, "to": 2})");
    startSave(map, {0});
    WorldMap& worldMap = enterMap(map);
    // The scroll gets a second to open first, so that the picture found hidden during the walk was
    // hidden by the walk.
    session.frames(60);
    WorldMapNode* start = worldMap.nodes[0].get();
    WorldMapNode* target = worldMap.nodes[1].get();

    // Left and Right together: Left counts, and there is nothing to the left.
    session.game.pressKey(KeyLeft);
    session.game.pressKey(KeyRight);
    session.frames(2);
    session.game.releaseKey(KeyLeft);
    session.game.releaseKey(KeyRight);
    session.frames(1);
    EXPECT_EQ(worldMap.selectedNode, start);
    EXPECT_TRUE(worldMap.inputEnabled);

    holdKey(KeyRight);
    EXPECT_EQ(worldMap.selectedNode, target);
    EXPECT_EQ(worldMap.previousNode, start);
    EXPECT_FALSE(worldMap.inputEnabled);
    EXPECT_TRUE(graphicsOf(worldMap.avatar).flipX);
    EXPECT_FALSE(graphicsOf(worldMap.pictures[0]).visible);

    // Node 2 is closed (node 1 is not complete): Right does nothing once the walk is over.
    session.frames(130);
    EXPECT_TRUE(worldMap.inputEnabled);
    EXPECT_FLOAT_EQ(positionOf(worldMap.avatar).x, 300.0f);
    EXPECT_FLOAT_EQ(positionOf(worldMap.avatar).y, 0.0f);
    EXPECT_FLOAT_EQ(positionOf(worldMap.huds[0]->board).y, -484.0f);
    EXPECT_FLOAT_EQ(positionOf(worldMap.huds[1]->board).y, -334.0f);
    EXPECT_FALSE(graphicsOf(worldMap.pictures[0]).visible);
    EXPECT_TRUE(graphicsOf(worldMap.pictures[1]).visible);
    // The link to node 2 exists, so it is the closed node and not a missing neighbour that keeps
    // the avatar here.
    holdKey(KeyRight);
    EXPECT_EQ(worldMap.selectedNode, target);

    // Back to the left: the avatar faces left again.
    holdKey(KeyLeft);
    EXPECT_EQ(worldMap.selectedNode, start);
    EXPECT_FALSE(graphicsOf(worldMap.avatar).flipX);
}

TEST_F(WorldMapTest, TheKeysWaitForTheWalkToEnd)
{
    const std::string map = writeMap({{0, 0}, {300, 0}}, R"({"from": 0, "dir": 1, "to": 1})");
    startSave(map, {0});
    WorldMap& worldMap = enterMap(map);
    holdKey(KeyRight); // the walk starts in the second of its three frames
    ASSERT_EQ(worldMap.selectedNodeIndex(), 1u);

    // Starts at 2 because the second and third frames of holdKey above already belong to the walk.
    int frames = 2;
    holdKey(KeyLeft); // ignored while walking
    frames += 3;
    EXPECT_EQ(worldMap.selectedNodeIndex(), 1u);
    // The limit keeps a walk that never ends from hanging the test. The time check below then
    // fails instead.
    while (!worldMap.inputEnabled && frames < 300) {
        session.frames(1);
        ++frames;
    }
    EXPECT_NEAR(static_cast<float>(frames) * FrameTime, 2.0f, 3 * FrameTime);
    EXPECT_EQ(worldMap.selectedNodeIndex(), 1u);
}

TEST_F(WorldMapTest, EscapeMakesTheMapIgnoreThatUpdateAndTheNext)
{
    const std::string map = writeMap({{0, 0}, {300, 0}}, R"({"from": 0, "dir": 1, "to": 1})");
    startSave(map, {0});
    WorldMap& worldMap = enterMap(map);
    WorldMapNode* start = worldMap.selectedNode;
    {
        // The key states are set directly and handleInput is called by hand, so each call stands
        // for exactly one update. The braces end the key presses before the next set is made.
        KeysDown keys({KeyEscape, KeyRight});
        worldMap.handleInput();
        EXPECT_TRUE(worldMap.skipInput);
        EXPECT_EQ(worldMap.selectedNode, start);
    }
    {
        KeysDown keys({KeyRight});
        // Escape is no longer down, but this call is still skipped and only clears the flag. The
        // call after it sees the same key and moves.
        worldMap.handleInput();
        EXPECT_FALSE(worldMap.skipInput);
        EXPECT_EQ(worldMap.selectedNode, start);
        worldMap.handleInput();
        EXPECT_EQ(worldMap.selectedNode, worldMap.nodes[1].get());
    }
}

TEST_F(WorldMapTest, TheCameraFollowsTheAvatarAcrossFastWhenFarAndSlowlyWhenNear)
{
    const std::string map = writeMap({{100, -40}}, "");
    startSave(map);
    WorldMap& worldMap = enterMap(map);
    const Vec2 avatar = positionOf(worldMap.avatar);

    struct Case {
        Vec2 offset; // camera from the avatar
        float moved; // camera x after one update, from where it started
    };
    // Beyond 512 units the camera jumps 512 toward the avatar, between 196 and 512 it covers an
    // eighth of the gap, and nearer a sixteenth: 300 gives 37.5 and 100 gives 6.25. At exactly 196
    // or 512 it stays. The distance includes the height, but only x is ever moved, so the last
    // case moves 307.2.
    const std::vector<Case> cases = {
        {{-600, 0}, 512},          {{600, 0}, -512},        {{-300, 0}, 300 * 0.125f}, {{-100, 0}, 100 * 0.0625f},
        {{-196, 0}, 0},            {{-512, 0}, 0},          {{0, -300}, 0},
        {{-600, -800}, 600.0f / 1000.0f * 512.0f}, // 1000 away: a jump along the gap's x share
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.offset.x << ", " << c.offset.y);
        camera().x = avatar.x + c.offset.x;
        camera().y = avatar.y + c.offset.y;
        // Update is called directly, so exactly one step of the camera is measured, while the
        // avatar stands still on the only node.
        worldMap.update(FrameTime);
        EXPECT_NEAR(camera().x - (avatar.x + c.offset.x), c.moved, 1e-3f);
        EXPECT_EQ(camera().y, avatar.y + c.offset.y);
    }

    // 800 units away at its height: a jump of 512, then eighths of the gap down to 196, then sixteenths.
    camera().x = avatar.x - 800;
    camera().y = avatar.y;
    std::vector<float> gaps;
    for (int update = 0; update < 6; ++update) {
        worldMap.update(FrameTime);
        gaps.push_back(avatar.x - camera().x);
    }
    // 800 - 512 is 288, then each gap is 7/8 of the one before: 252, 220.5, 192.9375. That is
    // below 196, so from there on it is 15/16.
    const std::vector<float> expected = {288, 252, 220.5f, 192.9375f, 192.9375f * 0.9375f,
                                         192.9375f * 0.9375f * 0.9375f};
    for (size_t i = 0; i < gaps.size(); ++i) {
        EXPECT_NEAR(gaps[i], expected[i], 1e-2f) << "update " << i;
    }
}

TEST_F(WorldMapTest, AMapWithoutNodesShowsTheAvatarAtTheOriginAndIgnoresTheKeys)
{
    // One file has no members at all. In the other "Nodes" is a number and not a list, and its
    // connection then refers to a node that is not there.
    for (const char* text : {"{}", R"({"Nodes": 3, "Connections": [{"from": 0, "dir": 1, "to": 0}]})"}) {
        SCOPED_TRACE(text);
        const std::string map = temp.write("empty.qfw", text);
        save.reset();
        // What the map says about such a file is captured only to keep it out of the test's
        // output.
        testing::internal::CaptureStderr();
        startSave(map);
        WorldMap& worldMap = enterMap(map);
        testing::internal::GetCapturedStderr();
        EXPECT_TRUE(worldMap.nodes.empty());
        EXPECT_EQ(worldMap.selectedNode, nullptr);
        EXPECT_EQ(positionOf(worldMap.avatar).x, 0.0f);
        EXPECT_EQ(positionOf(worldMap.avatar).y, 0.0f);
        for (int key : {KeyLeft, KeyRight, KeyEnter, KeyEscape}) {
            holdKey(key);
        }
        session.frames(60);
        EXPECT_EQ(worldMap.scrollMiddle->getComponent<TransformComponent>()->scale.x, 0.0f);
        // No key, Enter included, may ask for another state when there is no level to start.
        EXPECT_EQ(session.game.core().gameStateManager.nextState, nullptr);
        EXPECT_EQ(session.state(), &worldMap);
    }
}

// The game's own world map, from a new game through a finished tutorial to the first level.
TEST_F(WorldMapTest, TheGamesMapOpensTheFirstLevelOnceTheTutorialIsCompleteAndEnterStartsIt)
{
    SaveState& progress = startSave(WorldMapFile);
    ASSERT_GE(progress.nodeCount, 2u);
    // startSave writes a finished tutorial by default, so a new game has to be set up by hand
    // before the map is entered.
    progress.tutorialComplete = false;
    progress.currentNode = 0;

    WorldMap& newGame = enterMap(WorldMapFile);
    EXPECT_EQ(newGame.selectedNodeIndex(), 0u);
    EXPECT_TRUE(pathPieces().empty());
    holdKey(KeyRight);
    EXPECT_EQ(newGame.selectedNodeIndex(), 0u); // nothing is open yet

    // The tutorial's end marks node 0 complete; the map shows its path growing toward node 1.
    SaveState::markLevelComplete(0);
    WorldMap& worldMap = enterMap(WorldMapFile);
    ASSERT_FALSE(pathPieces().empty());
    // The path has just begun to draw, so its last piece cannot be visible yet.
    EXPECT_FALSE(graphicsOf(pathPieces().back()).visible);
    session.frames(60);

    holdKey(KeyRight);
    EXPECT_EQ(worldMap.selectedNodeIndex(), 1u);
    // Enter is ignored during a walk, so the 2 s have to pass first. The 130 frames are a little
    // more than that.
    session.frames(130);
    ASSERT_TRUE(worldMap.inputEnabled);

    const float y = positionOf(worldMap.avatar).y;
    holdKey(KeyEnter);
    EXPECT_EQ(progress.currentNode, 1);
    EXPECT_FALSE(worldMap.inputEnabled);
    // The view darkens over 2 s while it zooms in and the avatar hops; the map is gone after that.
    bool hopped = false;
    float zoom = 0.0f;
    // The three frames of holdKey already count toward the fade.
    int frames = 3;
    // The loop ends when another state has replaced the map. The map's avatar is read before the
    // frame is stepped, while the check has just shown that the map is still alive, and the zoom
    // keeps the last value seen on it.
    while (dynamic_cast<WorldMap*>(session.state()) && frames < 200) {
        hopped = hopped || positionOf(worldMap.avatar).y > y + 1.0f;
        zoom = session.graphics().zoom;
        session.frames(1);
        ++frames;
    }
    EXPECT_TRUE(hopped);
    EXPECT_NEAR(zoom, 2.2f, 0.1f);
    // The fade, the call after it and the switch at the next update.
    EXPECT_NEAR(static_cast<float>(frames) * FrameTime, 2.0f, 5 * FrameTime);
    ASSERT_NE(dynamic_cast<Levels::LoadingScreen*>(session.state()), nullptr);

    // The loading screen stands between map and level, and 85 frames, about 1.4 s, are enough for
    // it to hand over.
    session.frames(85);
    auto* level = dynamic_cast<Levels::GenericLevel*>(session.state());
    ASSERT_NE(level, nullptr);
    // The level comes from the node the avatar stood on, node 1, and not from the tutorial's node
    // 0.
    EXPECT_EQ(level->levelFile, "Resources/Levels/level1.qfl");
}

} // namespace
} // namespace ZarkinVask
