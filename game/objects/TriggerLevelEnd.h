#pragma once
// A trigger at a level's end that keeps track of whether the player arrives holding a ghost from every grave
// of the level. It only keeps the count; the level is finished at its shrine.

#include "engine/objects/Trigger.h"

namespace ZarkinVask {

class TriggerLevelEnd : public DEVizedu2::Trigger {
public:
    // Also listens for "CollisionEnd".
    TriggerLevelEnd();

    // A contact with this trigger counts the level's graves; the player's contact also compares the ghosts
    // it holds with that count.
    void onTrigger(const DEVizedu2::Event* event) override;
    // The player leaving clears allGathered.
    void onCollisionEnd(const DEVizedu2::Event* event);

    unsigned graveCount = 0;  // the graves in the level at the last contact
    bool allGathered = false; // the player inside holds as many ghosts as the level has graves
};

} // namespace ZarkinVask
