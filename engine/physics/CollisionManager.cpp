/*
 * Keeps the layers as a square table: a layer's id is its index in layers and its column in every
 * collidesWith row, so adding or deleting one touches every row. Colliders carry their layer's
 * name and id, and buckets are found by name, so removing a layer must first correct the colliders
 * and then regroup them. Each change to the set of layers takes a new layerSet number, by which
 * worldLayer knows its cached pointer is stale. Contacts are owned here but chained through their
 * colliders, so they are unlinked before they are freed.
 */
#include "engine/physics/CollisionManager.h"

#include <cstdio>

#include "engine/core/ConsolePrint.h"
#include "engine/physics/ColliderComponent.h"

namespace DEVizedu2 {
namespace {

std::uint64_t newLayerSet()
{
    // Shared by all managers and first handed out as 1, so the initial 0 of worldLayerFor matches
    // no set.
    static std::uint64_t last = 0;
    return ++last;
}

} // namespace

CollisionManager::CollisionManager()
{
    // The list is still empty, so this layer gets id 0, the id that setColliderLayer and
    // renumberAfterLayerRemoval fall back to.
    addLayer(DefaultLayerName, true);
}

CollisionManager::~CollisionManager()
{
    // Done while the contacts still exist; destroying the vector alone would free them without
    // unlinking them from their colliders.
    clearContacts();
}

bool CollisionManager::addLayer(const std::string& name, bool solid)
{
    if (findLayer(name)) {
        return false;
    }
    // With two layers present, each old row grows from two entries to three, and the new layer
    // gets id 2 and a row of three.
    for (auto& layer : layers) {
        layer->collidesWith.push_back(true);
    }
    auto layer = std::make_unique<CollisionLayer>();
    layer->name = name;
    layer->id = layerCount;
    layer->collidesWith.assign(static_cast<std::size_t>(layerCount) + 1, true);
    layer->solid = solid;
    layers.push_back(std::move(layer));
    ++layerCount;
    layerSet = newLayerSet();
    return true;
}

void CollisionManager::setLayersCollide(const std::string& a, const std::string& b, bool collide)
{
    CollisionLayer* first = findLayer(a);
    CollisionLayer* second = findLayer(b);
    if (!first || !second) {
        return;
    }
    // Both rows are written because layersPair accepts either one: clearing a single direction
    // would leave the pair meeting.
    first->collidesWith[static_cast<std::size_t>(second->id)] = collide;
    second->collidesWith[static_cast<std::size_t>(first->id)] = collide;
}

CollisionLayer* CollisionManager::findLayer(std::string_view name) const
{
    for (const auto& layer : layers) {
        if (layer->name == name) {
            return layer.get();
        }
    }
    return nullptr;
}

const CollisionLayer* CollisionManager::worldLayer() const
{
    // A null result is cached too, so a set without "World" is searched once, not on every call.
    if (worldLayerFor != layerSet) {
        worldLayerFound = findLayer("World");
        worldLayerFor = layerSet;
    }
    return worldLayerFound;
}

int CollisionManager::deleteLayer(const std::string& name)
{
    const CollisionLayer* layer = findLayer(name);
    if (!layer || layer->id == 0) {
        return 0;
    }
    const int removed = layer->id;
    // Removing id 1 of 0 to 3 moves layers 2 and 3 to indices 1 and 2. The loop below lowers their
    // ids to match and drops column 1 from each row.
    layers.erase(layers.begin() + removed);
    --layerCount;
    layerSet = newLayerSet();
    for (auto& remaining : layers) {
        remaining->collidesWith.erase(remaining->collidesWith.begin() + removed);
        if (remaining->id > removed) {
            --remaining->id;
        }
    }
    return removed;
}

bool CollisionManager::removeLayer(const std::string& name)
{
    const int removed = deleteLayer(name);
    if (removed == 0) {
        return false;
    }
    // Must come before the regrouping, since addCollider picks the bucket by layerName and would
    // otherwise recreate the removed layer's bucket.
    renumberAfterLayerRemoval(removed);
    for (auto bucket = buckets.begin(); bucket != buckets.end(); ++bucket) {
        if (bucket->layerName != name) {
            continue;
        }
        // Its colliders already carry "DefaultLayer", so they land in that bucket.
        const MemberList<ColliderComponent> moved = std::move(bucket->colliders);
        // The list was moved out first because erasing the bucket destroys its own; addCollider
        // then gives each collider its new bucket pointer.
        buckets.erase(bucket);
        for (ColliderComponent* collider : moved) {
            collider->registered = false;
            addCollider(collider);
        }
        // The erase invalidated the iterator, so the loop cannot go on; addCollider makes one
        // bucket per name, so there is no second match.
        break;
    }
    return true;
}

void CollisionManager::renumberAfterLayerRemoval(int removedId)
{
    // Reaches only colliders that sit in a bucket. If layer 2 was removed, a collider on 3 becomes
    // 2, one on 2 goes to 0 with the default name, and one on 1 is unchanged.
    for (LayerBucket& bucket : buckets) {
        for (ColliderComponent* collider : bucket.colliders) {
            if (collider->layerId == removedId) {
                collider->layerName = DefaultLayerName;
                collider->layerId = 0;
            } else if (collider->layerId > removedId) {
                --collider->layerId;
            }
        }
    }
}

bool CollisionManager::layersPair(int a, int b) const
{
    // An id outside the table, such as the -1 bucketLayer gives for an empty bucket, meets
    // nothing.
    if (a < 0 || b < 0 || a >= layerCount || b >= layerCount) {
        return false;
    }
    return layers[static_cast<std::size_t>(a)]->collidesWith[static_cast<std::size_t>(b)] ||
           layers[static_cast<std::size_t>(b)]->collidesWith[static_cast<std::size_t>(a)];
}

bool CollisionManager::layerSolid(int id) const
{
    return id >= 0 && id < layerCount && layers[static_cast<std::size_t>(id)]->solid;
}

// Changes only the name and id, not the bucket, so a registered collider has to be removed before
// this call and added again after it.
void CollisionManager::setColliderLayer(const std::string& name, ColliderComponent& collider)
{
    if (const CollisionLayer* layer = findLayer(name)) {
        collider.layerName = layer->name;
        collider.layerId = layer->id;
        return;
    }
    consolePrint("Attempted to set ColliderComponent to invalid layer \"%s\" - placing on \"%s\" instead.\n",
                 name.c_str(), DefaultLayerName);
    collider.layerName = DefaultLayerName;
    collider.layerId = 0;
}

void CollisionManager::addCollider(ColliderComponent* collider)
{
    if (!collider) {
        return;
    }
    LayerBucket* bucket = findBucket(collider->layerName);
    if (!bucket) {
        // The list never moves its elements, so the pointers colliders keep to their buckets stay
        // valid as other buckets come and go.
        buckets.push_back({collider->layerName, {}});
        bucket = &buckets.back();
    }
    collider->bucketPlace.join(bucket->colliders, collider);
    collider->bucket = bucket;
    collider->registered = true;
}

void CollisionManager::removeCollider(ColliderComponent* collider)
{
    // Makes a second removal do nothing. A bucket that loses its last collider stays in the list,
    // empty.
    if (!collider || !collider->registered) {
        return;
    }
    LayerBucket* bucket = findBucket(collider->layerName);
    if (!bucket) {
        std::printf("Tried to remove collider from layer that does not have a corresponding collider container!");
        return;
    }
    // The collider's own place in its bucket, so removing one of many costs no search. A collider whose
    // layer name names another bucket is in none of its places.
    if (bucket == collider->bucket) {
        collider->bucketPlace.leave(bucket->colliders);
    }
    collider->bucket = nullptr;
    collider->registered = false;
}

LayerBucket* CollisionManager::findBucket(const std::string& layerName)
{
    for (LayerBucket& bucket : buckets) {
        if (bucket.layerName == layerName) {
            return &bucket;
        }
    }
    return nullptr;
}

int CollisionManager::bucketLayer(const LayerBucket& bucket)
{
    // The bucket stores only a name; its members' ids are kept current by
    // renumberAfterLayerRemoval.
    return bucket.colliders.empty() ? -1 : bucket.colliders.front()->layerId;
}

void CollisionManager::appendContact(Contact* contact)
{
    // Takes ownership of the raw pointer, so the caller must not delete it.
    contacts.emplace_back(contact);
}

void CollisionManager::clearContacts()
{
    // Colliders that outlive the manager keep no chain into deleted contacts.
    for (const auto& contact : contacts) {
        // Either side can be null: a tile contact has no collider B, and a collider may be gone
        // before its contact.
        if (contact->colliderA) {
            contact->colliderA->unlinkContact(contact.get());
        }
        if (contact->colliderB) {
            contact->colliderB->unlinkContact(contact.get());
        }
    }
    contacts.clear();
}

} // namespace DEVizedu2
