#include "engine/tiles/DestructibleTiles.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/actions/ActionList.h"
#include "engine/actions/ActionSystem.h"
#include "engine/actions/ScriptActions.h"
#include "engine/actions/SoundActions.h"
#include "engine/graphics/Texture.h"
#include "engine/graphics/particles/ParticleManager.h"
#include "engine/physics/TileCollision.h"
#include "engine/resources/ResourceManager.h"
#include "engine/sound/Sound.h"
#include "engine/tiles/LevelSystem.h"
#include "engine/tiles/TileLayer.h"
#include "engine/tiles/TileMap.h"
#include "tests/support/PhysicsWorld.h"

namespace {

using namespace DEVizedu2;

// The characters of the test maps and their tile ids. Tiles 1 to 12 have their own id as collision id; 13 is
// rubble (no collision) and 14 a hard breakable block (collision 8).
const std::map<char, int> TileIds = {
    {'.', 0}, {'#', 1}, {'w', 2}, {'~', 3}, {'L', 4}, {'J', 5}, {'F', 6}, {'7', 7},
    {'C', 8}, {'l', 9}, {'j', 10}, {'f', 11}, {'t', 12}, {'r', 13}, {'H', 14},
};

// A broken block leaves rubble, a broken slope nothing; the hard block becomes a plain breakable block.
constexpr const char* TileSetText = R"({
  "Name": "breakable tiles",
  "Image": "Resources/error.png",
  "Dimensions": {"TileSize": 64, "Width": 4, "Height": 4},
  "TileCollisionIDs": [1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 0, 8, 0, 0],
  "TileIDAfterDestruction": [0, 0, 0, 0, 0, 0, 0, 13, 0, 0, 0, 0, 0, 8, 0, 0]
})";

constexpr float Delay = 0.15f;
constexpr float Step = 1.0f / 60.0f;
constexpr float ExplosionWait = 0.1f;
constexpr Vec2 Origin{100.0f, 500.0f};

char charOf(int tileId)
{
    for (const auto& [c, id] : TileIds) {
        if (id == tileId) {
            return c;
        }
    }
    return '?';
}

class DestructibleTilesTest : public ::testing::Test {
protected:
    // Makes the map of those rows current, its origin at Origin, cells of 64.
    TileMap& load(const std::vector<std::string>& rows)
    {
        const std::string tileSet = world.folder.write("set.json", TileSetText);
        std::ostringstream text;
        text << R"({"Name": "test", "TileSet": ")" << tileSet << R"(", "Dimensions": {"Width": )"
             << rows[0].size() << R"(, "Height": )" << rows.size() << R"(, "LayerCount": 1}, "Data": {"Layers": [)"
             << R"({"LayerData": [)";
        bool first = true;
        for (const std::string& row : rows) {
            for (char c : row) {
                text << (first ? "" : ", ") << TileIds.at(c);
                first = false;
            }
        }
        text << "]}]}}";
        world.level().setTileMap(world.folder.write("map" + std::to_string(mapsWritten++) + ".json", text.str()));
        TileMap& map = *world.level().getTileMap();
        map.origin = Origin;
        map.layers[0]->placeAllNodes();
        return map;
    }

    // Layer 0 as rows of characters.
    std::vector<std::string> rows()
    {
        const TileMap& map = *world.level().getTileMap();
        std::vector<std::string> out(map.height, std::string(map.width, ' '));
        for (unsigned y = 0; y < map.height; ++y) {
            for (unsigned x = 0; x < map.width; ++x) {
                out[y][x] = charOf(map.tileAt(0, static_cast<int>(x), static_cast<int>(y)));
            }
        }
        return out;
    }

    ActionSystem& actions() { return *static_cast<ActionSystem*>(world.game().core().getSystem(SystemType::Action)); }
    ParticleManager& particles() { return *ParticleManager::current(); }

    // What the bomb does: its own tile at once, the first ring, diagonals included, after 0.1 s.
    void explode(int cellX, int cellY)
    {
        destroyTile(*world.level().getTileMap(), cellX, cellY);
        auto* list = new ActionList;
        list->addAction(new Wait(ExplosionWait, true), 0);
        list->addAction(new DestroySurroundingTiles(cellX, cellY, Delay, true), 0);
        actions().addList(list, true);
    }

    testsupport::PhysicsWorld world;
    int mapsWritten = 0;
};

// The cell each scheduled pass will run around, in the order the lists were made.
std::vector<std::pair<int, int>> scheduledPasses(const ActionSystem& actions)
{
    std::vector<std::pair<int, int>> cells;
    for (const auto& list : actions.temporaryLists) {
        const auto* pass = dynamic_cast<const DestroySurroundingTiles*>(list->lanes.at(0)->actions.back().get());
        cells.emplace_back(pass ? pass->cellX : -1, pass ? pass->cellY : -1);
    }
    return cells;
}

