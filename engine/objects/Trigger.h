#pragma once
// The base of invisible objects that react when a body touches them. A trigger's collider lies on the
// non-solid "Trigger" layer; every "CollisionStart" the event system dispatches reaches the concrete
// trigger's onTrigger, which decides for itself whether the contact is its own and who the other body is.

#include <optional>

#include "engine/objects/GameObject.h"

namespace DEVizedu2 {

class Event;

class Trigger : public GameObject {
public:
    // Listens for "CollisionStart".
    Trigger();

    void initialize() override {}
    void update(float) override {}
    void free() override {}

    // Every "CollisionStart", whether or not this trigger takes part in the contact.
    virtual void onTrigger(const Event* event) = 0;

    // The id of the body touching this object when the event is a contact with it; empty otherwise.
    [[nodiscard]] static std::optional<unsigned> otherBody(const GameObject& self, const Event* event);

private:
    void dispatchCollisionStart(const Event* event);
};

} // namespace DEVizedu2
