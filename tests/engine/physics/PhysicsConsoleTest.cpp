// The "ddraw" and "phys" console commands: what they change and print.

#include <gtest/gtest.h>

#include "engine/core/Event.h"
#include "engine/core/EventAggregator.h"
#include "engine/core/EventSystem.h"
#include "engine/objects/Archetype.h"
#include "engine/objects/GameObject.h"
#include "engine/physics/PhysicsSystem.h"
#include "tests/support/PhysicsWorld.h"

namespace {

using DEVizedu2::ConsoleEvent;
using testsupport::PhysicsWorld;

// Output is compared character by character, so the trailing newline belongs to the constant.
// Usages and dumps both open and close with this line.
const std::string Rule = "--------------------------------\n";
const std::string DebugDrawUsage = Rule +
                                   "Usage: ddraw [type] [0 - off, 1 - on]\n"
                                   "Types:\n"
                                   "<none> - master drawing toggle\n"
                                   "kin    - kinematic drawing\n"
                                   "coll   - collider drawing\n"
                                   "cres   - collision result drawing\n"
                                   "ray    - ray drawing\n\n" +
                                   Rule;
// Unlike the ddraw usage, this text has no blank line before its closing rule, and the exact
// comparison depends on that.
const std::string PhysicsUsage = Rule +
                                 "Usage: phys [command] [flags] [value]\n"
                                 "Commands:\n"
                                 "grav  [float gravity_amount] - Set gravity\n"
                                 "print [cl(collision layers)] - Print collision layer information\n"
                                 "print [coll]                 - Print collider layer information\n"
                                 "addcl [cl_name]              - Add collision layer\n"
                                 "rmcl  [cl_name]              - Remove collision layer\n" +
                                 Rule;

// Googletest builds a new fixture for each test, so switches, gravity and layers changed by one
// test do not reach the next.
class PhysicsConsoleTest : public ::testing::Test {
protected:
    PhysicsWorld world;

    // Posts the command as the console would and dispatches it; returns what was printed.
    std::string run(const std::string& command, std::vector<std::string> words)
    {
        // The console's event name is the command with "con_" in front, so "ddraw" is posted as
        // "con_ddraw". The event is handed over as a raw pointer and the fixture does not delete
        // it.
        DEVizedu2::postEvent(new ConsoleEvent("con_" + command, std::move(words)));
        testing::internal::CaptureStdout();
        // Posting alone prints nothing: the handlers run inside this update. It has to lie between
        // the start and the end of the capture. The physics system is not stepped here, so a
        // command is seen without any movement.
        world.game().core().getSystem(DEVizedu2::SystemType::EventDispatcher)->update(1.0f / 60.0f);
        return testing::internal::GetCapturedStdout();
    }

