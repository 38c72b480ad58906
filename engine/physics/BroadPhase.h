#pragma once
// The broad phase of the collision pass: sort and sweep over the bounding boxes of the colliders, bucket by
// bucket. It yields the pairs the walk over the buckets would test (each bucket with itself when its layer
// collides with itself, then with every later bucket whose layer it pairs with; colliders in bucket order)
// whose boxes touch, in that walk's order. The narrow phase finds no contact in any other pair, and testing
// one changes nothing a frame shows, so the contacts come out the same and in the same order, at a cost that
// grows with the colliders and with the pairs that are near each other.

#include <cstdint>
#include <vector>

#include "engine/physics/Contact.h"

namespace DEVizedu2 {

class ColliderComponent;
class CollisionManager;

struct ColliderPair {
    ColliderComponent* a = nullptr; // the earlier in the walk
    ColliderComponent* b = nullptr;
    CollisionResponse response = CollisionResponse::Solid;
};

class BroadPhase {
public:
    // The pairs of the manager's buckets to test, in the walk's order; valid until the next call.
    const std::vector<ColliderPair>& findPairs(const CollisionManager& manager);

private:
    struct Entry {
        float minX = 0, maxX = 0, minY = 0, maxY = 0;
        std::uint32_t index = 0; // the collider's place in its bucket
        bool moving = false;     // its owner has a body
        ColliderComponent* collider = nullptr;
    };
    struct Bucket {
        int layer = -1;             // the layer of its first collider; -1 when empty
        std::vector<Entry> entries; // its testable colliders by the left edge of their boxes
    };
    struct Candidate {
        std::uint64_t place = 0; // (first bucket, second bucket, first index, second index), the walk's order
        std::uint64_t placeLow = 0;
        ColliderComponent* a = nullptr;
        ColliderComponent* b = nullptr;
        CollisionResponse response = CollisionResponse::Solid;
    };

    void collectEntries(const CollisionManager& manager);
    // Every touching pair within one bucket, and between two buckets.
    void sweepWithin(std::uint32_t bucket, CollisionResponse response);
    void sweepBetween(std::uint32_t first, std::uint32_t second, CollisionResponse response);
    void addCandidate(std::uint32_t firstBucket, const Entry& first, std::uint32_t secondBucket, const Entry& second,
                      CollisionResponse response);

    std::vector<Bucket> buckets;
    std::vector<Candidate> candidates;
    std::vector<ColliderPair> pairs;
};

} // namespace DEVizedu2
