/*
 * Builds and animates the level's HUD: the ghost slots, the collectable counter, the pause layer
 * and the selection marker. Loading creates a hidden icon and label for each ghost kind; showing a
 * kind later sends its icon to a slot, and the update then keeps its opacity and number in step
 * with the player's slots. Icons and labels are indexed by ghost kind but positions by slot, so
 * the two indices must not be mixed. Before loading there are no icons or labels, and the calls
 * that look them up do nothing for them.
 */
#include "game/flow/level/LevelHUD.h"

#include <cstdio>

#include "engine/actions/ActionComponent.h"
#include "engine/actions/ActionList.h"
#include "engine/actions/ActionSystem.h"
#include "engine/actions/Easing.h"
#include "engine/actions/GraphicsActions.h"
#include "engine/actions/ScriptActions.h"
#include "engine/actions/TransformActions.h"
#include "engine/core/Core.h"
#include "engine/graphics/GraphicsComponent.h"
#include "engine/graphics/GraphicsSystem.h"
#include "engine/graphics/Label.h"
#include "engine/graphics/Sprite.h"
#include "engine/graphics/TexturedNode.h"
#include "engine/objects/ObjectFactory.h"
#include "engine/objects/TransformComponent.h"
#include "engine/serialization/GameSettings.h"
#include "game/flow/level/HudLayer.h"
#include "game/flow/level/LevelPlayer.h"
#include "game/menus/PauseLayer.h"

