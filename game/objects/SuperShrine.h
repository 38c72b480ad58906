#pragma once
// The goal of the final level. Its seal obeys the shrine's rules, but when it breaks the level does not end:
// the ending plays. Three hundred collectable ghosts burst from the shrine and swirl upward, the camera
// climbs, a balloon ghost rises with the hero hanging from it, the title logo fades in, the screen goes black,
// the music fades, the game is marked completed (and saved at once) and the end credits begin.

#include <list>
#include <memory>

#include "engine/math/Vec2.h"
#include "engine/objects/GameObject.h"

namespace DEVizedu2 {
class Event;
class ParticleEmitter;
class Sound;
class Stream;
namespace Objects {
class TexturedNode;
}
} // namespace DEVizedu2

namespace ZarkinVask {

class SuperShrine : public DEVizedu2::GameObject {
public:
    static constexpr const char* MusicFile = "Resources/Sounds/Music/Bg_Final.sound";
    static constexpr int BurstGhosts = 300;

    // Listens for the player's contacts and the instrument hits; builds the seal.
    SuperShrine();
    ~SuperShrine() override;

    // Fetches the music and places the invisible seal.
    void initialize() override;
    // Before the ending, the shrine's seal rules; once it runs, the pull on the burst ghosts.
    void update(float dt) override;

    void onCollisionEnd(const DEVizedu2::Event* event);
    void onCollisionStart(const DEVizedu2::Event* event);
    void onVaskming(const DEVizedu2::Event* event);

    void startMagic();
    void shakeParticles();
    void playEnding();
    // The script's calls.
    void spawnGhost();
    void spawnLastGhost();
    void pauseLevel();
    void launchBalloon();
    void goToCredits();

    DEVizedu2::Objects::TexturedNode* sealNode = nullptr; // managed
    DEVizedu2::ParticleEmitter* sparkEmitter = nullptr;   // the particle manager's; null until lit and after the break
    DEVizedu2::ParticleEmitter* kanjiEmitter = nullptr;
    std::shared_ptr<DEVizedu2::Sound> breakSound;
    bool playerInside = false;
    bool magicStarted = false;
    float progress = 0.0f; // 0 to 1
    bool broken = false;
    bool endingStarted = false;
    DEVizedu2::Vec2 pullTarget;                      // the shrine's position when the ending started
    std::list<DEVizedu2::GameObject*> spawnedGhosts; // the burst, in spawn order; the factory's
    DEVizedu2::GameObject* lastGhost = nullptr;      // the factory's
    std::shared_ptr<DEVizedu2::Stream> music;
    float playerDepth = 0.0f; // the player's depth when the ending started
    DEVizedu2::Objects::TexturedNode* endingLogoBackground = nullptr; // HUD nodes, managed
    DEVizedu2::Objects::TexturedNode* endingLogoText = nullptr;
    DEVizedu2::Objects::TexturedNode* endingBlackout = nullptr;

private:
    // A collectable ghost sprite near the shrine with a free body of its own, pushed by that much.
    DEVizedu2::GameObject* spawnPushedGhost(bool last);
    void buildEndingNodes();
    void buildEndingScript();
};

} // namespace ZarkinVask
