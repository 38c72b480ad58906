/*
 * Runs fades, visibility switches and animation changes through an ActionRunner's list and checks
 * the component they act on after the updates. The actions are made with new and handed to the
 * list, and the steps are exact binary fractions of a second, so a fade ends on a known update. A
 * target is given either as the component itself or as the GameObject that holds it; without the
 * component the action still has to take its time. The animation tests also share the
 * ResourceManager's cache, which their fixture empties afterwards.
 */
#include "engine/actions/GraphicsActions.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "engine/graphics/Animation.h"
#include "engine/graphics/AnimationComponent.h"
#include "engine/graphics/GraphicsComponent.h"
#include "engine/objects/GameObject.h"
#include "engine/resources/ResourceManager.h"
#include "tests/support/ActionRunner.h"
#include "tests/support/TempFolder.h"

namespace {

using namespace DEVizedu2;
using testsupport::ActionRunner;

TEST(GraphicsActionsTest, FadesMoveOnlyTheAlphaFromItsValueAtTheStart)
{
    struct Case {
        const char* name;
        std::function<Action*(GraphicsComponent*)> make; // over 1 s
        float startAlpha;
        float halfWay;
        float end;
    };
    const Case cases[]{
        {"FadeIn", [](auto* g) { return new FadeIn(g, 1.0f, true); }, 0.2f, 0.6f, 1.0f},
        {"FadeTo 0.3", [](auto* g) { return new FadeTo(g, 1.0f, 0.3f, true); }, 0.9f, 0.6f, 0.3f},
        {"FadeOut", [](auto* g) { return new FadeOut(g, 1.0f, true); }, 0.8f, 0.4f, 0.0f},
    };
    for (const Case& c : cases) {
        ActionRunner run;
        GraphicsComponent graphics;
        run.add(c.make(&graphics));
        // The colour is set after the action was made and added, so the expected values hold only
        // if the fade reads its start alpha when it starts. FadeTo then goes from 0.9 to 0.3 and
        // passes 0.9 - 0.6 x 0.5 = 0.6 at half time.
        graphics.color = {0.1f, 0.2f, 0.3f, c.startAlpha};

        run.update(0.5f);
        EXPECT_FLOAT_EQ(graphics.color.a, c.halfWay) << c.name;
        run.update(0.5f);
        EXPECT_FLOAT_EQ(graphics.color.a, c.end) << c.name;
        EXPECT_EQ(graphics.color.r, 0.1f) << c.name;
        EXPECT_EQ(graphics.color.g, 0.2f) << c.name;
        EXPECT_EQ(graphics.color.b, 0.3f) << c.name;
        EXPECT_TRUE(run.list.isEmpty()) << c.name;
    }
}

TEST(GraphicsActionsTest, FadeOutKeepsTheColourItFoundAtItsStart)
{
    ActionRunner run;
    GraphicsComponent graphics;
    graphics.color = {0.5f, 0.6f, 0.7f, 1.0f};
    run.add(new FadeOut(&graphics, 1.0f, true));
    run.update(0.25f);
    graphics.color.r = 0.0f; // another script tints it meanwhile
    graphics.color.b = 1.0f;
    run.update(0.25f);
    // FadeOut writes back the whole colour it saved at its start, so the tint is lost at the next
    // update. Alpha stands at 1 x (1 - 0.5) = 0.5 after half the time.
    EXPECT_EQ(graphics.color.r, 0.5f);
    EXPECT_EQ(graphics.color.b, 0.7f);
    EXPECT_FLOAT_EQ(graphics.color.a, 0.5f);
    run.update(0.5f);
    EXPECT_EQ(graphics.color.r, 0.5f);
    EXPECT_EQ(graphics.color.a, 0.0f);
}

TEST(GraphicsActionsTest, ALoopingFadeToEndsEveryPassAtItsAlpha)
{
    ActionRunner run;
    GameObject object;
    object.addComponent(new GraphicsComponent);
    GraphicsComponent& graphics = *object.getComponent<GraphicsComponent>();
    run.add(new FadeTo(&object, 0.5f, 0.25f, true, true));
    for (int pass = 0; pass < 3; ++pass) {
        // Every pass has to read its start alpha again: from 1.0 to 0.25 the half-way value is 1 -
        // 0.75 x 0.5 = 0.625. A pass that went on from the 0.25 of the last one would stay at
        // 0.25.
        graphics.color.a = 1.0f; // knocked back up between passes
        run.update(0.25f);
        EXPECT_FLOAT_EQ(graphics.color.a, 0.625f) << "pass " << pass;
        run.update(0.25f);
        EXPECT_FLOAT_EQ(graphics.color.a, 0.25f) << "pass " << pass;
    }
    EXPECT_FALSE(run.list.isEmpty());
}

TEST(GraphicsActionsTest, VisibilityActionsTakeEffectWhenTheirListStartsThem)
{
    ActionRunner run;
    GameObject object;
    object.addComponent(new GraphicsComponent);
    GraphicsComponent& graphics = *object.getComponent<GraphicsComponent>();

    // All four block, so one update runs just one of them although each is done at once. That
    // makes every state in between visible to the checks.
    run.add(new Hide(&object, true));
    run.add(new Show(&graphics, true));
    run.add(new ToggleVisible(&graphics, true));
    run.add(new ToggleVisible(&object, true));
    run.update(0.0f);
    EXPECT_FALSE(graphics.visible);
    run.update(0.0f);
    EXPECT_TRUE(graphics.visible);
    run.update(0.0f);
    EXPECT_FALSE(graphics.visible);
    run.update(0.0f);
    EXPECT_TRUE(graphics.visible);
    EXPECT_TRUE(run.list.isEmpty());
}

TEST(GraphicsActionsTest, ActionsOnAnObjectWithoutGraphicsTouchNothing)
{
    ActionRunner run;
    GameObject object;
    run.add(new FadeIn(&object, 0.5f, false));
    run.add(new FadeTo(&object, 0.5f, 0.2f, false));
    run.add(new FadeOut(&object, 0.5f, false));
    run.add(new Show(&object, false));
    run.add(new Hide(&object, false));
    run.add(new ToggleVisible(&object, false));
    run.add(new SetAnimation("none.anim", nullptr, false, false));
    // The fades do not block, so they run side by side and need 0.5 / 0.25 = 2 updates together;
    // the instant actions add no time.
    EXPECT_EQ(run.runToEnd(0.25f), 2);
}

class SetAnimationTest : public ::testing::Test {
protected:
    // The destructor's body runs before the folder member is destroyed, so the cache lets go of
    // the animations before their files disappear, and the next test starts with nothing cached.
    ~SetAnimationTest() override { ResourceManager::unloadAll(); }

