/*
 * Drives the in-game pause menu: Escape opens it, which halts the game and fades the music, and
 * its entries lead to sub-screens, to questions before leaving, or back to the game. Two flags
 * steer it: isOpen means that the menu itself is up, subScreenOpen that the options panel or a
 * question has taken its place. update() watches for that sub-screen to close and then brings the
 * menu back. The how-to-play screen and the credits leave isOpen set. Slides, hides and the music
 * fade run through one tween list, which is stepped in every update, also after the menu has
 * closed.
 */
#include "game/menus/PauseLayer.h"

#include "engine/graphics/GraphicsSystem.h"
#include "engine/actions/Easing.h"
#include "engine/actions/GraphicsActions.h"
#include "engine/actions/SoundActions.h"
#include "engine/actions/TransformActions.h"
#include "engine/core/Core.h"
#include "engine/core/GameStateManager.h"
#include "engine/core/InputSystem.h"
#include "engine/graphics/AnimationComponent.h"
#include "engine/graphics/GraphicsComponent.h"
#include "engine/graphics/Menu.h"
#include "engine/graphics/Sprite.h"
#include "engine/graphics/TexturedNode.h"
#include "engine/objects/ObjectFactory.h"
#include "engine/resources/ResourceManager.h"
#include "engine/sound/Sound.h"
#include "engine/sound/SoundSystem.h"
#include "game/flow/SaveState.h"
#include "game/flow/level/HudLayer.h"
#include "game/flow/worldmap/WorldMap.h"
#include "game/menus/ConfirmationMenu.h"
#include "game/menus/HowToPlayScreen.h"
#include "game/menus/MenuCommon.h"
#include "game/menus/OptionsLayer.h"
#include "game/menus/TitleScreen.h"

