// The collision pass of CollisionManager: ageing, pair detection and resolution. The tile pass is in
// TileCollision.cpp.

#include "engine/physics/CollisionManager.h"

#include <utility>

#include "engine/physics/ColliderComponent.h"
#include "engine/physics/Narrowphase.h"
#include "engine/physics/Resolution.h"

namespace DEVizedu2 {

void CollisionManager::update(const PhysicsSettings& settings)
{
    detect(settings);
    for (const auto& contact : contacts) {
        if (contact->logicOnly != 1 && contact->state != ContactState::Ended) {
            resolveContact(*contact, settings);
        }
    }
}

void CollisionManager::detect(const PhysicsSettings& settings)
{
    ageContacts();
    for (const ColliderPair& pair : broadPhase.findPairs(*this)) {
        testPair(*pair.a, *pair.b, pair.response);
    }
    collideWithTiles(settings);
}

void CollisionManager::ageContacts()
{
    // Contacts that ended last step go; the rest keep their order, moved down over the gaps in one pass.
    auto kept = contacts.begin();
    for (auto& entry : contacts) {
        Contact* contact = entry.get();
        if (contact->state == ContactState::Ended) {
            if (contact->colliderA) {
                contact->colliderA->unlinkContact(contact);
            }
            if (contact->colliderB) {
                contact->colliderB->unlinkContact(contact);
            }
            entry.reset();
            continue;
        }
        contact->state = ContactState::Ended;
        if (&*kept != &entry) {
            *kept = std::move(entry);
        }
        ++kept;
    }
    contacts.erase(kept, contacts.end());
}

void CollisionManager::testPair(ColliderComponent& a, ColliderComponent& b, CollisionResponse response)
{
    // Colliders without a shape or a place take part in no test.
    if (!a.testable() || !b.testable()) {
        return;
    }
    // Two static colliders never meet.
    if (!a.body() && !b.body()) {
        return;
    }
    Contact* contact = nullptr;
    for (Contact* walk = a.contacts; walk; walk = walk->isSideA(a) ? walk->nextA : walk->nextB) {
        const ColliderComponent* other = walk->isSideA(a) ? walk->colliderB : walk->colliderA;
        if (other == &b) {
            contact = walk;
            break;
        }
    }
    collideShapes(a, b, contact);
    if (!contact) {
        return;
    }
    if (response == CollisionResponse::LogicOnly) {
        contact->logicOnly = 1;
    }
    if (contact->state == ContactState::Started) {
        a.linkContact(contact);
        b.linkContact(contact);
        appendContact(contact);
    }
}

} // namespace DEVizedu2