    testsupport::TempFolder folder;
};

TEST_F(SetAnimationTest, StartsTheCachedAnimationAndSetsLooping)
{
    const std::string file = folder.write("walk.anim", R"({"meta": {"name": "walk"}, "frames": []})");
    AnimationComponent animation;
    animation.looping = true;
    // Values the action has to change, so the checks can tell a reset from a default.
    animation.currentFrame = 3;

    ActionRunner run;
    run.add(new SetAnimation(file, &animation, false, false));
    run.update(0.0f);
    EXPECT_EQ(animation.animation, ResourceManager::get<Animation>(file));
    ASSERT_TRUE(animation.animation);
    EXPECT_EQ(animation.currentFrame, 0);
    EXPECT_FALSE(animation.looping);
}

TEST_F(SetAnimationTest, AFileThatDoesNotLoadKeepsTheAnimationButStillSetsLooping)
{
    const std::string file = folder.write("walk.anim", R"({"meta": {"name": "walk"}, "frames": []})");
    AnimationComponent animation(ResourceManager::get<Animation>(file));
    animation.looping = false;

    ActionRunner run;
    run.add(new SetAnimation(folder.file("missing.anim"), &animation, true, false));
    run.update(0.0f);
    EXPECT_EQ(animation.animation, ResourceManager::get<Animation>(file));
    EXPECT_TRUE(animation.looping);
}

} // namespace
