/*
 * Turns contacts with a planted sticky ghost into a hold on the player. Both contact handlers feed
 * grabPlayer, which makes every check, queues the animation and the pull in pullActions and puts
 * the player into Stuck; update then plays the pull. The player's stuckTo pointer records which
 * ghost holds it, and stop clears it. An instrument hit marks the action finished.
 */
#include "game/player/ghosts/StickyAction.h"

#include "engine/actions/Easing.h"
#include "engine/actions/GraphicsActions.h"
#include "engine/actions/TransformActions.h"
#include "engine/physics/CollisionEvent.h"
#include "game/player/hero/PlayerParts.h"
#include "game/player/ghosts/kinds/StickyGhost.h"
#include "game/player/hero/VaskmingEvent.h"
#include "game/player/hero/states/ZarkinStateMachine.h"

namespace ZarkinVask {

// The handlers are connected from construction on, so contacts can arrive before start; grabPlayer
// refuses them until started is set.
StickyAction::StickyAction(StickyGhost* ghost) : Action(true, false), ghost(ghost)
{
    const int self = static_cast<int>(ghost->id);
    connectFor(DEVizedu2::CollisionStartEvent, self, DEVizedu2::EventHandler(this, &StickyAction::onCollisionStart));
    connectFor(DEVizedu2::CollisionContinuedEvent, self,
               DEVizedu2::EventHandler(this, &StickyAction::onCollisionContinued));
    connect(VaskmingEventName, DEVizedu2::EventHandler(this, &StickyAction::finish));
}

StickyAction::~StickyAction()
{
    // The queued pull works on the player's transform and the handlers point at this object, so
    // both go before the members are destroyed.
    pullActions.clear();
    disconnectAll();
}

namespace {

bool playerIsStuck(const Zarkin* player)
{
    return player && player->stateMachine && player->stateMachine->currentState == ZarkinStateMachine::Stuck;
}

} // namespace

void StickyAction::update(float dt)
{
    timer += dt;
    // Checked before the pull advances, so a player who has left Stuck is not moved by what
    // remains of it.
    if (!playerIsStuck(Zarkin::instance)) {
        pullActions.clear();
    }
    pullActions.update(dt);
}

void StickyAction::start()
{
    started = true;
    timer = 0.0f;
}

void StickyAction::stop()
{
    started = false;
    // A player held by another sticky ghost keeps its link.
    if (Zarkin::instance && Zarkin::instance->stuckTo == ghost) {
        Zarkin::instance->stuckTo = nullptr;
    }
}

void StickyAction::grabPlayer(const DEVizedu2::CollisionEvent& event)
{
    Zarkin* player = Zarkin::instance;
    if (!started || !player || !player->stateMachine) {
        return;
    }
    const int self = static_cast<int>(ghost->id);
    int other = 0;
    if (event.objectIdA == self) {
        other = event.objectIdB;
    } else if (event.objectIdB == self) {
        other = event.objectIdA;
    } else {
        return;
    }
    // Without the Stuck check each further contact would queue another pull on top of the running
    // one.
    if (other != static_cast<int>(player->id) || player->ridingTurtle || playerIsStuck(player)) {
        return;
    }
    const DEVizedu2::TransformComponent* place = ghost->transform();
    if (!place) {
        return;
    }
    // With the ghost at x 100, a flipped ghost pulls the player to 70 and an unflipped one to 130,
    // and the player's sprite gets the opposite flip.
    float x = place->position.x;
    const DEVizedu2::GraphicsComponent* sprite = ghost->graphics();
    DEVizedu2::GraphicsComponent* playerSprite = graphicsOf(player);
    if (sprite && sprite->flipX) {
        if (playerSprite) {
            playerSprite->flipX = false;
        }
        x -= HangOffsetX;
    } else {
        if (playerSprite) {
            playerSprite->flipX = true;
        }
        x += HangOffsetX;
    }
    pullActions.addAction(new DEVizedu2::SetAnimation("Resources/Ghosts/StickyGhost_StickVertical.anim",
                                                      ghost->animation(), false, false),
                          0);
    pullActions.addAction(new DEVizedu2::EaseElasticOut(
                              new DEVizedu2::MoveTo(transformOf(player), PullTime, x, place->position.y, true),
                              PullElasticPeriod),
                          0);
    // Belongs with the queueing above: the next update clears pullActions unless the player is
    // Stuck by then.
    player->stateMachine->changeState(ZarkinStateMachine::Stuck, 0.0f);
    player->stuckTo = ghost;
    // Shuts the late-grab window, so after a release only a new contact start can grab again.
    timer = TimerAfterGrab;
}

void StickyAction::onCollisionStart(const DEVizedu2::Event* event)
{
    if (const auto* contact = DEVizedu2::asCollisionEvent(event)) {
        grabPlayer(*contact);
    }
}

void StickyAction::onCollisionContinued(const DEVizedu2::Event* event)
{
    // With updates of 0.02 seconds, a continued contact still grabs after two of them (0.04) but
    // not after three (0.06).
    if (timer > LateGrabWindow) {
        return;
    }
    if (const auto* contact = DEVizedu2::asCollisionEvent(event)) {
        grabPlayer(*contact);
    }
}

void StickyAction::finish(const DEVizedu2::Event*)
{
    finished = true;
}

} // namespace ZarkinVask
