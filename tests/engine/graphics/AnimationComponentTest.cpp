/*
 * Checks how an animation player turns time steps into a current frame, an end event and a texture
 * offset on the sprite's graphics. The fixture writes a sprite sheet and small animation files,
 * and sprites are created from those files. Tests then step the player directly with update, or
 * through a whole frame of the test bed, which steps the registered animations and records the
 * draws. Elapsed time picks the frame, a changed frame is flagged, and the flag leads to a new
 * offset on the graphics component. A probe collects the end events, which arrive during the
 * update that ends a pass.
 */
#include "engine/graphics/AnimationComponent.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "engine/graphics/Animation.h"
#include "engine/graphics/GraphicsComponent.h"
#include "engine/graphics/GraphicsSystem.h"
#include "engine/graphics/Sprite.h"
#include "engine/graphics/SpriteSheet.h"
#include "engine/objects/TransformComponent.h"
#include "engine/resources/ResourceManager.h"
#include "engine/serialization/Serializer.h"
#include "tests/support/EventProbe.h"
#include "tests/support/GraphicsTestBed.h"
#include "tests/support/JsonText.h"

namespace {

using DEVizedu2::Animation;
using DEVizedu2::AnimationComponent;
using DEVizedu2::GraphicsComponent;
using DEVizedu2::Objects::Sprite;
using DEVizedu2::ResourceManager::get;
using testsupport::GraphicsTestBed;

// A 64 x 32 sheet of three 16 x 16 frames, "f0" at (0, 0), "f1" at (16, 0) and "f2" at (32, 16), and
// animations over it.
struct Animations {
    // The order of the members matters: the bed is built first and destroyed last, so the probe
    // never outlives it, and the list exists before the probe that keeps a reference to it.
    GraphicsTestBed bed;
    std::string sheet;
    std::vector<testsupport::HeardEvent> heard;
    testsupport::EventProbe probe{"probe", heard};

    Animations()
    {
        // The texture coordinates expected in the tests follow from the 64 x 32 size written in
        // the JSON: a 16 pixel step is 0.25 across and 0.5 down.
        const std::string picture = bed.copy("Resources/error.png", "sheet.png");
        sheet = bed.files.write("sheet.json", R"({ "meta" : { "image" : ")" + picture + R"(",
                                                              "size" : { "w" : 64, "h" : 32 } },
            "frames" : [
              { "filename" : "f0", "frame" : { "x" : 0, "y" : 0, "w" : 16, "h" : 16 },
                "sourceSize" : { "w" : 16, "h" : 16 } },
              { "filename" : "f1", "frame" : { "x" : 16 } },
              { "filename" : "f2", "frame" : { "x" : 32, "y" : 16 } } ] })");
        probe.listen(DEVizedu2::EndOfAnimationEventName);
    }

    // An animation of "name:delay" frames over the sheet (or over another sheet file).
    std::string animation(const std::string& name, const std::vector<std::pair<std::string, float>>& frames,
                          const std::string& sheetFile = "")
    {
        // The name serves both as the file name and as the name inside the file, so two animations
        // in one test need different names. The returned path is what Sprite::create and
        // get<Animation> take.
        std::string list;
        for (const auto& [frame, delay] : frames) {
            list += std::string(list.empty() ? "" : ", ") + R"({ "name" : ")" + frame + R"(", "delay" : )" +
                    std::to_string(delay) + " }";
        }
        // An empty sheetFile selects the fixture's own sheet; a path given here may point to a
        // sheet that does not exist.
        return bed.files.write(name + ".anim", R"({ "meta" : { "name" : ")" + name + R"(", "spritesheet" : ")" +
                                                   (sheetFile.empty() ? sheet : sheetFile) + R"(" },
                                                   "frames" : [ )" + list + " ] }");
    }

    // The frames start at 0, 0.1 and 0.2, and one pass lasts 0.4. The expected numbers in the
    // tests come from these times.
    std::string walk() { return animation("walk", {{"f0", 0.1f}, {"f1", 0.1f}, {"f2", 0.2f}}); }

    // The component is dereferenced without a check, so the sprite must have an animation
    // component.
    AnimationComponent& player(Sprite* sprite) { return *sprite->getComponent<AnimationComponent>(); }
};

