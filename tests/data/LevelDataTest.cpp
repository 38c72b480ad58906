// Every level file of the world map, loaded as the game loads it: one hero, one shrine (the final level its
// final shrine), camera bounds that hold the map's playable area and stay on the map, graves whose ghosts
// load as their own kind, more collectables than the shrine asks for, every object inside the camera area,
// and the view of a camera-lock area inside it too.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/objects/Archetype.h"
#include "engine/objects/ObjectFactory.h"
#include "game/flow/level/Level.h"
#include "game/flow/level/LevelCamera.h"
#include "game/flow/level/LevelHUD.h"
#include "game/objects/HillCamera.h"
#include "game/player/ghosts/BaseGhost.h"
#include "game/player/graves/Grave.h"
#include "tests/data/DataFiles.h"
#include "tests/data/LevelTerrain.h"
#include "tests/support/LevelSession.h"

namespace {

using DEVizedu2::Vec2;
using ZarkinVask::GhostKind;

constexpr float Tile = 64.0f;

const std::vector<std::string>& levelFiles()
{
    // The world map's nodes, in their order.
    static const std::vector<std::string> files = [] {
        std::vector<std::string> nodes;
        if (const auto map = datacheck::readJson("Resources/worldmap/worldmap.qfw")) {
            for (const Json::Value& node : (*map)["Nodes"]) {
                nodes.push_back(node["LevelFile"].asString());
            }
        }
        return nodes;
    }();
    return files;
}

class LevelDataTest : public ::testing::TestWithParam<std::string> {};

TEST_P(LevelDataTest, LoadsWithItsHeroShrineCameraAreaGravesAndCollectables)
{
    const std::string& file = GetParam();
    std::string error;
    const datacheck::LevelTerrain terrain = datacheck::readLevelTerrain(file, &error);
    ASSERT_TRUE(error.empty()) << error;

    testsupport::LevelSession session;
    ZarkinVask::Levels::Level& level = session.enterLevel(file);
    session.frames(2);

    std::map<std::string, int> counts;
    std::vector<const DEVizedu2::GameObject*> placed;
    for (const auto& [id, object] : session.game.core().objectFactory.objects) {
        if (object->archetype) {
            ++counts[object->archetype->type];
        }
        if (const auto* grave = dynamic_cast<const ZarkinVask::Grave*>(object)) {
            placed.push_back(grave);
            ASSERT_NE(grave->heldGhost, nullptr) << object->archetype->type << " holds no ghost";
            static const std::map<std::string, GhostKind> kinds = {
                {"StickyGrave", GhostKind::Sticky}, {"BombGrave", GhostKind::Bomb},
                {"RocketGrave", GhostKind::Rocket}, {"TurtleGrave", GhostKind::Turtle},
                {"BalloonGrave", GhostKind::Balloon}};
            EXPECT_EQ(grave->heldGhost->kind, kinds.at(object->archetype->type)) << object->archetype->type;
        }
        const std::string type = object->archetype ? object->archetype->type : "";
        if (type == "Zarkin" || type == "Shrine" || type == "SuperShrine" || type == "CollectableGhost" ||
            type == "SakuraTree" || type == "HillCamera") {
            placed.push_back(object);
        }
    }
    EXPECT_EQ(counts["Zarkin"], 1);
    // The last level of the world map ends the game at its final shrine; every other level at a shrine.
    const bool finalLevel = file == levelFiles().back();
    EXPECT_EQ(counts["Shrine"], finalLevel ? 0 : 1);
    EXPECT_EQ(counts["SuperShrine"], finalLevel ? 1 : 0);

    // The camera area holds the whole map inside its border walls and shows nothing beyond the map.
    ASSERT_TRUE(level.hasCameraBounds);
    const Vec2 mapLowerRight{static_cast<float>(terrain.width) * Tile, -static_cast<float>(terrain.height) * Tile};
    EXPECT_LE(level.cameraUpperLeft.x, Tile);
    EXPECT_GE(level.cameraUpperLeft.x, 0.0f);
    EXPECT_GE(level.cameraUpperLeft.y, -Tile);
    EXPECT_LE(level.cameraUpperLeft.y, 0.0f);
    EXPECT_GE(level.cameraLowerRight.x, mapLowerRight.x - Tile);
    EXPECT_LE(level.cameraLowerRight.x, mapLowerRight.x);
    EXPECT_LE(level.cameraLowerRight.y, mapLowerRight.y + Tile);
    EXPECT_GE(level.cameraLowerRight.y, mapLowerRight.y);
    for (const DEVizedu2::GameObject* object : placed) {
        const Vec2 at = session.positionOf(object);
        EXPECT_GT(at.x, level.cameraUpperLeft.x + Tile) << object->archetype->type;
        EXPECT_LT(at.x, level.cameraLowerRight.x - Tile) << object->archetype->type;
        EXPECT_LT(at.y, level.cameraUpperLeft.y) << object->archetype->type;
        EXPECT_GT(at.y, level.cameraLowerRight.y + Tile) << object->archetype->type;
    }

    // A camera-lock area's view lies inside the camera area, so the camera reaches it and shows the level
    // around it, not what lies beyond the map.
    if (counts["HillCamera"] > 0) {
        using ZarkinVask::HillCamera;
        const Vec2 focus{HillCamera::FocusX, HillCamera::FocusY};
        const Vec2 held = ZarkinVask::Levels::keepCameraInBounds(focus, level.cameraUpperLeft,
                                                                 level.cameraLowerRight, HillCamera::FocusZoom);
        EXPECT_FLOAT_EQ(held.x, focus.x);
        EXPECT_FLOAT_EQ(held.y, focus.y);
    }

    // An ordinary shrine asks for collectables (the final shrine asks for what its level says, which may be
    // none), and the level holds more than its shrine asks for: detours are rewarded.
    if (!finalLevel) {
        EXPECT_GT(level.collectablesNeeded, 0u);
    }
    EXPECT_EQ(level.hud->scoreCounter.total, static_cast<unsigned>(counts["CollectableGhost"]));
    EXPECT_GT(level.hud->scoreCounter.total, level.collectablesNeeded);
}

INSTANTIATE_TEST_SUITE_P(EveryLevel, LevelDataTest, ::testing::ValuesIn(levelFiles()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                             const std::string& file = info.param;
                             const auto slash = file.rfind('/');
                             return file.substr(slash + 1, file.rfind('.') - slash - 1);
                         });

} // namespace
