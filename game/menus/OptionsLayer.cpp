/*
 * Runs a panel of settings on the HUD: key presses change the window or the volume of a channel
 * group, and the pictures follow. The constructor builds the pieces and queues them to be hidden
 * and parked out of sight; open() shows them and slides them in, close() reverses that. update()
 * steps the tween list even while the panel is closed, but reads keys only while it is open. Moves
 * go through lanes of that list, while the volume bars' pictures are switched directly. slideIn()
 * reads the current entry and slideOut() reads isOpen, so the order of the steps in open() and
 * close() matters.
 */
#include "game/menus/OptionsLayer.h"

#include <algorithm>
#include <string>

#include "engine/actions/Easing.h"
#include "engine/actions/GraphicsActions.h"
#include "engine/actions/TransformActions.h"
#include "engine/core/Core.h"
#include "engine/core/InputSystem.h"
#include "engine/core/UserInterfaceSystem.h"
#include "engine/core/Win32.h"
#include "engine/graphics/AnimationComponent.h"
#include "engine/graphics/Menu.h"
#include "engine/graphics/Sprite.h"
#include "engine/graphics/TexturedNode.h"
#include "engine/resources/ResourceManager.h"
#include "engine/sound/Sound.h"
#include "engine/sound/SoundSystem.h"
#include "game/flow/level/HudLayer.h"
#include "game/menus/MenuCommon.h"

namespace ZarkinVask::Menu {

using namespace DEVizedu2;
using DEVizedu2::Objects::MenuItem;
using DEVizedu2::Objects::TexturedNode;

namespace {

constexpr const char* BackgroundTexture = "Resources/Textures/Options/Options_Background.png";
constexpr const char* OnTexture = "Resources/Textures/Options/Options_On.png";
constexpr const char* OffTexture = "Resources/Textures/Options/Options_Off.png";
constexpr const char* ResolutionTextures[] = {"Resources/Textures/Options/Options_1280x720.png",
                                              "Resources/Textures/Options/Options_1024x768.png"};
constexpr const char* NoteTexture = "Resources/Textures/Options_ResolutionNote.png";
constexpr const char* BarTexturePrefix = "Resources/Textures/Options/Options_Bar";
constexpr const char* EntryTextures[] = {
    "Resources/Textures/Options/Options_Resolution.png", "Resources/Textures/Options/Options_Fullscreen.png",
    "Resources/Textures/Options/Options_Music.png", "Resources/Textures/Options/Options_SoundEffects.png",
    "Resources/Textures/Options/Options_Return.png"};

constexpr float BackgroundWidth = 550.0f;
constexpr float BackgroundHeight = 274.0f;
constexpr float ValueWidth = 130.0f;
constexpr float ValueHeight = 33.0f;
constexpr float NoteWidth = 246.0f;
constexpr float NoteHeight = 118.0f;
constexpr Vec2 NotePosition{-450.0f, 120.0f};
constexpr Vec2 NoteShrunk{100.0f, 50.0f};
constexpr float NoteFadeInTime = 0.2f;
constexpr float NoteGrowTime = 0.5f;
constexpr float NoteShrinkRate = 0.6f;
constexpr float NoteFadeOutTime = 0.3f;
constexpr float EntryWidth = 163.0f;
constexpr float EntryHeight = 35.0f;
constexpr float EntrySpacing = 40.0f;
constexpr float CursorWidth = 200.0f;
constexpr float CursorHeight = 40.0f;
constexpr float BarWidth = 122.0f;
constexpr float BarHeight = 29.0f;

constexpr float MenuX = -80.0f;
constexpr float ValueX = 100.0f;
// The values sit beside their entries: with a spacing of 40 the rows from Resolution to
// SoundEffects are at 80, 40, 0 and -40. These heights are written out, so a change of
// EntrySpacing must be carried over to them.
constexpr float FullscreenValueY = 40.0f;
constexpr float ResolutionValueY = 80.0f;
constexpr Vec2 MusicBarPosition{100.0f, 0.0f};
constexpr Vec2 EffectsBarPosition{100.0f, -40.0f};
constexpr float ParkedY = -600.0f;
constexpr float SlideInTime = 0.5f;
constexpr float SlideInPeriod = 0.6f;
constexpr float SlideOutTime = 0.15f;
constexpr float BumpDistance = 7.0f;

// Callback of the entries other than Return. readKeys() does the toggling on Enter itself, and the
// two volumes answer to Left and Right.
void nothing(MenuItem*) {}

ActionList* nonBlockingList()
{
    auto* list = new ActionList;
    list->blocking = false;
    return list;
}

Action* showOrHide(GameObject* object, bool visible)
{
    if (visible) {
        return new Show(object, false);
    }
    return new Hide(object, false);
}

// Without a sound system the change is dropped here, while the callers still keep the volume and
// move the bar.
void setGroupVolume(int group, float volume)
{
    if (SoundSystem::fmodSystem) {
        SoundSystem::fmodSystem->setGroupVolume(SoundSystem::channelGroups[group], volume);
    }
}

} // namespace

Win32* gameWindow()
{
    const auto* userInterface = Core::system<UserInterfaceSystem>();
    return userInterface ? userInterface->window : nullptr;
}

VolumeBar::VolumeBar(float volume)
{
    for (int i = 0; i <= Steps; ++i) {
        TexturedNode* bar =
            TexturedNode::create(BarTexturePrefix + std::to_string(i) + ".png", BarWidth, BarHeight, true);
        moveToHud(bar);
        ZarkinVask::setVisible(bar, false);
        bars.push_back(bar);
    }
    // Adding 0.5 before the cut to an integer rounds to the nearest tenth: 0.74 gives 7.9 and
    // picture 7, 0.75 gives 8.0 and picture 8. Clamping the volume first keeps one that is out of
    // range from indexing outside bars.
    visibleBar = bars[static_cast<std::size_t>(std::clamp(static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * Steps + 0.5f), 0, Steps))];
}