TEST(AnimationComponentTest, AdvancesByTheDelaysOneFrameAnUpdateAndLoops)
{
    Animations test;
    Sprite* sprite = Sprite::create(test.walk(), 32.0f, 32.0f);
    AnimationComponent& player = test.player(sprite);

    // dt 0.06: frame 1 at elapsed 0.12, frame 2 at 0.24, the end of the pass at 0.42.
    const std::vector<int> frames{0, 1, 1, 2, 2, 2, 0};
    for (std::size_t update = 0; update < frames.size(); ++update) {
        player.update(0.06f);
        // Update numbers in the messages count from 1, so the seventh update is the one that goes
        // past 0.4.
        EXPECT_EQ(player.currentFrame, frames[update]) << "update " << update + 1;
        // The end event is delivered inside the update that ends the pass.
        EXPECT_EQ(test.heard.size(), update + 1 == frames.size() ? 1u : 0u) << "update " << update + 1;
    }
    // The clock restarts at exactly 0: the 0.02 by which 0.42 overshoots the pass is dropped, not
    // carried into the next one.
    EXPECT_EQ(player.elapsed, 0.0f);
    ASSERT_EQ(test.heard.size(), 1u);
    EXPECT_EQ(test.heard[0].event, "Animation_EndOfAnimation");
}

// A step of 1.0 is longer than the whole 0.4 pass, yet the player goes from 0 to 1 and then to 2.
// Frames are not skipped, and the pass does not end before the last frame has been reached.
TEST(AnimationComponentTest, ALongUpdateMovesOneFrame)
{
    Animations test;
    AnimationComponent& player = test.player(Sprite::create(test.walk(), 32.0f, 32.0f));

    player.update(1.0f);
    EXPECT_EQ(player.currentFrame, 1);
    player.update(1.0f);
    EXPECT_EQ(player.currentFrame, 2);
}

TEST(AnimationComponentTest, WithoutLoopingItHoldsTheLastFrameAndEndsAgainEachPass)
{
    Animations test;
    AnimationComponent& player = test.player(Sprite::create(test.walk(), 32.0f, 32.0f));
    player.looping = false;

    // Seven steps of 0.06 reach 0.42, just past the end. A looping player would be back on frame 0
    // here.
    for (int update = 0; update < 7; ++update) {
        player.update(0.06f);
    }
    EXPECT_EQ(player.currentFrame, 2);
    EXPECT_EQ(test.heard.size(), 1u);

    // Another seven steps give exactly one more event, so the clock starts over after an end even
    // though the picture stays on frame 2.
    for (int update = 0; update < 7; ++update) {
        player.update(0.06f);
        EXPECT_EQ(player.currentFrame, 2);
    }
    EXPECT_EQ(test.heard.size(), 2u);
}

TEST(AnimationComponentTest, ReversedPlayEndsAtOnceThenPlaysBackward)
{
    Animations test;
    AnimationComponent& player = test.player(Sprite::create(test.walk(), 32.0f, 32.0f));
    player.reversed = true;

    // The clock starts at 0, so the first backward step falls below 0 and counts as the end of a
    // pass. Elapsed is then set to the full 0.4 instead of 0.4 less the step, and the last frame
    // is shown.
    player.update(0.07f);
    EXPECT_EQ(test.heard.size(), 1u);
    EXPECT_EQ(player.currentFrame, 2);
    EXPECT_FLOAT_EQ(player.elapsed, player.totalDuration);

    // 0.33 and 0.26 stay on frame 2 (it starts at 0.2), 0.19 and 0.12 are frame 1, 0.05 frame 0; below 0 the
    // pass ends again.
    const std::vector<int> frames{2, 2, 1, 1, 0, 2};
    for (std::size_t update = 0; update < frames.size(); ++update) {
        player.update(0.07f);
        EXPECT_EQ(player.currentFrame, frames[update]) << "update " << update + 2;
    }
    // The first event came from the opening step and the second from the sixth step of the loop,
    // where 0.05 - 0.07 is below 0.
    EXPECT_EQ(test.heard.size(), 2u);
}

