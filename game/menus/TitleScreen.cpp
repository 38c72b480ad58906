/*
 * Builds and runs the main menu, in which one entry at a time lies on a scroll and the others wait
 * beside it. The menu object knows which entry is current; slide changes that and moves the
 * pictures to match, so the two have to stay in step from the moment buildEntries places them.
 * Each update gives the keys first to an open dialog, then to the credits picture, and only then
 * to the entries. Enter activates the current entry, whose callback opens a dialog, shows the
 * credits or requests another state. The callbacks that request a state stop the music first.
 */
#include "game/menus/TitleScreen.h"

#include "engine/actions/ActionComponent.h"
#include "engine/actions/Easing.h"
#include "engine/actions/GraphicsActions.h"
#include "engine/actions/TransformActions.h"
#include "engine/core/GameStateManager.h"
#include "engine/core/Core.h"
#include "engine/core/InputSystem.h"
#include "engine/graphics/GraphicsComponent.h"
#include "engine/graphics/GraphicsSystem.h"
#include "engine/graphics/Menu.h"
#include "engine/graphics/TexturedNode.h"
#include "engine/graphics/particles/ParticleManager.h"
#include "engine/resources/ResourceManager.h"
#include "engine/sound/Sound.h"
#include "engine/sound/Stream.h"
#include "game/flow/LoadingScreen.h"
#include "game/flow/SaveState.h"
#include "game/flow/level/GenericLevel.h"
#include "game/flow/level/HudLayer.h"
#include "game/flow/worldmap/WorldMap.h"
#include "game/menus/ConfirmationMenu.h"
#include "game/menus/EndCreditsEntry.h"
#include "game/menus/MenuCommon.h"
#include "game/menus/PauseLayer.h"

