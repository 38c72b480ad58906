#include "engine/graphics/OpaqueCover.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/graphics/DX9Handles.h"
#include "engine/graphics/DX9Renderer.h"
#include "engine/graphics/GraphicsComponent.h"
#include "engine/graphics/GraphicsSystem.h"
#include "engine/tiles/TileLayer.h"
#include "engine/tiles/TileMap.h"
#include "engine/tiles/TileNode.h"
#include "tests/support/GraphicsTestBed.h"

namespace {

using DEVizedu2::GraphicsComponent;
using DEVizedu2::TileMap;
using testsupport::GraphicsTestBed;

constexpr int Soil = 2; // a tile of the data tool's terrain set

// The view at zoom 1 on 1280 x 720 shows x from -640 to 640 and y from -360 to 360. Three rows of soil, 24
// cells of 64 wide from x -768, hang from y -200 (pixel row 560) to the screen's bottom edge and past it.
struct Scene {
    GraphicsTestBed bed;
    TileMap* map = nullptr;

    explicit Scene(unsigned columns = 24)
    {
        std::string data;
        for (unsigned cell = 0; cell < columns * 3; ++cell) {
            data += (cell ? ", " : "") + std::to_string(Soil);
        }
        const std::string file = bed.files.write(
            "ground.json", R"({"Name": "ground", "TileSet": "Resources/Levels/Tiles/terrain_tileset.json",
            "Dimensions": {"Width": )" + std::to_string(columns) +
                               R"(, "Height": 3, "LayerCount": 1}, "Data": {"Layers": [{"LayerData": [)" + data +
                               "]}]}}");
        ownedMap = std::make_unique<TileMap>(file);
        map = ownedMap.get();
        map->origin = {-768.0f, -200.0f};
        map->layers[0]->placeAllNodes();
        bed.node("backdrop", -10.0f, 0.0f, 0.0f, 1280.0f, 720.0f);
        bed.node("front", 5.0f, 0.0f, -300.0f, 100.0f, 100.0f);
    }

    GraphicsComponent& cell(unsigned x, unsigned y)
    {
        return *map->layers[0]->nodeAt(x, y)->getComponent<GraphicsComponent>();
    }

    // The recorder keeps no texels; the soil's are opaque in the real picture.
    void soilIsOpaque()
    {
        const DEVizedu2::DX9Texture* texture = DEVizedu2::deviceTexture(cell(0, 0).texture.get());
        ASSERT_NE(texture, nullptr);
        bed.recorder().declareOpaque(texture->texture);
    }

    // The clip each named picture was drawn with in the last frame: the backdrop's, the soil's, the front's.
    struct Clips {
        std::optional<platform::Rect> backdrop;
        std::optional<platform::Rect> soil;
        std::optional<platform::Rect> front;
        int soilDraws = 0;
    };
    Clips drawnClips()
    {
        Clips clips;
        for (const auto& draw : bed.meshDraws()) {
            const std::string name = std::filesystem::path(bed.texturePath(draw)).stem().string();
            if (name == "backdrop") {
                clips.backdrop = draw.clip;
            } else if (name == "front") {
                clips.front = draw.clip;
            } else if (name == "terrain_tileset") {
                clips.soil = clips.soilDraws++ == 0 ? draw.clip : clips.soil;
            }
        }
        return clips;
    }

private:
    std::unique_ptr<TileMap> ownedMap;
};

struct CoverCase {
    const char* label;
    std::function<void(Scene&)> change;
    std::optional<platform::Rect> backdropClip;
    friend void PrintTo(const CoverCase& c, std::ostream* os) { *os << c.label; }
};

class OpaqueCoverTest : public ::testing::TestWithParam<CoverCase> {};

TEST_P(OpaqueCoverTest, DrawsBeforeOpaqueTilesLeaveOutTheRowsTheyCoverAcrossTheScreen)
{
    const CoverCase& c = GetParam();
    Scene scene(c.label == std::string("mapNarrowerThanTheScreen") ? 18 : 24);
    scene.soilIsOpaque();
    c.change(scene);

    scene.bed.frame();

    const Scene::Clips clips = scene.drawnClips();
    ASSERT_GT(clips.soilDraws, 0);
    EXPECT_EQ(clips.backdrop, c.backdropClip);
    // What is drawn from the tiles on keeps every pixel it touches.
    EXPECT_EQ(clips.soil, std::nullopt);
    EXPECT_EQ(clips.front, std::nullopt);
}

const platform::Rect AboveTheSoil{0, 0, 1280, 560};

INSTANTIATE_TEST_SUITE_P(
    Scenes, OpaqueCoverTest,
    ::testing::Values(
        CoverCase{"soilAcrossTheScreen", [](Scene&) {}, AboveTheSoil},
        // What counts is where the camera shows the soil: 96 higher, its top edge is at pixel row 656.
        CoverCase{"cameraHigher", [](Scene& s) { s.bed.graphics().camera->y = 96.0f; },
                  platform::Rect{0, 0, 1280, 656}},
        // Lower, the soil's bottom edge is on screen, with the backdrop showing under it.
        CoverCase{"cameraLower", [](Scene& s) { s.bed.graphics().camera->y = -96.0f; }, std::nullopt},
        // A hole in the lowest row shows what lies behind at the screen's bottom: every row stays.
        CoverCase{"holeInTheLowestRow", [](Scene& s) { s.map->layers[0]->setTile(12, 2, 0); }, std::nullopt},
        // A translucent cell in the top row leaves that row of cells open.
        CoverCase{"translucentCellOnTop", [](Scene& s) { s.cell(12, 0).color.a = 0.5f; },
                  platform::Rect{0, 0, 1280, 624}},
        CoverCase{"mapNarrowerThanTheScreen", [](Scene&) {}, std::nullopt},
        CoverCase{"wireframe", [](Scene& s) { s.bed.renderer().setWireframe(true); }, std::nullopt},
        CoverCase{"switchedOff", [](Scene& s) { s.bed.renderer().leaveOutCovered = false; }, std::nullopt}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(OpaqueCoverTest, TexelsTheDeviceDoesNotKnowAsOpaqueCoverNothing)
{
    Scene scene;

    scene.bed.frame();

    EXPECT_EQ(scene.drawnClips().backdrop, std::nullopt);
}

} // namespace
