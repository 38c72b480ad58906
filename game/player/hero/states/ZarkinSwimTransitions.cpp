// Extends ZarkinSwimState (ZarkinSwimState.h).
// The swim rows of the player's transition table, added after the land and turtle rows. Each state tests its
// rows in the order they are added here; the first that holds wins.

#include "game/player/hero/PlayerParts.h"
#include "game/player/hero/ZarkinControls.h"
#include "game/player/hero/ZarkinProbes.h"
#include "game/player/hero/states/ZarkinSwimState.h"

namespace ZarkinVask {

namespace {

using DEVizedu2::GameObject;
using Swim = ZarkinSwimState;
using Machine = ZarkinStateMachine;

// Builds the swim states' share of the transition table by wrapping the water, movement, ghost and
// instrument checks in the one signature addTransition takes. addTransitions lists the rows by
// priority, so moving a line changes which state wins when two conditions hold at once. The owner
// passed to a condition must be a Zarkin, as the cast is unchecked.
Zarkin* player(GameObject* owner)
{
    return static_cast<Zarkin*>(owner);
}

bool always(GameObject*, float)
{
    return true;
}

bool moveWanted(GameObject* owner, float)
{
    return wantsMove(player(owner));
}

bool moveNotWanted(GameObject* owner, float)
{
    return !wantsMove(player(owner));
}

bool useGhostWanted(GameObject*, float)
{
    return wantsUseGhost();
}

bool vaskKeyTriggered(GameObject*, float)
{
    return isVaskKeyTriggered();
}

bool exitWaterWanted(GameObject* owner, float)
{
    return wantsExitWater(player(owner));
}

// Both values sit on the shared state object and the timer counts up: with holdTime 0.5 the row
// holds once hitTimer reaches 0.5.
bool swimmingHoldOver(GameObject*, float)
{
    return Swim::SwimmingVaskming->hitTimer >= Swim::SwimmingVaskming->holdTime;
}

bool instrumentHoldOver(GameObject* owner, float)
{
    return player(owner)->stateTimer <= 0.0f;
}

bool atWaterSurface(GameObject*, float)
{
    return isAtWaterSurface();
}

bool walkingOutOfWater(GameObject* owner, float)
{
    return !isInWater() && wantsMove(player(owner));
}

void add(bool (*condition)(GameObject*, float), DEVizedu2::State* from, DEVizedu2::State* to)
{
    DEVizedu2::StateMachine::addTransition(condition, from, to);
}

} // namespace

void ZarkinSwimState::addTransitions()
{
    add(always, Init, Floating);

    add(moveWanted, Floating, Swimming);
    add(useGhostWanted, Floating, UseGhost);
    add(vaskKeyTriggered, Floating, Vaskming);
    add(exitWaterWanted, Floating, ExitWater);

    add(moveNotWanted, Swimming, Floating);
    add(useGhostWanted, Swimming, UseGhost);
    add(vaskKeyTriggered, Swimming, SwimmingVaskming);
    add(exitWaterWanted, Swimming, ExitWater);

    add(moveNotWanted, SwimmingVaskming, Floating);
    add(useGhostWanted, SwimmingVaskming, UseGhost);
    add(exitWaterWanted, SwimmingVaskming, ExitWater);
    // Tested last, so stopping, a ghost use or leaving the water wins over the hold running out.
    add(swimmingHoldOver, SwimmingVaskming, Swimming);

    // The two conditions are opposites, so one of them holds whenever these rows are tested.
    add(moveNotWanted, UseGhost, Floating);
    add(moveWanted, UseGhost, Swimming);

    add(instrumentHoldOver, Vaskming, Floating);
    add(moveWanted, Vaskming, SwimmingVaskming);

    add(atWaterSurface, ExitWater, Machine::Jumping);
    add(walkingOutOfWater, ExitWater, Machine::Moving);
    // Catches what the two rows above leave, such as the water gone with no move wanted.
    add(always, ExitWater, Machine::Falling);
}

} // namespace ZarkinVask