TEST(AnimationComponentTest, SpeedScalesTheStep)
{
    Animations test;
    AnimationComponent& player = test.player(Sprite::create(test.walk(), 32.0f, 32.0f));
    player.speed = 2.0f;

    // Each step counts double: 2 x 0.03 is 0.06, so two steps reach 0.12 and pass the start of
    // frame 1 at 0.1. Unscaled they would reach 0.06 and stay on frame 0.
    player.update(0.03f);
    player.update(0.03f);

    EXPECT_EQ(player.currentFrame, 1);
    EXPECT_FLOAT_EQ(player.elapsed, 0.12f);
}

TEST(AnimationComponentTest, ASecondAnimationReplacesTheFirstsDuration)
{
    Animations test;
    AnimationComponent& player = test.player(Sprite::create(test.walk(), 32.0f, 32.0f));
    // Moves the player to 0.15 on frame 1, so that the reset of time and frame by the next
    // setAnimation can be seen.
    player.update(0.15f);
    player.looping = false;

    player.setAnimation(get<Animation>(test.animation("blink", {{"f2", 0.5f}})));

    // The durations must not add up: a total of 0.9 would mean that the 0.4 of the first animation
    // was kept.
    EXPECT_FLOAT_EQ(player.totalDuration, 0.5f);
    EXPECT_EQ(player.frameCount, 1);
    EXPECT_EQ(player.currentFrame, 0);
    EXPECT_EQ(player.elapsed, 0.0f);
    // The looping flag belongs to the player and survives a change of animation, unlike its time
    // and frame.
    EXPECT_FALSE(player.looping);

    // Setting no animation is allowed and leaves the last duration in place.
    player.setAnimation(nullptr);
    EXPECT_FLOAT_EQ(player.totalDuration, 0.5f);
}

TEST(AnimationComponentTest, AFrameChangeGivesTheGraphicsTheSheetsQuadTextureAndFrameOffset)
{
    Animations test;
    Sprite* sprite = Sprite::create(test.walk(), 32.0f, 32.0f);
    AnimationComponent& player = test.player(sprite);
    const auto sheet = get<DEVizedu2::SpriteSheet>(test.sheet);

    // Two steps are needed because an update moves one frame at most: 0.12 gives frame 1 and 0.24
    // gives frame 2.
    player.update(0.12f);
    player.update(0.12f);

    const auto& graphics = *sprite->getComponent<GraphicsComponent>();
    EXPECT_EQ(graphics.getMesh(), sheet->mesh.get());
    EXPECT_EQ(graphics.texture, sheet->texture);
    // Frame "f2" starts at (32, 16) in the 64 x 32 sheet, so its offset is 32 / 64 and 16 / 32.
    EXPECT_FLOAT_EQ(graphics.uvOffset.x, 0.5f);
    EXPECT_FLOAT_EQ(graphics.uvOffset.y, 0.5f);

    // A step of zero draws the sprite without moving the animation on.
    test.bed.frame(0.0f);
    const auto draws = test.bed.meshDraws();
    ASSERT_EQ(draws.size(), 1u);
    const auto& draw = draws[0];
    EXPECT_EQ(draw.meshData->vertices.size(), 4u);
    EXPECT_FLOAT_EQ(draw.parameter("uv")->floats[0], 0.5f);
    // The quad is a frame's size in texture space.
    float maxU = 0.0f;
    for (const auto& vertex : draw.meshData->vertices) {
        maxU = std::max(maxU, vertex.u);
    }
    // The mesh covers one frame, 16 / 64 wide, and the offset moves it over the sheet. This lets
    // all frames share one mesh.
    EXPECT_FLOAT_EQ(maxU, 0.25f);
}

