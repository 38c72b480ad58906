#pragma once
// A grave holds one dormant ghost of a fixed kind, hidden at its position. Every instrument hit within reach
// raises the summon progress and makes the ghost flicker up out of the grave and sink back; the hit that
// fills it summons the ghost (a gong, a rise, a wobble, a white flash) into the player's inventory. While it
// still holds its ghost the grave hums, louder as the player comes close, and sparks in the ghost's colour
// circle it. The progress decays by a third per second, so the hits must come quickly.
//
// The five grave kinds differ only in the ghost they create; each is registered under its class name.

#include <array>
#include <memory>

#include "engine/objects/GameObject.h"
#include "engine/objects/ObjectFactory.h"
#include "game/player/ghosts/kinds/BalloonGhost.h"
#include "game/player/ghosts/BaseGhost.h"
#include "game/player/ghosts/kinds/BombGhost.h"
#include "game/player/ghosts/kinds/RocketGhost.h"
#include "game/player/ghosts/kinds/StickyGhost.h"
#include "game/player/ghosts/kinds/TurtleGhost.h"

namespace DEVizedu2 {
class Event;
class ParticleEmitter;
class Sound;
class Stream;
} // namespace DEVizedu2

namespace ZarkinVask {

inline constexpr const char* GraveLoopSoundFile = "Resources/Sounds/FX/Other/Grave_Loop.sound";
inline constexpr const char* GraveGongSoundFile = "Resources/Sounds/FX/Other/Grave_Gong.sound";
inline constexpr const char* SummonFlashTexture = "Resources/Textures/Effect_White.png";
// Defined for the game's event names; nothing posts or handles it.
inline constexpr const char* SummonGhostEventName = "SummonGhost";

class Grave : public DEVizedu2::GameObject {
public:
    // How much louder than the summon reach the hum is heard: 768 squared is added to the reach squared.
    static constexpr float HearingBeyondReachSq = 589824.0f;
    // Seconds for a full progress to decay to nothing.
    static constexpr float DecayTime = 3.0f;

    // Listens for instrument hits and reads the grave settings.
    Grave();
    ~Grave() override;

    // Creates the hidden ghost at the grave, the sparks and the silent hum.
    void initialize() override;
    // The decay of the progress, and the hum's volume by the player's distance.
    void update(float dt) override;
    void free() override {}
    // The ghost this kind of grave holds, registered with the object factory; null when its archetype does not
    // load.
    virtual BaseGhost* createGhost() { return nullptr; }

    // An instrument hit: ignored beyond the reach and once the ghost is summoned.
    void onVaskming(const DEVizedu2::Event* event);

    // Squared distance from the grave within which a hit counts: twice the summon radius squared.
    [[nodiscard]] float reachSq() const;
    // Squared distance within which the hum is heard.
    [[nodiscard]] float hearingRangeSq() const;

    BaseGhost* heldGhost = nullptr; // the ghost held (the factory's); null once summoned or when none could be made
    std::array<DEVizedu2::ParticleEmitter*, 2> idleEmitters{}; // sparks in front of and behind the grave; null
                                                                // once summoned (the particle manager owns them)
    float progress = 0.0f;       // summon progress, 0 to 1
    float summonRadius = 0.0f;   // "Grave_SummonRadius"
    float stickyAmount = 0.0f;   // "Grave_StickyAmount": one hit adds 1 / stickyAmount
    float vDistance = 0.0f;      // "Grave_VDistance": how far the ghost rises at full progress
    float snapTime = 0.0f;       // "Grave_SnapTime": seconds of a hit's rise and fade-in
    float decayModifier = 0.0f;  // "Grave_DecayModifier": seconds per unit of progress of a hit's sink-back and
                                 // fade-out, and the rate of the fade-out's easing
    std::shared_ptr<DEVizedu2::Stream> loopSound; // the hum, this grave's own
    std::shared_ptr<DEVizedu2::Sound> gongSound;

private:
    void readSettings();
    void spawnIdleEmitters();
    // A hit short of the summon: the ghost rises to the progress' height and fades in, then sinks and fades.
    void playPartialSummon(const DEVizedu2::Vec2& risePoint);
    // The hit that summons: the ghost rises, swells, wobbles and is picked up; the grave is spent.
    void summon(const DEVizedu2::Vec2& risePoint);
    void playSummonFlash();
    [[nodiscard]] DEVizedu2::Vec2 position() const;
};

// A grave whose ghost is a Ghost made from the kind's archetype.
template <class Ghost>
class GraveOf : public Grave {
public:
    BaseGhost* createGhost() override { return DEVizedu2::createFromArchetype<Ghost>(Ghost::ArchetypeFile); }
};

class StickyGrave : public GraveOf<StickyGhost> {};
class BombGrave : public GraveOf<BombGhost> {};
class RocketGrave : public GraveOf<RocketGhost> {};
class TurtleGrave : public GraveOf<TurtleGhost> {};
class BalloonGrave : public GraveOf<BalloonGhost> {};

} // namespace ZarkinVask
