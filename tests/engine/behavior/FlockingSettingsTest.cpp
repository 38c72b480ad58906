/*
 * Checks how the flocking settings get their values: parsed JSON overrides single fields, and a
 * field without a value stays at one. The last test goes through a whole headless core and
 * compares the settings held by its behaviour system with fixed numbers, so changing the game's
 * settings data means changing those numbers too.
 */
#include "engine/behavior/FlockingSettings.h"

#include <gtest/gtest.h>

#include "engine/behavior/BehaviorSystem.h"
#include "engine/serialization/Serializer.h"
#include "tests/support/HeadlessCore.h"
#include "tests/support/JsonText.h"
#include "tests/support/TempFolder.h"

namespace {

using DEVizedu2::FlockingSettings;

TEST(FlockingSettingsTest, MissingKeysKeepTheirDefaultOfOne)
{
    FlockingSettings settings;
    settings.read(
        *testsupport::parseJson(R"({"Ghost_FollowDecel": 3, "Ghost_MaxForce": 12.5, "Ghost_SmoothAmount": 2})"));

    EXPECT_EQ(settings.followDecel, 3);
    EXPECT_EQ(settings.maxForce, 12.5f);
    EXPECT_EQ(settings.smoothAmount, 2u);
    // Six of the nine fields have no key in the JSON above, so one is the value they had before
    // the read.
    for (float unread : {settings.followRadius, settings.followForce, settings.cohesionForce, settings.cohesionSpeed,
                         settings.separationForce, settings.alignmentForce}) {
        EXPECT_EQ(unread, 1.0f);
    }
}

TEST(FlockingSettingsTest, AFileThatDoesNotOpenGivesTheDefaults)
{
    testsupport::TempFolder folder;
    const FlockingSettings settings = FlockingSettings::load(folder.file("none.cfg").c_str());
    EXPECT_EQ(settings.followDecel, 1);
    EXPECT_EQ(settings.smoothAmount, 1u);
    EXPECT_EQ(settings.maxForce, 1.0f);
}

TEST(FlockingSettingsTest, TheBehaviourSystemReadsTheGameSettings)
{
    testsupport::HeadlessCore game;
    const FlockingSettings& settings =
        static_cast<DEVizedu2::BehaviorSystem*>(game.core().getSystem(DEVizedu2::SystemType::Behavior))
            ->flockSettings;
    EXPECT_EQ(settings.followDecel, 5);
    EXPECT_EQ(settings.followRadius, 48.0f);
    // 0.1 and 0.01 have no exact binary form, so these two are compared with a tolerance of a few
    // float steps.
    EXPECT_FLOAT_EQ(settings.followForce, 0.1f);
    EXPECT_FLOAT_EQ(settings.cohesionForce, 0.01f);
    EXPECT_EQ(settings.cohesionSpeed, 50.0f);
    EXPECT_EQ(settings.separationForce, 300.0f);
    EXPECT_EQ(settings.alignmentForce, 0.5f);
    EXPECT_EQ(settings.maxForce, 50.0f);
    EXPECT_EQ(settings.smoothAmount, 4u);
}

} // namespace
