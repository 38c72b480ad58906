/*
 * Checks what is read from the "LevelConstants" section of a level's JSON: the zoom, the next
 * level, the ambient light and the music. The values land in three places: zoom and next level in
 * the LevelConstants struct, the ambient colour directly in the renderer, and the music in a
 * LevelAudio. The cases also cover sections and members that are left out.
 */
#include "game/flow/level/LevelFile.h"

#include <gtest/gtest.h>

#include "engine/core/Core.h"
#include "engine/graphics/GraphicsSystem.h"
#include "engine/serialization/Serializer.h"
#include "engine/sound/Sound.h"
#include "engine/sound/Stream.h"
#include "tests/support/HeadlessCore.h"
#include "tests/support/JsonText.h"
#include "tests/support/SoundFiles.h"
#include "tests/support/TempFolder.h"

namespace {

using namespace DEVizedu2;
using namespace ZarkinVask;

TEST(LevelFileTest, TheConstantsStartFromTheDefaultZoomAndTheAmbientColourReachesTheRenderer)
{
    testsupport::HeadlessCore game;
    VirtualRenderer* renderer = Core::system<GraphicsSystem>()->renderer;

    LevelConstants constants;
    // A value other than the default, so the check below proves that reading resets the zoom even
    // without a "LevelConstants" section.
    constants.zoom = 3.0f;
    readLevelConstants(*testsupport::parseJson(R"({"Objects": []})"), constants);
    EXPECT_FLOAT_EQ(constants.zoom, DefaultLevelZoom);
    EXPECT_EQ(constants.next, "");

    readLevelConstants(*testsupport::parseJson(R"({"LevelConstants": {"LevelZoom": 0.6, "LevelNext": "b.qfl",
        "LevelAmbientColor": {"x": 0.5, "y": 0.25, "z": 0.75, "w": 1}}})"),
                       constants);
    EXPECT_FLOAT_EQ(constants.zoom, 0.6f);
    EXPECT_EQ(constants.next, "b.qfl");
    // The members x, y, z and w become r, g, b and a.
    const Color ambient = renderer->getAmbientLight();
    EXPECT_FLOAT_EQ(ambient.r, 0.5f);
    EXPECT_FLOAT_EQ(ambient.g, 0.25f);
    EXPECT_FLOAT_EQ(ambient.b, 0.75f);
    EXPECT_FLOAT_EQ(ambient.a, 1.0f);

    // Channels left out stay at full light.
    readLevelConstants(*testsupport::parseJson(R"({"LevelConstants": {"LevelAmbientColor": {"x": 0.5}}})"), constants);
    // Green was 0.25 after the previous read, so 1 here means a missing channel is reset and not
    // carried over.
    EXPECT_FLOAT_EQ(renderer->getAmbientLight().g, 1.0f);
    EXPECT_FLOAT_EQ(renderer->getAmbientLight().a, 1.0f);
}

TEST(LevelFileTest, TheMusicIsTheStreamOfAFileThatOpensAndNothingOtherwise)
{
    testsupport::HeadlessCore game;
    game.start();
    testsupport::TempFolder folder;
    const std::string wav = folder.write("music.wav", testsupport::toneWavBytes(0.5));
    testsupport::SoundDescription description;
    description.soundFile = wav;
    description.channel = "ch_MUSIC";
    description.loop = true;
    // Two files are involved: the level names this description, which in turn names the WAV file.
    const std::string music = folder.write("music.sound", testsupport::soundFileText(description));

    LevelAudio audio;
    readLevelAudio(audio, *testsupport::parseJson(R"({"LevelConstants": {"LevelMusic": ")" + music + R"("}})"));
    EXPECT_TRUE(audio.enabled);
    ASSERT_TRUE(audio.music);
    EXPECT_TRUE(audio.music->loop);

    // Each case uses a fresh LevelAudio, so an empty music pointer cannot be confused with one
    // left by an earlier read. This path lies in the folder but was never written.
    LevelAudio missing;
    readLevelAudio(missing, *testsupport::parseJson(R"({"LevelConstants": {"LevelMusic": ")" + folder.file("none.sound") + R"("}})"));
    EXPECT_FALSE(missing.music);
    LevelAudio silent;
    readLevelAudio(silent, *testsupport::parseJson(R"({})"));
    EXPECT_FALSE(silent.music);
}

} // namespace