int VolumeBar::visibleIndex() const
{
    const auto found = std::find(bars.begin(), bars.end(), visibleBar);
    return found == bars.end() ? -1 : static_cast<int>(found - bars.begin());
}

void VolumeBar::setVolume(float volume)
{
    ZarkinVask::setVisible(visibleBar, false);
    // Rounding also absorbs the error of repeated 0.1 steps: a sum of 0.6999999 still gives
    // picture 7, where a plain cut would give 6.
    const int index = std::clamp(static_cast<int>(static_cast<float>(std::clamp(volume, 0.0f, 1.0f) * Steps) + 0.5f), 0, Steps);
    visibleBar = bars[static_cast<std::size_t>(index)];
    ZarkinVask::setVisible(visibleBar, true);
}

// Every picture travels, the hidden ones too, so that setVolume() can swap pictures in place
// without moving anything.
ActionList* VolumeBar::slideInList() const
{
    ActionList* list = nonBlockingList();
    for (TexturedNode* bar : bars) {
        list->addAction(new EaseElasticOut(new MoveTo(bar, SlideInTime, position.x, position.y, false), SlideInPeriod),
                        0);
    }
    return list;
}

ActionList* VolumeBar::slideOutList() const
{
    ActionList* list = nonBlockingList();
    for (TexturedNode* bar : bars) {
        list->addAction(new MoveTo(bar, SlideOutTime, position.x, ParkedY, false), 0);
    }
    return list;
}

OptionsLayer::OptionsLayer()
{
    moveSound = ResourceManager::get<Sound>(MenuMoveSoundFile);
    selectSound = ResourceManager::get<Sound>(MenuSelectSoundFile);
    openSound = ResourceManager::get<Sound>(ScrollOpenSoundFile);
    closeSound = ResourceManager::get<Sound>(ScrollCloseSoundFile);

    background = TexturedNode::create(BackgroundTexture, BackgroundWidth, BackgroundHeight, true);
    onPicture = TexturedNode::create(OnTexture, ValueWidth, ValueHeight, true);
    offPicture = TexturedNode::create(OffTexture, ValueWidth, ValueHeight, true);
    for (std::size_t i = 0; i < resolutionPictures.size(); ++i) {
        resolutionPictures[i] = TexturedNode::create(ResolutionTextures[i], ValueWidth, ValueHeight, true);
    }
    resolutionNote = TexturedNode::create(NoteTexture, NoteWidth, NoteHeight, true);
    place(resolutionNote, NotePosition);

    MenuItem* items[EntryCount + 1] = {};
    for (int i = 0; i < EntryCount; ++i) {
        const MenuItem::Callback onEnter =
            i == Return ? MenuItem::Callback(this, &OptionsLayer::close) : MenuItem::Callback(&nothing);
        items[i] = MenuItem::create(EntryTextures[i], EntryTextures[i], EntryWidth, EntryHeight, onEnter);
    }
    menu = Objects::Menu::create(items);
    if (menu) {
        // The start height for five entries is (5 + 1) * 40 * 0.5 = 120, one spacing above the 80
        // that ResolutionValueY gives the first row's value.
        Objects::layoutMenuColumn(menu->items.begin(), menu->items.end(),
                                  (static_cast<float>(menu->items.size()) + 1.0f) * EntrySpacing * 0.5f,
                                  EntrySpacing);
    }

    cursor = Objects::Sprite::create(BrushStrokeAnimation, CursorWidth, CursorHeight);
    if (auto* animation = cursor ? cursor->getComponent<AnimationComponent>() : nullptr) {
        // Not looping, so the stroke is painted once for each restartCursor().
        animation->looping = false;
    }

    for (GameObject* piece : std::initializer_list<GameObject*>{background, onPicture, offPicture,
                                                                resolutionPictures[0], resolutionPictures[1],
                                                                resolutionNote, cursor}) {
        moveToHud(piece);
    }
    if (menu) {
        for (MenuItem* item : menu->items) {
            moveToHud(item);
        }
    }

    const MenuVolumes& volumes = knownMenuVolumes();
    musicVolume = volumes.music;
    effectsVolume = volumes.effects;
    musicBar = std::make_unique<VolumeBar>(musicVolume);
    // Set before slideOut() below, whose tweens take their x from it.
    musicBar->position = MusicBarPosition;
    effectsBar = std::make_unique<VolumeBar>(effectsVolume);
    effectsBar->position = EffectsBarPosition;

    // Needs both bars already built, since showAll() reaches into them. Here the hides are queued
    // ahead of the slide, the reverse of close().
    showAll(false);
    slideOut();
    ZarkinVask::setVisible(resolutionNote, false);
}

