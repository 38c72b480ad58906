/*
 * Advances an animation by time and shows its current frame on the owner's graphics component.
 * setAnimation, which read and the copy constructor also go through, rewinds the counters and
 * marks the frame as changed; update moves the time and the frame, reports the end of a pass and
 * only then refreshes the graphics. The frameChanged flag links these steps: refreshGraphics does
 * nothing unless it is set, and clears it.
 */
#include "engine/graphics/AnimationComponent.h"

#include <algorithm>

#include "engine/core/Event.h"
#include "engine/core/EventSystem.h"
#include "engine/graphics/Animation.h"
#include "engine/graphics/GraphicsComponent.h"
#include "engine/graphics/Mesh.h"
#include "engine/graphics/SpriteSheet.h"
#include "engine/objects/ArchetypeSections.h"
#include "engine/objects/GameObject.h"
#include "engine/resources/ResourceManager.h"
#include "engine/serialization/Serializer.h"

namespace DEVizedu2 {
namespace {

IComponent* createAnimationComponent()
{
    return new AnimationComponent;
}

// Level instances do not override an object's animation.
[[maybe_unused]] const bool sectionInstalled =
    ArchetypeSections::install("Animation", {ComponentType::Animation, &createAnimationComponent, nullptr});

} // namespace

AnimationComponent::AnimationComponent(std::shared_ptr<Animation> animation)
    : IComponent(Type), animation(std::move(animation))
{
}

AnimationComponent::AnimationComponent(const AnimationComponent& other)
    : IComponent(other), looping(other.looping), reversed(other.reversed), paused(other.paused)
{
    // The copy belongs to no object until it is given one, whatever the base copy took over. The
    // speed is not copied and starts at 1.
    owner = nullptr;
    ownerId = 0;
    setAnimation(other.animation);
}

AnimationComponent::~AnimationComponent() = default;

AnimationComponent* AnimationComponent::clone() const
{
    return new AnimationComponent(*this);
}

void AnimationComponent::read(Serializer& serializer)
{
    VirtualReader& reader = *serializer.reader;
    std::string file;
    bool loops = looping;
    bool backward = reversed;
    reader.read("Animation", file);
    reader.read("Looping", loops);
    reader.read("Reversed", backward);
    // When the file yields no animation, setAnimation returns at once and the earlier one stays,
    // while the flags below still change.
    setAnimation(ResourceManager::get<Animation>(file));
    looping = loops;
    reversed = backward;
}

void AnimationComponent::write(Serializer& serializer)
{
    VirtualWriter& writer = *serializer.writer;
    writer.write("Animation", animation ? animation->path : std::string());
    writer.write("Looping", looping);
    writer.write("Reversed", reversed);
}

void AnimationComponent::setAnimation(std::shared_ptr<Animation> next)
{
    if (!next) {
        return;
    }
    animation = std::move(next);
    elapsed = 0.0f;
    currentFrame = 0;
    frameChanged = true;
    totalDuration = 0.0f;
    for (const AnimationFrame& frame : animation->frames) {
        totalDuration += frame.delay;
    }
    frameCount = static_cast<int>(animation->frames.size());
}

float AnimationComponent::delaysBefore(int frame) const
{
    float sum = 0.0f;
    for (int i = 0; i < frame; ++i) {
        sum += animation->frames[static_cast<std::size_t>(i)].delay;
    }
    return sum;
}

void AnimationComponent::update(float dt)
{
    // A pending change passes even while paused, so a paused component still shows the frame it
    // starts on.
    if (paused && !frameChanged) {
        return;
    }
    if (!animation || frameCount <= 0 || animation->frames.empty()) {
        return;
    }
    // Both fields are public; the two clamps keep delaysBefore(frame + 1) inside the frame list.
    frameCount = std::min(frameCount, static_cast<int>(animation->frames.size()));
    currentFrame = std::clamp(currentFrame, 0, frameCount - 1);

    const float step = speed * dt;
    const int frame = currentFrame;
    if (!reversed) {
        elapsed += step;
        // With delays 0.1 and 0.2, frame 0 gives way once elapsed passes 0.1 and frame 1 once it
        // passes 0.3. A large step still moves one frame, but within a pass elapsed keeps the
        // surplus and later updates catch up.
        if (elapsed > delaysBefore(frame + 1)) {
            currentFrame = frame + 1;
            frameChanged = true;
        }
        if (currentFrame >= frameCount) {
            currentFrame = looping ? 0 : frameCount - 1;
            elapsed = 0.0f;
            endPass();
        }
    } else {
        elapsed -= step;
        // Backwards, elapsed falls from totalDuration: with the same delays frame 1 gives way
        // below 0.1 and frame 0 below 0.
        if (elapsed < delaysBefore(frame)) {
            currentFrame = frame - 1;
            frameChanged = true;
        }
        if (currentFrame < 0) {
            currentFrame = looping ? frameCount - 1 : 0;
            elapsed = totalDuration;
            endPass();
        }
    }
    refreshGraphics();
}

void AnimationComponent::endPass()
{
    if (!owner) {
        return;
    }
    Event event(EndOfAnimationEventName, owner);
    // The listeners run inside this call, so they find the frame already wrapped but the graphics
    // not yet refreshed.
    EventSystem::dispatchNow(&event);
}

// An end-of-animation listener may have set another animation meanwhile: the refresh shows whatever the
// component holds now.
void AnimationComponent::refreshGraphics()
{
    if (!frameChanged) {
        return;
    }
    frameChanged = false;
    if (!owner || !animation || animation->frames.empty()) {
        return;
    }
    auto* graphics = owner->getComponent<GraphicsComponent>();
    if (!graphics) {
        return;
    }
    if (SpriteSheet* sheet = animation->sheet.get()) {
        graphics->shareMesh(sheet->mesh.get());
        graphics->texture = sheet->texture;
    }
    const int shown = std::clamp(currentFrame, 0, static_cast<int>(animation->frames.size()) - 1);
    // A frame the sheet does not have keeps the last frame's offset.
    if (const SpriteSheetFrame* frame = animation->frames[static_cast<std::size_t>(shown)].frame) {
        graphics->uvOffset = {frame->u, frame->v};
    }
}

} // namespace DEVizedu2
