/*
 * Runs a Yes/No dialog that slides in from a parked place, takes the menu keys while open and
 * slides out again. create builds the parts and leaves them parked, open resets the choice and
 * starts the slides, and update turns keys into selection moves or callbacks. Sliding, showing and
 * hiding are all queued on one action list, so the order of the calls decides what is seen, and
 * nothing moves unless update runs.
 */
#include "game/menus/ConfirmationMenu.h"

#include <string>

#include "engine/actions/Easing.h"
#include "engine/actions/GraphicsActions.h"
#include "engine/actions/TransformActions.h"
#include "engine/core/InputSystem.h"
#include "engine/graphics/AnimationComponent.h"
#include "engine/graphics/Sprite.h"
#include "engine/graphics/TexturedNode.h"
#include "engine/objects/ObjectFactory.h"
#include "engine/resources/ResourceManager.h"
#include "engine/sound/Sound.h"
#include "game/flow/level/HudLayer.h"
#include "game/menus/MenuCommon.h"

namespace ZarkinVask {

using namespace DEVizedu2;
using DEVizedu2::Objects::MenuItem;

namespace {

const std::string confirmationMenuArchetypeText = R"({"Type" : "ConfirmationMenu",    "Transform" : {}   })";

constexpr const char* YesTexture = "Resources/Textures/Menu_Yes.png";
constexpr const char* NoTexture = "Resources/Textures/Menu_No.png";
constexpr const char* BoxTexture = "Resources/Textures/Menu_ConfirmationBox.png";
constexpr float ItemWidth = 45.0f;
constexpr float ItemHeight = 29.0f;
constexpr float BoxWidth = 399.0f;
constexpr float BoxHeight = 144.0f;
constexpr float CursorWidth = 100.0f;
constexpr float CursorHeight = 20.0f;
constexpr float SlideInTime = 0.5f;
constexpr float SlideInPeriod = 0.6f;
constexpr float SlideOutTime = 0.15f;
constexpr float BumpDistance = 7.0f;

} // namespace

ConfirmationMenu* ConfirmationMenu::create(Choice onYes, Choice onNo)
{
    if (!ObjectFactory::instance) {
        return nullptr;
    }
    auto* dialog = new ConfirmationMenu;
    ObjectFactory::instance->registerObject(ResourceManager::getArchetypeFromText(confirmationMenuArchetypeText),
                                            dialog, true);

    MenuItem* items[] = {MenuItem::create(YesTexture, YesTexture, ItemWidth, ItemHeight, onYes),
                         MenuItem::create(NoTexture, NoTexture, ItemWidth, ItemHeight, onNo), nullptr};
    dialog->menu = Objects::Menu::create(items);
    if (dialog->menu) {
        const auto count = static_cast<float>(dialog->menu->items.size());
        Objects::layoutMenuRow(dialog->menu->items.begin(), dialog->menu->items.end(),
                               (count + 1.0f) * -ItemSpacing * 0.5f, ItemSpacing);
    }
    dialog->box = Objects::TexturedNode::create(BoxTexture, BoxWidth, BoxHeight, true);
    dialog->boxTarget = {0.0f, 0.0f};
    dialog->cursor = Objects::Sprite::create(BrushStrokeAnimation, CursorWidth, CursorHeight);
    if (auto* animation = dialog->cursor ? dialog->cursor->getComponent<AnimationComponent>() : nullptr) {
        animation->looping = false;
    }

    dialog->moveSound = ResourceManager::get<Sound>(MenuMoveSoundFile);
    dialog->selectSound = ResourceManager::get<Sound>(MenuSelectSoundFile);
    dialog->openSound = ResourceManager::get<Sound>(ScrollOpenSoundFile);
    dialog->closeSound = ResourceManager::get<Sound>(ScrollCloseSoundFile);

    // The box joins the HUD first, so it draws beneath the items and the cursor at the same depth.
    moveToHud(dialog->box);
    moveToHud(dialog->cursor);
    if (dialog->menu) {
        for (MenuItem* item : dialog->menu->items) {
            moveToHud(item);
        }
    }

    // This first call queues the hiding ahead of the parking slides, so the parts do not show
    // while they travel. The second one lands behind the menu's blocking move.
    dialog->setVisible(false);
    dialog->hide();
    dialog->isOpen = false;
    dialog->setVisible(false);
    // Escape thus runs the same callback as the No item. The move must come after that item is
    // made, since it empties onNo.
    dialog->onCancel = std::move(onNo);
    return dialog;
}

ConfirmationMenu::~ConfirmationMenu() = default;

void ConfirmationMenu::update(float)
{
    // Runs before the check for a closed dialog so that the slide-out and the hiding queued behind
    // it can finish after close. The step is fixed; the passed time is ignored.
    actions.update(MenuStep);
    // open sets skipNextUpdate so that the key press that opened the dialog is not also taken as
    // an answer.
    if (!isOpen || skipNextUpdate) {
        skipNextUpdate = false;
        return;
    }
    if (InputSystem::isKeyTriggered(MenuKey::Down) || InputSystem::isKeyTriggered(MenuKey::Right)) {
        if (menu) {
            menu->next();
            // next has already moved the selection, so the bump and the cursor go to the newly
            // chosen item.
            bumpNext(menu->currentItem());
            moveCursor(menu->currentItem());
        }
        playMoveSound(moveSound);
    }
    if (InputSystem::isKeyTriggered(MenuKey::Up) || InputSystem::isKeyTriggered(MenuKey::Left)) {
        if (menu) {
            menu->previous();
            bumpPrevious(menu->currentItem());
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
    if (InputSystem::isKeyTriggered(MenuKey::Escape) && onCancel) {
        onCancel(nullptr);
    }
    stepCursor(cursor);
}

void ConfirmationMenu::open()
{
    // A close less than 0.15 s ago still has its slide and the hides behind it queued; left in,
    // they would make the reopened dialog vanish.
    actions.clear();
    actions.actionCount = 0;
    resetSelection();
    isOpen = true;
    setVisible(true);
    show();
    skipNextUpdate = true;
}

void ConfirmationMenu::close()
{
    // hide comes before isOpen is cleared because it plays the closing sound only while the dialog
    // is open. setVisible comes after it so that the items stay visible until the menu's slide
    // ends.
    hide();
    isOpen = false;
    setVisible(false);
}

void ConfirmationMenu::show()
{
    if (box) {
        actions.addAction(new EaseElasticOut(new MoveTo(box, SlideInTime, boxTarget.x, boxTarget.y, false),
                                             SlideInPeriod),
                          SlideLane);
    }
    actions.addAction(new EaseElasticOut(new MoveTo(menu, SlideInTime, 0.0f, MenuY, false), SlideInPeriod),
                      SlideLane);
    const float cursorX = menu && menu->currentItem() ? positionOf(menu->currentItem()).x : 0.0f;
    actions.addAction(new EaseElasticOut(new MoveTo(cursor, SlideInTime, cursorX, MenuY, false), SlideInPeriod),
                      CursorLane);
    playSound(openSound);
}

void ConfirmationMenu::hide()
{
    if (box) {
        actions.addAction(new MoveTo(box, SlideOutTime, 0.0f, ParkedY, false), SlideLane);
    }
    // Blocking, unlike the box's move before it: box and menu leave together, and whatever is
    // queued next on SlideLane waits for both.
    actions.addAction(new MoveTo(menu, SlideOutTime, 0.0f, ParkedY, true), SlideLane);
    actions.addAction(new MoveTo(cursor, SlideOutTime, 0.0f, ParkedY, true), CursorLane);
    if (isOpen) {
        playSound(closeSound);
    }
}

void ConfirmationMenu::setVisible(bool visible)
{
    const auto toggle = [visible](GameObject* object) -> Action* {
        if (visible) {
            return new Show(object, false);
        }
        return new Hide(object, false);
    };
    if (menu) {
        for (MenuItem* item : menu->items) {
            actions.addAction(toggle(item), SlideLane);
        }
    }
    actions.addAction(toggle(box), SlideLane);
    // Kept off CursorLane, which moveCursor clears, so that a key press cannot discard it.
    actions.addAction(toggle(cursor), CursorShowLane);
}

void ConfirmationMenu::resetSelection()
{
    if (!menu || menu->items.empty()) {
        return;
    }
    if (MenuItem* current = menu->currentItem()) {
        current->showNormal();
    }
    // create lists No after Yes, so Enter pressed straight away declines. open calls this before
    // show, which aims the cursor at the current item.
    menu->current = std::prev(menu->items.end());
    menu->currentItem()->showSelected();
}

void ConfirmationMenu::moveCursor(MenuItem* item)
{
    restartCursor(cursor);
    // Drops a slide-in still under way, which would otherwise pull the cursor back to the item it
    // was aimed at; the move of zero duration then puts it at the new one.
    actions.clearLane(CursorLane);
    actions.addAction(new MoveTo(cursor, 0.0f, positionOf(item).x, MenuY, false), CursorLane);
}

void ConfirmationMenu::bumpNext(MenuItem* item)
{
    // The nudge follows the direction of travel: 7 units right here, 7 left in bumpPrevious.
    bumpItem(actions, item, {BumpDistance, 0.0f}, BumpLane);
}

void ConfirmationMenu::bumpPrevious(MenuItem* item)
{
    bumpItem(actions, item, {-BumpDistance, 0.0f}, BumpLane);
}

} // namespace ZarkinVask
