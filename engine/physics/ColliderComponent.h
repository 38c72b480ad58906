#pragma once
// A collision shape on a named collision layer, with the chain of the contacts it takes part in.

#include <string>

#include "engine/core/ListPlace.h"
#include "engine/objects/IComponent.h"

namespace DEVizedu2 {

struct Contact;
struct LayerBucket;
class KinematicsComponent;
class TransformComponent;

namespace Physics {
class IShape;
}

class ColliderComponent : public IComponent {
public:
    static constexpr ComponentType Type = ComponentType::Collider;

    ColliderComponent();
    // The shape cloned, the same layer; not registered, no contacts.
    ColliderComponent(const ColliderComponent& other);
    ColliderComponent& operator=(const ColliderComponent&) = delete;
    // Deletes the shape.
    ~ColliderComponent() override;

    [[nodiscard]] ColliderComponent* clone() const override;
    // "Box", then "Circle" (a section with both ends with the circle), then "CollisionLayerName" set through
    // the physics system; the new shape replaces the old one and the collider counts as not registered.
    void read(Serializer& serializer) override;
    void write(Serializer& serializer) override;

    // Appends the contact at the end of this collider's chain.
    void linkContact(Contact* contact);
    // Takes the contact out of this collider's chain; nothing when it is not in it.
    void unlinkContact(Contact* contact);
    // For a collider leaving the physics system: every contact of its chain loses this side and is Ended,
    // to be deleted by the next ageing without an event; the chain is emptied.
    void endContacts();

    // The owner's body, or null when it has none.
    [[nodiscard]] KinematicsComponent* body() const;
    // The owner's transform, or null.
    [[nodiscard]] TransformComponent* transform() const;
    // The owner's object id, as contacts and ray hits carry it.
    [[nodiscard]] int objectId() const;
    // True when the collider can take part in any test: it has a shape and its owner a transform.
    [[nodiscard]] bool testable() const;

    Physics::IShape* shape = nullptr;  // owned; null for a section that gave no shape
    std::string layerName = "DefaultLayer";
    int layerId = 0;                   // id of that layer, kept in step when layers are removed
    bool registered = false;           // set while the collider sits in a layer bucket
    LayerBucket* bucket = nullptr;     // that bucket, and the collider's place in it, while registered
    ListPlace<ColliderComponent> bucketPlace;
    Contact* contacts = nullptr;       // head of this collider's chain of contacts
};

} // namespace DEVizedu2
