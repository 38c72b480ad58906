// Extends Zarkin (Zarkin.h).
// The player's side of the ghost inventory: picking ghosts up, switching slots, using ghosts.

#include <algorithm>

#include "engine/core/InputSystem.h"
#include "engine/math/Random.h"
#include "engine/resources/ResourceManager.h"
#include "engine/sound/Sound.h"
#include "game/player/ghosts/BaseGhost.h"
#include "game/player/ghosts/GhostStateMachine.h"
#include "game/player/ghosts/GhostUse.h"
#include "game/player/hero/PlayerLevelLink.h"
#include "game/player/hero/Zarkin.h"
#include "game/player/hero/ZarkinControls.h"

namespace ZarkinVask {

namespace {

using DEVizedu2::InputSystem;

constexpr float ChangeLowestPitch = 0.7f;
constexpr float ChangeHighestPitch = 1.1f;

void playChangeSound()
{
    const float pitch = DEVizedu2::randomInRange(ChangeLowestPitch, ChangeHighestPitch);
    // The pitch is set before play, so this playback already has it.
    if (DEVizedu2::Sound* change = Zarkin::resources.changeGhostSound.get()) {
        change->setFrequency(pitch);
        change->play();
    }
}

void playCantChangeSound()
{
    if (DEVizedu2::Sound* refuse = Zarkin::resources.cantChangeGhostSound.get()) {
        refuse->play();
    }
}

// Riding the turtle rules out the rocket and the balloon; hanging on the balloon rules out the
// turtle and a second balloon. A rocket may therefore be started from the balloon, and bombs and
// sticky ghosts are not refused here.
bool refusedByRide(const Zarkin* player, GhostKind kind)
{
    if (player->ridingTurtle && (kind == GhostKind::Rocket || kind == GhostKind::Balloon)) {
        return true;
    }
    return player->holdingBalloon && (kind == GhostKind::Turtle || kind == GhostKind::Balloon);
}

} // namespace

void Zarkin::addGhost(BaseGhost* ghost)
{
    if (!ghost) {
        return;
    }
    const GhostKind kind = ghost->kind;
    int slot = slotOfKind(kind);
    if (slot != -1) {
        bumpGhostIconOnHud(kind);
    } else {
        // A new kind needs a slot of its own. When none is free the ghost is not filed and neither
        // the icon nor the count changes.
        slot = firstFreeSlot();
        if (slot == -1 || kind == GhostKind::Empty) {
            return;
        }
        slotKinds[slot] = kind;
        showGhostIconOnHud(kind, slot);
        // The first ghost picked up also becomes the selection, so the UseGhost key has a slot to
        // work on.
        if (selectedSlot == -1) {
            selectedSlot = slot;
        }
        ++slotCount;
        // Heard when a kind gets its slot; further ghosts of that kind just bump the icon.
        playSummonSound(kind);
    }
    // Added at the back while tryUseGhost takes from the front, so ghosts of a kind are used in
    // the order they were picked up.
    slotGhosts[slot].push_back(ghost);
}

void Zarkin::playSummonSound(GhostKind kind)
{
    // Also the sound for a kind that has no case below.
    const char* file = "Resources/Sounds/FX/Ghosts/Sticky_Summon.sound";
    switch (kind) {
    case GhostKind::Bomb:
        file = "Resources/Sounds/FX/Ghosts/Bomb_Summon.sound";
        break;
    case GhostKind::Rocket:
        file = "Resources/Sounds/FX/Ghosts/Rocket_Summon.sound";
        break;
    case GhostKind::Turtle:
        file = "Resources/Sounds/FX/Ghosts/Turtle_Summon.sound";
        break;
    case GhostKind::Balloon:
        file = "Resources/Sounds/FX/Ghosts/Balloon_Summon.sound";
        break;
    default:
        break;
    }
    if (const auto sound = DEVizedu2::ResourceManager::get<DEVizedu2::Sound>(file)) {
        sound->play();
    }
}

void Zarkin::updateSelection()
{
    if (!inventoryControls) {
        return;
    }
    // Left is tested first and wins when both directions are pressed in one update. If the
    // neighbour found is the selected slot itself, nothing changes and the refusal sound plays.
    int newSlot = selectedSlot;
    bool switched = false;
    if (InputSystem::isKeyTriggered(controls.switchLeft)) {
        newSlot = slotLeftOfSelection();
        switched = true;
    } else if (InputSystem::isKeyTriggered(controls.switchRight) || InputSystem::isKeyTriggered(controls.tabRight)) {
        newSlot = slotRightOfSelection();
        switched = true;
    }
    if (switched) {
        const bool changed = newSlot != selectedSlot;
        selectedSlot = newSlot;
        if (changed) {
            playChangeSound();
        } else {
            playCantChangeSound();
        }
    }

    // Runs after the switch keys, so a slot key pressed in the same update is compared with the
    // new selection and has the last word.
    const int slot = pressedSlotKey();
    if (slot == -1) {
        return;
    }
    if (slotKinds[slot] == GhostKind::Empty) {
        playCantChangeSound();
    } else if (slot == selectedSlot) {
        bumpGhostIconOnHud(slotKinds[slot]);
    } else {
        selectedSlot = slot;
        playChangeSound();
    }
}

// Sends the front ghost of the chosen slot into InUse and takes it off the list. A false result
// means that no ghost was used and the inventory is unchanged.
bool tryUseGhost(Zarkin* player)
{
    // Without inventory controls this reads the key press again, so a call in a later input update
    // finds -1 and uses nothing.
    const int slot = player->inventoryControls ? player->selectedSlot : pressedSlotKey();
    if (slot < 0 || slot >= GhostInventory::SlotCount) {
        return false;
    }
    const GhostKind kind = player->slotKinds[slot];
    std::list<BaseGhost*>& ghosts = player->slotGhosts[slot];
    // A slot keeps its kind after its last ghost is used, so the kind and the list are tested
    // separately.
    if (kind == GhostKind::Empty || ghosts.empty() || refusedByRide(player, kind)) {
        return false;
    }
    BaseGhost* ghost = ghosts.front();
    if (!ghost->stateMachine) {
        return false;
    }
    ghost->stateMachine->changeState(GhostStateMachine::InUse, 0.0f);
    // Looked up again: the use itself may have changed the list.
    if (const auto entry = std::find(ghosts.begin(), ghosts.end(), ghost); entry != ghosts.end()) {
        ghosts.erase(entry);
    }
    return true;
}

} // namespace ZarkinVask
