#pragma once
// Actions on how an object looks: fades of its graphics component's alpha, showing and hiding it, and
// switching its animation. The constructors take the component itself or an object, whose component they
// take; without one the action runs its time and touches nothing.

#include <string>

#include "engine/actions/Action.h"
#include "engine/math/Color.h"

namespace DEVizedu2 {

class AnimationComponent;
class GameObject;
class GraphicsComponent;

// The graphics component of the object, or null without object or component.
[[nodiscard]] GraphicsComponent* graphicsOf(GameObject* object);

// Fades the alpha from its value at the start up to 1; red, green and blue are left alone.
class FadeIn : public IntervalAction {
public:
    FadeIn(GraphicsComponent* target, float duration, bool blocking, bool looping = false);
    FadeIn(GameObject* object, float duration, bool blocking, bool looping = false);

    void start() override;
    void step(float t) override;
    void stop() override;

    GraphicsComponent* target; // not owned
    float from = 0.0f;
    float delta = 0.0f;
};

// Fades the alpha from its value at the start to `to`; red, green and blue are left alone. Each start
// measures the way from the alpha it finds, so a looping fade runs towards the same alpha every pass.
class FadeTo : public IntervalAction {
public:
    FadeTo(GraphicsComponent* target, float duration, float alpha, bool blocking, bool looping = false);
    FadeTo(GameObject* object, float duration, float alpha, bool blocking, bool looping = false);

    void start() override;
    void step(float t) override;
    void stop() override;

    GraphicsComponent* target; // not owned
    float from = 0.0f;
    float delta = 0.0f;
    float to; // the alpha the fade ends at
};

// Fades the alpha from its value at the start down to 0. The whole colour is taken at the start and written
// back with every step, so red, green and blue stay as they were then even if something else changes them.
class FadeOut : public IntervalAction {
public:
    FadeOut(GraphicsComponent* target, float duration, bool blocking, bool looping = false);
    FadeOut(GameObject* object, float duration, bool blocking, bool looping = false);

    void start() override;
    void step(float t) override;
    void stop() override;

    GraphicsComponent* target; // not owned
    Color saved;                // the colour at the start
};

class Show : public InstantAction {
public:
    Show(GraphicsComponent* target, bool blocking, bool looping = false);
    Show(GameObject* object, bool blocking, bool looping = false);
    void execute() override;
    GraphicsComponent* target; // not owned
};

class Hide : public InstantAction {
public:
    Hide(GraphicsComponent* target, bool blocking, bool looping = false);
    Hide(GameObject* object, bool blocking, bool looping = false);
    void execute() override;
    GraphicsComponent* target; // not owned
};

class ToggleVisible : public InstantAction {
public:
    ToggleVisible(GraphicsComponent* target, bool blocking, bool looping = false);
    ToggleVisible(GameObject* object, bool blocking, bool looping = false);
    void execute() override;
    GraphicsComponent* target; // not owned
};

// Starts the cached animation of that file on the component and sets whether it loops. A file that does not
// load leaves the animation playing as it was, but the looping flag is still set.
class SetAnimation : public InstantAction {
public:
    SetAnimation(std::string fileName, AnimationComponent* target, bool animationLooping, bool blocking,
                 bool looping = false);

    void execute() override;

    std::string fileName;         // the .anim file
    AnimationComponent* target;   // not owned
    bool animationLooping;        // becomes the component's looping flag
};

} // namespace DEVizedu2