TEST_F(DestructibleTilesTest, APassBreaksTheEightNeighboursInTableOrderAndSchedulesTheNextRingOfEach)
{
    load({
        ".....",
        ".CCC.",
        ".CCC.",
        ".CCC.",
        ".....",
    });
    DestroySurroundingTiles(2, 2, Delay, true).execute();

    EXPECT_EQ(rows(), (std::vector<std::string>{
                          ".....",
                          ".rrr.",
                          ".rCr.",
                          ".rrr.",
                          ".....",
                      }));
    EXPECT_EQ(scheduledPasses(actions()), (std::vector<std::pair<int, int>>{
                                              {3, 2}, {1, 2}, {2, 3}, {2, 1}, {3, 3}, {3, 1}, {1, 1}, {1, 3}}));

    // Each list: the explosion sound, a blocking wait of the delay, then a pass over the side neighbours.
    const std::shared_ptr<Sound> explodeSound = ResourceManager::get<Sound>(DestroySurroundingTiles::TileExplodeSound);
    ASSERT_TRUE(explodeSound);
    for (const auto& list : actions().temporaryLists) {
        ASSERT_EQ(list->lanes.size(), 1u);
        const auto& lane = list->lanes.at(0)->actions;
        ASSERT_EQ(lane.size(), 3u);
        auto step = lane.begin();
        const auto* sound = dynamic_cast<const PlaySoundAction*>((step++)->get());
        ASSERT_NE(sound, nullptr);
        EXPECT_EQ(sound->sound, explodeSound);
        const auto* wait = dynamic_cast<const Wait*>((step++)->get());
        ASSERT_NE(wait, nullptr);
        EXPECT_TRUE(wait->blocking);
        EXPECT_EQ(wait->duration, Delay);
        const auto* pass = dynamic_cast<const DestroySurroundingTiles*>(step->get());
        ASSERT_NE(pass, nullptr);
        EXPECT_EQ(pass->delay, Delay);
        EXPECT_FALSE(pass->includeDiagonals);
    }
    EXPECT_EQ(particles().emitters.size(), 3u * 8u);
}

TEST_F(DestructibleTilesTest, WithoutDiagonalsOnlyTheFourSidesBreak)
{
    load({
        ".....",
        ".CCC.",
        ".CCC.",
        ".CCC.",
        ".....",
    });
    DestroySurroundingTiles(2, 2, Delay, false).execute();
    EXPECT_EQ(rows(), (std::vector<std::string>{
                          ".....",
                          ".CrC.",
                          ".rCr.",
                          ".CrC.",
                          ".....",
                      }));
    EXPECT_EQ(scheduledPasses(actions()), (std::vector<std::pair<int, int>>{{3, 2}, {1, 2}, {2, 3}, {2, 1}}));
}

TEST_F(DestructibleTilesTest, OnlyCollisionIdsEightToTwelveBreak)
{
    struct Case {
        char tile;
        char after; // '\0': not broken
        int debrisCapacity;
    };
    // A full block throws 40 chunks of debris, a slope half as many.
    const std::vector<Case> cases = {
        {'C', 'r', 40}, {'l', '.', 20}, {'j', '.', 20}, {'f', '.', 20}, {'t', '.', 20}, {'H', 'C', 40},
        {'#', '\0', 0}, {'w', '\0', 0}, {'~', '\0', 0}, {'L', '\0', 0}, {'J', '\0', 0}, {'F', '\0', 0},
        {'7', '\0', 0}, {'r', '\0', 0}, {'.', '\0', 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("tile ") + c.tile);
        actions().clearTemporaryLists();
        particles().removeAllEmitters();
        // The neighbour at +x is the only one visited: -x lies outside the grid.
        load({std::string("C") + c.tile});
        DestroySurroundingTiles(0, 0, Delay, true).execute();

        const bool broken = c.after != '\0';
        EXPECT_EQ(rows()[0][1], broken ? c.after : c.tile);
        EXPECT_EQ(rows()[0][0], 'C');
        EXPECT_EQ(actions().temporaryLists.size(), broken ? 1u : 0u);
        ASSERT_EQ(particles().emitters.size(), broken ? 3u : 0u);
        if (broken) {
            EXPECT_EQ(particles().emitters.front()->capacity, c.debrisCapacity);
        }
    }
}