OptionsLayer::~OptionsLayer() = default;

MenuItem* OptionsLayer::entry(int index) const
{
    if (!menu || index < 0 || index >= static_cast<int>(menu->items.size())) {
        return nullptr;
    }
    return *std::next(menu->items.begin(), index);
}

bool OptionsLayer::isCurrent(int index) const
{
    // Testing entry(index) first keeps a missing entry from matching an empty current item, where
    // both would be null.
    return menu && entry(index) && menu->currentItem() == entry(index);
}

void OptionsLayer::update(float)
{
    // Runs while closed as well, so that the slide and the hides queued by close() can finish.
    actions.update(MenuStep);
    if (!isOpen) {
        return;
    }
    // PauseLayer opens this panel on Enter, with Return as the current entry. If that same press
    // were read here, it would activate Return and close the panel at once.
    if (skipNextUpdate) {
        skipNextUpdate = false;
        return;
    }
    readKeys();
    stepCursor(cursor);
}

void OptionsLayer::readKeys()
{
    const bool sideHeld = InputSystem::isKeyDown(MenuKey::Left) || InputSystem::isKeyDown(MenuKey::Right);
    holdTimer = sideHeld ? holdTimer + MenuStep : 0.0f;

    if (InputSystem::isKeyTriggered(MenuKey::Down)) {
        playMoveSound(moveSound);
        if (menu) {
            menu->next();
            bumpDown(menu->currentItem());
            moveCursor(menu->currentItem());
        }
    } else if (InputSystem::isKeyTriggered(MenuKey::Up)) {
        playMoveSound(moveSound);
        if (menu) {
            menu->previous();
            bumpUp(menu->currentItem());
            moveCursor(menu->currentItem());
        }
    }

    if (InputSystem::isKeyTriggered(MenuKey::Enter)) {
        // The toggles are done here because the callback of these two entries is nothing(); for
        // Return, activate() reaches close().
        if (isCurrent(Resolution)) {
            toggleResolution();
        } else if (isCurrent(Fullscreen)) {
            toggleFullscreen();
        }
        playSound(selectSound);
        if (menu) {
            menu->activate();
        }
    }

    sideKeys();

    // The note is left alone after Escape: if Resolution had just become current in this update,
    // updateNote() would show the note although close() has hidden it.
    if (InputSystem::isKeyTriggered(MenuKey::Escape)) {
        playSound(selectSound);
        close(nullptr);
    } else {
        updateNote();
    }
}

