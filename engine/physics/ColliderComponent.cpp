/*
 * Loads, saves and copies a collider's shape and layer, and maintains its chain of contacts. A
 * contact sits in two chains at once, one for each of its colliders, and carries a separate next
 * and prev link for each side; nextLink and prevLink choose the pair that belongs to the collider
 * at hand. The collider owns its shape but not its contacts: linking and unlinking change pointers
 * alone. The layer goes through the physics system's collision manager when there is one.
 */
#include "engine/physics/ColliderComponent.h"

#include "engine/core/Core.h"
#include "engine/objects/ArchetypeSections.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/TransformComponent.h"
#include "engine/physics/Contact.h"
#include "engine/physics/KinematicsComponent.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Shapes.h"
#include "engine/serialization/Serializer.h"
#include "engine/serialization/Vec2Json.h"

namespace DEVizedu2 {

namespace {

IComponent* createCollider()
{
    return new ColliderComponent;
}

// A level instance's section gives the collider anew, shape included: it leaves the physics system (its
// contacts ended), loses its shape, is re-read and joins the system again.
void overrideCollider(IComponent& component, Serializer& serializer)
{
    auto& collider = static_cast<ColliderComponent&>(component);
    // Removal has to come before read, which marks the collider as not registered.
    PhysicsSystem* physics = Core::system<PhysicsSystem>();
    if (physics) {
        physics->removeComponent(&collider);
    }
    delete collider.shape;
    // read deletes the current shape as well, so a pointer left here would be freed twice.
    collider.shape = nullptr;
    collider.read(serializer);
    if (physics) {
        physics->addComponent(&collider);
    }
}

// Initialising this constant is what installs the section, before main or at the library's load;
// its value is not needed afterwards.
[[maybe_unused]] const bool sectionInstalled =
    ArchetypeSections::install("Collider", {ComponentType::Collider, &createCollider, &overrideCollider});

// Returns a reference to the field itself, so callers can relink the chain by assigning to the
// result.
Contact*& nextLink(Contact& contact, const ColliderComponent& collider)
{
    return contact.isSideA(collider) ? contact.nextA : contact.nextB;
}

Contact*& prevLink(Contact& contact, const ColliderComponent& collider)
{
    return contact.isSideA(collider) ? contact.prevA : contact.prevB;
}

} // namespace

ColliderComponent::ColliderComponent() : IComponent(Type) {}

ColliderComponent::ColliderComponent(const ColliderComponent& other)
    : IComponent(other), shape(other.shape ? other.shape->clone() : nullptr), layerName(other.layerName),
      layerId(other.layerId)
{
    // A copy belongs to no object until it is attached to one.
    owner = nullptr;
    ownerId = 0;
}

ColliderComponent::~ColliderComponent()
{
    delete shape;
}

ColliderComponent* ColliderComponent::clone() const
{
    return new ColliderComponent(*this);
}

void ColliderComponent::read(Serializer& serializer)
{
    if (!serializer.reader) {
        return;
    }
    VirtualReader& reader = *serializer.reader;
    // Built apart from the current shape and swapped in at the end. With neither key present it
    // stays null, and the collider ends up without a shape.
    Physics::IShape* readShape = nullptr;
    if (reader.hasKey("Box")) {
        auto* box = new Physics::Box;
        // A "Box" that cannot be entered as an object still gives a box, with its default offsets.
        if (reader.enter("Box", VirtualReader::KindObject)) {
            readVec2(reader, "PositionOffset", box->positionOffset);
            readVec2(reader, "ScaleOffset", box->scaleOffset);
            reader.leave();
        }
        readShape = box;
    }
    if (reader.hasKey("Circle")) {
        auto* circle = new Physics::Circle;
        if (reader.enter("Circle", VirtualReader::KindObject)) {
            readVec2(reader, "PositionOffset", circle->positionOffset);
            reader.read("ScaleOffset", circle->scaleOffset);
            reader.leave();
        }
        // A section with both shapes keeps the circle; the box read before it is not kept either.
        delete readShape;
        readShape = circle;
    }
    std::string name;
    reader.read("CollisionLayerName", name);
    if (PhysicsSystem* physics = Core::system<PhysicsSystem>()) {
        physics->getCollisionManager().setColliderLayer(name, *this);
    } else {
        layerName = CollisionManager::DefaultLayerName;
        layerId = 0;
    }
    delete shape;
    shape = readShape;
    registered = false;
}

void ColliderComponent::write(Serializer& serializer)
{
    if (!serializer.writer) {
        return;
    }
    VirtualWriter& writer = *serializer.writer;
    if (shape && shape->kind == Physics::ShapeKind::Box) {
        const auto& box = static_cast<const Physics::Box&>(*shape);
        writer.begin(false);
        writeVec2(writer, "PositionOffset", box.positionOffset);
        writeVec2(writer, "ScaleOffset", box.scaleOffset);
        writer.end("Box");
    } else if (shape && shape->kind == Physics::ShapeKind::Circle) {
        const auto& circle = static_cast<const Physics::Circle&>(*shape);
        writer.begin(false);
        writeVec2(writer, "PositionOffset", circle.positionOffset);
        writer.write("ScaleOffset", static_cast<double>(circle.scaleOffset));
        writer.end("Circle");
    }
    // Derived from whether the owner has a body at this moment; read does not take it back.
    writer.write("Type", body() ? "Dynamic" : "Static");
    writer.write("CollisionLayerName", layerName);
}

KinematicsComponent* ColliderComponent::body() const
{
    return owner ? owner->getComponent<KinematicsComponent>() : nullptr;
}

TransformComponent* ColliderComponent::transform() const
{
    return owner ? owner->getComponent<TransformComponent>() : nullptr;
}

int ColliderComponent::objectId() const
{
    // A collider without an owner answers with the id stored in ownerId.
    return static_cast<int>(owner ? owner->id : ownerId);
}

bool ColliderComponent::testable() const
{
    return shape && transform();
}

void ColliderComponent::linkContact(Contact* contact)
{
    if (!contact) {
        return;
    }
    // The contact becomes the tail, so its next link must be null. It must not be in this chain
    // already: it would be linked behind itself and the walk below would not end on the next call.
    nextLink(*contact, *this) = nullptr;
    if (!contacts) {
        prevLink(*contact, *this) = nullptr;
        contacts = contact;
        return;
    }
    // No tail pointer is kept, so appending walks the whole chain.
    Contact* last = contacts;
    while (Contact* next = nextLink(*last, *this)) {
        last = next;
    }
    nextLink(*last, *this) = contact;
    prevLink(*contact, *this) = last;
}

void ColliderComponent::unlinkContact(Contact* contact)
{
    if (!contact) {
        return;
    }
    // References to the contact's own fields, so the last two assignments clear them. Taking B out
    // of A, B, C sets A's next to C and C's prev to A, then empties both of B's links.
    Contact*& next = nextLink(*contact, *this);
    Contact*& prev = prevLink(*contact, *this);
    // Without a prev the contact is either the head or not linked here, and comparing it with the
    // head tells which.
    if (prev) {
        nextLink(*prev, *this) = next;
    } else if (contacts == contact) {
        contacts = next;
    } else {
        return; // not in this chain
    }
    if (next) {
        prevLink(*next, *this) = prev;
    }
    next = nullptr;
    prev = nullptr;
}

void ColliderComponent::endContacts()
{
    Contact* contact = contacts;
    while (contact) {
        // Saved first, because the link it comes from is cleared before the loop moves on.
        Contact* const next = nextLink(*contact, *this);
        // Both links are fetched while the contact still names this collider, before its side is
        // set to null below.
        Contact*& ownNext = nextLink(*contact, *this);
        Contact*& ownPrev = prevLink(*contact, *this);
        ownNext = nullptr;
        ownPrev = nullptr;
        // Just this side is cleared; the contact is not deleted and its links in the other
        // collider's chain stay as they are.
        if (contact->colliderA == this) {
            contact->colliderA = nullptr;
        } else {
            contact->colliderB = nullptr;
        }
        contact->state = ContactState::Ended;
        contact = next;
    }
    contacts = nullptr;
}

} // namespace DEVizedu2
