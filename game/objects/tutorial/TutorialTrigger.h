#pragma once
// What the eight tutorial triggers share: an action list of their own on which every step of their pages is
// queued (the scroll's steps as calls, blocking waits between them), so a trigger's steps run one after
// another; the test of a contact with the player; and the key of a key event.

#include <initializer_list>
#include <memory>
#include <optional>

#include "engine/objects/Trigger.h"
#include "game/objects/tutorial/TutorialScroll.h"

namespace DEVizedu2 {
class ActionComponent;
}

namespace ZarkinVask {

class TutorialTrigger : public DEVizedu2::Trigger {
public:
    static constexpr const char* PageFolder = "Resources/Tutorial/";

    // Adds the trigger's action component.
    TutorialTrigger();

    // The key is one of the bound codes (an unbound code, -1, matches nothing).
    [[nodiscard]] static bool isOneOf(int key, std::initializer_list<int> codes);

    DEVizedu2::ActionComponent* steps = nullptr; // the trigger's own; its lane 0 holds the pages' steps

protected:
    // The page file of that name in the tutorial folder, its page hidden.
    static std::unique_ptr<TutorialScroll> loadHiddenPage(const char* fileName);

    // Queued on lane 0: optionally the frame alone first, then appear, a wait, open.
    void queueShow(TutorialScroll& page, float waitBeforeOpening, bool frameFirst = false);
    // Queued on lane 0: a wait (none when 0), close, a wait, disappear, a wait, hide.
    void queuePutAway(TutorialScroll& page, float waitBeforeClosing, float waitBeforeFading, float waitBeforeHiding);
    void queueCall(TutorialScroll& page, void (TutorialScroll::*step)());
    void queueWait(float seconds);

    // The contact is this trigger's with the live player.
    [[nodiscard]] bool touchedByPlayer(const DEVizedu2::Event* event) const;
    // The key of a key event, when the level has a player to have pressed it.
    [[nodiscard]] static std::optional<int> keyOf(const DEVizedu2::Event* event);


};

} // namespace ZarkinVask
