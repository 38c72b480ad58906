/*
 * Runs the two logo screens as game states that share one phase machine, stepPhases. On entry a
 * screen builds its pictures and keeps pointers to their graphics; each update then passes those
 * pointers and the screen's own timer to stepPhases, whose true result requests the next state. A
 * key event takes the shorter way through onKeyPressed, while held keys and mouse buttons are
 * polled by skipToTitle at the start of each update. The intro is looked up by its file name when
 * it has to stop, so the second screen can silence what the first one started.
 */
#include "game/menus/Splash.h"

#include "engine/core/GameStateManager.h"
#include "engine/core/InputEvents.h"
#include "engine/core/InputSystem.h"
#include "engine/graphics/GraphicsComponent.h"
#include "engine/graphics/Texture.h"
#include "engine/graphics/TexturedNode.h"
#include "engine/graphics/particles/ParticleManager.h"
#include "engine/resources/ResourceManager.h"
#include "engine/sound/Sound.h"
#include "game/menus/MenuCommon.h"
#include "game/menus/TitleScreen.h"

namespace ZarkinVask::Splash {

using namespace DEVizedu2;
using DEVizedu2::Objects::TexturedNode;

namespace {

constexpr const char* LarkmoorLogoTexture = "Resources/Textures/LarkmoorLogo.png";
constexpr const char* NoticeTexture = "Resources/Textures/Larkmoor_Copyright.png";
constexpr const char* QuillfenLogoTexture = "Resources/Textures/QuillfenLogo.png";
constexpr const char* JingleFile = "Resources/Sounds/FX/Menus/Menu_ZeduVi.sound";
constexpr const char* IntroFile = "Resources/Sounds/Music/Splash_Intro.sound";

constexpr float LarkmoorLogoWidth = 722.25f;
constexpr float LarkmoorLogoHeight = 174.0f;
constexpr float QuillfenLogoWidth = 450.0f;
constexpr float QuillfenLogoHeight = 306.25f;
constexpr float NoticeWidth = 552.0f;
constexpr float NoticeHeight = 22.0f;
constexpr float NoticeY = -325.0f;
constexpr float TitleHeadStart = 30.0f;

// Phase lengths: the notice (or a pause) first, then the logo fades in, holds, and fades out.
constexpr float LeadTime = 0.5f;
constexpr float FadeInEnd = 1.0f;
constexpr float HoldEnd = 2.0f;

// Returns null when the node or its graphics component is missing. setAlpha and stepPhases accept
// that, so a picture that cannot be made does not change the timing of its screen.
GraphicsComponent* makePicture(const char* texture, float width, float height, float y, float alpha)
{
    TexturedNode* node = TexturedNode::create(texture, width, height, true);
    place(node, {0.0f, y});
    GraphicsComponent* graphics = node ? node->getComponent<GraphicsComponent>() : nullptr;
    if (graphics) {
        graphics->color = {1.0f, 1.0f, 1.0f, alpha};
    }
    return graphics;
}

void setAlpha(GraphicsComponent* graphics, float alpha)
{
    if (graphics) {
        graphics->color = {1.0f, 1.0f, 1.0f, alpha};
    }
}

// Takes over the state passed in: it goes to the manager, or is deleted here when there is none,
// so callers can hand over a fresh object and forget it.
void requestNext(GameState* state)
{
    if (GameStateManager::instance) {
        GameStateManager::instance->setNextState(state);
    } else {
        delete state;
    }
}

// The intro plays on only until a key skips a screen.
void stopIntro()
{
    if (auto intro = ResourceManager::get<Sound>(IntroFile)) {
        intro->stop();
    }
}

// One update of a screen's phases on its timer t; true once the logo has faded away. The notice that fades
// in does so over the lead (the first screen's); the one that fades out does so over the hold (the second's).
bool stepPhases(int& phase, float& t, float dt, GraphicsComponent* logo, GraphicsComponent* noticeIn,
                GraphicsComponent* noticeOut)
{
    // Only the end of phase 0 resets the timer. Phase 2 therefore carries on from just over 1, and
    // its limit of 2 means a hold of one second, not two. With dt in seconds a whole screen takes
    // about 0.5 + 1 + 1 + 1 = 3.5 seconds.
    switch (phase) {
    case 0:
        t += dt;
        if (noticeIn) {
            // The factor 2 matches the lead of 0.5: the notice is at half opacity when t is 0.25
            // and full when the lead ends.
            setAlpha(noticeIn, 2.0f * t);
        }
        if (t > LeadTime) {
            phase = 1;
            t = 0.0f;
        }
        return false;
    case 1:
        t += dt;
        setAlpha(logo, t);
        if (t > FadeInEnd) {
            phase = 2;
        }
        return false;
    case 2:
        t += dt;
        if (noticeOut && t >= FadeInEnd) {
            // t goes from 1 to 2 during the hold, so the opacity falls from 1 to 0; at 1.25 it is
            // 0.75.
            setAlpha(noticeOut, HoldEnd - t);
        }
        if (t >= HoldEnd) {
            phase = 3;
        }
        return false;
    case 3:
        // Straight on into the fade-out.
        t = 1.0f;
        phase = 4;
        [[fallthrough]];
    default:
        // The timer now runs backwards and serves directly as the opacity: with dt 0.02 the first
        // step gives 0.98, and the screen is done once it drops below 0.
        t -= dt;
        setAlpha(logo, t);
        return t < 0.0f;
    }
}

} // namespace

float& larkmoorTimer()
{
    static float timer = 0.0f;
    return timer;
}

float& quillfenTimer()
{
    static float timer = 0.0f;
    return timer;
}

bool skipToTitle()
{
    const bool held = InputSystem::isKeyDown(MenuKey::Escape) || InputSystem::isKeyDown(MenuKey::Space) ||
                      InputSystem::isKeyDown(MenuKey::Enter);
    const bool clicked = InputSystem::mouseStates[0].current == InputSystem::Down ||
                         InputSystem::mouseStates[1].current == InputSystem::Down;
    if (!held && !clicked) {
        return false;
    }
    requestNext(new Menu::TitleScreen);
    if (ParticleManager* particles = ParticleManager::current()) {
        particles->fastForward(TitleHeadStart);
    }
    return true;
}

Larkmoor::~Larkmoor() = default;

void Larkmoor::load()
{
    connect(KeyTriggeredEvent, EventHandler(this, &Larkmoor::onKeyPressed));
    (void)ResourceManager::get<Texture>(LarkmoorLogoTexture);
    (void)ResourceManager::get<Texture>(NoticeTexture);
    jingleSound = ResourceManager::get<Sound>(JingleFile);
    introSound = ResourceManager::get<Sound>(IntroFile);
}

void Larkmoor::initialize()
{
    playSound(jingleSound);
    phase = 0;
    logoGraphics = makePicture(LarkmoorLogoTexture, LarkmoorLogoWidth, LarkmoorLogoHeight, 0.0f, 0.0f);
    noticeGraphics = makePicture(NoticeTexture, NoticeWidth, NoticeHeight, NoticeY, 0.0f);
    addMenuPetalsOnce();
}

void Larkmoor::update(float dt)
{
    skipToTitle();
    const bool jinglePlaying = jingleSound && jingleSound->isPlaying();
    const bool introPlaying = introSound && introSound->isPlaying();
    // The jingle has to end before the intro starts, and the second test keeps the intro from
    // being started again on every update while it plays. A sound that is null counts as not
    // playing, so without the jingle the intro starts at once.
    if (!jinglePlaying && !introPlaying) {
        playSound(introSound);
    }

    if (stepPhases(phase, larkmoorTimer(), dt, logoGraphics, noticeGraphics, nullptr)) {
        requestNext(new Quillfen);
    }
}

void Larkmoor::onKeyPressed(const Event*)
{
    stopIntro();
    requestNext(new Quillfen);
}

void Quillfen::load()
{
    connect(KeyTriggeredEvent, EventHandler(this, &Quillfen::onKeyPressed));
    (void)ResourceManager::get<Texture>(QuillfenLogoTexture);
}

void Quillfen::initialize()
{
    phase = 0;
    logoGraphics = makePicture(QuillfenLogoTexture, QuillfenLogoWidth, QuillfenLogoHeight, 0.0f, 0.0f);
    noticeGraphics = makePicture(NoticeTexture, NoticeWidth, NoticeHeight, NoticeY, 1.0f);
}

void Quillfen::update(float dt)
{
    skipToTitle();
    // The notice goes in the fade-out place here and the fade-in place is null, so phase 0 is a
    // plain pause with the notice left at full opacity.
    if (stepPhases(phase, quillfenTimer(), dt, logoGraphics, nullptr, noticeGraphics)) {
        requestNext(new Menu::TitleScreen);
    }
}

void Quillfen::onKeyPressed(const Event*)
{
    stopIntro();
    requestNext(new Menu::TitleScreen);
}

} // namespace ZarkinVask::Splash
