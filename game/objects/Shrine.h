#pragma once
// The goal of every ordinary level. A speech bubble above it shows how many collectables the level demands.
// Once the player holds that many, the shrine lights up with sparks and kanji; each instrument hit while the
// player stands inside fills its seal by an eighth, the seal drains while the player pauses and empties when
// the player leaves, and a full seal shatters: the player's input is locked and the level is finished.

#include <memory>

#include "engine/math/Vec2.h"
#include "engine/objects/GameObject.h"

namespace DEVizedu2 {
class Event;
class Label;
class ParticleEmitter;
class Sound;
namespace Objects {
class Sprite;
class TexturedNode;
} // namespace Objects
} // namespace DEVizedu2

namespace ZarkinVask {

class Shrine : public DEVizedu2::GameObject {
public:
    // Seal progress one counted hit adds, and the progress drained per second.
    static constexpr float HitProgress = 0.125f;
    static constexpr float DecayPerSecond = 0.25f;

    // Listens for the player's contacts and the instrument hits; builds the bubble, its parts and the seal.
    Shrine();
    // Deletes the label; the nodes are the object factory's.
    ~Shrine() override;

    // Lays out the bubble, starts its bobbing and places the invisible seal.
    void initialize() override;
    // Drains the seal, lights the shrine once enough collectables are held and shows the seal's progress.
    void update(float dt) override;

    void onCollisionEnd(const DEVizedu2::Event* event);
    void onCollisionStart(const DEVizedu2::Event* event);
    // The hit rule: counted only while unbroken, with the player inside and enough collectables held.
    void onVaskming(const DEVizedu2::Event* event);

    void startMagic();
    void shakeParticles();
    void breakSeal();

    DEVizedu2::Objects::TexturedNode* sealNode = nullptr;   // managed; its alpha is the progress
    DEVizedu2::Objects::TexturedNode* bubbleNode = nullptr; // managed; parent of the mark, icon and label
    DEVizedu2::Objects::TexturedNode* markNode = nullptr;   // managed
    DEVizedu2::Objects::Sprite* ghostIcon = nullptr;        // managed
    std::unique_ptr<DEVizedu2::Label> countLabel;           // the number of collectables needed
    DEVizedu2::ParticleEmitter* sparkEmitter = nullptr;     // the particle manager's; null until lit and after the break
    DEVizedu2::ParticleEmitter* kanjiEmitter = nullptr;     // likewise
    std::shared_ptr<DEVizedu2::Sound> breakSound;
    bool playerInside = false;
    bool magicStarted = false;
    float progress = 0.0f; // 0 to 1
    bool broken = false;
};

// The running level holds at least as many collectables as it needs; false without a running level.
[[nodiscard]] bool enoughCollectablesHeld();

} // namespace ZarkinVask