// A fresh press acts on every entry but Return; a long hold repeats on the two volumes alone.
void OptionsLayer::sideKeys()
{
    const bool left = InputSystem::isKeyTriggered(MenuKey::Left);
    const bool right = !left && InputSystem::isKeyTriggered(MenuKey::Right);
    if (left || right) {
        const float step = left ? -VolumeStep : VolumeStep;
        if (isCurrent(Resolution)) {
            toggleResolution();
        } else if (isCurrent(Fullscreen)) {
            toggleFullscreen();
        } else if (isCurrent(Music)) {
            changeMusicVolume(step);
        } else if (isCurrent(SoundEffects)) {
            changeEffectsVolume(step);
        }
        playMoveSound(moveSound);
        return;
    }
    // Each update adds 0.016 to the timer, so the repeat starts after about 25 updates. From then
    // on every update moves the volume by 0.1, and about ten of them cover the whole range. The
    // toggles are left out, or the window would flip on each update; the repeats make no sound.
    if (holdTimer <= HoldRepeatDelay) {
        return;
    }
    float step = 0.0f;
    if (InputSystem::isKeyDown(MenuKey::Left)) {
        step = -VolumeStep;
    } else if (InputSystem::isKeyDown(MenuKey::Right)) {
        step = VolumeStep;
    }
    if (step != 0.0f && isCurrent(Music)) {
        changeMusicVolume(step);
    } else if (step != 0.0f && isCurrent(SoundEffects)) {
        changeEffectsVolume(step);
    }
}

// Acts only on a change, with noteShown as the memory; otherwise new tweens would be queued on
// every update. The note is wanted under the same condition in which toggleResolution() has an
// effect: there is a window and it is not full screen.
void OptionsLayer::updateNote()
{
    const Win32* window = gameWindow();
    const bool wanted = isCurrent(Resolution) && window && !window->fullScreen;
    if (wanted && !noteShown) {
        noteShown = true;
        actions.addAction(new Show(resolutionNote, false), NoteLane);
        actions.addAction(new FadeIn(resolutionNote, NoteFadeInTime, false), NoteLane);
        actions.addAction(
            new EaseElasticOut(new ScaleTo(resolutionNote, NoteGrowTime, NoteWidth, NoteHeight, false), SlideInPeriod),
            NoteLane);
    } else if (!wanted && noteShown) {
        noteShown = false;
        actions.addAction(
            new EaseOut(new ScaleTo(resolutionNote, NoteGrowTime, NoteShrunk.x, NoteShrunk.y, false), NoteShrinkRate),
            NoteLane);
        actions.addAction(new FadeOut(resolutionNote, NoteFadeOutTime, true), NoteLane);
        actions.addAction(new Hide(resolutionNote, false), NoteLane);
    }
}

void OptionsLayer::open()
{
    if (menu && !menu->items.empty()) {
        // The old entry goes back to its normal look before current moves on, or two entries would
        // look selected.
        if (MenuItem* current = menu->currentItem()) {
            current->showNormal();
        }
        menu->current = std::prev(menu->items.end());
        menu->currentItem()->showSelected();
    }
    showAll(true);
    slideIn();
    // PauseLayer takes its own menu back as soon as it finds this false while a sub-screen is up,
    // so it must be set by the time open() returns.
    isOpen = true;
}

void OptionsLayer::close(MenuItem*)
{
    // Hidden directly, since the Escape path does not run updateNote().
    ZarkinVask::setVisible(resolutionNote, false);
    skipNextUpdate = true;
    // Must run before isOpen is cleared, because slideOut() plays the close sound only while it is
    // set. The hides of showAll() are queued behind the slide.
    slideOut();
    showAll(false);
    isOpen = false;
}

void OptionsLayer::showAll(bool visible)
{
    const Win32* window = gameWindow();
    const bool fullScreen = window && window->fullScreen;
    actions.addAction(showOrHide(background, visible), PieceLane);
    if (visible) {
        actions.addAction(new Show(fullScreen ? onPicture : offPicture, false), PieceLane);
        actions.addAction(new Show(resolutionPictures[static_cast<std::size_t>(resolutionIndex)], false), PieceLane);
    } else {
        actions.addAction(new Hide(onPicture, false), PieceLane);
        actions.addAction(new Hide(offPicture, false), PieceLane);
        for (TexturedNode* picture : resolutionPictures) {
            actions.addAction(new Hide(picture, false), PieceLane);
        }
    }
    if (menu) {
        for (MenuItem* item : menu->items) {
            actions.addAction(showOrHide(item, visible), PieceLane);
        }
    }
    actions.addAction(showOrHide(cursor, visible), PieceLane);
    // These change at once and not through PieceLane, so on close() the bars vanish before their
    // slide.
    ZarkinVask::setVisible(musicBar->visibleBar, visible);
    ZarkinVask::setVisible(effectsBar->visibleBar, visible);
}

