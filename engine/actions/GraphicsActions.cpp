/*
 * Changes the alpha, visibility or animation of a component, over time or at once. The fades share
 * one pattern: start records the colour or alpha it finds, step computes the value for the
 * progress from that record, and stop writes the end value. Because each step works from the
 * record and not from the previous step, rounding does not build up. The target pointers are not
 * owned, so a component must outlive the actions that point to it.
 */
#include "engine/actions/GraphicsActions.h"

#include <utility>

#include "engine/graphics/Animation.h"
#include "engine/graphics/AnimationComponent.h"
#include "engine/graphics/GraphicsComponent.h"
#include "engine/objects/GameObject.h"
#include "engine/resources/ResourceManager.h"

namespace DEVizedu2 {

namespace {
constexpr float OpaqueAlpha = 1.0f;
}

GraphicsComponent* graphicsOf(GameObject* object)
{
    return object ? object->getComponent<GraphicsComponent>() : nullptr;
}

FadeIn::FadeIn(GraphicsComponent* target, float duration, bool blocking, bool looping)
    : IntervalAction(duration, blocking, looping), target(target)
{
}

// The component is looked up once, here; one that the object gains later is not picked up.
FadeIn::FadeIn(GameObject* object, float duration, bool blocking, bool looping)
    : FadeIn(graphicsOf(object), duration, blocking, looping)
{
}

void FadeIn::start()
{
    IntervalAction::start();
    if (target) {
        from = target->color.a;
        // From alpha 0.25 the delta is 0.75, so progress 0.5 gives 0.625.
        delta = OpaqueAlpha - from;
    }
}

void FadeIn::step(float t)
{
    if (target) {
        target->color.a = from + delta * t;
    }
}

void FadeIn::stop()
{
    started = false;
    if (target) {
        // Uses what start measured, so start has to run before it; the result does not depend on
        // how far the last step got.
        target->color.a = from + delta;
    }
}

FadeTo::FadeTo(GraphicsComponent* target, float duration, float alpha, bool blocking, bool looping)
    : IntervalAction(duration, blocking, looping), target(target), to(alpha)
{
}

FadeTo::FadeTo(GameObject* object, float duration, float alpha, bool blocking, bool looping)
    : FadeTo(graphicsOf(object), duration, alpha, blocking, looping)
{
}

void FadeTo::start()
{
    IntervalAction::start();
    if (target) {
        from = target->color.a;
        // The delta is negative when fading down: from 0.8 to 0.2 it is -0.6, and progress 0.5
        // gives 0.5. If the alpha is already at `to`, it is 0 and the steps change nothing.
        delta = to - from;
    }
}

void FadeTo::step(float t)
{
    if (target) {
        target->color.a = from + delta * t;
    }
}

void FadeTo::stop()
{
    started = false;
    if (target) {
        target->color.a = from + delta;
    }
}

FadeOut::FadeOut(GraphicsComponent* target, float duration, bool blocking, bool looping)
    : IntervalAction(duration, blocking, looping), target(target)
{
}

FadeOut::FadeOut(GameObject* object, float duration, bool blocking, bool looping)
    : FadeOut(graphicsOf(object), duration, blocking, looping)
{
}

void FadeOut::start()
{
    IntervalAction::start();
    if (target) {
        saved = target->color;
    }
}

void FadeOut::step(float t)
{
    if (target) {
        // Scales the recorded alpha, so a half-transparent object fades from where it was: with
        // 0.8 saved, progress 0.25 gives 0.6.
        target->color = {saved.r, saved.g, saved.b, (1.0f - t) * saved.a};
    }
}

void FadeOut::stop()
{
    started = false;
    if (target) {
        target->color = {saved.r, saved.g, saved.b, 0.0f};
    }
}

Show::Show(GraphicsComponent* target, bool blocking, bool looping) : InstantAction(blocking, looping), target(target)
{
}

Show::Show(GameObject* object, bool blocking, bool looping) : Show(graphicsOf(object), blocking, looping) {}

void Show::execute()
{
    if (target) {
        target->visible = true;
    }
}

Hide::Hide(GraphicsComponent* target, bool blocking, bool looping) : InstantAction(blocking, looping), target(target)
{
}

Hide::Hide(GameObject* object, bool blocking, bool looping) : Hide(graphicsOf(object), blocking, looping) {}

void Hide::execute()
{
    if (target) {
        target->visible = false;
    }
}

ToggleVisible::ToggleVisible(GraphicsComponent* target, bool blocking, bool looping)
    : InstantAction(blocking, looping), target(target)
{
}

ToggleVisible::ToggleVisible(GameObject* object, bool blocking, bool looping)
    : ToggleVisible(graphicsOf(object), blocking, looping)
{
}

void ToggleVisible::execute()
{
    if (target) {
        // Depends on the current flag, so unlike Show and Hide a second run undoes the first.
        target->visible = !target->visible;
    }
}

SetAnimation::SetAnimation(std::string fileName, AnimationComponent* target, bool animationLooping, bool blocking,
                           bool looping)
    : InstantAction(blocking, looping), fileName(std::move(fileName)), target(target),
      animationLooping(animationLooping)
{
}

void SetAnimation::execute()
{
    if (!target) {
        return;
    }
    // The file name is resolved when the action runs, not when it is built, so constructing the
    // action asks nothing of the resource manager.
    target->setAnimation(ResourceManager::get<Animation>(fileName));
    target->looping = animationLooping;
}

} // namespace DEVizedu2
