/*
 * Checks how ghosts of a flock are steered: separation, alignment, cohesion and arrive each
 * propose a change of velocity, the changes are added up within a force budget, smoothed with
 * earlier results and applied to the body. The tests place ghosts in a physics world, call the
 * behaviour system's update directly, and compare velocities; without a physics step, positions
 * stay as placed. Settings start with every force at 0, so each case turns on only what it is
 * about. Further tests cover flock membership, the follow zone and the budget arithmetic on its
 * own.
 */
#include "engine/behavior/FlockingComponent.h"

#include <gtest/gtest.h>

#include <functional>
#include <list>
#include <memory>
#include <string>
#include <vector>

#include "engine/behavior/BehaviorSystem.h"
#include "engine/behavior/FlockingSettings.h"
#include "engine/behavior/StateMachine.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/TransformComponent.h"
#include "engine/physics/KinematicsComponent.h"
#include "tests/engine/behavior/BehaviorTestStates.h"
#include "tests/support/PhysicsWorld.h"

namespace {

using namespace DEVizedu2;
using testsupport::BodyPlan;
using testsupport::bodyOf;

constexpr float Tolerance = 1e-4f;
// Far from every ghost of the cases that do not steer toward their target, so none of them is in its
// follow zone.
constexpr Vec2 FarAway{10000.0f, 10000.0f};

// Every weight 0 and no smoothing, so a case switches on only the behaviours it is about; a budget that
// never runs out.
FlockingSettings quietSettings()
{
    FlockingSettings settings;
    settings.followDecel = 1;
    settings.followRadius = 0.0f;
    settings.followForce = 0.0f;
    settings.cohesionForce = 0.0f;
    settings.cohesionSpeed = 1.0f;
    settings.separationForce = 0.0f;
    settings.alignmentForce = 0.0f;
    // Large enough that no case reaches it by accident; a case about the budget lowers it.
    settings.maxForce = 1.0e6f;
    // With 0 no earlier result is averaged in, so one update shows the raw steering.
    settings.smoothAmount = 0;
    return settings;
}

struct GhostPlan {
    // The defaults let a case name only what matters to it: {{4, 0}} is a resting ghost of mass 1
    // that is enabled and has a distant target.
    GhostPlan(Vec2 position, Vec2 velocity = {}, Vec2 target = FarAway, float mass = 1.0f, bool disabled = false)
        : position(position), velocity(velocity), target(target), mass(mass), disabled(disabled)
    {
    }

    Vec2 position;
    Vec2 velocity;
    Vec2 target;
    float mass;
    bool disabled;
};

BodyPlan circleGhost()
{
    BodyPlan plan;
    plan.shape = testsupport::Shape::Circle;
    plan.layer = "Ghost";
    return plan;
}

BehaviorSystem& behaviorOf(testsupport::PhysicsWorld& world)
{
    // The cast is unchecked and the pointer is dereferenced at once, so the core needs to have its
    // behaviour system by now.
    return *static_cast<BehaviorSystem*>(world.game().core().getSystem(SystemType::Behavior));
}

// A live ghost with a transform, a body without gravity, a collider (by default a circle of radius 32) and a
// flocking component, which joins flock 0 as the object gets it.
GameObject& addGhost(testsupport::PhysicsWorld& world, const GhostPlan& ghost, BodyPlan plan = circleGhost())
{
    // Position, velocity, mass and gravity come from the ghost plan and overwrite what the body
    // plan held. The body plan is a copy, so the caller's stays as it was.
    plan.position = ghost.position;
    plan.body.velocity = ghost.velocity;
    plan.body.mass = ghost.mass;
    plan.body.hasGravity = false;
    GameObject& object = world.add(plan);
    auto* flocking = new FlockingComponent(ghost.target, &object);
    // Set before the component joins the flock, so no update can see the ghost enabled.
    flocking->disabled = ghost.disabled;
    object.addComponent(flocking);
    return object;
}

FlockingComponent& flockingOf(GameObject& ghost)
{
    // Needs a ghost that has a flocking component; there is no check for null. The reference is of
    // no use once that component is replaced or its object removed.
    return *ghost.getComponent<FlockingComponent>();
}

// Ghosts in the running core's behaviour system, whose settings start quiet.
class FlockingTest : public ::testing::Test {
protected:
    void SetUp() override { behavior().flockSettings = quietSettings(); }