    // Returns a reference, so each expectation reads the live settings after the command and not
    // an earlier copy.
    DEVizedu2::DebugDrawSettings& draw() { return world.physics().debugDraw; }
};

TEST_F(PhysicsConsoleTest, DdrawSwitchesTheMasterAndEachKindOfDrawing)
{
    EXPECT_EQ(run("ddraw", {"1"}), "");
    EXPECT_TRUE(draw().debugDrawEnabled);
    // The master toggle sets two flags, one in the physics settings and one in the core. Both must
    // rise with "1" and fall with "0".
    EXPECT_TRUE(world.game().core().debugDraw);
    EXPECT_EQ(run("ddraw", {"ray", "1"}), "");
    EXPECT_TRUE(draw().drawRays);
    // Kinematic drawing starts switched on, as the next test shows, so turning it off is what
    // proves that the command reached the flag.
    EXPECT_EQ(run("ddraw", {"kin", "0"}), "");
    EXPECT_FALSE(draw().drawKinematics);
    EXPECT_EQ(run("ddraw", {"coll", "0"}), "");
    EXPECT_FALSE(draw().drawColliders);
    EXPECT_EQ(run("ddraw", {"cres", "0"}), "");
    EXPECT_FALSE(draw().drawCollisionResults);
    EXPECT_EQ(run("ddraw", {"0"}), "");
    EXPECT_FALSE(draw().debugDrawEnabled);
    EXPECT_FALSE(world.game().core().debugDraw);
}

TEST_F(PhysicsConsoleTest, DdrawPrintsItsUsageForAnythingElseAndChangesNothing)
{
    // The cases are no words, a kind without a value, a value other than 0 or 1 with and without a
    // kind, an unknown kind, and one word too many. They share one world, so a change made by an
    // earlier case would still show in a later one.
    for (const std::vector<std::string>& words : std::vector<std::vector<std::string>>{
             {}, {"kin"}, {"kin", "2"}, {"2"}, {"lines", "1"}, {"kin", "1", "1"}}) {
        EXPECT_EQ(run("ddraw", words), DebugDrawUsage) << words.size();
        EXPECT_FALSE(draw().debugDrawEnabled);
        // The master starts off and kinematics on, so the pair notices a flag wrongly raised as
        // well as one wrongly cleared.
        EXPECT_TRUE(draw().drawKinematics);
    }
}

TEST_F(PhysicsConsoleTest, PhysGravSetsTheVerticalGravityAndWithACommaTheHorizontalToo)
{
    // The number is echoed with six decimals. A single value goes to y and leaves x at 0.
    EXPECT_EQ(run("phys", {"grav", "-1000"}), "Gravity set to: -1000.000000\n");
    EXPECT_FLOAT_EQ(world.physics().settings.gravity.y, -1000.0f);
    EXPECT_FLOAT_EQ(world.physics().settings.gravity.x, 0.0f);
    // The comma is a word of its own. The value before it goes to y and the value after it to x,
    // and each prints its own line.
    EXPECT_EQ(run("phys", {"grav", "-500", ",", "5"}), "Gravity set to: -500.000000\nGravity set to: 5.000000\n");
    EXPECT_FLOAT_EQ(world.physics().settings.gravity.y, -500.0f);
    EXPECT_FLOAT_EQ(world.physics().settings.gravity.x, 5.0f);
}

TEST_F(PhysicsConsoleTest, PhysPrintsItsUsageForACommandWithoutItsWordOrAnUnknownOne)
{
    // Each command that needs an argument appears here without one, beside an unknown print
    // target, an unknown command and no words at all.
    for (const std::vector<std::string>& words : std::vector<std::vector<std::string>>{
             {}, {"grav"}, {"print"}, {"print", "all"}, {"addcl"}, {"rmcl"}, {"jump"}}) {
        EXPECT_EQ(run("phys", words), PhysicsUsage) << words.size();
    }
}

TEST_F(PhysicsConsoleTest, PhysPrintsTheLayersAndWhatEachMeets)
{
    // With three of the six layers gone the ids close up: Ghost moves from 4 to 1 and Trigger from
    // 5 to 2. The dump also shows that neither of these two collides with its own layer.
    world.manager().removeLayer("Player");
    world.manager().removeLayer("Objects");
    world.manager().removeLayer("World");
    const std::string expected = Rule + "Collision Layers:\n\n" +
                                 "Layer Name: DefaultLayer(0)\n -Collides With: DefaultLayer, Ghost, Trigger\n\n" +
                                 "Layer Name: Ghost(1)\n -Collides With: DefaultLayer, Trigger\n\n" +
                                 "Layer Name: Trigger(2)\n -Collides With: DefaultLayer, Ghost\n\n" + Rule;
    EXPECT_EQ(run("phys", {"print", "cl"}), expected);
}

TEST_F(PhysicsConsoleTest, PhysAddsAndRemovesLayersButNeverTheDefaultOne)
{
    const std::string added = run("phys", {"addcl", "Water"});
    ASSERT_NE(world.manager().findLayer("Water"), nullptr);
    // A search with rfind from position 0 can match only at the very start, so this checks how the
    // dump begins.
    EXPECT_EQ(added.rfind(Rule + "Collision Layers:\n\n", 0), 0u);
    // Six layers hold the ids 0 to 5, so the new one gets 6. It collides with every layer, itself
    // included.
    EXPECT_NE(added.find("Layer Name: Water(6)\n -Collides With: DefaultLayer, World, Player, Objects, Ghost, "
                         "Trigger, Water\n\n"),
              std::string::npos);
    EXPECT_EQ(run("phys", {"addcl", "Water"}), added); // a name taken: the same dump

    const std::string removed = run("phys", {"rmcl", "Water"});
    EXPECT_EQ(removed.rfind("Collision layer \"Water\" removed.\n\n" + Rule, 0), 0u);
    EXPECT_EQ(world.manager().findLayer("Water"), nullptr);
    // A failed removal prints its one line without the layer dump that follows a successful one.
    EXPECT_EQ(run("phys", {"rmcl", "Water"}), "Collision layer \"Water\" not found!\n");
    EXPECT_EQ(run("phys", {"rmcl", "DefaultLayer"}), "Cannot remove default layer!\n");
    // One layer was added and one removed. The repeated add and the two refused removals must
    // leave the count at six.
    EXPECT_EQ(world.manager().layerCount, 6);
}

TEST_F(PhysicsConsoleTest, PhysPrintsEveryColliderWithItsLayerOwnerAndArchetype)
{
    testsupport::TempFolder folder;
    const std::string file = folder.write("crate.qfo", R"({"Type": "Crate", "Transform": {},
        "Collider": {"Box": {}, "CollisionLayerName": "Objects"}})");
    // The crate is built from a file so that it has an archetype path to print. The player below
    // is added directly and its last column stays empty.
    DEVizedu2::GameObject* crate = world.game().core().objectFactory.create(file, true);
    ASSERT_NE(crate, nullptr);
    auto& player = world.add({.layer = "Player"});
    char crateLine[256];
    // The layer name is padded to 25 characters, so "Objects" gets 18 spaces before its "(3)". The
    // owner's id is padded to three.
    std::snprintf(crateLine, sizeof crateLine, "%-25s(3) | %-3u | %s\n", "Objects", crate->id, file.c_str());
    char playerLine[256];
    std::snprintf(playerLine, sizeof playerLine, "%-25s(2) | %-3u | \n", "Player", player.id);
    EXPECT_EQ(run("phys", {"print", "coll"}), Rule + "Colliders:\n\n" +
                                                   "Collision Layer              | ID  | OwnerAchetype\n" +
                                                   crateLine + playerLine + Rule);
}

} // namespace
