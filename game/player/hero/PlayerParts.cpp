/*
 * Small operations on the player's components, each of which looks its component up at the call
 * and does nothing, or returns a neutral answer, when it is missing. The player itself must not be
 * null, since the lookups go through it. The animation helpers differ in what survives the change:
 * startAnimation keeps the looping flag, keepOrSetAnimation can keep the running animation, and
 * swapAnimationKeepingPhase keeps the frame index.
 */
#include "game/player/hero/PlayerParts.h"

#include <algorithm>

#include "engine/core/Core.h"
#include "engine/graphics/Animation.h"
#include "engine/graphics/GraphicsSystem.h"
#include "engine/physics/Shapes.h"

namespace ZarkinVask {

// Without a graphics component the answer is false, the same as for a player facing left.
bool isFacingRight(const Zarkin* player)
{
    const DEVizedu2::GraphicsComponent* graphics = graphicsOf(player);
    return graphics && graphics->flipX;
}

void setGravity(Zarkin* player, bool on)
{
    if (DEVizedu2::KinematicsComponent* body = bodyOf(player)) {
        body->setGravity(on);
    }
}

void setRotation(Zarkin* player, float radians)
{
    if (DEVizedu2::TransformComponent* transform = transformOf(player)) {
        transform->rotation = radians;
    }
}

DEVizedu2::Physics::Box* boxOf(const Zarkin* player)
{
    const DEVizedu2::ColliderComponent* collider = colliderOf(player);
    // The kind has to be checked first, because the static_cast below does no check of its own.
    if (!collider || !collider->shape || collider->shape->kind != DEVizedu2::Physics::ShapeKind::Box) {
        return nullptr;
    }
    return static_cast<DEVizedu2::Physics::Box*>(collider->shape);
}

void setBoxOffsets(Zarkin* player, const DEVizedu2::Vec2& scaleOffset, const DEVizedu2::Vec2& positionOffset)
{
    if (DEVizedu2::Physics::Box* box = boxOf(player)) {
        box->scaleOffset = scaleOffset;
        box->positionOffset = positionOffset;
    }
}

void startAnimation(Zarkin* player, const std::shared_ptr<DEVizedu2::Animation>& animation)
{
    if (DEVizedu2::AnimationComponent* component = animationOf(player)) {
        component->setAnimation(animation);
    }
}

void setAnimation(Zarkin* player, const std::shared_ptr<DEVizedu2::Animation>& animation, bool looping)
{
    if (DEVizedu2::AnimationComponent* component = animationOf(player)) {
        component->setAnimation(animation);
        component->looping = looping;
    }
}

void keepOrSetAnimation(Zarkin* player, const std::shared_ptr<DEVizedu2::Animation>& animation, bool looping)
{
    if (DEVizedu2::AnimationComponent* component = animationOf(player)) {
        // Compares the pointers, not the contents, so repeated calls with the same object let it
        // play on, while a separate copy of the same animation starts afresh.
        if (component->animation != animation) {
            component->setAnimation(animation);
        }
        component->looping = looping;
    }
}

void swapAnimationKeepingPhase(Zarkin* player, const std::shared_ptr<DEVizedu2::Animation>& animation)
{
    DEVizedu2::AnimationComponent* component = animationOf(player);
    if (!component) {
        return;
    }
    // Read before setAnimation, which goes back to the first frame.
    const int frame = component->currentFrame;
    component->setAnimation(animation);
    component->currentFrame = frame;
    float elapsed = 0.0f;
    if (const DEVizedu2::Animation* current = component->animation.get()) {
        // Sums the delays of the frames already passed: at frame 2 with delays of 0.1, 0.2 and
        // 0.1, elapsed becomes 0.3. The clamp keeps the sum within the new animation's frames.
        const int before = std::clamp(frame, 0, static_cast<int>(current->frames.size()));
        for (int i = 0; i < before; ++i) {
            elapsed += current->frames[i].delay;
        }
    }
    component->elapsed = elapsed;
    component->frameChanged = true;
}

} // namespace ZarkinVask
