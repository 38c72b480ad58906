#pragma once
// Plays an animation on its object's graphics: steps through the frames by their delays and, whenever the
// frame changes, gives the owner's graphics component the sprite sheet's quad, its texture and the frame's
// texture offset. At the end of each pass it delivers "Animation_EndOfAnimation" to its listeners at once.

#include <list>
#include <memory>
#include <string>

#include "engine/core/ListPlace.h"
#include "engine/objects/IComponent.h"

namespace DEVizedu2 {

class Animation;

inline const std::string EndOfAnimationEventName = "Animation_EndOfAnimation";

class AnimationComponent : public IComponent {
public:
    static constexpr ComponentType Type = ComponentType::Animation;

    // Stores the handle with the defaults; no frames are counted until setAnimation.
    explicit AnimationComponent(std::shared_ptr<Animation> animation = {});
    // Copies the animation and the looping, reversed and paused flags, and starts the animation anew.
    AnimationComponent(const AnimationComponent& other);
    AnimationComponent& operator=(const AnimationComponent&) = delete;
    ~AnimationComponent() override;

    [[nodiscard]] AnimationComponent* clone() const override;
    // "Animation" (the .anim file), "Looping" and "Reversed"; absent flags keep their values.
    void read(Serializer& serializer) override;
    void write(Serializer& serializer) override;

    // Starts the animation from its first frame; an empty handle changes nothing. The flags and the speed
    // stay as they are.
    void setAnimation(std::shared_ptr<Animation> animation);
    // Moves at most one frame, ends the pass when it runs past the last (or, reversed, the first) frame,
    // then refreshes the owner's graphics when the frame changed. An animation without frames does nothing.
    void update(float dt);
    [[nodiscard]] std::shared_ptr<Animation> getAnimation() const { return animation; }

    std::shared_ptr<Animation> animation;
    bool looping = true;
    bool reversed = false;
    bool paused = false;
    float elapsed = 0.0f;       // seconds into the pass
    float totalDuration = 0.0f; // the sum of the frame delays
    int currentFrame = 0;       // game code may set it; a value outside the frames is clamped at the next update
    int frameCount = 0;
    float speed = 1.0f;         // multiplies dt
    bool frameChanged = true;   // the owner's graphics must be refreshed

    ListPlace<AnimationComponent> animationsPlace; // in the graphics system's animations

private:
    [[nodiscard]] float delaysBefore(int frame) const; // the delays of frames 0 to frame - 1
    void endPass();
    void refreshGraphics();
};

} // namespace DEVizedu2
