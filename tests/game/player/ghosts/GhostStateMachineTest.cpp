// The ghosts' state machine: dormant until picked up, following the player, used, recalled by the instrument,
// falling and landing, and picked up again by touch or within the collection radius.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/actions/ActionComponent.h"
#include "engine/behavior/FlockingComponent.h"
#include "engine/core/Core.h"
#include "engine/graphics/AnimationComponent.h"
#include "engine/graphics/GraphicsComponent.h"
#include "engine/physics/KinematicsComponent.h"
#include "engine/sound/Sound.h"
#include "engine/tiles/LevelSystem.h"
#include "game/player/ghosts/BaseGhost.h"
#include "game/player/ghosts/GhostStateMachine.h"
#include "game/player/ghosts/kinds/StickyGhost.h"
#include "game/player/hero/Zarkin.h"
#include "game/player/hero/states/ZarkinStateMachine.h"
#include "tests/support/GhostFixtures.h"

namespace {

using DEVizedu2::KinematicsComponent;
using DEVizedu2::State;
using DEVizedu2::Vec2;
using testsupport::HandDrivenPlayer;
using testsupport::placeOf;
using Ghosts = ZarkinVask::GhostStateMachine;
using ZarkinVask::BaseGhost;
using ZarkinVask::GhostKind;
using ZarkinVask::StickyGhost;
using ZarkinVask::Zarkin;

// One frame's time, for tests that call a state machine's update directly instead of stepping the
// game.
constexpr float Frame = testsupport::PlayerWorld::FrameTime;

// A ghost that records what its kind was asked to do with a use.
class RecordingGhost : public StickyGhost {
public:
    // The three overrides do not call StickyGhost's versions, so no throw starts and the state
    // machine's own effects can be checked alone.
    void beginUse() override { calls.push_back("begin"); }
    void updateUse(float) override { calls.push_back("update"); }
    void endUse() override { calls.push_back("end"); }

    // In call order, so a test can check both the sequence and that nothing was called twice.
    std::vector<std::string> calls;
};

// Ghosts live in the bench's world, but most tests hand updates and contacts straight to a ghost's
// state machine. That keeps physics and flocking from moving the ghost between an action and its
// check; the last two tests run whole frames instead.
class GhostStateMachineTest : public ::testing::Test {
protected:
    // The player stands at (640, 115) on a floor whose top is at y = 64.
    Vec2 playerAt() { return placeOf(player()); }
    Zarkin& player() { return bench.zarkin(); }

    StickyGhost& spawn(Vec2 position) { return testsupport::spawnGhost<StickyGhost>(bench.world, position); }
    // The ghost in that state, at that position, standing still.
    StickyGhost& ghostIn(State* state, Vec2 position)
    {
        // Position and velocity are set again after the change of state because entering a state
        // can alter both. Entering Returning, for example, gives the ghost a speed of 1000 towards
        // the player and moves it closer if it is far away.
        StickyGhost& ghost = spawn(position);
        ghost.stateMachine->changeState(state, 0.0f);
        placeOf(ghost) = position;
        body(ghost).velocity = {};
        return ghost;
    }
    static KinematicsComponent& body(BaseGhost& ghost) { return *ghost.body(); }
    static const State* state(const BaseGhost& ghost) { return ghost.stateMachine->currentState; }
    static bool hasGravity(BaseGhost& ghost) { return body(ghost).hasGravity(); }

    // Delivers the contact without physics, so the two need not overlap. The ghost is the first
    // object of the event.
    void touch(BaseGhost& ghost, unsigned otherId)
    {
        const auto contact = testsupport::collision(DEVizedu2::CollisionContinuedEvent, ghost.id, otherId);
        ghost.stateMachine->onCollisionContinued(&contact);
    }
    // The normal points from the ghost to what it hit: {0, -1} is ground below, {0, 1} a ceiling,
    // {1, 0} a wall on the +x side. Unless told otherwise the contact is with the tile map.
    void worldContact(BaseGhost& ghost, Vec2 normal, float penetration, unsigned world = DEVizedu2::TileMapObjectId)
    {
        using DEVizedu2::CollisionStartEvent;
        const auto contact = testsupport::collision(CollisionStartEvent, ghost.id, world, normal, penetration);
        ghost.stateMachine->onCollisionStart(&contact);
    }