namespace ZarkinVask::Menu {

using namespace DEVizedu2;
using DEVizedu2::Objects::MenuItem;
using DEVizedu2::Objects::TexturedNode;

namespace {

constexpr const char* NewGameSoundFile = "Resources/Sounds/FX/Menus/Menu_NewGameYo.sound";
constexpr const char* MusicFile = "Resources/Sounds/Music/Title_Music.sound";
constexpr const char* BlackTexture = "Resources/Textures/Effect_Black.png";
constexpr const char* LogoBackTexture = "Resources/Textures/Title_Logo_BG.png";
constexpr const char* LogoTextTexture = "Resources/Textures/Title_Logo_Text.png";
constexpr const char* ScrollBackTexture = "Resources/Textures/Title_ScrollBack.png";
constexpr const char* ScrollSideTexture = "Resources/Textures/Scroll_Side_New.png";
constexpr const char* ScrollPatchTexture = "Resources/Textures/TitleBG_ScrollPatch.png";
constexpr const char* ArrowTexture = "Resources/Textures/menuArrow.png";
constexpr const char* TitleCreditsTexture = "Resources/Textures/Credits.png";

struct Panel {
    const char* texture;
    float x;
    float depth;
};
// Three panels of this width make 1280, and placing them at minus one width, 0 and plus one width
// makes them meet edge to edge around the middle of the screen.
constexpr float PanelWidth = 426.66666f;
constexpr float PanelHeight = 720.0f;
constexpr Panel Panels[] = {{"Resources/Textures/TitleBG_Left.png", -PanelWidth, 1.0f},
                            {"Resources/Textures/TitleBG_Middle.png", 0.0f, 0.0f},
                            {"Resources/Textures/TitleBG_Right.png", PanelWidth, 1.0f}};

constexpr Vec2 CoverSize{1920.0f, 1080.0f};
// Greater than every other depth used on this screen, the logo's 999 and 1000 included, so the
// black cover hides the whole picture until it has faded.
constexpr float CoverDepth = 1001.0f;
constexpr float CoverFadeTime = 0.5f;
constexpr Vec2 LogoSize{503.0f, 362.0f};
constexpr Vec2 LogoPosition{-90.0f, 120.0f};
constexpr float LogoBackDepth = 999.0f;
constexpr float LogoTextDepth = 1000.0f;
constexpr float LogoRotation = -0.2f;
constexpr float LogoRockTime = 2.0f;
constexpr float LogoRock = 0.1f;
constexpr float LogoBreatheTime = 3.0f;
constexpr float LogoBreathe = 30.0f;
constexpr float EaseRate = 2.0f;

constexpr Vec2 EntrySize{400.0f, 68.0f};
// Between the middle panel's 0 and the side panels' 1: an entry shows over the middle of the
// background and passes beneath a side panel when it slides far enough. The scroll's patches, at
// 0.55, and its ends, at 0.6, also lie over the entries.
constexpr float EntryDepth = 0.5f;
constexpr float ScrollBackDepth = 0.0f;
constexpr Vec2 ScrollSideSize{30.0f, 150.0f};
constexpr float ScrollSideDepth = 0.6f;
constexpr Vec2 ScrollPatchSize{32.0f, 72.0f};
constexpr float ScrollPatchDepth = 0.55f;
constexpr float ArrowSize = 32.0f;
constexpr float ArrowPulseSize = 36.0f;
constexpr float ArrowDepth = 0.6f;
constexpr float ArrowSettle = 0.05f;
constexpr float ArrowRock = 0.1f;
constexpr float ArrowRockTime = 1.0f;
constexpr float ArrowPulseTime = 0.5f;
constexpr float ArrowShrinkTime = 0.1f;
constexpr float ArrowGrowTime = 0.2f;
constexpr float SlideTime = 0.35f;
constexpr Vec2 CreditsSize{1282.0f, 722.0f};
constexpr Vec2 HintSize{262.5f, 105.0f};
constexpr Vec2 HintPosition{500.0f, 320.0f};

// Tweens in one lane follow each other, while separate lanes run side by side. That lets a picture
// rock and change size at once, each at its own pace.
constexpr int MainLane = 0;
constexpr int EffectLane = 1;
constexpr int BreatheLane = 2;

TexturedNode* makePicture(const char* texture, Vec2 size, Vec2 at, float depth)
{
    TexturedNode* node = TexturedNode::create(texture, size.x, size.y, true);
    place(node, at);
    setDepth(node, depth);
    return node;
}

// Null when the object, its action component or the list is missing; slide then leaves out that
// entry's tween but still changes the current entry.
ActionList* actionsOf(GameObject* object)
{
    auto* component = object ? object->getComponent<ActionComponent>() : nullptr;
    return component ? component->actions.get() : nullptr;
}

} // namespace

TitleScreen::TitleScreen() = default;
TitleScreen::~TitleScreen() = default;

void TitleScreen::initialize()
{
    TexturedNode* cover = makePicture(BlackTexture, CoverSize, {0.0f, 0.0f}, CoverDepth);
    if (ActionComponent* actions = attachActions(cover)) {
        actions->addAction(new FadeOut(cover, CoverFadeTime, true), MainLane);
    }
    if (GraphicsSystem* graphics = Core::system<GraphicsSystem>()) {
        // The graphics system is shared with the other states, so the camera may have been left
        // elsewhere by the one before. The positions used here are laid out around 0, 0.
        graphics->camera->x = 0.0f;
        graphics->camera->y = 0.0f;
    }

    newGameConfirmation = ConfirmationMenu::create(MenuItem::Callback(this, &TitleScreen::confirmNewGame),
                                                   MenuItem::Callback(this, &TitleScreen::closeNewGameConfirmation));
    quitConfirmation = ConfirmationMenu::create(MenuItem::Callback(&quitGame),
                                                MenuItem::Callback(this, &TitleScreen::closeQuitConfirmation));

    moveSound = ResourceManager::get<Sound>(MenuMoveSoundFile);
    selectSound = ResourceManager::get<Sound>(MenuSelectSoundFile);
    newGameSound = ResourceManager::get<Sound>(NewGameSoundFile);
    music = ResourceManager::get<Stream>(MusicFile);
    if (music) {
        music->play();
    }

    buildBackground();
    buildEntries();
    buildScroll();
    buildArrow(rightArrow, 1.0f);
    buildArrow(leftArrow, -1.0f);

    creditsPicture = makePicture(TitleCreditsTexture, CreditsSize, {0.0f, 0.0f}, 0.0f);
    creditsHint = makePicture(EscapeHintTexture, HintSize, HintPosition, 0.0f);
    moveToHud(creditsPicture);
    moveToHud(creditsHint);
    // Both credits pictures are made in advance and kept hidden, so showCredits and the Escape
    // branch of update only have to switch their visibility.
    ZarkinVask::setVisible(creditsPicture, false);
    ZarkinVask::setVisible(creditsHint, false);

    addMenuPetalsOnce();
}

void TitleScreen::buildBackground()
{
    for (const Panel& panel : Panels) {
        makePicture(panel.texture, {PanelWidth, PanelHeight}, {panel.x, 0.0f}, panel.depth);
    }
    makePicture(LogoBackTexture, LogoSize, LogoPosition, LogoBackDepth);
    TexturedNode* logoText = makePicture(LogoTextTexture, LogoSize, LogoPosition, LogoTextDepth);
    if (TransformComponent* transform = transformOf(logoText)) {
        transform->rotation = LogoRotation;
    }
    if (ActionComponent* actions = attachActions(logoText)) {
        // The logo starts at -0.2, turns by 0.1 to -0.1 and then back again, so it never swings
        // past upright. In the other lane it grows by 30 from 503 by 362 to 533 by 392 and shrinks
        // back. Both pairs add up to zero, so the repeated motion does not drift; changing one
        // half means changing the other.
        actions->addAction(new EaseInOut(new RotateBy(logoText, LogoRockTime, LogoRock, true, true), EaseRate), MainLane);
        actions->addAction(new EaseInOut(new RotateBy(logoText, LogoRockTime, -LogoRock, true, true), EaseRate),
                           MainLane);
        actions->addAction(
            new EaseInOut(new ScaleBy(logoText, LogoBreatheTime, LogoBreathe, LogoBreathe, true, true), EaseRate),
            BreatheLane);
        actions->addAction(
            new EaseInOut(new ScaleBy(logoText, LogoBreatheTime, -LogoBreathe, -LogoBreathe, true, true), EaseRate),
            BreatheLane);
    }
}

void TitleScreen::buildEntries()
{
    // With Continue on offer the row starts one step to the left: New Game lies at minus one step,
    // Continue at 0, Credits at one step and Quit at two. Without it New Game lies at 0, with
    // Credits at two steps and Quit at three. The empty place does no harm, because slide puts the
    // coming entry next to the scroll itself.
    const bool withContinue = SaveState::instance && SaveState::instance->tutorialComplete;
    const float first = withContinue ? -titleItemStep.x : 0.0f;
    struct Entry {
        const char* texture;
        void (TitleScreen::*onEnter)(MenuItem*);
    };
    const Entry newGameEntry{"Resources/Textures/Title_NewGame.png", &TitleScreen::newGame};
    const Entry continueEntry{"Resources/Textures/Title_Continue.png", &TitleScreen::continueGame};
    const Entry creditsEntry{"Resources/Textures/Title_Credits.png", &TitleScreen::showCredits};
    const Entry quitEntry{"Resources/Textures/Title_Quit.png", &TitleScreen::askQuit};

    // At most four of the five slots are filled, so the list always ends in a null; the call to
    // create passes no count. Another entry needs a larger array to keep that.
    MenuItem* items[5] = {};
    int count = 0;
    // Continue takes the place after New Game; without it Credits and Quit keep their places.
    const struct {
        const Entry* entry;
        int place;
    } placed[] = {{&newGameEntry, 0}, {withContinue ? &continueEntry : nullptr, 1}, {&creditsEntry, 2}, {&quitEntry, 3}};
    for (const auto& slot : placed) {
        if (!slot.entry) {
            continue;
        }
        MenuItem* item = MenuItem::create(slot.entry->texture, slot.entry->texture, EntrySize.x, EntrySize.y,
                                          MenuItem::Callback(this, slot.entry->onEnter));
        place(item, {first + titleItemStep.x * static_cast<float>(slot.place), titleItemOrigin.y});
        setDepth(item, EntryDepth);
        // slide looks for this component to move the entry; without it the entry would stay where
        // it was placed.
        attachActions(item);
        items[count++] = item;
    }
    menu = Objects::Menu::create(items);
    if (menu && withContinue) {
        // Moves the selection from New Game to Continue, the entry that was placed in the middle.
        // Without this step the scroll would show Continue while Enter started a new game.
        menu->next();
    }
}

void TitleScreen::buildScroll()
{
    makePicture(ScrollBackTexture, EntrySize, titleItemOrigin, ScrollBackDepth);
    // The factor -1 or 1 mirrors one layout to both ends of the scroll. Each patch is moved
    // outward by half the width of the end piece, 15, and lies just below it in depth.
    for (const float side : {-1.0f, 1.0f}) {
        const Vec2 end{titleItemOrigin.x + side * titleScrollSideOffset.x, titleItemOrigin.y};
        makePicture(ScrollSideTexture, ScrollSideSize, end, ScrollSideDepth);
        makePicture(ScrollPatchTexture, ScrollPatchSize, {end.x + side * ScrollSideSize.x * 0.5f, end.y},
                    ScrollPatchDepth);
    }
}

// Writes the new picture into the member passed by reference. side is 1 for the right arrow and -1
// for the left; it sets the position, 32 inside the scroll's end, and the direction of the first
// turn. Both use one texture, which is flipped for the left.
void TitleScreen::buildArrow(TexturedNode*& arrow, float side)
{
    const Vec2 at{titleItemOrigin.x + side * (titleScrollSideOffset.x - ArrowSize), titleItemOrigin.y};
    arrow = makePicture(ArrowTexture, {ArrowSize, ArrowSize}, at, ArrowDepth);
    if (side < 0.0f) {
        if (GraphicsComponent* graphics = graphicsOf(arrow)) {
            graphics->flipX = true;
        }
    }
    if (ActionComponent* actions = attachActions(arrow)) {
        // A single half swing comes first so that the repeated swings are centred: for the right
        // arrow the angle goes from 0 to -0.05, then to 0.05 and back to -0.05. Starting with the
        // full 0.1 would leave the arrow leaning to one side.
        actions->addAction(new RotateBy(arrow, ArrowRockTime, -side * ArrowSettle, true), MainLane);
        actions->addAction(new RotateBy(arrow, ArrowRockTime, side * ArrowRock, true, true), MainLane);
        actions->addAction(new RotateBy(arrow, ArrowRockTime, -side * ArrowRock, true, true), MainLane);
        actions->addAction(new ScaleTo(arrow, ArrowPulseTime, ArrowPulseSize, ArrowPulseSize, true, true), EffectLane);
        actions->addAction(new ScaleTo(arrow, ArrowPulseTime, ArrowSize, ArrowSize, true, true), EffectLane);
    }
}

void TitleScreen::update(float)
{
    // An open dialog keeps the keys from the menu behind it; otherwise the arrows and Enter would
    // also work the entries there.
    if ((newGameConfirmation && newGameConfirmation->isOpen) || (quitConfirmation && quitConfirmation->isOpen)) {
        return;
    }
    if (creditsShown) {
        if (InputSystem::isKeyTriggered(MenuKey::Escape)) {
            playSound(selectSound);
            ZarkinVask::setVisible(creditsPicture, false);
            ZarkinVask::setVisible(creditsHint, false);
            creditsShown = false;
        }
        // Leaves even on the update that closes the credits, so no other key pressed at the same
        // moment reaches the entries.
        return;
    }
    if (InputSystem::isKeyTriggered(MenuKey::Right) || InputSystem::isKeyTriggered(MenuKey::Down)) {
        slide(1);
    } else if (InputSystem::isKeyTriggered(MenuKey::Left) || InputSystem::isKeyTriggered(MenuKey::Up)) {
        slide(-1);
    }
    // Read after the sliding keys, so when both are pressed in one update Enter activates the
    // entry that has just become current.
    if (InputSystem::isKeyTriggered(MenuKey::Enter)) {
        playSound(selectSound);
        if (menu) {
            menu->activate();
        }
    }
}

// Changes the current entry and moves two pictures the same way. With direction 1 the old entry
// goes from the middle to one step left, while the coming one starts one step right and ends in
// the middle, both in 0.35 seconds. The old entry has to be read before the menu moves on.
void TitleScreen::slide(int direction)
{
    if (!menu) {
        return;
    }
    MenuItem* old = menu->currentItem();
    if (direction > 0) {
        menu->next();
    } else {
        menu->previous();
    }
    playMoveSound(moveSound);
    MenuItem* coming = menu->currentItem();
    const float side = static_cast<float>(direction);
    if (ActionList* actions = actionsOf(old)) {
        // Drops a slide that is still running, so that keys pressed in quick succession do not
        // queue up. The old entry then leaves from wherever it had got to.
        actions->clear();
        actions->addAction(new MoveTo(old, SlideTime, titleItemOrigin.x - side * titleItemStep.x, titleItemOrigin.y,
                                      false),
                           MainLane);
    }
    if (ActionList* actions = actionsOf(coming)) {
        actions->clear();
        // The coming entry may have been left on either side by an earlier slide, or still be at
        // its first place in the row, so it is put on the side it has to enter from.
        place(coming, {titleItemOrigin.x + side * titleItemStep.x, titleItemOrigin.y});
        actions->addAction(new MoveTo(coming, SlideTime, titleItemOrigin.x, titleItemOrigin.y, false), MainLane);
    }
    // The arrow on the side moved to blinks: its idle rocking ends for good, it shrinks away and springs back.
    TexturedNode* arrow = direction > 0 ? rightArrow : leftArrow;
    if (auto* component = arrow ? arrow->getComponent<ActionComponent>() : nullptr) {
        component->clear();
        // Each action is put in front of those already there, so the one added last runs first:
        // the arrow shrinks to 0 in 0.1 seconds, then grows back to 32 in 0.2. Swapping the two
        // lines would leave it at size 0.
        component->addActionFront(new EaseIn(new ScaleTo(arrow, ArrowGrowTime, ArrowSize, ArrowSize, true), EaseRate));
        component->addActionFront(new EaseOut(new ScaleTo(arrow, ArrowShrinkTime, 0.0f, 0.0f, true), EaseRate));
    }
}

// The logo screens leave the petals running when they end, so they carry over into the title; here
// they stop, together with every other emitter.
void TitleScreen::free()
{
    if (ParticleManager* particles = ParticleManager::current()) {
        particles->removeAllEmitters();
    }
    forgetMenuPetals();
}

void TitleScreen::stopMusic()
{
    if (music) {
        music->stop();
    }
}

void TitleScreen::startTutorial()
{
    if (GameStateManager::instance) {
        // The level is created only when there is a manager to take it, so nothing is left without
        // an owner otherwise.
        GameStateManager::instance->setNextState(
            new Levels::LoadingScreen(new Levels::GenericLevel(TutorialLevelFile)));
    }
}

void TitleScreen::newGame(MenuItem*)
{
    // Once the tutorial is complete there is progress to lose, so this only asks, and
    // confirmNewGame does the rest. If the dialog could not be made, nothing happens at all:
    // progress is not wiped without a yes.
    if (SaveState::instance && SaveState::instance->tutorialComplete) {
        if (newGameConfirmation) {
            newGameConfirmation->open();
        }
        return;
    }
    if (SaveState::instance) {
        SaveState::instance->currentNode = 0;
    }
    stopMusic();
    startTutorial();
    playSound(newGameSound);
}

void TitleScreen::confirmNewGame(MenuItem*)
{
    // The reset comes before the node is set to 0, so the starting node holds whatever the reset
    // leaves behind, and both come before the tutorial is requested.
    SaveState::resetProgress();
    if (SaveState::instance) {
        SaveState::instance->currentNode = 0;
    }
    stopMusic();
    playSound(newGameSound);
    startTutorial();
}

// Once the dialog no longer reports itself open, update goes back to reading keys for the entries.
void TitleScreen::closeNewGameConfirmation(MenuItem*)
{
    if (newGameConfirmation) {
        newGameConfirmation->close();
    }
}

void TitleScreen::closeQuitConfirmation(MenuItem*)
{
    if (quitConfirmation) {
        quitConfirmation->close();
    }
}

void TitleScreen::continueGame(MenuItem*)
{
    // buildEntries makes this entry only under the same condition; the test repeats it, so a call
    // from anywhere else without a finished tutorial changes nothing and leaves the music playing.
    if (!SaveState::instance || !SaveState::instance->tutorialComplete) {
        return;
    }
    stopMusic();
    if (GameStateManager::instance) {
        GameStateManager::instance->setNextState(new Levels::LoadingScreen(new WorldMap));
    }
}

void TitleScreen::showCredits(MenuItem*)
{
    if (SaveState::instance && SaveState::instance->gameCompleted) {
        // A finished game gets the end credits as a state of their own. When that state cannot be
        // made, control drops to the still picture below, with the title music still playing
        // because it is stopped only after the state exists.
        if (GameState* credits = newEndCredits()) {
            stopMusic();
            if (GameStateManager::instance) {
                GameStateManager::instance->setNextState(credits);
            } else {
                delete credits;
            }
            return;
        }
    }
    // From the next update on this flag holds back the entries until Escape clears it.
    creditsShown = true;
    ZarkinVask::setVisible(creditsPicture, true);
    ZarkinVask::setVisible(creditsHint, true);
}

void TitleScreen::askQuit(MenuItem*)
{
    // Only opens the dialog; its yes choice was tied to quitGame in initialize, and its no choice
    // to closeQuitConfirmation.
    if (quitConfirmation) {
        quitConfirmation->open();
    }
}

} // namespace ZarkinVask::Menu
