/*
 * Finds the pairs of colliders whose bounding boxes touch, without testing each collider against
 * all the others. collectEntries first copies the manager's buckets into lists of boxes sorted by
 * left edge; findPairs then sweeps the bucket pairs whose layers pair, and addCandidate gathers
 * the hits. The sweeps meet pairs in left-edge order, so a final sort on the packed places
 * restores the walk's order. The buckets, candidates and pairs are members refilled on each call,
 * so a new call overwrites the list handed out before.
 */
#include "engine/physics/BroadPhase.h"

#include <algorithm>
#include <cmath>

#include "engine/objects/TransformComponent.h"
#include "engine/physics/ColliderComponent.h"
#include "engine/physics/CollisionManager.h"
#include "engine/physics/Shapes.h"

namespace DEVizedu2 {
namespace {

// Bounds a little larger than the shape, so that rounding never loses a pair the narrow phase finds touching.
float margin(float extent, float centre)
{
    // Grows with the numbers because float rounding does: a half extent of 50 at centre 1000 gets
    // 0.001 + 0.00001 * 1050 = 0.0115.
    return 1e-3f + 1e-5f * (std::fabs(extent) + std::fabs(centre));
}

bool touch(float minY, float maxY, float otherMinY, float otherMaxY)
{
    // Both comparisons include equality, so boxes that share just an edge still count as touching.
    return otherMinY <= maxY && minY <= otherMaxY;
}

} // namespace

const std::vector<ColliderPair>& BroadPhase::findPairs(const CollisionManager& manager)
{
    collectEntries(manager);
    candidates.clear();
    const auto count = static_cast<std::uint32_t>(buckets.size());
    for (std::uint32_t first = 0; first < count; ++first) {
        const int layer = buckets[first].layer;
        if (layer < 0) {
            continue;
        }
        if (manager.layersPair(layer, layer)) {
            sweepWithin(first, manager.layerSolid(layer) ? CollisionResponse::Solid : CollisionResponse::LogicOnly);
        }
        // Starting after the first bucket visits each pair of buckets once, the earlier one first.
        for (std::uint32_t second = first + 1; second < count; ++second) {
            const int otherLayer = buckets[second].layer;
            if (otherLayer < 0 || !manager.layersPair(layer, otherLayer)) {
                continue;
            }
            // One non-solid layer is enough to make the contact logic only.
            const CollisionResponse response = manager.layerSolid(layer) && manager.layerSolid(otherLayer)
                                                   ? CollisionResponse::Solid
                                                   : CollisionResponse::LogicOnly;
            sweepBetween(first, second, response);
        }
    }
    // No two candidates share both keys, since the sweeps report a pair of entries once; the order
    // is therefore fully determined although std::sort is not stable.
    std::sort(candidates.begin(), candidates.end(), [](const Candidate& left, const Candidate& right) {
        return left.place != right.place ? left.place < right.place : left.placeLow < right.placeLow;
    });
    pairs.clear();
    for (const Candidate& candidate : candidates) {
        pairs.push_back({candidate.a, candidate.b, candidate.response});
    }
    return pairs;
}

void BroadPhase::collectEntries(const CollisionManager& manager)
{
    buckets.resize(manager.buckets.size());
    std::size_t bucketIndex = 0;
    for (const LayerBucket& layerBucket : manager.buckets) {
        Bucket& bucket = buckets[bucketIndex++];
        // The first collider speaks for the whole bucket, so the colliders of a bucket must share
        // one layer.
        bucket.layer = layerBucket.colliders.empty() ? -1 : layerBucket.colliders.front()->layerId;
        bucket.entries.clear();
        std::uint32_t index = 0;
        for (ColliderComponent* collider : layerBucket.colliders) {
            // Counted before the untestable ones are skipped, so the index is the place in the
            // manager's bucket and not in the entries.
            const std::uint32_t place = index++;
            if (!collider->testable()) {
                continue;
            }
            // testable() has just checked the shape and the transform, so both can be dereferenced
            // here.
            const TransformComponent& owner = *collider->transform();
            Vec2 centre;
            Vec2 half;
            if (collider->shape->kind == Physics::ShapeKind::Box) {
                const auto& box = static_cast<const Physics::Box&>(*collider->shape);
                centre = box.centre(owner);
                half = box.halfExtents(owner);
            } else {
                const auto& circle = static_cast<const Physics::Circle&>(*collider->shape);
                centre = circle.centre(owner);
                const float radius = circle.radius(owner);
                half = {radius, radius};
            }
            const float mx = margin(half.x, centre.x);
            const float my = margin(half.y, centre.y);
            const Entry entry{centre.x - half.x - mx, centre.x + half.x + mx, centre.y - half.y - my,
                              centre.y + half.y + my, place, collider->body() != nullptr, collider};
            // Bounds that are not numbers touch nothing.
            if (entry.minX <= entry.maxX && entry.minY <= entry.maxY) {
                bucket.entries.push_back(entry);
            }
        }
        // The check above has dropped bounds that are not numbers, which would break the strict
        // ordering std::sort relies on.
        std::sort(bucket.entries.begin(), bucket.entries.end(),
                  [](const Entry& left, const Entry& right) { return left.minX < right.minX; });
    }
}

void BroadPhase::sweepWithin(std::uint32_t bucket, CollisionResponse response)
{
    const std::vector<Entry>& entries = buckets[bucket].entries;
    for (std::size_t at = 0; at < entries.size(); ++at) {
        const Entry& one = entries[at];
        // Entries are sorted by minX, so the first one starting beyond one.maxX ends the scan. For
        // a box from 0 to 10, boxes starting at 4 and 10 are looked at and one starting at 11
        // stops it. Overlap in x is then certain and just y is left to test.
        for (std::size_t next = at + 1; next < entries.size() && entries[next].minX <= one.maxX; ++next) {
            const Entry& other = entries[next];
            if (touch(one.minY, one.maxY, other.minY, other.maxY)) {
                // The left-edge order says nothing about the bucket order, so the two are put back
                // by index before they become a and b.
                const bool oneFirst = one.index < other.index;
                addCandidate(bucket, oneFirst ? one : other, bucket, oneFirst ? other : one, response);
            }
        }
    }
}

void BroadPhase::sweepBetween(std::uint32_t first, std::uint32_t second, CollisionResponse response)
{
    // Both lists walked together by left edge; each box meets the boxes of the other list still open there.
    const std::vector<Entry>& left = buckets[first].entries;
    const std::vector<Entry>& right = buckets[second].entries;
    // Pointers into the entry lists, valid because the lists do not change during the sweep.
    std::vector<const Entry*> openLeft;
    std::vector<const Entry*> openRight;
    std::size_t l = 0;
    std::size_t r = 0;
    // Tests the entry against the open boxes of the other list and squeezes out the closed ones in
    // the same pass. An open box started no further right than the entry and has not ended before
    // it, so they overlap in x and y decides.
    auto meet = [](const Entry& entry, std::vector<const Entry*>& open, auto&& pair) {
        std::size_t kept = 0;
        for (const Entry* other : open) {
            if (other->maxX < entry.minX) {
                continue; // closed for good: every later box starts further right
            }
            open[kept++] = other;
            if (touch(entry.minY, entry.maxY, other->minY, other->maxY)) {
                pair(*other);
            }
        }
        open.resize(kept);
    };
    while (l < left.size() || r < right.size()) {
        // A pair is found when the later of its boxes is reached: with a left box from 0 to 5 and
        // a right one from 3 to 8, the left is open when the right arrives at 3. On equal edges
        // the left list goes first, and the right box then meets it.
        if (r == right.size() || (l < left.size() && left[l].minX <= right[r].minX)) {
            const Entry& entry = left[l++];
            meet(entry, openRight, [&](const Entry& other) { addCandidate(first, entry, second, other, response); });
            openLeft.push_back(&entry);
        } else {
            const Entry& entry = right[r++];
            // The arguments keep the first bucket's collider in front, whichever list the new
            // entry came from.
            meet(entry, openLeft, [&](const Entry& other) { addCandidate(first, other, second, entry, response); });
            openRight.push_back(&entry);
        }
    }
}

void BroadPhase::addCandidate(std::uint32_t firstBucket, const Entry& first, std::uint32_t secondBucket,
                              const Entry& second, CollisionResponse response)
{
    // Two static colliders never meet.
    if (!first.moving && !second.moving) {
        return;
    }
    // The first number fills the high 32 bits, so one comparison orders by it and then by the
    // second: buckets 1 and 2 sort before 1 and 3, and both before 2 and 3. The widening must
    // precede the shift, as a 32-bit value cannot be shifted by 32.
    const std::uint64_t buckets = (static_cast<std::uint64_t>(firstBucket) << 32) | secondBucket;
    const std::uint64_t indices = (static_cast<std::uint64_t>(first.index) << 32) | second.index;
    candidates.push_back({buckets, indices, first.collider, second.collider, response});
}

} // namespace DEVizedu2