    HandDrivenPlayer bench;
};

TEST_F(GhostStateMachineTest, AnInitialisedGhostIsDormantWithItsScriptAndADisabledFollowPoint)
{
    StickyGhost& ghost = spawn({900.0f, 300.0f});
    EXPECT_EQ(state(ghost), Ghosts::Initialize);
    EXPECT_EQ(ghost.kind, GhostKind::Sticky);
    EXPECT_FLOAT_EQ(ghost.initialScale.x, 80.0f); // the archetype's
    // Initialising has already shrunk the ghost, while initialScale above still holds the
    // archetype's 80, which a later use gives back.
    EXPECT_FLOAT_EQ(ghost.transform()->scale.x, BaseGhost::dormantScale.x);
    EXPECT_FLOAT_EQ(ghost.transform()->scale.y, BaseGhost::dormantScale.y);
    EXPECT_EQ(ghost.animation()->animation, ghost.dormantAnimation);
    EXPECT_NE(ghost.dormantAnimation, nullptr);
    EXPECT_TRUE(ghost.animation()->looping);
    // An ASSERT, as is the one on the flocking component, because the pointer is dereferenced on
    // the next line.
    ASSERT_NE(ghost.actions(), nullptr);
    EXPECT_TRUE(ghost.actions()->actions->isEmpty());
    ASSERT_NE(ghost.flocking(), nullptr);
    EXPECT_TRUE(ghost.flocking()->disabled);
    // The player faces -x: the follow point is ahead of it by the offset.
    EXPECT_FLOAT_EQ(ghost.flocking()->target.x, playerAt().x + Zarkin::ghostFollowOffset.x);
    EXPECT_NE(ghost.pickUpSound, nullptr);
    EXPECT_NE(ghost.landSound, nullptr);
}

TEST_F(GhostStateMachineTest, AMirroredPlayerHasItsFollowPointOnTheOtherSide)
{
    // Set before the spawn: the target is checked right after it with no update of the ghost in
    // between, so it has to come from initialising.
    player().getComponent<DEVizedu2::GraphicsComponent>()->flipX = true;
    StickyGhost& ghost = spawn({900.0f, 300.0f});
    EXPECT_FLOAT_EQ(ghost.flocking()->target.x, playerAt().x - Zarkin::ghostFollowOffset.x);
    // Mirroring subtracts the whole offset, y as well as x.
    EXPECT_FLOAT_EQ(ghost.flocking()->target.y, playerAt().y - Zarkin::ghostFollowOffset.y);
}

// What moves a ghost out of each state: a touch by the player, an update while the player plays the
// instrument (with the ghost far away or inside the collection radius), or an update without it.
enum class Stimulus { Touch, InstrumentFar, InstrumentClose, QuietClose, QuietFar };

struct TransitionCase {
    const char* name;
    // Entered directly through ghostIn, so a row does not depend on the transitions that normally
    // lead to this state.
    State* from;
    Stimulus stimulus;
    State* to;
};

// Each row puts a fresh ghost into a state, applies one stimulus and checks where it ends. Rows
// whose two states are equal matter as much as the others: they show that the stimulus is ignored
// there.
TEST_F(GhostStateMachineTest, EachStateLeavesOnlyOnItsOwnConditions)
{
    const std::vector<TransitionCase> cases = {
        {"Initialize touched", Ghosts::Initialize, Stimulus::Touch, Ghosts::Initialize},
        {"Initialize beside the instrument", Ghosts::Initialize, Stimulus::InstrumentClose, Ghosts::Initialize},
        {"PickedUp touched", Ghosts::PickedUp, Stimulus::Touch, Ghosts::PickedUp},
        {"PickedUp beside the instrument", Ghosts::PickedUp, Stimulus::InstrumentFar, Ghosts::PickedUp},
        {"InUse touched", Ghosts::InUse, Stimulus::Touch, Ghosts::InUse},
        // The machine has no way out of InUse; the sticky ghost's own use answers the instrument with a recall.
        {"InUse beside the instrument", Ghosts::InUse, Stimulus::InstrumentClose, Ghosts::Returning},
        {"Idle touched", Ghosts::Idle, Stimulus::Touch, Ghosts::PickedUp},
        {"Idle recalled", Ghosts::Idle, Stimulus::InstrumentFar, Ghosts::Returning},
        {"Idle close and quiet", Ghosts::Idle, Stimulus::QuietClose, Ghosts::Idle},
        {"Returning touched", Ghosts::Returning, Stimulus::Touch, Ghosts::PickedUp},
        {"Returning within the radius", Ghosts::Returning, Stimulus::InstrumentClose, Ghosts::PickedUp},
        {"Returning far away", Ghosts::Returning, Stimulus::InstrumentFar, Ghosts::Returning},
        {"Returning close but the instrument stopped", Ghosts::Returning, Stimulus::QuietClose, Ghosts::Idle},
        {"Falling touched", Ghosts::Falling, Stimulus::Touch, Ghosts::PickedUp},
        {"Falling recalled", Ghosts::Falling, Stimulus::InstrumentFar, Ghosts::Returning},
        {"Land touched", Ghosts::Land, Stimulus::Touch, Ghosts::PickedUp},
        {"Land recalled", Ghosts::Land, Stimulus::InstrumentFar, Ghosts::Returning},
        {"Land on the ground", Ghosts::Land, Stimulus::QuietClose, Ghosts::Land},
        {"Land in mid-air", Ghosts::Land, Stimulus::QuietFar, Ghosts::Falling},
        {"FallingRocket touched", Ghosts::FallingRocket, Stimulus::Touch, Ghosts::FallingRocket},
        {"FallingRocket recalled", Ghosts::FallingRocket, Stimulus::InstrumentFar, Ghosts::Returning},
        {"FallingBalloon touched", Ghosts::FallingBalloon, Stimulus::Touch, Ghosts::FallingBalloon},
        {"FallingBalloon recalled", Ghosts::FallingBalloon, Stimulus::InstrumentFar, Ghosts::Returning},
    };
    for (const TransitionCase& row : cases) {
        SCOPED_TRACE(row.name);
        // Close: on the floor beside the player, within the collection radius. Far: high above, out of it.
        const bool close = row.stimulus == Stimulus::InstrumentClose || row.stimulus == Stimulus::QuietClose;
        // With the player at (640, 115), close is (680, 70), about 60 away and just above the
        // floor's top at 64. Far is (1040, 600), about 629 away with nothing beneath it. The place
        // thus decides two things at once: whether the ghost is within the collection radius and
        // whether a landed ghost has ground under it.
        const Vec2 at = close ? Vec2{playerAt().x + 40.0f, 70.0f} : Vec2{playerAt().x + 400.0f, 600.0f};
        StickyGhost& ghost = ghostIn(row.from, at);
        const bool instrument = row.stimulus == Stimulus::InstrumentFar || row.stimulus == Stimulus::InstrumentClose;
        // The player's state is set after the ghost's, so entering the ghost's state is not
        // affected by the instrument. The casts give both branches of the conditional the same
        // pointer type.
        bench.enter(instrument ? static_cast<State*>(ZarkinVask::ZarkinStateMachine::Vaskming)
                               : static_cast<State*>(ZarkinVask::ZarkinStateMachine::Idle));
        if (row.stimulus == Stimulus::Touch) {
            // No update follows a touch, so the transition has to happen in the contact handler
            // itself.
            touch(ghost, player().id);
        } else {
            ghost.stateMachine->update(Frame);
        }
        EXPECT_EQ(state(ghost), row.to);
        // Takes the ghost out of the world before the next row. The step has zero length so that
        // the player and the world do not move on between rows.
        ghost.destroyRequested = true;
        bench.world.game().step(0.0f);
    }
}

TEST_F(GhostStateMachineTest, OnlyThePlayersTouchPicksAGhostUp)
{
    StickyGhost& ghost = ghostIn(Ghosts::Idle, {900.0f, 300.0f});
    // A real object made from the ghost's own archetype and at the same place, so what rules it
    // out is that it is not the player.
    DEVizedu2::GameObject& other = testsupport::spawnObject(bench.world, StickyGhost::ArchetypeFile, {900.0f, 300.0f});
    touch(ghost, other.id);
    touch(ghost, 0);
    // An id that finds nothing must be ignored rather than dereferenced.
    touch(ghost, 99999); // no such object
    EXPECT_EQ(state(ghost), Ghosts::Idle);
    // Another object's contact with the player is not this ghost's.
    const auto contact = testsupport::collision(DEVizedu2::CollisionContinuedEvent, other.id, player().id);
    ghost.stateMachine->onCollisionContinued(&contact);
    EXPECT_EQ(state(ghost), Ghosts::Idle);
    // The control: the same ghost does react to the player, so the checks above did not pass
    // merely because it could not be picked up.
    touch(ghost, player().id);
    EXPECT_EQ(state(ghost), Ghosts::PickedUp);
}

TEST_F(GhostStateMachineTest, APickedUpGhostEntersTheInventoryAndFollowsUntilItIsUsed)
{
    StickyGhost& ghost = spawn({900.0f, 300.0f});
    // A value unlike the one expected after the pick-up, so that the check for -1 proves the
    // pick-up wrote it.
    body(ghost).terminalVelocity = {50.0f, 50.0f};
    ghost.pickUp();
    EXPECT_EQ(state(ghost), Ghosts::PickedUp);
    EXPECT_EQ(player().slotKinds[0], GhostKind::Sticky);
    EXPECT_EQ(player().selectedSlot, 0);
    // An ASSERT because front() on an empty list is undefined behaviour.
    ASSERT_EQ(player().slotGhosts[0].size(), 1u);
    EXPECT_EQ(player().slotGhosts[0].front(), &ghost);
    EXPECT_TRUE(ghost.pickUpSound->isPlaying());
    EXPECT_FALSE(ghost.flocking()->disabled);
    EXPECT_FLOAT_EQ(body(ghost).terminalVelocity.x, -1.0f);

    // Each update aims at the follow point and mirrors the sprite while the ghost moves right.
    placeOf(player()).x = 300.0f;
    body(ghost).velocity = {-20.0f, 0.0f};
    ghost.stateMachine->update(Frame);
    EXPECT_FLOAT_EQ(ghost.flocking()->target.x, 300.0f + Zarkin::ghostFollowOffset.x);
    EXPECT_FALSE(ghost.graphics()->flipX);
    // Zero speed counts as moving right: -20 left the sprite unmirrored, 0 mirrors it.
    body(ghost).velocity = {0.0f, 0.0f};
    ghost.stateMachine->update(Frame);
    EXPECT_TRUE(ghost.graphics()->flipX);

    // Leaving PickedUp has to switch flocking off, or the ghost would be steered back to the
    // player during its use.
    ghost.stateMachine->changeState(Ghosts::InUse, 0.0f);
    EXPECT_TRUE(ghost.flocking()->disabled);
}

TEST_F(GhostStateMachineTest, InUseGivesBackTheArchetypeScaleStopsAndHandsOverToTheKind)
{
    // A RecordingGhost made from the sticky ghost's archetype, hence the expected scale of 80
    // below.
    auto& ghost = testsupport::spawnGhost<RecordingGhost>(bench.world, {900.0f, 300.0f}, StickyGhost::ArchetypeFile);
    // Both components are nonzero so that stopping is visible on each axis.
    body(ghost).velocity = {30.0f, 40.0f};
    ghost.stateMachine->changeState(Ghosts::InUse, 0.0f);
    EXPECT_FLOAT_EQ(ghost.transform()->scale.x, 80.0f);
    EXPECT_FLOAT_EQ(body(ghost).velocity.x, 0.0f);
    EXPECT_FLOAT_EQ(body(ghost).velocity.y, 0.0f);
    ghost.stateMachine->update(Frame);
    ghost.stateMachine->changeState(Ghosts::Returning, 0.0f);
    // One call of each, in this order: beginUse on entering InUse, updateUse from the machine's
    // update, endUse on leaving.
    EXPECT_EQ(ghost.calls, (std::vector<std::string>{"begin", "update", "end"}));
    EXPECT_FLOAT_EQ(ghost.transform()->scale.x, BaseGhost::dormantScale.x); // Returning makes it dormant again
}

// Both vectors are relative to the player, so the cases do not depend on where it stands.
struct RecallCase {
    const char* name;
    Vec2 offset;        // of the ghost from the player
    Vec2 expectedPlace; // relative to the player after the recall's pull
};

TEST_F(GhostStateMachineTest, ARecallPullsTowardsThePlayerAndFirstBringsAFarGhostCloser)
{
    // About 0.7071, either component of a unit vector at 45 degrees.
    const float diagonal = std::sqrt(0.5f);
    // A ghost farther away than the limit is first put 1000 from the player along its own
    // direction; one at 300 stays where it is. For (-2000, 2000), about 2828 away, that gives
    // (-707.1, 707.1), and the height is then halved to 353.6. In the level cases the halving does
    // not show because y is 0.
    const std::vector<RecallCase> cases = {
        {"near, to the right", {300.0f, 0.0f}, {300.0f, 0.0f}},
        {"far to the right", {3000.0f, 0.0f}, {1000.0f, 0.0f}},
        {"far up and to the left", {-2000.0f, 2000.0f}, {-1000.0f * diagonal, 500.0f * diagonal}},
    };
    for (const RecallCase& row : cases) {
        SCOPED_TRACE(row.name);
        StickyGhost& ghost = ghostIn(Ghosts::Idle, playerAt() + row.offset);
        body(ghost).velocity = {};
        // Entering Returning does both the move and the pull; no update is needed.
        ghost.stateMachine->changeState(Ghosts::Returning, 0.0f);
        const Vec2 place = placeOf(ghost) - playerAt();
        EXPECT_NEAR(place.x, row.expectedPlace.x, 0.01f);
        EXPECT_NEAR(place.y, row.expectedPlace.y, 0.01f);
        // The pull follows the direction from before the move. In the diagonal case the velocity
        // is (707.1, -707.1), although the ghost, with its height halved, no longer lies on the
        // diagonal.
        const Vec2 away = row.offset / row.offset.length();
        EXPECT_NEAR(body(ghost).velocity.x, -1000.0f * away.x, 0.01f);
        EXPECT_NEAR(body(ghost).velocity.y, -1000.0f * away.y, 0.01f);
        ghost.destroyRequested = true;
        bench.world.game().step(0.0f);
    }
}

TEST_F(GhostStateMachineTest, AReturningGhostIsPulledAgainOnlyByAFreshStrikeWhileSlow)
{
    StickyGhost& ghost = ghostIn(Ghosts::Idle, playerAt() + Vec2{500.0f, 0.0f});
    // The player has to be playing, otherwise the update would drop the ghost from Returning to
    // Idle.
    bench.enter(ZarkinVask::ZarkinStateMachine::Vaskming);
    ghost.stateMachine->changeState(Ghosts::Returning, 0.0f);
    EXPECT_FLOAT_EQ(body(ghost).velocity.x, -1000.0f);

    // Held: no new pull, only the damping.
    bench.keys.hold(Zarkin::controls.vaskLeft);
    ghost.stateMachine->update(Frame);
    EXPECT_FLOAT_EQ(body(ghost).velocity.x, -990.0f);
    EXPECT_FALSE(ghost.graphics()->flipX);

    // Fast (990² > 500000): a fresh strike does not pull either.
    bench.keys.press(Zarkin::controls.vaskRight);
    ghost.stateMachine->update(Frame);
    EXPECT_FLOAT_EQ(body(ghost).velocity.x, -990.0f * 0.99f);

    // Slow: a fresh strike pulls again.
    body(ghost).velocity = {100.0f, 0.0f};
    ghost.stateMachine->update(Frame);
    // The squared speed is 10000, below the limit of 500000 (a speed of about 707). The pull comes
    // before the damping: (100 - 1000) * 0.99 = -891, where the other order would give -901.
    EXPECT_NEAR(body(ghost).velocity.x, (100.0f - 1000.0f) * 0.99f, 0.01f);
}

// The tenth holds for an inverse mass of 1. The loss scales with the inverse mass: at 0.5 it is a
// twentieth, so 90 becomes 90 * 0.95 = 85.5.
TEST_F(GhostStateMachineTest, AnIdleGhostLosesATenthOfItsSpeedPerUpdate)
{
    StickyGhost& ghost = ghostIn(Ghosts::Idle, {900.0f, 300.0f});
    body(ghost).velocity = {100.0f, -50.0f};
    ghost.stateMachine->update(Frame);
    EXPECT_FLOAT_EQ(body(ghost).velocity.x, 90.0f);
    EXPECT_FLOAT_EQ(body(ghost).velocity.y, -45.0f);
    body(ghost).inverseMass = 0.5f;
    ghost.stateMachine->update(Frame);
    EXPECT_FLOAT_EQ(body(ghost).velocity.x, 85.5f);
}

// Gravity and friction are fields of the body that outlive a state, so each change must leave them
// right for the state that follows. One ghost goes through all the states to show that nothing is
// carried over.
TEST_F(GhostStateMachineTest, FallingStatesSwitchGravityAndFrictionAndTheBalloonRises)
{
    StickyGhost& ghost = ghostIn(Ghosts::Idle, {900.0f, 300.0f});
    body(ghost).velocity = {50.0f, 80.0f};
    ghost.stateMachine->changeState(Ghosts::Falling, 0.0f);
    EXPECT_TRUE(hasGravity(ghost));
    EXPECT_FLOAT_EQ(body(ghost).friction, 0.98f);
    // Entering Falling drops the vertical speed, so a ghost that was rising starts to fall at
    // once; the sideways speed is kept.
    EXPECT_FLOAT_EQ(body(ghost).velocity.y, 0.0f);
    EXPECT_FLOAT_EQ(body(ghost).velocity.x, 50.0f);
    ghost.stateMachine->changeState(Ghosts::FallingRocket, 0.0f);
    EXPECT_TRUE(hasGravity(ghost));
    ghost.stateMachine->changeState(Ghosts::Land, 0.0f);
    EXPECT_FALSE(hasGravity(ghost));
    EXPECT_FLOAT_EQ(body(ghost).friction, 1.0f);
    EXPECT_TRUE(ghost.landSound->isPlaying());

    ghost.stateMachine->changeState(Ghosts::FallingBalloon, 0.0f);
    EXPECT_FALSE(hasGravity(ghost));
    EXPECT_FLOAT_EQ(body(ghost).friction, 0.98f);
    // No physics runs here, so the state itself moves the ghost: 125 up in half a second.
    ghost.stateMachine->update(0.5f);
    EXPECT_FLOAT_EQ(placeOf(ghost).y, 300.0f + 125.0f);
    ghost.stateMachine->changeState(Ghosts::Returning, 0.0f);
    // Leaving FallingBalloon has to undo its friction of 0.98, since Returning expects undamped
    // movement from the body.
    EXPECT_FLOAT_EQ(body(ghost).friction, 1.0f);
}

// A wall or ceiling moves the ghost out by the penetration plus 1, against the normal: 900 - (5 +
// 1) = 894 and 300 - (2 + 1) = 297. Ground changes the state instead and leaves the place alone.
TEST_F(GhostStateMachineTest, AFallingGhostLandsOnGroundAndIsPushedOffWallsAndCeilings)
{
    StickyGhost& ghost = ghostIn(Ghosts::Falling, {900.0f, 300.0f});
    body(ghost).velocity = {70.0f, -200.0f};
    worldContact(ghost, {1.0f, 0.0f}, 5.0f); // a wall on the right
    EXPECT_EQ(state(ghost), Ghosts::Falling);
    EXPECT_FLOAT_EQ(placeOf(ghost).x, 894.0f);
    EXPECT_FLOAT_EQ(body(ghost).velocity.x, 0.0f);
    // The reserved id counts as the world just as the tile map's does.
    worldContact(ghost, {0.0f, 1.0f}, 2.0f, DEVizedu2::ReservedObjectId); // a ceiling
    EXPECT_FLOAT_EQ(placeOf(ghost).y, 297.0f);
    EXPECT_EQ(state(ghost), Ghosts::Falling);
    worldContact(ghost, {0.0f, -1.0f}, 3.0f); // the ground
    EXPECT_EQ(state(ghost), Ghosts::Land);
    EXPECT_FLOAT_EQ(body(ghost).velocity.y, 0.0f);
    EXPECT_FALSE(hasGravity(ghost));
    EXPECT_FLOAT_EQ(placeOf(ghost).y, 297.0f); // landing moves nothing
}

TEST_F(GhostStateMachineTest, WorldContactsMatterOnlyWhileFallingAndOnlyWithTheWorld)
{
    DEVizedu2::GameObject& other = testsupport::spawnObject(bench.world, StickyGhost::ArchetypeFile, {0.0f, 0.0f});
    StickyGhost& falling = ghostIn(Ghosts::Falling, {900.0f, 300.0f});
    // The normal is that of ground, so the other object's id is the one thing that keeps the ghost
    // from landing on it.
    worldContact(falling, {0.0f, -1.0f}, 1.0f, other.id);
    EXPECT_EQ(state(falling), Ghosts::Falling);
    // Both a wall and a ground contact are tried in each of these states; neither may move the
    // ghost or change its state.
    for (State* calm : {static_cast<State*>(Ghosts::Idle), static_cast<State*>(Ghosts::Returning),
                        static_cast<State*>(Ghosts::FallingBalloon)}) {
        StickyGhost& ghost = ghostIn(calm, {900.0f, 300.0f});
        worldContact(ghost, {1.0f, 0.0f}, 5.0f);
        worldContact(ghost, {0.0f, -1.0f}, 5.0f);
        EXPECT_EQ(state(ghost), calm);
        EXPECT_FLOAT_EQ(placeOf(ghost).x, 900.0f);
    }
    // FallingRocket ignores the player's touch but lands on ground as Falling does.
    StickyGhost& rocket = ghostIn(Ghosts::FallingRocket, {900.0f, 300.0f});
    worldContact(rocket, {0.0f, -1.0f}, 1.0f);
    EXPECT_EQ(state(rocket), Ghosts::Land);
}

TEST_F(GhostStateMachineTest, WithoutATileMapALandedGhostFallsAgain)
{
    StickyGhost& ghost = ghostIn(Ghosts::Land, {playerAt().x + 40.0f, 70.0f});
    // The first update, with the map still loaded, shows that the place has ground under it. What
    // changes afterwards comes from unloading the map: no map counts as no ground.
    ghost.stateMachine->update(Frame);
    EXPECT_EQ(state(ghost), Ghosts::Land);
    DEVizedu2::Core::system<DEVizedu2::LevelSystem>()->unloadTileMap();
    ghost.stateMachine->update(Frame);
    EXPECT_EQ(state(ghost), Ghosts::Falling);
    ghost.stateMachine->update(Frame); // the water check has no map to look at
    EXPECT_EQ(state(ghost), Ghosts::Falling);
}

TEST_F(GhostStateMachineTest, AGhostFallingThroughWaterStopsUnderACeiling)
{
    // A pool from y = 0 down to y = -192 under a solid lid, dry ground below it.
    const std::string lid(20, '#');
    const std::string air(20, '.');
    const std::string pool(20, 'w');
    // Two layers of the same size, solid tiles in the first and water in the second. The top edge
    // is at y = 64 and rows are 64 high, so the lid fills 64 to 0, the water 0 to -192 and the dry
    // row -192 to -256.
    bench.world.loadTiles({{lid, air, air, air, air}, {air, pool, pool, pool, air}}, {0.0f, 64.0f});
    // 64 above y = -40 is 24, inside the lid. 64 above -150 is -86, still water. The third ghost,
    // at -220, is in the dry row.
    StickyGhost& underLid = ghostIn(Ghosts::Falling, {300.0f, -40.0f});
    StickyGhost& deep = ghostIn(Ghosts::Falling, {500.0f, -150.0f});
    StickyGhost& dry = ghostIn(Ghosts::Falling, {700.0f, -220.0f});
    for (StickyGhost* ghost : {&underLid, &deep, &dry}) {
        // Set after ghostIn, because entering Falling clears the vertical speed. It points
        // upwards, the direction in which the lid is in the way.
        body(*ghost).velocity = {10.0f, 30.0f};
        ghost->stateMachine->update(Frame);
    }
    EXPECT_FLOAT_EQ(body(underLid).velocity.y, 0.0f);
    EXPECT_FLOAT_EQ(body(deep).velocity.y, 30.0f); // the lid is farther than 64 above
    EXPECT_FLOAT_EQ(body(dry).velocity.y, 30.0f);  // below the water
}

// Whole frames: physics, behaviour and flocking together.
TEST_F(GhostStateMachineTest, AFallingGhostComesToRestOnTheFloor)
{
    StickyGhost& ghost = ghostIn(Ghosts::Falling, {1200.0f, 400.0f});
    bench.world.seconds(2.0f);
    EXPECT_EQ(state(ghost), Ghosts::Land);
    const float restingY = placeOf(ghost).y;
    // A loose bound, as the resting height depends on the ghost's collider. That it rests is
    // checked by the next lines.
    EXPECT_NEAR(restingY, 64.0f, 20.0f);
    bench.world.seconds(1.0f);
    // Exact equality: a ghost that sank, or went back and forth between Land and Falling, would
    // have moved within that second.
    EXPECT_FLOAT_EQ(placeOf(ghost).y, restingY);
}

TEST_F(GhostStateMachineTest, APickedUpGhostCatchesUpWithThePlayer)
{
    StickyGhost& ghost = spawn({playerAt().x - 700.0f, 400.0f});
    ghost.pickUp();
    // Taken once, before the frames run, so the measurement relies on the player standing still
    // for the four seconds. The offset is added because the player is not mirrored.
    const Vec2 followPoint = playerAt() + Zarkin::ghostFollowOffset;
    const float start = (placeOf(ghost) - followPoint).length();
    bench.world.seconds(4.0f);
    // A share of the starting distance rather than a fixed place, since flocking need not bring
    // the ghost exactly onto the point.
    EXPECT_LT((placeOf(ghost) - followPoint).length(), 0.2f * start);
    EXPECT_EQ(state(ghost), Ghosts::PickedUp);
}

} // namespace