namespace ZarkinVask {

using namespace DEVizedu2;
using Objects::Sprite;
using Objects::TexturedNode;

namespace {

// Slot i's icon centre is (FirstSlotIconX + SlotSpacing * i, SlotIconY); its label's anchor likewise.
constexpr float FirstSlotIconX = -592.0f;
constexpr float SlotIconY = -328.0f;
constexpr float FirstSlotLabelX = -566.0f;
constexpr float SlotLabelY = -346.0f;
// Slot 2, for example, has its icon centred at x = -592 + 2 * 72 = -448 and its label anchored at
// x = -566 + 144 = -422.
constexpr float SlotSpacing = 72.0f;

// How one kind's icon is drawn. The offset waits in the icon's own position until the icon is
// shown, when it is added to the slot's centre.
struct IconLook {
    const char* animation;
    Vec2 scale;
    Vec2 offset; // from the slot centre
};
// By ghost kind.
constexpr IconLook IconLooks[GhostKindCount] = {
    {"Resources/Ghosts/StickyGhost_Idle.anim", {128, 128}, {0, 0}},
    {"Resources/Ghosts/BombGhost_Idle.anim", {128, 128}, {0, 0}},
    {"Resources/Ghosts/RocketGhost_Hub.anim", {64, 64}, {0, -4}},
    {"Resources/Ghosts/TurtleGhost.anim", {64, 64}, {0, -8}},
    {"Resources/Ghosts/BalloonGhost_SmallIdle.anim", {48, 96}, {0, 8}},
};
constexpr float IconMadeSize = 48.0f;

constexpr Vec2 SlotLabelScale{128, 32};
constexpr float SlotLabelDepth = 100.0f;
constexpr float HeldAlpha = 1.0f;
constexpr float EmptySlotAlpha = 0.25f;

constexpr Vec2 CounterScale{196, 48};
constexpr Vec2 CounterPosition{555, -330}; // where the counter's text ends
constexpr const char* CollectableArchetype = "Resources/Ghosts/CollectableGhost.qfo";
constexpr Vec2 CollectableIconPosition{580, -330};

constexpr const char* BackdropArchetype = "Resources/stretch.qfo";
constexpr Vec2 BackdropPosition{0, -336};
constexpr Vec2 BackdropStretch{1280, 76};
constexpr float BackdropDepth = -210.0f;
constexpr Color BackdropColor{0.35f, 0.35f, 0.35f, 0.3f};

constexpr const char* MarkerTexture = "Resources/Textures/Hud_SelectedGhost.png";
constexpr float MarkerSize = 160.0f;
constexpr float MarkerDepth = -1.0f;
constexpr float MarkerParkedDrop = 512.0f; // below the screen until a slot is selected
constexpr float MarkerMoveTime = 1.0f;
constexpr float MarkerElasticPeriod = 0.3f;

// A new icon races in from far right at triple size, drifts, then drops into its slot and shrinks.
constexpr float IconEntryX = 3000.0f;
constexpr float IconEntryScale = 3.0f;
// Multiplies the look's vertical offset to give the height of the entry: an offset of -8 enters at
// y = -32, an offset of 8 at y = 32.
constexpr float IconEntryHeightFactor = 4.0f;
constexpr float IconRaceTime = 0.5f;
constexpr float IconRaceEndX = -300.0f;
constexpr float IconDriftTime = 0.75f;
constexpr float IconDriftX = -50.0f;
// Race, drift and drop together take 0.5 + 0.75 + 0.25 = 1.5 seconds.
constexpr float IconDropTime = 0.25f;

// The white band that opens behind a new icon and fades.
constexpr const char* FlashTexture = "Resources/Textures/Effect_White.png";
constexpr float FlashWidth = 3000.0f;
constexpr float FlashOpenHeight = 128.0f;
constexpr Vec2 FlashPosition{0, -32};
constexpr float FlashAlpha = 0.4f;
constexpr float FlashDepthBelowIcon = 0.001f;
constexpr float FlashOpenTime = 0.5f;
constexpr float FlashHoldTime = 0.85f;
// The band lasts 0.5 + 0.85 + 0.25 = 1.6 seconds, so it is nearly gone when the icon lands at 1.5.
constexpr float FlashFadeTime = 0.25f;

constexpr float BumpHeight = 32.0f;
constexpr float BumpUpTime = 0.15f;
constexpr float BumpUpRate = 2.0f;
constexpr float BumpDownTime = 0.5f;

constexpr int MainLane = 0;
// A second lane lets an icon's scaling run beside its movement, which is queued in the main lane.
constexpr int EffectLane = 1;

// Passes null through, as does the transform lookup below, so callers can hand over the result of
// a failed creation and test just once.
GraphicsComponent* graphicsOfObject(GameObject* object)
{
    return object ? object->getComponent<GraphicsComponent>() : nullptr;
}

TransformComponent* transformOfObject(GameObject* object)
{
    return object ? object->getComponent<TransformComponent>() : nullptr;
}

void setVisible(GameObject* object, bool visible)
{
    if (GraphicsComponent* graphics = graphicsOfObject(object)) {
        graphics->visible = visible;
    }
}

// The characters are separate objects with their own visibility, so the label's flag and each
// character have to be switched together.
void setLabelVisible(Label& label, bool visible)
{
    label.visible = visible;
    for (LabelCharacter& character : label.characters) {
        setVisible(character.node.get(), visible);
    }
}

} // namespace

GameObject* createPauseLayer(const std::string& archetypeFile)
{
    return createFromArchetype<Menu::PauseLayer>(archetypeFile, true);
}

// The positions are filled here because build already needs slot 0's to park the marker.
LevelHUD::LevelHUD()
{
    for (int i = 0; i < SlotCount; ++i) {
        slotIconPositions[i] = {FirstSlotIconX + SlotSpacing * static_cast<float>(i), SlotIconY};
        slotLabelPositions[i] = {FirstSlotLabelX + SlotSpacing * static_cast<float>(i), SlotLabelY};
    }
}

LevelHUD::~LevelHUD() = default;

void LevelHUD::load()
{
    // Must come before build, which creates the slot labels with this font.
    fontFile = readScoreFontFile(GameSettingsFile);
    pauseLayer = createPauseLayer(PauseMenuArchetype);
    build();
}

void LevelHUD::build()
{
    for (int kind = 0; kind < GhostKindCount; ++kind) {
        buildSlot(kind);
    }
    buildCounter();

    // The HUD owns this icon through its smart pointer, unlike the backdrop below, which is
    // created with true and kept as a plain pointer.
    collectableIcon.reset(ObjectFactory::instance ? ObjectFactory::instance->create(CollectableArchetype, false)
                                                  : nullptr);
    moveToHud(collectableIcon.get());
    if (TransformComponent* transform = transformOfObject(collectableIcon.get())) {
        transform->position = CollectableIconPosition;
    }

    backdrop = ObjectFactory::instance ? ObjectFactory::instance->create(BackdropArchetype, true) : nullptr;
    if (TransformComponent* transform = transformOfObject(backdrop)) {
        transform->position = BackdropPosition;
        // Multiplies the archetype's own scale instead of replacing it, so a change to the
        // archetype's scale changes the backdrop's size too.
        transform->scale = {transform->scale.x * BackdropStretch.x, transform->scale.y * BackdropStretch.y};
        transform->zOrder = BackdropDepth;
    }
    if (GraphicsComponent* graphics = graphicsOfObject(backdrop)) {
        graphics->color = BackdropColor;
    }
    moveToHud(backdrop);

    selectionMarker = TexturedNode::create(MarkerTexture, MarkerSize, MarkerSize, true);
    moveToHud(selectionMarker);
    setVisible(selectionMarker, Levels::playerUsesInventoryControls());
    if (TransformComponent* transform = transformOfObject(selectionMarker)) {
        transform->zOrder = MarkerDepth;
        // Starts at y = -328 - 512 = -840 under slot 0, so the first selection makes the marker
        // slide up into view.
        transform->position = {slotIconPositions[0].x, slotIconPositions[0].y - MarkerParkedDrop};
    }
}

// Appends one icon and one label, so it has to be called once per kind in ascending order: the
// place in both lists is the kind by which they are looked up later.
void LevelHUD::buildSlot(int kind)
{
    const IconLook& look = IconLooks[kind];
    Sprite* icon = Sprite::create(look.animation, IconMadeSize, IconMadeSize);
    icons.push_back(icon);
    if (TransformComponent* transform = transformOfObject(icon)) {
        transform->scale = look.scale;
        // Not a screen position yet: showGhostIcon reads this offset back and adds the slot's
        // centre to it.
        transform->position = look.offset;
    }
    setVisible(icon, false);

    auto label = std::make_unique<Label>(fontFile, "0");
    label->moveToHud();
    label->setScale(SlotLabelScale.x, SlotLabelScale.y);
    label->position = {0, 0};
    label->updateLayout();
    label->setDepth(SlotLabelDepth);
    setLabelVisible(*label, false);
    labels.push_back(std::move(label));

    moveToHud(icon);
    // Needed by showGhostIcon and bumpGhostIcon, which look this component up and queue nothing
    // without it.
    attachActions(icon);
}

void LevelHUD::buildCounter()
{
    Label& counter = *scoreCounter.label;
    counter.moveToHud();
    counter.setScale(CounterScale.x, CounterScale.y);
    counter.position = CounterPosition;
    // The text ends at x = 555, so further digits grow to the left, away from the collectable icon
    // at x = 580.
    counter.alignment = LabelAlignment::Right;
    counter.updateLayout();
}

// Returns null for a kind outside the list, which includes any kind before the HUD is built; the
// callers test for it.
Sprite* LevelHUD::iconOf(GhostKind kind) const
{
    const int index = static_cast<int>(kind);
    return index >= 0 && index < static_cast<int>(icons.size()) ? icons[index] : nullptr;
}

Label* LevelHUD::labelOf(GhostKind kind) const
{
    const int index = static_cast<int>(kind);
    return index >= 0 && index < static_cast<int>(labels.size()) ? labels[index].get() : nullptr;
}

void LevelHUD::update()
{
    for (int slot = 0; slot < SlotCount; ++slot) {
        const auto kind = static_cast<GhostKind>(Levels::playerSlotKind(slot));
        if (kind == GhostKind::Empty) {
            // Stops at the first empty slot, so the loop relies on slots being filled from slot 0
            // without gaps; a kind behind a gap would keep its old number and opacity.
            break;
        }
        const unsigned ghosts = Levels::playerSlotGhostCount(slot);
        if (GraphicsComponent* graphics = graphicsOfObject(iconOf(kind))) {
            graphics->color.a = ghosts > 0 ? HeldAlpha : EmptySlotAlpha;
        }
        if (Label* label = labelOf(kind)) {
            // Room for the ten digits of the largest 32-bit unsigned value and the terminator.
            char text[16];
            std::snprintf(text, sizeof text, "%u", ghosts);
            label->setText(text);
        }
    }

    if (!Levels::playerUsesInventoryControls()) {
        return;
    }
    const int selected = Levels::playerSelectedSlot();
    if (selected < 0 || selected >= SlotCount) {
        setVisible(selectionMarker, false);
    } else if (selected != lastSelectedSlot) {
        // Reached only when the selection changes, so the tween is not started anew in each update
        // while a slot stays selected.
        setVisible(selectionMarker, true);
        if (ActionSystem* actions = Core::system<ActionSystem>(); actions && selectionMarker) {
            auto* list = new ActionList;
            const Vec2 target = slotIconPositions[selected];
            list->addAction(new EaseElasticOut(new MoveTo(selectionMarker, MarkerMoveTime, target.x, target.y, true),
                                               MarkerElasticPeriod),
                            MainLane);
            actions->addList(list, true);
        }
    }
    // Stored for an invalid selection as well: going from slot 2 to none and back to slot 2 counts
    // as a change, which shows the marker again.
    lastSelectedSlot = selected;
}

// Sends a kind's icon flying into the slot and puts its label there. Meant to run once per kind,
// because it takes the icon's current position as the look's offset. With offset (0, -8) and scale
// 64 in slot 1, the icon enters at (3000, -32) at scale 192 and ends at (-592 + 72, -328 - 8) =
// (-520, -336) at scale 64.
void LevelHUD::showGhostIcon(GhostKind kind, int slot)
{
    Sprite* icon = iconOf(kind);
    TransformComponent* transform = transformOfObject(icon);
    if (!icon || !transform || slot < 0 || slot >= SlotCount) {
        return;
    }
    setVisible(icon, true);
    Label* label = labelOf(kind);
    if (label) {
        setLabelVisible(*label, true);
    }

    // Both values are read before the entry position and triple scale overwrite them; they are the
    // only record of where and how large the icon must end up.
    const Vec2 offset = transform->position;
    const Vec2 scale = transform->scale;
    const Vec2 target = slotIconPositions[slot] + offset;
    const float entryY = IconEntryHeightFactor * offset.y;
    transform->position = {IconEntryX, entryY};
    transform->scale = scale * IconEntryScale;
    if (GraphicsComponent* graphics = graphicsOfObject(icon)) {
        // The zero opacity holds until the next update that finds this kind in a slot, which sets
        // the opacity from the ghost count.
        graphics->color = {1.0f, 1.0f, 1.0f, 0.0f};
    }
    if (auto* actions = icon->getComponent<ActionComponent>()) {
        actions->addAction(new MoveTo(icon, IconRaceTime, IconRaceEndX, entryY, true), MainLane);
        actions->addAction(new MoveBy(icon, IconDriftTime, IconDriftX, 0.0f, true), MainLane);
        actions->addAction(new MoveTo(icon, IconDropTime, target.x, target.y, true), MainLane);
        // The two waits match the race and the drift, so the shrinking starts after 1.25 seconds,
        // together with the drop.
        actions->addAction(new Wait(IconRaceTime, true), EffectLane);
        actions->addAction(new Wait(IconDriftTime, true), EffectLane);
        actions->addAction(new ScaleTo(icon, IconDropTime, scale.x, scale.y, true), EffectLane);
    }

    if (label) {
        // The label does not fly with the icon; it stands at its slot from the start.
        label->position = slotLabelPositions[slot];
        label->updateLayout();
    }
    flashBehind(*icon);
}

void LevelHUD::flashBehind(const Sprite& icon)
{
    // Created with no height, so the first ScaleTo opens it from a line to 128 units.
    TexturedNode* flash = TexturedNode::create(FlashTexture, FlashWidth, 0.0f, true);
    if (!flash) {
        return;
    }
    ActionComponent* actions = attachActions(flash);
    if (TransformComponent* transform = transformOfObject(flash)) {
        const TransformComponent* iconTransform = icon.getComponent<TransformComponent>();
        // Just below the icon's depth, so the band lies behind the icon it announces.
        transform->zOrder = (iconTransform ? iconTransform->zOrder : 0.0f) - FlashDepthBelowIcon;
        transform->position = FlashPosition;
    }
    if (GraphicsComponent* graphics = graphicsOfObject(flash)) {
        graphics->color = {1.0f, 1.0f, 1.0f, FlashAlpha};
    }
    moveToHud(flash);
    actions->addAction(new ScaleTo(flash, FlashOpenTime, FlashWidth, FlashOpenHeight, true), MainLane);
    actions->addAction(new Wait(FlashHoldTime, true), MainLane);
    actions->addAction(new FadeOut(flash, FlashFadeTime, true), MainLane);
    // Removes the band once it has faded; the HUD keeps no pointer to it.
    actions->addAction(new Kill(flash, true), MainLane);
}

void LevelHUD::bumpGhostIcon(GhostKind kind)
{
    Sprite* icon = iconOf(kind);
    TransformComponent* transform = transformOfObject(icon);
    auto* actions = icon ? icon->getComponent<ActionComponent>() : nullptr;
    // Skipped while the icon still has actions queued. In mid-flight its current position is not
    // its resting place, and a bump would leave it there for good.
    if (!transform || !actions || !actions->actions->isEmpty()) {
        return;
    }
    const Vec2 rest = transform->position;
    // Both moves go to absolute positions taken from rest: up 32 units in 0.15 seconds, then back
    // to exactly the starting point in 0.5, so repeated bumps do not make the icon drift.
    actions->addAction(new EaseOut(new MoveTo(icon, BumpUpTime, rest.x, rest.y + BumpHeight, true), BumpUpRate),
                       MainLane);
    actions->addAction(new EaseBounceOut(new MoveTo(icon, BumpDownTime, rest.x, rest.y, true)), MainLane);
}

} // namespace ZarkinVask
