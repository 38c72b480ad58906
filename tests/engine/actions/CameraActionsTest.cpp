/*
 * Checks the actions that zoom and pan the view, run through a list by a test runner. Both read
 * their starting value when they start, not when they are created, and land on their exact end
 * value when they finish.
 */
#include "engine/actions/CameraActions.h"

#include <gtest/gtest.h>

#include "engine/actions/Easing.h"
#include "engine/core/Core.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/GraphicsSystem.h"
#include "tests/support/ActionRunner.h"
#include "tests/support/HeadlessCore.h"

namespace {

using namespace DEVizedu2;
using testsupport::ActionRunner;

TEST(CameraActionsTest, CameraZoomRunsFromTheZoomAtItsStartAndEndsAtItsZoom)
{
    testsupport::HeadlessCore headless;
    GraphicsSystem* graphics = Core::system<GraphicsSystem>();
    ASSERT_NE(graphics, nullptr);

    ActionRunner run;
    run.add(new CameraZoom(graphics, 2.0f, 2.2f, false));
    // Set after the action was added, yet the tween runs from it: 1.0 + 1.2 * 0.25 = 1.3, then 1.0
    // + 1.2 * 0.75 = 1.9.
    graphics->zoom = 1.0f;
    run.update(0.5f);
    EXPECT_FLOAT_EQ(graphics->zoom, 1.3f);
    run.update(1.0f);
    EXPECT_FLOAT_EQ(graphics->zoom, 1.9f);
    run.update(0.5f);
    EXPECT_EQ(graphics->zoom, 2.2f);
    EXPECT_TRUE(run.list.isEmpty());
}

TEST(CameraActionsTest, ACameraZoomOfNoDurationSnapsToItsZoom)
{
    testsupport::HeadlessCore headless;
    GraphicsSystem* graphics = Core::system<GraphicsSystem>();
    ActionRunner run;
    run.add(new CameraZoom(graphics, 0.0f, 0.5f, true));
    run.update(0.0f);
    EXPECT_EQ(graphics->zoom, 0.5f);
}

TEST(CameraActionsTest, CameraMovePansByItsOffsetFromWhereTheCameraStandsAtItsStart)
{
    Camera camera(10.0f, -20.0f, 1.0f);
    ActionRunner run;
    // At a quarter of the time the eased progress is 2 * 0.25^2 = 0.125, so y is -20 + 387.5 =
    // 367.5. The offset in x is 0, so x keeps the 40 set below.
    run.add(new EaseInOut(new CameraMove(&camera, 1.0f, 0.0f, 3100.0f, true), 2.0f));
    camera.x = 40.0f;
    run.update(0.25f);
    EXPECT_FLOAT_EQ(camera.x, 40.0f);
    EXPECT_FLOAT_EQ(camera.y, -20.0f + 3100.0f * 0.125f);
    run.update(0.75f);
    EXPECT_EQ(camera.x, 40.0f);
    EXPECT_EQ(camera.y, 3080.0f);
    EXPECT_EQ(camera.zoom, 1.0f);
}

} // namespace