namespace ZarkinVask {

using namespace DEVizedu2;
using DEVizedu2::Objects::MenuItem;

namespace {

constexpr const char* SubScreenArchetype = "Resources/Paused.qfo";
constexpr const char* DimArchetype = "Resources/stretch.qfo";
constexpr const char* ScrollTexture = "Resources/Textures/PauseMenu_Background.png";

struct Entry {
    const char* texture;
    float height;
    void (Menu::PauseLayer::*onEnter)(MenuItem*);
};
constexpr Entry Entries[] = {
    {"Resources/Textures/PauseMenu_ResumeGame.png", 43.0f, &Menu::PauseLayer::resume},
    {"Resources/Textures/PauseMenu_Options.png", 42.0f, &Menu::PauseLayer::showOptions},
    {"Resources/Textures/PauseMenu_HowToPlay.png", 48.0f, &Menu::PauseLayer::showHowToPlay},
    {"Resources/Textures/PauseMenu_Credits.png", 39.0f, &Menu::PauseLayer::showCredits},
    {"Resources/Textures/PauseMenu_ReturnToMap.png", 46.0f, &Menu::PauseLayer::askReturnToMap},
    {"Resources/Textures/PauseMenu_ReturnToTitle.png", 43.0f, &Menu::PauseLayer::askReturnToTitle},
    {"Resources/Textures/PauseMenu_QuitGame.png", 43.0f, &Menu::PauseLayer::askQuit},
};
constexpr int EntryCount = static_cast<int>(std::size(Entries));
constexpr float EntryWidth = 185.0f;
constexpr float EntrySpacing = 45.0f;

constexpr float ScrollWidth = 300.0f;
constexpr float ScrollHeight = 512.0f;
constexpr Vec2 DimStretch{1280.0f, 730.0f};
constexpr float DimDepth = -100.0f;
// Starts fully transparent; open() fades it to DimAlpha.
constexpr Color DimColor{0.2f, 0.2f, 0.2f, 0.0f};
constexpr float DimAlpha = 0.3f;
constexpr float DimInTime = 0.3f;
constexpr float DimOutTime = 0.5f;
constexpr float MusicFadeTime = 0.5f;
constexpr float CursorWidth = 200.0f;
constexpr float CursorHeight = 40.0f;
constexpr float CreditsWidth = 1280.0f;
constexpr float CreditsHeight = 721.0f;
constexpr float CreditsDepth = 10.0f;
constexpr float HintWidth = 262.5f;
constexpr float HintHeight = 105.0f;
constexpr Vec2 HintPosition{500.0f, 320.0f};
// One above CreditsDepth, so the hint lies over the picture.
constexpr float HintDepth = 11.0f;

constexpr float SlideInTime = 0.5f;
constexpr float SlideInPeriod = 0.6f;
constexpr float ScrollOutTime = 0.35f;
constexpr float MenuOutTime = 0.15f;
constexpr float ParkedY = 600.0f;
constexpr float BumpDistance = 7.0f;

ISystem* systemOfType(SystemType type)
{
    return Core::instance ? Core::instance->getSystem(type) : nullptr;
}

void setSuspended(SystemType type, bool suspended)
{
    if (ISystem* system = systemOfType(type)) {
        if (suspended) {
            system->flags |= SystemFlags::Suspended;
        } else {
            system->flags &= static_cast<unsigned char>(~SystemFlags::Suspended);
        }
    }
}

float keptMusicVolume()
{
    return knownMenuVolumes().music;
}

template <class T>
T* createSubScreen(const std::string& archetypeFile)
{
    return createFromArchetype<T>(archetypeFile, true);
}

} // namespace

void quitGame(MenuItem*)
{
    if (Core::instance) {
        Core::instance->running = false;
    }
}

void goToWorldMap(MenuItem*)
{
    // The fade that would bring the music back goes with this state's objects.
    restoreMusicVolume();
    // The pause is not lifted here. When the choice comes from the map dialog, isOpen or
    // subScreenOpen is still set, and PauseLayer's destructor lifts it.
    if (GameStateManager::instance) {
        GameStateManager::instance->setNextState(new WorldMap);
    }
}

namespace Menu {

// A plain switch and not a count: a repeated call changes nothing, and one call with false ends
// the pause however often it was set.
void setGamePaused(bool paused)
{
    if (Core::instance) {
        Core::instance->paused = paused;
    }
    setSuspended(SystemType::Physics, paused);
    setSuspended(SystemType::Behavior, paused);
}

OptionsLayer* PauseLayer::createOptionsLayer(const std::string& archetypeFile)
{
    return createSubScreen<OptionsLayer>(archetypeFile);
}

HowToPlayScreen* PauseLayer::createHowToPlayScreen(const std::string& archetypeFile)
{
    return createSubScreen<HowToPlayScreen>(archetypeFile);
}

PauseLayer::PauseLayer()
{
    moveSound = ResourceManager::get<Sound>(MenuMoveSoundFile);
    selectSound = ResourceManager::get<Sound>(MenuSelectSoundFile);
    openSound = ResourceManager::get<Sound>(ScrollOpenSoundFile);
    closeSound = ResourceManager::get<Sound>(ScrollCloseSoundFile);

    scroll = Objects::TexturedNode::create(ScrollTexture, ScrollWidth, ScrollHeight, true);
    place(scroll, {0.0f, 0.0f});
    ZarkinVask::setVisible(scroll, false);

    MenuItem* items[EntryCount + 1] = {};
    for (int i = 0; i < EntryCount; ++i) {
        const Entry& entry = Entries[i];
        items[i] = MenuItem::create(entry.texture, entry.texture, EntryWidth, entry.height,
                                    MenuItem::Callback(this, entry.onEnter));
    }
    menu = Objects::Menu::create(items);
    if (menu) {
        // For seven entries the start height is (7 + 1) * 45 * 0.5 = 180; each entry added raises
        // it by half a spacing.
        Objects::layoutMenuColumn(menu->items.begin(), menu->items.end(),
                                  (static_cast<float>(menu->items.size()) + 1.0f) * EntrySpacing * 0.5f,
                                  EntrySpacing);
    }

    dim = ObjectFactory::instance ? ObjectFactory::instance->create(DimArchetype, true) : nullptr;
    if (TransformComponent* transform = transformOf(dim)) {
        transform->position = {0.0f, 0.0f};
        // Multiplied and not set, so the archetype's own scale still counts: a scale of 1 becomes
        // 1280 by 730.
        transform->scale = {transform->scale.x * DimStretch.x, transform->scale.y * DimStretch.y};
        transform->zOrder = DimDepth;
    }
    if (GraphicsComponent* graphics = graphicsOf(dim)) {
        graphics->color = DimColor;
        graphics->visible = true;
    }

    cursor = Objects::Sprite::create(BrushStrokeAnimation, CursorWidth, CursorHeight);
    if (auto* animation = cursor ? cursor->getComponent<AnimationComponent>() : nullptr) {
        animation->looping = false;
    }

    creditsPicture = Objects::TexturedNode::create(CreditsPictureTexture, CreditsWidth, CreditsHeight, true);
    creditsHint = Objects::TexturedNode::create(EscapeHintTexture, HintWidth, HintHeight, true);
    place(creditsHint, HintPosition);

    moveToHud(scroll);
    moveToHud(creditsPicture);
    moveToHud(creditsHint);
    moveToHud(cursor);
    if (menu) {
        for (MenuItem* item : menu->items) {
            moveToHud(item);
        }
    }
    moveToHud(dim);
    setDepth(creditsPicture, CreditsDepth);
    setDepth(creditsHint, HintDepth);

    howToPlay = createHowToPlayScreen(SubScreenArchetype);
    options = createOptionsLayer(SubScreenArchetype);
    // In each dialog the first callback does what was asked about and the second leads back to the
    // menu.
    titleConfirmation = ConfirmationMenu::create(MenuItem::Callback(this, &PauseLayer::returnToTitle),
                                                 MenuItem::Callback(this, &PauseLayer::returnToMainMenu));
    quitConfirmation = ConfirmationMenu::create(MenuItem::Callback(&quitGame),
                                                MenuItem::Callback(this, &PauseLayer::returnToMainMenu));
    mapConfirmation = ConfirmationMenu::create(MenuItem::Callback(&goToWorldMap),
                                               MenuItem::Callback(this, &PauseLayer::returnToMainMenu));

    // Queued before close(), so these hides stand ahead of its slide in ScrollLane. close() also
    // lifts any pause and queues a fade of the music to the kept volume.
    showItems(false);
    close();
    ZarkinVask::setVisible(creditsPicture, false);
    ZarkinVask::setVisible(creditsHint, false);
}

// The pause lives in Core and the systems, not in this object: deleted while the menu or a
// sub-screen is up, the layer would otherwise leave the game halted.
PauseLayer::~PauseLayer()
{
    if (isOpen || subScreenOpen) {
        setGamePaused(false);
    }
}

// The picture's own visibility is the state, with no flag beside it, which is why the picture is
// shown and hidden directly and not through the tween list.
bool PauseLayer::creditsShown() const
{
    return isVisible(creditsPicture);
}

bool PauseLayer::anyDialogOpen() const
{
    for (const ConfirmationMenu* dialog : {titleConfirmation, quitConfirmation, mapConfirmation}) {
        if (dialog && dialog->isOpen) {
            return true;
        }
    }
    return false;
}

// How-to-play and the credits need no test of their own, because isOpen stays set behind them.
bool PauseLayer::holdsKeys() const
{
    return isOpen || subScreenOpen || (options && options->isOpen) || anyDialogOpen();
}

void PauseLayer::update(float)
{
    if (isOpen && !subScreenOpen && !(howToPlay && howToPlay->isOpen) && !creditsShown()) {
        readMenuKeys();
    }
    // While a sub-screen is up, Escape is left to it. This test comes before the block below
    // clears subScreenOpen, so the press that closed the options panel cannot also close the menu
    // in the same update.
    if (!subScreenOpen && InputSystem::isKeyTriggered(MenuKey::Escape)) {
        handleEscape();
    }
    // The options panel and the dialogs are polled, so the menu returns whichever way they were
    // closed. Without an options panel to open, it comes back in the very update in which it left.
    if (subScreenOpen && !(options && options->isOpen) && !anyDialogOpen()) {
        subScreenOpen = false;
        returnToMainMenu(nullptr);
    }
    actions.update(MenuStep);
}

void PauseLayer::readMenuKeys()
{
    if (InputSystem::isKeyTriggered(MenuKey::Down) || InputSystem::isKeyTriggered(MenuKey::Right)) {
        if (menu) {
            menu->next();
            bumpItem(actions, menu->currentItem(), {0.0f, -BumpDistance}, BumpLane);
            moveCursor(menu->currentItem());
        }
        playMoveSound(moveSound);
    } else if (InputSystem::isKeyTriggered(MenuKey::Up) || InputSystem::isKeyTriggered(MenuKey::Left)) {
        if (menu) {
            menu->previous();
            bumpItem(actions, menu->currentItem(), {0.0f, BumpDistance}, BumpLane);
            moveCursor(menu->currentItem());
        }
        playMoveSound(moveSound);
    }
    if (InputSystem::isKeyTriggered(MenuKey::Enter)) {
        if (menu) {
            menu->activate();
        }
        playSound(selectSound);
    }
    stepCursor(cursor);
}

// Tested from the front screen to the back: how-to-play and the credits come before isOpen, which
// is still set behind them, or Escape would close the whole menu instead of the one screen.
void PauseLayer::handleEscape()
{
    if (howToPlay && howToPlay->isOpen) {
        howToPlay->close();
        showItems(true);
        playSound(selectSound);
    } else if (creditsShown()) {
        // No scrollIn() is needed, because showCredits() hid the items without moving them.
        showItems(true);
        ZarkinVask::setVisible(creditsPicture, false);
        ZarkinVask::setVisible(creditsHint, false);
        playSound(selectSound);
    } else if (isOpen) {
        close();
    } else {
        open();
    }
}

void PauseLayer::open()
{
    // Throws away what is left of an earlier close(), whose fades and hides would otherwise still
    // run against the tweens added below.
    actions.clear();
    if (menu && !menu->items.empty()) {
        if (MenuItem* current = menu->currentItem()) {
            current->showNormal();
        }
        menu->current = menu->items.begin();
        menu->currentItem()->showSelected();
    }
    if (dim) {
        actions.addAction(new FadeTo(dim, DimInTime, DimAlpha, false), FadeLane);
    }
    showItems(true);
    scrollIn();
    isOpen = true;
    setGamePaused(true);
    // Taken from the kept setting and not from the group's present volume, so opening the menu
    // again during a fade does not lower the music further. With a setting of 0.8 the target is
    // 0.8 times DuckedMusic.
    actions.addAction(new FadeChannelTo(SoundSystem::MusicGroup, MusicFadeTime, DuckedMusic * keptMusicVolume(), false),
                      FadeLane);
}

void PauseLayer::close()
{
    if (dim) {
        actions.addAction(new FadeOut(dim, DimOutTime, false), FadeLane);
    }
    // Comes before isOpen is cleared, because scrollOut() plays the close sound only while it is
    // set.
    scrollOut();
    showItems(false);
    isOpen = false;
    setGamePaused(false);
    actions.addAction(new FadeChannelTo(SoundSystem::MusicGroup, MusicFadeTime, keptMusicVolume(), false), FadeLane);
}

void PauseLayer::showItems(bool visible)
{
    const auto toggle = [visible](GameObject* object) -> Action* {
        if (visible) {
            return new Show(object, false);
        }
        return new Hide(object, false);
    };
    // Shows and hides share ScrollLane with the slides, so the order in which a caller calls this
    // and scrollIn() or scrollOut() decides which of them stands first in the lane.
    actions.addAction(toggle(scroll), ScrollLane);
    if (menu) {
        for (MenuItem* item : menu->items) {
            actions.addAction(toggle(item), ScrollLane);
        }
    }
    actions.addAction(toggle(cursor), ScrollLane);
}

void PauseLayer::scrollIn()
{
    actions.addAction(new EaseElasticOut(new MoveTo(scroll, SlideInTime, 0.0f, 0.0f, false), SlideInPeriod),
                      ScrollLane);
    actions.addAction(new EaseElasticOut(new MoveTo(menu, SlideInTime, 0.0f, 0.0f, false), SlideInPeriod),
                      ScrollLane);
    const Vec2 target = menu ? positionOf(menu->currentItem()) : Vec2{};
    actions.addAction(new EaseElasticOut(new MoveTo(cursor, SlideInTime, target.x, target.y, false), SlideInPeriod),
                      CursorLane);
    if (openSound && !openSound->isPlaying()) {
        openSound->play();
    }
}

void PauseLayer::scrollOut()
{
    actions.addAction(new MoveTo(scroll, ScrollOutTime, 0.0f, ParkedY, false), ScrollLane);
    actions.addAction(new MoveTo(menu, MenuOutTime, 0.0f, ParkedY, true), ScrollLane);
    actions.addAction(new MoveTo(cursor, MenuOutTime, 0.0f, ParkedY, true), CursorLane);
    if (isOpen) {
        playSound(closeSound);
    }
}

void PauseLayer::moveCursor(MenuItem* item)
{
    restartCursor(cursor);
    actions.clearLane(CursorLane);
    const Vec2 target = positionOf(item);
    actions.addAction(new MoveTo(cursor, 0.0f, target.x, target.y, false), CursorLane);
}

void PauseLayer::resume(MenuItem*)
{
    close();
}

void PauseLayer::showOptions(MenuItem*)
{
    // Cleared first, which keeps scrollOut() from playing the close sound; the panel plays its own
    // open sound. The game stays paused, since setGamePaused() is not called.
    isOpen = false;
    scrollOut();
    showItems(false);
    subScreenOpen = true;
    if (options) {
        options->open();
    }
}

void PauseLayer::showHowToPlay(MenuItem*)
{
    // Hides the items where they stand and leaves isOpen set; handleEscape() brings them back.
    showItems(false);
    if (howToPlay) {
        howToPlay->open();
    }
}

void PauseLayer::showCredits(MenuItem*)
{
    showItems(false);
    ZarkinVask::setVisible(creditsPicture, true);
    ZarkinVask::setVisible(creditsHint, true);
}

void PauseLayer::askReturnToMap(MenuItem*)
{
    // Before the tutorial is complete, or without a save state, the entry does nothing and the
    // menu stays up.
    if (SaveState::instance && SaveState::instance->tutorialComplete) {
        askWith(mapConfirmation);
    }
}

void PauseLayer::askReturnToTitle(MenuItem*)
{
    askWith(titleConfirmation);
}

void PauseLayer::askQuit(MenuItem*)
{
    askWith(quitConfirmation);
}

void PauseLayer::askWith(ConfirmationMenu* dialog)
{
    isOpen = false;
    scrollOut();
    showItems(false);
    subScreenOpen = true;
    if (dialog) {
        dialog->open();
    }
}

// Serves as the second callback of the three dialogs and as the way back from the options panel.
// The current entry is not reset, so the cursor returns to the one that was left, and the pause
// has held all the while.
void PauseLayer::returnToMainMenu(MenuItem*)
{
    for (ConfirmationMenu* dialog : {titleConfirmation, quitConfirmation, mapConfirmation}) {
        if (dialog) {
            dialog->close();
        }
    }
    showItems(true);
    scrollIn();
    isOpen = true;
}

void PauseLayer::returnToTitle(MenuItem*)
{
    // Lifts the pause before the next state is set, so the title does not start with physics and
    // behavior suspended.
    setGamePaused(false);
    close();
    // The fade back to the setting goes with this state's objects: the title starts at the setting.
    restoreMusicVolume();
    if (GameStateManager::instance) {
        GameStateManager::instance->setNextState(new TitleScreen);
    }
}

} // namespace Menu
} // namespace ZarkinVask