TEST_F(DestructibleTilesTest, TheFirstNeighbourOutsideTheGridEndsThePass)
{
    const std::vector<std::string> block = {
        "CCC",
        "CCC",
        "CCC",
    };
    struct Case {
        const char* name;
        int x;
        int y;
        std::vector<std::string> after;
    };
    const std::vector<Case> cases = {
        // +x breaks, then -x lies outside: up and down are never visited.
        {"leftmost column", 0, 1, {"CCC", "CrC", "CCC"}},
        // +x lies outside at once.
        {"rightmost column", 2, 1, {"CCC", "CCC", "CCC"}},
        // The three sides before -y, none of the diagonals.
        {"top row", 1, 0, {"rCr", "CrC", "CCC"}},
        // Down lies outside: the sides break, then the pass ends before up and the diagonals.
        {"bottom row", 1, 2, {"CCC", "CCC", "rCr"}},
        {"centre outside the grid", 3, 1, block},
        {"centre above the grid", 1, -1, block},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        load(block);
        DestroySurroundingTiles(c.x, c.y, Delay, true).execute();
        EXPECT_EQ(rows(), c.after);
    }
}

TEST_F(DestructibleTilesTest, NothingHappensWithoutAMapOrWithoutLayers)
{
    DestroySurroundingTiles(0, 0, Delay, true).execute();
    spawnTileDestructionParticles(0, 0, 8);
    EXPECT_TRUE(particles().emitters.empty());

    TileMap& map = load({"CC"});
    map.clearLayers();
    DestroySurroundingTiles(0, 0, Delay, true).execute();
    EXPECT_EQ(destroyTile(map, 0, 0), 0);
    EXPECT_TRUE(actions().temporaryLists.empty());
    EXPECT_TRUE(particles().emitters.empty());
}

TEST_F(DestructibleTilesTest, DebrisThenTwoDustCloudsAtTheCellCentreMeasuredByTheTileWidth)
{
    TileMap& map = load({"...", "..."});
    // The particles place the cell by the tile width on both axes.
    map.tileHeight = 32;
    spawnTileDestructionParticles(2, 1, 9);

    const char* textures[] = {"Resources/Particles/DestructibleTile_Debris_01.png",
                              "Resources/Particles/BombSmoke_Gray_02.png", "Resources/Particles/BombSmoke_Gray_03.png"};
    const ParticleEffect effects[] = {ParticleEffect::DestructibleTileDebris, ParticleEffect::DestructibleTileDust,
                                      ParticleEffect::DestructibleTileDust};
    ASSERT_EQ(particles().emitters.size(), 3u);
    int i = 0;
    for (const auto& emitter : particles().emitters) {
        SCOPED_TRACE(i);
        EXPECT_EQ(emitter->texture, ResourceManager::get<Texture>(textures[i]));
        EXPECT_EQ(emitter->depth, 1001.0f);
        EXPECT_EQ(emitter->particleTemplate.position.x, 100.0f + 2 * 64 + 32);
        EXPECT_EQ(emitter->particleTemplate.position.y, 500.0f - 1 * 64 - 32);
        // The tile's collision id went to the preset, which takes no owner: a slope's effects are halved.
        EXPECT_EQ(emitter->ownerId, 0u);
        EXPECT_EQ(emitter->capacity, effects[i] == ParticleEffect::DestructibleTileDebris ? 20 : 2);
        ++i;
    }
}

TEST_F(DestructibleTilesTest, BrokenTilesAreReplacedAndTheTerrainChangesWithThem)
{
    TileMap& map = load({"Cl"});
    const Vec2 blockCentre{Origin.x + 32.0f, Origin.y - 32.0f};
    const Vec2 slopeCentre{Origin.x + 96.0f, Origin.y - 32.0f};
    ASSERT_EQ(tileCollisionIdAt(TerrainLayer, blockCentre), 8);

    EXPECT_EQ(destroyTile(map, 0, 0), 8);
    EXPECT_EQ(destroyTile(map, 1, 0), 9);
    EXPECT_EQ(rows(), (std::vector<std::string>{"r."}));
    // Rubble keeps a node, re-skinned; a replacement of 0 empties the cell.
    EXPECT_NE(map.layers[0]->nodeAt(0, 0), nullptr);
    EXPECT_EQ(map.layers[0]->nodeAt(1, 0), nullptr);
    EXPECT_EQ(tileCollisionIdAt(TerrainLayer, blockCentre), 0);
    EXPECT_EQ(tileCollisionIdAt(TerrainLayer, slopeCentre), 0);
    // Breaking schedules nothing by itself.
    EXPECT_TRUE(actions().temporaryLists.empty());
    EXPECT_EQ(particles().emitters.size(), 6u);

    EXPECT_EQ(destroyTile(map, 0, 0), 0);
    EXPECT_EQ(destroyTile(map, 2, 0), 0);
    EXPECT_EQ(destroyTile(map, 0, -1), 0);
    EXPECT_EQ(particles().emitters.size(), 6u);
}

