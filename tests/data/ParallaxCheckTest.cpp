// The levels' backdrop as laid out in their files. The sky's picture stops below the hills' top (its lower
// rows are never seen), so every level must keep it there: the sky's bottom edge lies in the solid band of
// hills that move with it up and down, and copies of those hills, side by side without a gap, stand behind
// the whole width of the sky wherever the camera goes in the level.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/flow/level/LevelCamera.h"
#include "platform/shared/ImageFile.h"
#include "tests/data/DataFiles.h"

namespace {

struct Layer {
    std::string texture;
    float x = 0, y = 0;             // "Position"
    float followX = 0, followY = 0; // "Offset"
    float width = 0, height = 0;    // "Scale"
};

bool endsWith(const std::string& text, const std::string& end)
{
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

std::vector<Layer> layersOf(const Json::Value& level)
{
    std::vector<Layer> layers;
    for (const Json::Value& entry : level["Parallax"]) {
        const Json::Value& layer = entry["ParallaxObject"];
        layers.push_back({layer["Texture"].asString(), layer["Position"]["x"].asFloat(),
                          layer["Position"]["y"].asFloat(), layer["Offset"]["x"].asFloat(),
                          layer["Offset"]["y"].asFloat(), layer["Scale"]["x"].asFloat(), layer["Scale"]["y"].asFloat()});
    }
    return layers;
}

// The first row from which every row of the picture is wholly opaque; the height when there is none.
int firstSolidRow(const platform::DecodedImage& image)
{
    int solid = image.height;
    for (int row = image.height - 1; row >= 0; --row) {
        for (int column = 0; column < image.width; ++column) {
            if (image.rgba[(static_cast<std::size_t>(row) * image.width + column) * 4 + 3] != 255) {
                return solid;
            }
        }
        solid = row;
    }
    return solid;
}

// Whether the spans [left, right) of the layer copies, sorted by x and seen from a camera at x, leave no gap
// over [from, to].
bool coverFromCamera(const std::vector<Layer>& copies, float cameraX, float from, float to)
{
    float reached = from;
    for (const Layer& copy : copies) {
        const float left = copy.x - (1.0f - copy.followX) * cameraX - copy.width / 2;
        if (left > reached) {
            return false;
        }
        reached = std::max(reached, left + copy.width);
    }
    return reached >= to;
}

TEST(ParallaxCheckTest, TheSkyEndsInsideTheSolidHillsThatStandBehindItsWholeWidth)
{
    int skies = 0;
    for (const std::string& file : datacheck::filesUnder("Resources/Levels")) {
        if (!endsWith(file, ".qfl")) {
            continue;
        }
        const auto level = datacheck::readJson(file);
        ASSERT_TRUE(level) << file;
        const std::vector<Layer> layers = layersOf(*level);
        const Json::Value& constants = (*level)["LevelConstants"];
        // The camera's centre stays half a view inside the camera area (a wider view only narrows that).
        const float halfView = ZarkinVask::Levels::viewHalfExtent(constants["LevelZoom"].asFloat()).x;
        const float cameraLeft = constants["CameraUpperLeft"]["x"].asFloat() + halfView;
        const float cameraRight = constants["CameraLowerRight"]["x"].asFloat() - halfView;
        for (const Layer& sky : layers) {
            if (!endsWith(sky.texture, "Sky.png")) {
                continue;
            }
            ++skies;
            SCOPED_TRACE(file + ": " + sky.texture);
            // The sky stays on the screen: only then does it keep one place against the hills' band.
            EXPECT_EQ(sky.followX, 1.0f);
            EXPECT_EQ(sky.followY, 1.0f);
            std::vector<Layer> hills;
            for (const Layer& layer : layers) {
                if (endsWith(layer.texture, "Hills.png") && layer.followY == sky.followY) {
                    hills.push_back(layer);
                }
            }
            ASSERT_FALSE(hills.empty()) << "no hills move with the sky";
            std::sort(hills.begin(), hills.end(), [](const Layer& a, const Layer& b) { return a.x < b.x; });
            const Layer& first = hills.front();
            for (const Layer& copy : hills) {
                EXPECT_EQ(copy.texture, first.texture);
                EXPECT_EQ(copy.y, first.y);
                EXPECT_EQ(copy.height, first.height);
                EXPECT_EQ(copy.followX, first.followX);
            }
            platform::DecodedImage picture;
            ASSERT_TRUE(platform::decodeImage(first.texture, picture)) << first.texture;
            const float top = first.y + first.height / 2;
            const float solidTop =
                top - first.height * static_cast<float>(firstSolidRow(picture)) / static_cast<float>(picture.height);
            const float skyBottom = sky.y - sky.height / 2;
            EXPECT_LE(skyBottom, solidTop) << "the sky ends above the hills' solid band";
            EXPECT_GE(skyBottom, first.y - first.height / 2) << "the sky ends below the hills";
            const float skyLeft = sky.x - sky.width / 2;
            const float skyRight = sky.x + sky.width / 2;
            for (const float cameraX : {cameraLeft, cameraRight}) {
                EXPECT_TRUE(coverFromCamera(hills, cameraX, skyLeft, skyRight))
                    << "the hills leave a gap behind the sky with the camera at x = " << cameraX;
            }
        }
    }
    EXPECT_GE(skies, 5);
}

TEST(ParallaxCheckTest, CopiesSeenFromTheCameraCoverASpanOnlyWithoutAGap)
{
    // Two copies of 100 that join, following the camera by half: from x = 0 they cover [-50, 150].
    std::vector<Layer> copies = {{"", 0, 0, 0.5f, 1, 100, 10}, {"", 100, 0, 0.5f, 1, 100, 10}};
    EXPECT_TRUE(coverFromCamera(copies, 0, -50, 150));
    EXPECT_FALSE(coverFromCamera(copies, 0, -60, 150));
    // From x = 100 both have moved left by 50.
    EXPECT_TRUE(coverFromCamera(copies, 100, -100, 100));
    EXPECT_FALSE(coverFromCamera(copies, 100, -100, 101));
    copies[1].x = 110;
    EXPECT_FALSE(coverFromCamera(copies, 0, -50, 150)) << "a gap of 10 between them";
}

} // namespace
