#pragma once
// The steering weights and limits every ghost flock uses, read once by the behaviour system from the game
// settings file. A key the file does not give keeps its default of 1.

#include "engine/serialization/GameSettings.h"

namespace DEVizedu2 {

class Serializer;

struct FlockingSettings {
    int followDecel = 1;          // arrive: desired speed = distance / (followDecel × 0.1); 0 or less counts as 1
    float followRadius = 1.0f;    // the follow zone reaches this far beyond the ghost's collider
    float followForce = 1.0f;     // weight of arrive
    float cohesionForce = 1.0f;   // weight of cohesion
    float cohesionSpeed = 1.0f;   // cohesion's desired speed toward the flock's centre
    float separationForce = 1.0f; // weight of separation
    float alignmentForce = 1.0f;  // weight of alignment
    float maxForce = 1.0f;        // length limit of one update's summed steering
    unsigned smoothAmount = 1;    // past steering vectors kept for smoothing

    // The "Ghost_" keys of the reader's current object; a missing key leaves its field as it was.
    void read(Serializer& serializer);
    // The defaults, overridden by the keys of that file; the defaults alone when it does not open.
    [[nodiscard]] static FlockingSettings load(const char* file = GameSettingsFile);
};

} // namespace DEVizedu2
