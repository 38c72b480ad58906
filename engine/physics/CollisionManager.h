#pragma once
// The collision layers, the colliders sorted into one bucket per layer, and the contacts of the collision
// pass: ageing, pair detection, the tile pass and resolution.

#include <list>
#include <memory>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/ListPlace.h"
#include "engine/physics/BroadPhase.h"
#include "engine/physics/Contact.h"

namespace DEVizedu2 {

class ColliderComponent;
class TileMap;
struct PhysicsSettings;
struct Ray;
struct RayResult;

struct CollisionLayer {
    std::string name;
    int id = 0;                      // equal to the layer's index
    std::vector<bool> collidesWith;  // one entry per layer
    bool solid = true;               // pairs of two solid layers are pushed apart
};

struct LayerBucket {
    std::string layerName;
    MemberList<ColliderComponent> colliders; // not owned; all on layerName
};

class CollisionManager {
public:
    static constexpr const char* DefaultLayerName = "DefaultLayer";

    // Layer 0 "DefaultLayer", solid, colliding with everything; no buckets, no contacts.
    CollisionManager();
    CollisionManager(const CollisionManager&) = delete;
    CollisionManager& operator=(const CollisionManager&) = delete;
    // Deletes every contact and layer; the colliders are not touched.
    ~CollisionManager();

    // --- layers
    // False when a layer of that name exists. A new layer collides with every layer, itself included.
    bool addLayer(const std::string& name, bool solid);
    // Sets both directions; nothing when either name names no layer.
    void setLayersCollide(const std::string& a, const std::string& b, bool collide);
    [[nodiscard]] CollisionLayer* findLayer(std::string_view name) const;
    // The "World" layer (the tile map's), or null; looked up again only when the layers changed, since every
    // ray cast asks for it.
    [[nodiscard]] const CollisionLayer* worldLayer() const;
    // The id removed, or 0 (nothing removed) for "DefaultLayer" or an unknown name; later layers move down.
    int deleteLayer(const std::string& name);
    // deleteLayer, then the removed layer's colliders go to "DefaultLayer" and its bucket is deleted.
    bool removeLayer(const std::string& name);
    // A pair of layers meets when either row names the other.
    [[nodiscard]] bool layersPair(int a, int b) const;
    [[nodiscard]] bool layerSolid(int id) const;

    // --- colliders
    // A known name sets the collider's layer; any other name prints a console line and places it on
    // "DefaultLayer".
    void setColliderLayer(const std::string& name, ColliderComponent& collider);
    void addCollider(ColliderComponent* collider);
    void removeCollider(ColliderComponent* collider);
    [[nodiscard]] LayerBucket* findBucket(const std::string& layerName);

    // --- the collision pass
    // detect, then resolve every contact that is neither logic-only nor Ended, in list order.
    void update(const PhysicsSettings& settings);
    // ageContacts, the pair tests of the broad phase's pairs, then the tile pass.
    void detect(const PhysicsSettings& settings);
    void ageContacts();
    void testPair(ColliderComponent& a, ColliderComponent& b, CollisionResponse response);
    // The tile pass over the current level's map.
    void collideWithTiles(const PhysicsSettings& settings);
    void collideColliderWithTileMap(ColliderComponent& collider, CollisionResponse response, const TileMap& map,
                                    const PhysicsSettings& settings);
    void clearContacts();

    // --- rays
    // Colliders on admitted layers, then the current map's tiles when "World" is admitted.
    void castRay(const Ray& ray, RayResult& result) const;

    std::vector<std::unique_ptr<CollisionLayer>> layers; // index = id
    int layerCount = 0;                                  // the number of layers; every row has this many entries
    // Names this manager's layers as they are now: changes whenever a layer is added or deleted, and no other
    // manager's layers ever had it, so a ray's filter resolved for it needs no new look-up.
    std::uint64_t layerSet = 0;
    std::list<LayerBucket> buckets;                      // in order of creation
    std::vector<std::unique_ptr<Contact>> contacts;      // oldest first

private:
    BroadPhase broadPhase;
    mutable std::uint64_t worldLayerFor = 0; // the layer set worldLayer last looked the layer up in
    mutable const CollisionLayer* worldLayerFound = nullptr;

    // The layer of a bucket: the layer id of its first collider; -1 for an empty bucket.
    [[nodiscard]] static int bucketLayer(const LayerBucket& bucket);
    void renumberAfterLayerRemoval(int removedId);
    void appendContact(Contact* contact);
};

} // namespace DEVizedu2