void OptionsLayer::slideIn()
{
    const auto ease = [this](GameObject* piece, Vec2 target, int lane) {
        actions.addAction(new EaseElasticOut(new MoveTo(piece, SlideInTime, target.x, target.y, false), SlideInPeriod),
                          lane);
    };
    ease(background, {0.0f, 0.0f}, PieceLane);
    // Both pictures of a pair travel, so that a toggle finds the other one already in place.
    ease(onPicture, {ValueX, FullscreenValueY}, PieceLane);
    ease(offPicture, {ValueX, FullscreenValueY}, PieceLane);
    for (TexturedNode* picture : resolutionPictures) {
        ease(picture, {ValueX, ResolutionValueY}, PieceLane);
    }
    ease(menu, {MenuX, 0.0f}, PieceLane);
    const float cursorY = menu ? positionOf(menu->currentItem()).y : 0.0f;
    ease(cursor, {MenuX, cursorY}, CursorLane);
    actions.addAction(musicBar->slideInList(), PieceLane);
    actions.addAction(effectsBar->slideInList(), PieceLane);
    playSound(openSound);
}

void OptionsLayer::slideOut()
{
    actions.addAction(new MoveTo(background, SlideOutTime, 0.0f, ParkedY, false), PieceLane);
    for (GameObject* picture : std::initializer_list<GameObject*>{onPicture, offPicture, resolutionPictures[0],
                                                                  resolutionPictures[1]}) {
        actions.addAction(new MoveTo(picture, SlideOutTime, ValueX, ParkedY, false), PieceLane);
    }
    actions.addAction(new MoveTo(menu, SlideOutTime, MenuX, ParkedY, true), PieceLane);
    actions.addAction(musicBar->slideOutList(), PieceLane);
    actions.addAction(effectsBar->slideOutList(), PieceLane);
    actions.addAction(new MoveTo(cursor, SlideOutTime, MenuX, ParkedY, true), CursorLane);
    if (isOpen) {
        playSound(closeSound);
    }
}

void OptionsLayer::showFullscreenState(bool fullScreen)
{
    ZarkinVask::setVisible(offPicture, !fullScreen);
    ZarkinVask::setVisible(onPicture, fullScreen);
}

void OptionsLayer::toggleFullscreen()
{
    Win32* window = gameWindow();
    if (!window) {
        return;
    }
    window->setFullScreen(!window->fullScreen);
    // Reads the state back from the window after the call, so the picture follows what the window
    // reports and not what was asked for.
    showFullscreenState(window->fullScreen);
}

void OptionsLayer::toggleResolution()
{
    Win32* window = gameWindow();
    // In full screen nothing changes, not even the index, so the index and the picture shown stay
    // in step.
    if (!window || window->fullScreen) {
        return;
    }
    resolutionIndex = 1 - resolutionIndex;
    ZarkinVask::setVisible(resolutionPictures[0], resolutionIndex == 0);
    ZarkinVask::setVisible(resolutionPictures[1], resolutionIndex == 1);
    const WindowSize& size = windowSizes[static_cast<std::size_t>(resolutionIndex)];
    window->setClientSize(size.width, size.height);
}

void OptionsLayer::changeMusicVolume(float step)
{
    // Clamped before it is kept: one step up from 0.95 gives 1 and not 1.05.
    musicVolume = std::clamp(musicVolume + step, 0.0f, 1.0f);
    // PauseLayer reads this kept value when it closes, so its fade ends on the new volume and not
    // on the old one.
    menuVolumes().music = musicVolume;
    setGroupVolume(SoundSystem::MusicGroup, musicVolume);
    musicBar->setVolume(musicVolume);
}

void OptionsLayer::changeEffectsVolume(float step)
{
    effectsVolume = std::clamp(effectsVolume + step, 0.0f, 1.0f);
    menuVolumes().effects = effectsVolume;
    setGroupVolume(SoundSystem::SoundEffectsGroup, effectsVolume);
    effectsBar->setVolume(effectsVolume);
}

void OptionsLayer::moveCursor(MenuItem* item)
{
    restartCursor(cursor);
    // Drops a slide-in that is still running in this lane, which would otherwise pull the cursor
    // on to the entry it was aimed at.
    actions.clearLane(CursorLane);
    actions.addAction(new MoveTo(cursor, 0.0f, MenuX, positionOf(item).y, false), CursorLane);
}

void OptionsLayer::bumpUp(MenuItem* item)
{
    bumpItem(actions, item, {0.0f, BumpDistance}, BumpLane);
}

void OptionsLayer::bumpDown(MenuItem* item)
{
    bumpItem(actions, item, {0.0f, -BumpDistance}, BumpLane);
}

} // namespace ZarkinVask::Menu
