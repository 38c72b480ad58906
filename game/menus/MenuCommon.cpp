/*
 * Holds what the menus share: falling petals, the cursor sound and animation, the bump of a menu
 * item, and the remembered volumes. Two pieces of state outlive any single menu: the pointer to
 * the menu petals, which prevents a second emitter, and one MenuVolumes object, filled from the
 * sound groups on first use. The object helpers accept null and do nothing, so callers need not
 * check.
 */
#include "game/menus/MenuCommon.h"

#include "engine/core/Core.h"
#include "engine/actions/ActionList.h"
#include "engine/actions/Easing.h"
#include "engine/actions/TransformActions.h"
#include "engine/graphics/AnimationComponent.h"
#include "engine/graphics/GraphicsComponent.h"
#include "engine/graphics/GraphicsSystem.h"
#include "engine/graphics/particles/ParticleEmitter.h"
#include "engine/graphics/particles/ParticleManager.h"
#include "engine/math/Random.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/TransformComponent.h"
#include "engine/sound/Sound.h"
#include "engine/sound/SoundSystem.h"

namespace ZarkinVask {

using namespace DEVizedu2;

namespace {

constexpr const char* PetalTexture = "Resources/Particles/Sakura_Petal_01.png";
constexpr Vec2 PetalSource{-1000.0f, 800.0f};
constexpr float PetalDepth = 10000.0f;
constexpr float MenuPetalHeadStart = 2.0f;
constexpr float CreditsPetalHeadStart = 30.0f;

constexpr FloatRange MovePitch{0.8f, 1.05f};
constexpr float BumpTime = 0.5f;
constexpr float BumpPeriod = 0.3f;

ParticleEmitter* menuPetals = nullptr; // owned by the particle manager; null when none is remembered

} // namespace

ParticleEmitter* createPetalEmitter()
{
    return new ParticleEmitter(ParticleEffect::SakuraPetals, Particle::templateAt(PetalSource), PetalDepth,
                               PetalTexture);
}

// Without a particle manager nothing is remembered, so a later call can still add the petals.
void addMenuPetalsOnce()
{
    ParticleManager* particles = ParticleManager::current();
    if (menuPetals || !particles) {
        return;
    }
    menuPetals = createPetalEmitter();
    particles->addEmitter(menuPetals);
    // Advances the manager as a whole, so the emitter must be added first to gain its 2 s of
    // falling petals.
    particles->fastForward(MenuPetalHeadStart);
}

// Drops the pointer without deleting the emitter. Until this is called, addMenuPetalsOnce adds
// nothing.
void forgetMenuPetals()
{
    menuPetals = nullptr;
}

// Keeps no pointer, so each call adds another emitter.
void addCreditsPetals()
{
    ParticleManager* particles = ParticleManager::current();
    if (!particles) {
        return;
    }
    particles->addEmitter(createPetalEmitter());
    particles->fastForward(CreditsPetalHeadStart);
}

void playMoveSound(const std::shared_ptr<Sound>& sound)
{
    if (!sound) {
        return;
    }
    // A random pitch from 0.8 to 1.05 keeps quick cursor moves from sounding identical.
    sound->setFrequency(MovePitch.random());
    sound->play();
}

void bumpItem(ActionList& actions, GameObject* item, Vec2 offset, int lane)
{
    const TransformComponent* transform = transformOf(item);
    if (!transform) {
        return;
    }
    // The item must be at rest when this is called, because its position at this moment is where
    // it settles.
    const Vec2 rest = transform->position;
    // This move takes no time and blocks, so the spring back starts from the offset position. An
    // item at x 70 with an offset of 10 jumps to 80 and springs back to 70 within 0.5 s.
    actions.addAction(new MoveTo(item, 0.0f, rest.x + offset.x, rest.y + offset.y, true), lane);
    actions.addAction(new EaseElasticOut(new MoveTo(item, BumpTime, rest.x, rest.y, false), BumpPeriod), lane);
}

void restartCursor(GameObject* cursor)
{
    if (auto* animation = cursor ? cursor->getComponent<AnimationComponent>() : nullptr) {
        animation->elapsed = 0.0f;
        animation->currentFrame = 0;
        animation->frameChanged = true;
    }
}

// Advances by the fixed MenuStep rather than by frame time. It works for any object with an
// animation; the how-to-play pages use it too.
void stepCursor(GameObject* cursor)
{
    if (auto* animation = cursor ? cursor->getComponent<AnimationComponent>() : nullptr) {
        animation->update(MenuStep);
    }
}

bool isVisible(const GameObject* object)
{
    const GraphicsComponent* graphics = object ? object->getComponent<GraphicsComponent>() : nullptr;
    return graphics && graphics->visible;
}

MenuVolumes& menuVolumes()
{
    static MenuVolumes volumes;
    return volumes;
}

// Reads the group volumes once. Afterwards the stored values count, even if a group is changed
// elsewhere. While there is no sound system, known stays false and the next call tries again.
MenuVolumes& knownMenuVolumes()
{
    MenuVolumes& volumes = menuVolumes();
    if (!volumes.known && SoundSystem::fmodSystem) {
        volumes.music = SoundSystem::fmodSystem->groupVolume(SoundSystem::channelGroups[SoundSystem::MusicGroup]);
        volumes.effects =
            SoundSystem::fmodSystem->groupVolume(SoundSystem::channelGroups[SoundSystem::SoundEffectsGroup]);
        volumes.known = true;
    }
    return volumes;
}

// If the volumes were not known yet, they are read here first, so the group simply gets its
// current value back. The effects group is not touched.
void restoreMusicVolume()
{
    const MenuVolumes& volumes = knownMenuVolumes();
    if (SoundSystem::fmodSystem) {
        SoundSystem::fmodSystem->setGroupVolume(SoundSystem::channelGroups[SoundSystem::MusicGroup], volumes.music);
    }
}

} // namespace ZarkinVask