    BehaviorSystem& behavior() { return behaviorOf(world); }
    // The leading colons are needed: the member hides the free function of the same name and would
    // otherwise be looked up alone.
    GameObject& addGhost(const GhostPlan& ghost) { return ::addGhost(world, ghost); }

    testsupport::PhysicsWorld world;
};

void expectNear(const Vec2& actual, const Vec2& expected, const std::string& what)
{
    EXPECT_NEAR(actual.x, expected.x, Tolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, Tolerance) << what;
}

// One row of the steering table: the settings it changes on top of the quiet ones, the ghosts, and
// what they end up with. For example, with a separation force of 8 and ghosts 4 apart, each is
// pushed away from the other by 8 / 4 = 2.
struct SteeringCase {
    std::string name;
    std::function<void(FlockingSettings&)> settings;
    std::vector<GhostPlan> ghosts;
    std::vector<Vec2> velocities; // each ghost's velocity after one behaviour update
};

// Members steer in flock order, so a later ghost sees the velocities the earlier ones already got.
const std::vector<SteeringCase> SteeringCases = {
    {"separation pushes apart by the inverse distance",
     [](FlockingSettings& s) { s.separationForce = 8.0f; },
     {{{0, 0}}, {{4, 0}}},
     {{-2, 0}, {2, 0}}},
    {"separation within one unit counts as one unit",
     [](FlockingSettings& s) { s.separationForce = 1.0f; },
     {{{0, 0}}, {{0.5f, 0}}},
     {{-1, 0}, {1, 0}}},
    {"ghosts on the same spot do not push each other",
     [](FlockingSettings& s) { s.separationForce = 100.0f; },
     {{{3, 3}}, {{3, 3}}},
     {{0, 0}, {0, 0}}},
    {"alignment turns toward the others' heading",
     [](FlockingSettings& s) { s.alignmentForce = 1.0f; },
     {{{0, 0}, {0, 3}}, {{100, 0}, {5, 0}}},
     // A: (1, 0) - (0, 1). B: the unit of A's new (1, 2), minus (1, 0).
     {{1, 2}, {4.447214f, 0.894427f}}},
    {"alignment averages over the others; a still ghost adds no heading",
     [](FlockingSettings& s) { s.alignmentForce = 1.0f; },
     {{{0, 0}}, {{100, 0}, {2, 0}}, {{200, 0}}},
     {{0.5f, 0}, {1.5f, 0}, {1, 0}}},
    {"cohesion heads for the others' centre at the cohesion speed",
     [](FlockingSettings& s) {
         // The first ghost sees the centre of the others at (5, 5). That direction at speed 2 is
         // (1.414, 1.414), and since its own velocity is subtracted before the change is added,
         // exactly this remains. The second sees (0, 5) from (10, 0): (-10, 5) / 11.18 x 2 =
         // (-1.789, 0.894).
         s.cohesionForce = 1.0f;
         s.cohesionSpeed = 2.0f;
     },
     {{{0, 0}, {1, 0}}, {{10, 0}}, {{0, 10}}},
     {{1.414214f, 1.414214f}, {-1.788854f, 0.894427f}, {0.894427f, -1.788854f}}},
    {"arrive wants distance / (decel x 0.1) and is divided by the mass",
     [](FlockingSettings& s) {
         s.followForce = 0.5f;
         s.followDecel = 5;
     },
     {{{0, 0}, {10, 0}, {100, 0}, 2.0f}},
     // ((200, 0) - (10, 0)) x 0.5 x 1/2
     {{57.5f, 0}}},
    {"arrive slows to a tenth inside the follow zone",
     [](FlockingSettings& s) {
         // The ghost's radius of 32 and the follow radius of 48 reach 80, so the point 50 away is
         // inside the zone. The wanted speed 50 / (5 x 0.1) = 100 is cut to 10.
         s.followForce = 1.0f;
         s.followDecel = 5;
         s.followRadius = 48.0f;
     },
     {{{0, 0}, {}, {50, 0}}},
     {{10, 0}}},
    {"arrive at the follow point itself leaves the velocity alone",
     [](FlockingSettings& s) { s.followForce = 1.0f; },
     {{{20, 20}, {3, 4}, {20, 20}}},
     {{3, 4}}},
    {"a follow deceleration of 0 counts as 1",
     [](FlockingSettings& s) {
         // Used as it stands, 0 would divide by zero. Counted as 1 it gives 50 / (1 x 0.1) = 500.
         s.followForce = 1.0f;
         s.followDecel = 0;
     },
     {{{0, 0}, {}, {50, 0}}},
     {{500, 0}}},
    {"a negative follow deceleration counts as 1",
     [](FlockingSettings& s) {
         // Used as it stands, a negative value would turn the wanted velocity around and drive the
         // ghost away from its follow point.
         s.followForce = 1.0f;
         s.followDecel = -3;
     },
     {{{0, 0}, {}, {0, -50}}},
     {{0, -500}}},
    {"the force budget cuts the first behaviour and leaves no room for arrive",
     [](FlockingSettings& s) {
         // The ghosts are closer than one unit, so separation asks for the full 2 and is cut to 1.
         // That uses up the budget, and arrive adds nothing.
         s.maxForce = 1.0f;
         s.separationForce = 2.0f;
         s.followForce = 1.0f;
     },
     {{{0, 0}}, {{-0.5f, 0}}},
     {{1, 0}, {-1, 0}}},
    {"what is left of the budget takes arrive's direction",
     [](FlockingSettings& s) {
         // Separation takes 3 of 5, which leaves a length of 2 for arrive. The first ghost's
         // target is straight along y, so it gets (0, 2); the second stands 0.5 to the side, which
         // tilts its share by 2 x 0.5 / 1000 = 0.001 in x.
         s.maxForce = 5.0f;
         s.separationForce = 3.0f;
         s.followForce = 1.0f;
     },
     {{{0, 0}, {}, {0, 1000}}, {{-0.5f, 0}, {}, {0, 1000}}},
     {{3, 2}, {-2.999f, 2.0f}}},
    {"a disabled ghost is neither steered nor seen",
     [](FlockingSettings& s) {
         // All three group forces are on, and the disabled ghost is near and moving, so if it were
         // seen at all the first ghost would not stay at rest.
         s.separationForce = 8.0f;
         s.alignmentForce = 1.0f;
         s.cohesionForce = 1.0f;
     },
     {{{0, 0}}, {{4, 0}, {7, 7}, FarAway, 1.0f, true}},
     {{0, 0}, {7, 7}}},
    {"no steering at all under a budget of 0",
     [](FlockingSettings& s) {
         s.maxForce = 0.0f;
         s.separationForce = 8.0f;
         s.followForce = 1.0f;
     },
     {{{0, 0}, {1, 1}}, {{4, 0}}},
     {{1, 1}, {0, 0}}},
};

TEST(FlockingSteeringTest, VelocitiesAfterOneBehaviourUpdate)
{
    for (const SteeringCase& c : SteeringCases) {
        SCOPED_TRACE(c.name);
        // A new world for every case, so the flock holds just this case's ghosts and they steer in
        // the order of the table.
        testsupport::PhysicsWorld world;
        BehaviorSystem& behavior = behaviorOf(world);
        behavior.flockSettings = quietSettings();
        c.settings(behavior.flockSettings);
        std::vector<GameObject*> ghosts;
        for (const GhostPlan& plan : c.ghosts) {
            ghosts.push_back(&addGhost(world, plan));
        }

        // Only the behaviour system is updated, not the whole core, so nothing moves the bodies or
        // changes their velocities before the checks.
        behavior.update(1.0f / 60.0f);

        for (std::size_t i = 0; i < ghosts.size(); ++i) {
            expectNear(bodyOf(*ghosts[i]).velocity, c.velocities[i], "ghost " + std::to_string(i));
        }
    }
}

TEST_F(FlockingTest, TheChangeIsTheSameWhateverTheTimeStep)
{
    behavior().flockSettings.followForce = 1.0f;
    GameObject& ghost = addGhost({{0, 0}, {}, {50, 0}});
    behavior().update(0.0f);
    expectNear(bodyOf(ghost).velocity, {500, 0}, "after a step of 0");
    // Without this reset the ghost would already have the wanted 500, the second update would
    // change nothing, and the check would pass whatever the step did.
    bodyOf(ghost).velocity = {};
    behavior().update(1.0f);
    expectNear(bodyOf(ghost).velocity, {500, 0}, "after a step of 1 s");
}

TEST_F(FlockingTest, AnExhaustedBudgetSkipsSmoothingAndTheHistory)
{
    FlockingSettings& settings = behavior().flockSettings;
    // Separation asks for 2 and is cut to 1, so arrive finds no room. A cut alone still counts as
    // added; it is the refused arrive that ends the steering before the smoothing.
    settings.maxForce = 1.0f;
    settings.separationForce = 2.0f;
    settings.followForce = 1.0f;
    settings.smoothAmount = 4;
    GameObject& a = addGhost({{0, 0}});
    addGhost({{-0.5f, 0}});
    behavior().update(0.0f);
    EXPECT_TRUE(flockingOf(a).history.empty());

    // Once everything fits, the result is remembered.
    settings.maxForce = 1.0e6f;
    behavior().update(0.0f);
    // One entry after two updates: the first one, which ran out of budget, left none behind.
    EXPECT_EQ(flockingOf(a).history.size(), 1u);
}

TEST_F(FlockingTest, EachResultIsTheAverageOfTheNewSteeringAndTheResultsKept)
{
    FlockingSettings& settings = behavior().flockSettings;
    settings.followForce = 1.0f;
    settings.smoothAmount = 1;
    GameObject& ghost = addGhost({{0, 0}, {}, {50, 0}});
    FlockingComponent& flocking = flockingOf(ghost);

    // Arrive alone: (500, 0) - v. First nothing to average with.
    behavior().update(0.0f);
    expectNear(bodyOf(ghost).velocity, {500, 0}, "first");
    // Raw 0, averaged with (500, 0).
    behavior().update(0.0f);
    expectNear(bodyOf(ghost).velocity, {750, 0}, "second");
    // Raw -250, averaged with (250, 0); only the newest result is kept.
    behavior().update(0.0f);
    expectNear(bodyOf(ghost).velocity, {750, 0}, "third");
    // The new result has pushed the older one out, as smoothAmount allows one entry. The kept
    // value is the average (-250 + 250) / 2 = 0, not the raw steering of -250.
    ASSERT_EQ(flocking.history.size(), 1u);
    expectNear(flocking.history.front(), {0, 0}, "kept");

    // A longer history keeps the newest first.
    settings.smoothAmount = 3;
    // Two results set by hand with room for three. The raw steering is 0, so the new result is (0
    // + 6 + 3) / 3 = 3, and it goes in front of the two older ones.
    flocking.history = {{6, 0}, {3, 0}};
    bodyOf(ghost).velocity = {500, 0}; // raw steering 0
    behavior().update(0.0f);
    ASSERT_EQ(flocking.history.size(), 3u);
    expectNear(flocking.history[0], {3, 0}, "newest");
    expectNear(flocking.history[1], {6, 0}, "older");
    expectNear(flocking.history[2], {3, 0}, "oldest");
}

TEST_F(FlockingTest, MembersWithoutTransformOrBodyAreLeftOut)
{
    behavior().flockSettings.separationForce = 8.0f;
    behavior().flockSettings.followForce = 1.0f;
    GameObject& ghost = addGhost({{0, 0}, {}, {50, 0}});

    // A member without a body beside it, one whose ghost is a bare object, and one without a ghost.
    BodyPlan still = circleGhost();
    // Only 4 away, so if this member were seen, separation would push the ghost by 8 / 4 = 2 and
    // the final velocity would not be 500.
    still.position = {4, 0};
    still.dynamic = false;
    GameObject& noBody = world.add(still);
    noBody.addComponent(new FlockingComponent({}, &noBody));
    GameObject bare;
    // Added to the system by hand and owned by the test, not by the object, so the object's end
    // does not take it out of the flock.
    auto noTransform = std::make_unique<FlockingComponent>(Vec2{}, &bare);
    behavior().addComponent(noTransform.get());
    FlockingComponent noGhost({}, nullptr);
    behavior().addComponent(&noGhost);

    behavior().update(0.0f);
    // Only arrive steers it: nothing is seen to push it.
    expectNear(bodyOf(ghost).velocity, {500, 0}, "the steerable ghost");
    EXPECT_TRUE(noGhost.history.empty());

    // The system keeps plain pointers, so both components have to be taken out before they are
    // destroyed at the end of the test.
    behavior().removeComponent(noTransform.get());
    behavior().removeComponent(&noGhost);
}

TEST_F(FlockingTest, FlockMembershipFollowsTheComponentsOfLiveObjects)
{
    GameObject& a = addGhost({{0, 0}});
    GameObject& b = addGhost({{4, 0}});
    EXPECT_EQ(behavior().flocks[0], (DEVizedu2::MemberList<FlockingComponent>{&flockingOf(a), &flockingOf(b)}));

    // A replaced component leaves; the new one joins at the end.
    auto* replacement = new FlockingComponent({}, &a);
    // An object keeps one component of this type, so adding the new one replaces the old, and the
    // reference to the old one may not be used from here on.
    a.addComponent(replacement);
    EXPECT_EQ(behavior().flocks[0], (DEVizedu2::MemberList<FlockingComponent>{&flockingOf(b), replacement}));

    world.remove(b);
    EXPECT_EQ(behavior().flocks[0], (DEVizedu2::MemberList<FlockingComponent>{replacement}));

    // Taken out of every flock, even after its key changed.
    replacement->flockKey = 3;
    // The component still sits in flock 0 although its key now says 3, so a removal that looked
    // only in the flock of the key would leave it behind.
    behavior().removeComponent(replacement);
    EXPECT_TRUE(behavior().flocks[0].empty());
}

TEST_F(FlockingTest, EachFlockSteersOnItsOwn)
{
    behavior().flockSettings.separationForce = 8.0f;
    GameObject& a = addGhost({{0, 0}});
    GameObject& b = addGhost({{4, 0}});
    // Stands midway between the others. In the same flock it would push each of them by another 8
    // / 2 = 4, so a would get -6 instead of -2. Its own velocity would be 0 either way, because
    // the pushes from both sides cancel out.
    GameObject& c = addGhost({{2, 0}});
    // c alone in flock 1: a and b only see each other.
    FlockingComponent& apart = flockingOf(c);
    // Taken out, given its new key and added again, because the add is what puts a component into
    // the flock of its key.
    behavior().removeComponent(&apart);
    apart.flockKey = 1;
    behavior().addComponent(&apart);

    behavior().update(0.0f);
    expectNear(bodyOf(a).velocity, {-2, 0}, "a");
    expectNear(bodyOf(b).velocity, {2, 0}, "b");
    expectNear(bodyOf(c).velocity, {0, 0}, "c");
}

// A ghost's machine, started in its state, as the game's machines start themselves.
class GhostMachine : public StateMachine {
public:
    GhostMachine(GameObject* owner, State* first) : StateMachine(owner) { changeState(first, 0.0f); }
};

TEST_F(FlockingTest, SteeringUsesTheFollowPointTheMachinesWroteInTheSameUpdate)
{
    behavior().flockSettings.followForce = 1.0f;
    GameObject& ghost = addGhost({{0, 0}});
    behaviortest::LoggingState following{"Following"};
    // The ghost was made with its target far away, which would give a far higher speed. A result
    // of 500 = 50 / 0.1 is possible only if the machines run before the steering in the same
    // update.
    following.onUpdate = [&] { flockingOf(ghost).target = {50, 0}; };
    ghost.addComponent(new GhostMachine(&ghost, &following));

    behavior().update(0.0f);
    expectNear(bodyOf(ghost).velocity, {500, 0}, "steered toward the new follow point");
}

TEST_F(FlockingTest, OneSteeringStepInEverySubStep)
{
    behavior().flockSettings.followForce = 1.0f;
    // Leaves room for more results than there are sub-steps, so the size of the history counts the
    // steering steps.
    behavior().flockSettings.smoothAmount = 8;
    GameObject& ghost = addGhost({{0, 0}});
    world.game().start();
    world.game().step(0.02f); // two sub-steps
    EXPECT_EQ(flockingOf(ghost).history.size(), 2u);
}

// One row of the follow zone table: a collider, a follow point and whether the point, grown by the
// follow radius, touches the collider.
struct ZoneCase {
    std::string name;
    BodyPlan shape;
    Vec2 target;
    bool inside;
};

BodyPlan boxAt(Vec2 position, Vec2 scale, Vec2 boxScale = {1, 1}, Vec2 offset = {})
{
    BodyPlan plan;
    plan.shape = testsupport::Shape::Box;
    plan.position = position;
    plan.scale = scale;
    plan.boxScale = boxScale;
    plan.offset = offset;
    return plan;
}

BodyPlan circleAt(Vec2 position, Vec2 scale, float circleScale = 1.0f, Vec2 offset = {})
{
    BodyPlan plan;
    plan.shape = testsupport::Shape::Circle;
    plan.position = position;
    plan.scale = scale;
    plan.circleScale = circleScale;
    plan.offset = offset;
    return plan;
}

TEST_F(FlockingTest, FollowZoneOfCirclesAndBoxes)
{
    // Ghost_FollowRadius 10 throughout.
    BodyPlan noShape = circleAt({}, {64, 64});
    // A collider that exists but has no shape, and below an object without any collider. In both
    // cases the follow point lies on the object itself, so only the missing shape can be the
    // reason for the answer no.
    noShape.shape = testsupport::Shape::None;
    BodyPlan noCollider = circleAt({}, {64, 64});
    noCollider.collider = false;
    // For the two corner cases, both points pass the test along x, as 70 and 73 are below 64 + 10
    // = 74. Along the diagonal the box reaches 64 x 1.414 = 90.5, and 100.5 with the radius. The
    // point (70, 70) is 99.0 away and inside; (73, 73) is 103.2 away and outside.
    const std::vector<ZoneCase> cases = {
        // Radius |scale.x x 0.5 x 0.5| = 16, centre shifted by the offset: the zone reaches 26 from (10, 0).
        {"circle, just inside", circleAt({}, {64, 200}, 0.5f, {10, 0}), {35.9f, 0}, true},
        {"circle, just outside", circleAt({}, {64, 200}, 0.5f, {10, 0}), {36.1f, 0}, false},
        {"circle, scale y plays no part", circleAt({}, {64, 200}, 0.5f, {10, 0}), {10, 26.5f}, false},
        // The box is projected with its full width: 64 + 10 along x.
        {"box, inside its full width", boxAt({}, {64, 64}), {73.9f, 0}, true},
        {"box, beyond", boxAt({}, {64, 64}), {74.1f, 0}, false},
        {"box, sized by its scale offset", boxAt({}, {64, 64}, {0.5f, 2}), {42.1f, 0}, false},
        {"box, offset", boxAt({}, {64, 64}, {1, 1}, {0, 100}), {0, 173.9f}, true},
        // Apart only along the direction from the centre to the follow point.
        {"box, near the corner", boxAt({}, {64, 64}), {70, 70}, true},
        {"box, apart on the diagonal only", boxAt({}, {64, 64}), {73, 73}, false},
        {"box, follow point on the centre", boxAt({5, 5}, {64, 64}), {5, 5}, true},
        {"a collider without a shape", noShape, {0, 0}, false},
        {"no collider", noCollider, {0, 0}, false},
    };
    FlockingSettings settings = quietSettings();
    settings.followRadius = 10.0f;
    for (const ZoneCase& c : cases) {
        GameObject& ghost = world.add(c.shape);
        // Lives on the stack and is added neither to the object nor to a flock: the zone test
        // needs only the target, the settings and the ghost it points to.
        FlockingComponent flocking(c.target, &ghost);
        EXPECT_EQ(flocking.isInFollowZone(settings), c.inside) << c.name;
        // The ghost goes before the next case adds its own, so the world holds one collider at a
        // time.
        world.remove(ghost);
    }
}

TEST(FlockingBudgetTest, AddWithinForceBudget)
{
    // The room left is the budget minus the length of the total, here 5 - 3 = 2. An addition of
    // length 1 fits as it is.
    Vec2 total{3, 0};
    EXPECT_TRUE(FlockingComponent::addWithinForceBudget(total, {0, 1}, 5.0f));
    expectNear(total, {3, 1}, "fits whole");

    total = {3, 0};
    // The addition is shortened from 10 to 2 and keeps its direction. The answer is still true,
    // since something was added.
    EXPECT_TRUE(FlockingComponent::addWithinForceBudget(total, {0, 10}, 5.0f));
    expectNear(total, {3, 2}, "cut to the room left");

    total = {3, 0};
    EXPECT_TRUE(FlockingComponent::addWithinForceBudget(total, {0, 2}, 5.0f));
    expectNear(total, {3, 2}, "exactly the room left");

    // The total's length is already 5, so nothing fits. The total stays untouched and the answer
    // is false, which tells the caller to stop adding behaviours.
    total = {3, 4};
    EXPECT_FALSE(FlockingComponent::addWithinForceBudget(total, {0, 1}, 5.0f));
    expectNear(total, {3, 4}, "no room");
}

} // namespace
