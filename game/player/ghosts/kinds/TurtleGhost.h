#pragma once
// The turtle ghost: a mount for the water. Using it hands the player over to the turtle-riding states, which
// do the swimming; the ghost follows under its rider, looks the part and complains with a speech bubble when
// the rider is stranded out of the water too long. When the rider jumps off, the ghost drops.

#include <array>
#include <memory>

#include "game/player/ghosts/BaseGhost.h"

namespace DEVizedu2::Objects {
class TexturedNode;
}

namespace ZarkinVask {

class TurtleGhost : public BaseGhost {
public:
    static constexpr const char* ArchetypeFile = "Resources/Ghosts/TurtleGhost.qfo";
    static constexpr const char* RiddenAnimationFile = "Resources/Ghosts/TurtleGhost.anim";
    static constexpr const char* SpeechBubbleFile = "Resources/Textures/Turtle_SpeechBubble.png";
    static constexpr float SpeechBubbleWidth = 66.0f;
    static constexpr float SpeechBubbleHeight = 68.0f;
    // The bubble's script: a fade in, a pause and a fade out, started again while the rider stays stranded.
    static constexpr float BubbleFadeTime = 0.4f;
    static constexpr float BubbleHoldTime = 1.5f;
    static constexpr int BubbleLane = 1;

    // Kind Turtle, with its dormant animation, its swim sounds and the hidden speech bubble; reads the
    // turtle's settings (a missing key leaves 0).
    TurtleGhost();

    // The player mounts: its machine enters the riding states, the ghost shows its swimming look behind the
    // rider and paddles once.
    void beginUse() override;
    // Follows under the rider, mirrored with it; shows the bubble while the rider is stranded; drops the
    // ghost once the rider jumps off.
    void updateUse(float dt) override;
    // Back to the depth from before the ride, the animation looping, the bubble hidden.
    void endUse() override;

    std::array<std::shared_ptr<DEVizedu2::Sound>, 3> swimSounds;
    DEVizedu2::Objects::TexturedNode* speechBubble = nullptr; // managed; hidden unless the rider is stranded
    DEVizedu2::Vec2 speechBubbleOffset; // "Turtle_SpeechBubbleOffset": from the ghost, x mirrored
    DEVizedu2::Vec2 ridePosOffset;      // "Turtle_RidePosOffset": from the rider, x mirrored
    float savedZOrder = 0.0f;           // the ghost's depth before the ride
    float strandedTime = 0.0f;          // seconds the rider has spent stranded out of the water
    float speechBubbleTimer = 0.0f;     // "Turtle_SpeechBubbleTimer": seconds stranded before the bubble shows

private:
    void readSettings();
    // Shows the bubble beside the ghost, on the side the ghost faces, and keeps its script going.
    void complain();
    void hideBubble();
};

} // namespace ZarkinVask