TEST(AnimationComponentTest, TheEndListenerRunsBeforeTheGraphicsAreRefreshed)
{
    Animations test;
    Sprite* sprite = Sprite::create(test.walk(), 32.0f, 32.0f);
    const auto& graphics = *sprite->getComponent<GraphicsComponent>();
    float offsetSeen = -1.0f;
    // Reads the offset from inside the listener, the one moment when the pass has ended but the
    // graphics still show the old frame.
    test.probe.onHear = [&](const DEVizedu2::Event* event) {
        EXPECT_EQ(event->sender, sprite);
        offsetSeen = graphics.uvOffset.x;
    };

    for (int frame = 0; frame < 7; ++frame) {
        test.bed.frame(0.06f);
    }

    EXPECT_FLOAT_EQ(offsetSeen, 0.5f); // still frame 2
    // By the end of the same update the graphics have moved on to frame 0.
    EXPECT_FLOAT_EQ(graphics.uvOffset.x, 0.0f);
}

TEST(AnimationComponentTest, AnAnimationTakenOutByAnEndListenerIsNotSteppedInThatWalk)
{
    Animations test;
    AnimationComponent& first = test.player(Sprite::create(test.walk(), 32.0f, 32.0f));
    AnimationComponent& second = test.player(Sprite::create(test.walk(), 32.0f, 32.0f));
    // Removes a component from the list of animations while the system is walking that list, which
    // the walk must survive.
    test.probe.onHear = [&](const DEVizedu2::Event*) { test.bed.graphics().removeComponent(&second); };
    // Two long steps bring the first player to frame 2 with its time already past 0.4. Its next
    // update, the one inside the bed's frame, therefore ends the pass and runs the listener before
    // the second player's turn.
    first.update(0.36f);
    first.update(0.36f);

    test.bed.frame(0.06f);

    EXPECT_EQ(test.heard.size(), 1u);
    // Zero shows that the second player was not stepped after its removal, though it was
    // registered when the frame began.
    EXPECT_EQ(second.elapsed, 0.0f);
    EXPECT_EQ(test.bed.graphics().animations.size(), 1u);
}

TEST(AnimationComponentTest, PausedItStandsStillButShowsAPendingFrameChangeOnce)
{
    Animations test;
    Sprite* sprite = Sprite::create(test.walk(), 32.0f, 32.0f);
    AnimationComponent& player = test.player(sprite);
    player.paused = true;

    // A new player has a frame change pending, so even a paused update hands the mesh to the
    // graphics and clears the flag. Without this a sprite created paused would stay invisible.
    player.update(0.06f);
    EXPECT_NE(sprite->getComponent<GraphicsComponent>()->getMesh(), nullptr);
    EXPECT_FALSE(player.frameChanged);
    const float elapsed = player.elapsed;

    player.update(0.06f);
    EXPECT_EQ(player.elapsed, elapsed);
}

TEST(AnimationComponentTest, AnAnimationWithoutFramesDoesNothing)
{
    Animations test;
    // The animation file itself is valid, but its sheet is missing. It still loads as an object,
    // with an empty list of frames.
    const std::string orphan =
        test.animation("orphan", {{"f0", 0.1f}}, test.bed.files.file("no such sheet.json"));
    std::shared_ptr<Animation> animation = get<Animation>(orphan);
    ASSERT_NE(animation, nullptr);
    EXPECT_TRUE(animation->frames.empty());
    Sprite* sprite = Sprite::create(orphan, 32.0f, 32.0f);
    AnimationComponent& player = test.player(sprite);

    // Each step is far longer than the listed 0.1 delay, so an end event would show up here if an
    // empty animation could end a pass.
    player.update(1.0f);
    player.update(1.0f);
    test.bed.frame();

    EXPECT_EQ(player.currentFrame, 0);
    EXPECT_TRUE(test.heard.empty());
    EXPECT_TRUE(test.bed.meshDraws().empty());
}

