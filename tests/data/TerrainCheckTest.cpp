// The terrain of every level, checked from its tile map: slopes meet their neighbours at the same height
// (no notch that wedges a walking hero, no step, no hole under them), and every rise on the way from the
// level's left end to its right is within the hero's jump, or is one of the level's obstacles, crossed by
// the ghost whose grave lies before it. A rock that closes a pool down into the water reads as such a rise:
// from the passage under it up to the water's surface past it, which only a turtle rider dives through.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/data/DataFiles.h"
#include "tests/data/LevelTerrain.h"

namespace {

using datacheck::LevelTerrain;

// On the way, ledges are two tiles high at most: a quick tap of the jump key clears them. A jump held to
// its top clears almost five tiles, so an obstacle is higher than that. Across, a running jump clears
// about eight tiles of lower ground.
constexpr int JumpRise = 2;
constexpr int JumpHeight = 5;
constexpr int JumpReach = 8;
// What each ghost crosses, in tiles: the sticky ghost is a handhold at the top of a jump to jump again
// from, the balloon lifts the hero higher still, the rocket carries him level across a chasm.
constexpr int StickyRise = 9;
constexpr int BalloonRise = 12;
constexpr int RocketReach = 30;
// A swimmer who jumps out of the water and plunges back in sinks the top of his head about four tiles below
// the surface, so a rock only a rider gets under reaches deeper than that, over a passage the rider fits.
constexpr int PlungeDepth = 4;
constexpr int RiderPassage = 2;

enum class Crossing { Sticky, Bomb, Rocket, Balloon, Turtle };

struct Obstacle {
    Crossing ghost;
    int column; // where the rise is (the first column of the higher ground, of the breakable wall, or of the
                // open water past a rock)
};

struct LevelObstacles {
    const char* levelFile;
    std::vector<Obstacle> obstacles;
};

const std::vector<LevelObstacles>& levels()
{
    static const std::vector<LevelObstacles> table = {
        {"Resources/Levels/level1.qfl",
         {{Crossing::Sticky, 38}, {Crossing::Bomb, 63}, {Crossing::Rocket, 100}}},
        {"Resources/Levels/level2.qfl", {{Crossing::Balloon, 20}, {Crossing::Bomb, 40}}},
        {"Resources/Levels/level3.qfl",
         {{Crossing::Sticky, 24}, {Crossing::Rocket, 54}, {Crossing::Balloon, 66}}},
        {"Resources/Levels/tutorial.qfl", {}},
        {"Resources/Levels/final.qfl", {{Crossing::Turtle, 34}}},
    };
    return table;
}

const char* graveOf(Crossing ghost)
{
    switch (ghost) {
    case Crossing::Sticky: return "Resources/Objects/StickyGrave.qfo";
    case Crossing::Bomb: return "Resources/Objects/BombGrave.qfo";
    case Crossing::Rocket: return "Resources/Objects/RocketGrave.qfo";
    case Crossing::Balloon: return "Resources/Objects/BalloonGrave.qfo";
    case Crossing::Turtle: return "Resources/Objects/TurtleGrave.qfo";
    }
    return "";
}

// The highest ground within a short hop behind the column (the column itself included).
int highestBehind(const LevelTerrain& terrain, int column)
{
    int highest = 0;
    for (int back = 0; back < 4 && column - back >= 0; ++back) {
        highest = std::max(highest, terrain.standingHeight(column - back));
    }
    return highest;
}

// The leftmost x of the instances of that type in the level file.
std::vector<float> instancesOf(const std::string& levelFile, const std::string& type)
{
    std::vector<float> xs;
    const auto level = datacheck::readJson(levelFile);
    if (!level) {
        return xs;
    }
    for (const Json::Value& group : (*level)["Objects"]) {
        if (group["Type"].asString() == type) {
            for (const Json::Value& instance : group["Instances"]) {
                xs.push_back(instance["Transform"]["Position"]["x"].asFloat());
            }
        }
    }
    return xs;
}

TEST(TerrainCheckTest, SlopesMeetTheirNeighboursAtTheirOwnHeight)
{
    for (const LevelObstacles& level : levels()) {
        std::string error;
        const LevelTerrain terrain = datacheck::readLevelTerrain(level.levelFile, &error);
        ASSERT_TRUE(error.empty()) << level.levelFile << ": " << error;
        ASSERT_GT(terrain.width, 0) << level.levelFile;
        EXPECT_EQ(datacheck::slopeJointFaults(terrain), std::vector<std::string>{}) << terrain.mapFile;
    }
}

TEST(TerrainCheckTest, FindsTheNotchesAndStepsOfBadSlopes)
{
    // Collision ids: 0 empty, 1 solid, 4 a slope falling to the right (L), 5 one rising to the right (J).
    struct Case {
        const char* what;
        std::vector<std::vector<int>> rows;
        size_t faults;
    };
    const std::vector<Case> cases = {
        {"a hill of one slope each way", {{0, 5, 1, 4, 0}, {1, 1, 1, 1, 1}}, 0},
        {"a slope run down into a block beside its foot", {{0, 0, 0}, {1, 4, 1}, {1, 1, 1}}, 1},
        {"a V of two slopes", {{4, 5}, {1, 1}}, 2},
        {"a slope whose top ends in a step down", {{5, 0}, {1, 1}}, 1},
        {"a slope over a hole", {{0, 5, 1}, {1, 0, 1}}, 1},
    };
    for (const Case& test : cases) {
        LevelTerrain terrain;
        terrain.height = static_cast<int>(test.rows.size());
        terrain.width = static_cast<int>(test.rows.front().size());
        terrain.terrain = test.rows;
        EXPECT_EQ(datacheck::slopeJointFaults(terrain).size(), test.faults) << test.what;
    }
}

TEST(TerrainCheckTest, EveryRiseIsAJumpOrAnObstacleWithItsGhostBeforeIt)
{
    for (const LevelObstacles& level : levels()) {
        std::string error;
        const LevelTerrain terrain = datacheck::readLevelTerrain(level.levelFile, &error);
        ASSERT_TRUE(error.empty()) << level.levelFile << ": " << error;
        const auto obstacleAt = [&](int column) {
            return std::ranges::find(level.obstacles, column, &Obstacle::column) != level.obstacles.end();
        };
        // The border columns are the level's walls.
        for (int column = 2; column < terrain.width - 1; ++column) {
            const int rise = terrain.standingHeight(column) - highestBehind(terrain, column - 1);
            if (rise > JumpRise) {
                EXPECT_TRUE(obstacleAt(column)) << level.levelFile << ": a rise of " << rise
                                                << " tiles at column " << column << " that no ghost crosses";
            }
        }
        for (const Obstacle& obstacle : level.obstacles) {
            const int column = obstacle.column;
            const int rise = terrain.standingHeight(column) - highestBehind(terrain, column - 1);
            switch (obstacle.ghost) {
            case Crossing::Sticky:
                EXPECT_GT(rise, JumpHeight) << level.levelFile << " column " << column;
                EXPECT_LE(rise, StickyRise) << level.levelFile << " column " << column;
                break;
            case Crossing::Balloon:
                // Higher than a jump, and where the level has a sticky ghost, higher than it climbs.
                EXPECT_GT(rise, instancesOf(level.levelFile, graveOf(Crossing::Sticky)).empty() ? JumpHeight
                                                                                               : StickyRise)
                    << level.levelFile << " column " << column;
                EXPECT_LE(rise, BalloonRise) << level.levelFile << " column " << column;
                break;
            case Crossing::Rocket: {
                // A chasm: the ground before it is as high as the far side, and too far to jump.
                int edge = column - 1;
                while (edge > 0 && terrain.standingHeight(edge) < terrain.standingHeight(column)) {
                    --edge;
                }
                EXPECT_GE(terrain.standingHeight(edge), terrain.standingHeight(column)) << level.levelFile;
                EXPECT_GT(column - edge - 1, JumpReach) << level.levelFile << " column " << column;
                EXPECT_LE(column - edge - 1, RocketReach) << level.levelFile << " column " << column;
                break;
            }
            case Crossing::Bomb: {
                // A wall of breakable tiles from the ground up to the ceiling of a passage.
                bool breakable = false;
                for (int row = 0; row < terrain.height; ++row) {
                    const int id = terrain.terrainAt(row, column);
                    breakable = breakable || (id >= 8 && id <= 12);
                }
                EXPECT_TRUE(breakable) << level.levelFile << " column " << column;
                break;
            }
            case Crossing::Turtle: {
                // The rock before the open water: solid from the surface down, deeper than a plunge, over
                // water the rider passes through.
                const int rock = column - 1;
                const int surfaceRow = terrain.height - terrain.standingHeight(column);
                const int passageRow = terrain.height - terrain.standingHeight(rock);
                EXPECT_NE(terrain.waterAt(surfaceRow, column), 0) << level.levelFile << " column " << column;
                for (int row = surfaceRow; row < passageRow; ++row) {
                    EXPECT_TRUE(datacheck::blocksWalker(terrain.terrainAt(row, rock)))
                        << level.levelFile << " column " << rock << ", row " << row;
                }
                EXPECT_GT(rise, PlungeDepth) << level.levelFile << " column " << column;
                int passage = 0;
                while (terrain.waterAt(passageRow + passage, rock) != 0) {
                    ++passage;
                }
                EXPECT_GE(passage, RiderPassage) << level.levelFile << " column " << rock;
                break;
            }
            }
            const std::vector<float> graves = instancesOf(level.levelFile, graveOf(obstacle.ghost));
            ASSERT_FALSE(graves.empty()) << level.levelFile << ": no grave for the obstacle at " << column;
            EXPECT_LT(*std::ranges::min_element(graves), static_cast<float>(column) * 64.0f - 128.0f)
                << level.levelFile << ": the grave lies beyond the obstacle at column " << column;
        }
    }
}

} // namespace