// Runs the action system a step at a time and notes when each cell of layer 0 changed, in seconds from the
// start.
std::map<std::pair<int, int>, float> fallTimes(ActionSystem& actions, const TileMap& map, int steps)
{
    std::map<std::pair<int, int>, float> times;
    std::vector<int> before(map.width * map.height);
    auto tileAt = [&](unsigned x, unsigned y) { return map.tileAt(0, static_cast<int>(x), static_cast<int>(y)); };
    for (unsigned y = 0; y < map.height; ++y) {
        for (unsigned x = 0; x < map.width; ++x) {
            before[y * map.width + x] = tileAt(x, y);
        }
    }
    for (int i = 1; i <= steps; ++i) {
        actions.update(Step);
        for (unsigned y = 0; y < map.height; ++y) {
            for (unsigned x = 0; x < map.width; ++x) {
                int& last = before[y * map.width + x];
                if (tileAt(x, y) != last) {
                    last = tileAt(x, y);
                    times[{static_cast<int>(x), static_cast<int>(y)}] = static_cast<float>(i) * Step;
                }
            }
        }
    }
    return times;
}

TEST_F(DestructibleTilesTest, AnExplosionCrumblesTheConnectedMassRingByRing)
{
    const TileMap& map = load({
        "..C....",
        ".CCC#C.",
        "...CC..",
    });
    explode(1, 1);
    EXPECT_EQ(rows()[1][1], 'r'); // the bomb's own tile at once

    const auto times = fallTimes(actions(), map, 120);
    EXPECT_TRUE(actions().temporaryLists.empty()) << "the chain ended";
    EXPECT_EQ(rows(), (std::vector<std::string>{
                          "..r....",
                          ".rrr#C.",
                          "...rr..",
                      }));
    auto at = [&](int x, int y) -> std::optional<float> {
        auto found = times.find({x, y});
        return found == times.end() ? std::nullopt : std::optional<float>(found->second);
    };
    // The first ring 0.1 s after the explosion: the side and the diagonal neighbour together.
    ASSERT_TRUE(at(2, 1) && at(2, 0));
    EXPECT_EQ(*at(2, 1), *at(2, 0));
    EXPECT_GE(*at(2, 1), ExplosionWait);
    EXPECT_LE(*at(2, 1), ExplosionWait + 3 * Step);
    // Each later ring one delay after the tile it stands beside; the lower-right tile, diagonal to (3, 1),
    // is reached only through its side neighbour (3, 2).
    const std::vector<std::pair<std::pair<int, int>, std::pair<int, int>>> followers = {
        {{2, 1}, {3, 1}}, {{3, 1}, {3, 2}}, {{3, 2}, {4, 2}}};
    for (const auto& [from, to] : followers) {
        SCOPED_TRACE(testing::PrintToString(to));
        ASSERT_TRUE(at(from.first, from.second) && at(to.first, to.second));
        const float gap = *at(to.first, to.second) - *at(from.first, from.second);
        EXPECT_GE(gap, Delay);
        EXPECT_LE(gap, Delay + 3 * Step);
    }
    // Six tiles fell, each with its three emitters; the unbreakable tile shielded the one behind it.
    EXPECT_FALSE(at(5, 1));
    EXPECT_EQ(particles().emitters.size(), 3u * 6u);
}

TEST_F(DestructibleTilesTest, AReplacementThatIsBreakableFallsAgainInALaterPass)
{
    const TileMap& map = load({
        "....",
        ".HC.",
        "....",
    });
    explode(1, 1);
    EXPECT_EQ(rows()[1], ".CC.");
    const auto times = fallTimes(actions(), map, 90);
    EXPECT_EQ(rows()[1], ".rr.");
    // The hard block became a plain one at the blast and fell when the pass around its neighbour came back.
    ASSERT_TRUE(times.contains({1, 1}) && times.contains({2, 1}));
    EXPECT_GE(times.at({1, 1}) - times.at({2, 1}), Delay);
    EXPECT_TRUE(actions().temporaryLists.empty());
}

TEST_F(DestructibleTilesTest, LeavingTheLevelStopsAChainInProgress)
{
    const TileMap& map = load({"CCCCC"});
    explode(0, 0);
    fallTimes(actions(), map, 10);
    EXPECT_EQ(rows()[0], "rrCCC");
    actions().clearTemporaryLists();
    fallTimes(actions(), map, 60);
    EXPECT_EQ(rows()[0], "rrCCC");
}

} // namespace