TEST(AnimationComponentTest, ACurrentFrameOutsideTheFramesIsClamped)
{
    Animations test;
    Sprite* sprite = Sprite::create(test.walk(), 32.0f, 32.0f);
    AnimationComponent& player = test.player(sprite);

    // The frame can be set from outside, so update must bring it into 0 to 2 before using it as an
    // index.
    player.currentFrame = 9;
    player.update(0.01f);
    EXPECT_EQ(player.currentFrame, 2);

    player.currentFrame = -4;
    // Flags the change by hand so that the graphics are refreshed although the step is zero.
    player.frameChanged = true;
    player.update(0.0f);
    EXPECT_EQ(player.currentFrame, 0);
    EXPECT_FLOAT_EQ(sprite->getComponent<GraphicsComponent>()->uvOffset.x, 0.0f);
}

TEST(AnimationComponentTest, AFrameTheSheetLacksKeepsTheLastOffset)
{
    Animations test;
    Sprite* sprite = Sprite::create(test.animation("gap", {{"f1", 0.1f}, {"nowhere", 0.1f}}), 32.0f, 32.0f);
    AnimationComponent& player = test.player(sprite);

    // At 0.05 frame "f1" gives the offset 16 / 64 = 0.25. At 0.15 the player moves on to
    // "nowhere", which has no place in the sheet, so the offset stays.
    player.update(0.05f);
    player.update(0.1f);

    EXPECT_EQ(player.currentFrame, 1);
    EXPECT_FLOAT_EQ(sprite->getComponent<GraphicsComponent>()->uvOffset.x, 0.25f);
}

TEST(AnimationComponentTest, ReadsItsSectionAndKeepsAbsentFlags)
{
    Animations test;
    const std::string walk = test.walk();
    AnimationComponent player;
    // Set to a value the JSON does not mention, so that a read which reset absent flags would be
    // noticed.
    player.reversed = true;
    const auto serializer = testsupport::parseJson(R"({ "Animation" : ")" + walk + R"(", "Looping" : false })");

    player.read(*serializer);

    EXPECT_EQ(player.getAnimation(), get<Animation>(walk));
    EXPECT_EQ(player.frameCount, 3);
    EXPECT_FALSE(player.looping);
    EXPECT_TRUE(player.reversed);

    DEVizedu2::Serializer writing(DEVizedu2::Serializer::WriteMode);
    player.write(writing);
    std::ostringstream text;
    writing.writer->save(text);
    // Looks for the animation's path in the saved text, since the path is what a later read needs
    // to find the animation again.
    EXPECT_NE(text.str().find(walk), std::string::npos);
}

TEST(SpriteTest, ASpriteWhoseAnimationIsMissingDrawsNothing)
{
    Animations test;
    Sprite* sprite = Sprite::create(test.bed.files.file("missing.anim"), 32.0f, 32.0f);
    ASSERT_NE(sprite, nullptr);

    // Two frames are run, so a sprite without a mesh must be passed over repeatedly without the
    // draw device being misused.
    test.bed.frame();
    test.bed.frame();

    EXPECT_EQ(sprite->getComponent<GraphicsComponent>()->getMesh(), nullptr);
    EXPECT_TRUE(test.bed.meshDraws().empty());
    EXPECT_TRUE(test.bed.recorder().misuse().empty());
}

TEST(SpriteTest, IsTheAnimationsSizeGivenAndManaged)
{
    Animations test;
    Sprite* sprite = Sprite::create(test.walk(), 96.0f, 48.0f);

    const auto& transform = *sprite->getComponent<DEVizedu2::TransformComponent>();
    // The scale is the size passed to create, not the 16 x 16 size of a frame in the sheet.
    EXPECT_EQ(transform.scale.x, 96.0f);
    EXPECT_EQ(transform.scale.y, 48.0f);
    EXPECT_NE(sprite->id, 0u);
    EXPECT_TRUE(test.player(sprite).looping);
}

} // namespace
