#include "engine/objects/Trigger.h"

#include "engine/physics/CollisionEvent.h"

namespace DEVizedu2 {

Trigger::Trigger()
{
    connect(CollisionStartEvent, EventHandler(this, &Trigger::dispatchCollisionStart));
}

void Trigger::dispatchCollisionStart(const Event* event)
{
    // Through the virtual table at dispatch time, so the concrete trigger's override runs.
    onTrigger(event);
}

std::optional<unsigned> Trigger::otherBody(const GameObject& self, const Event* event)
{
    if (!event || self.id == 0) {
        return std::nullopt;
    }
    // Every contact in the level reaches the handlers that call this: the objects an event is about tell at
    // once the many that are not this object's, before the event's class is looked up.
    const int own = static_cast<int>(self.id);
    const bool aboutSelf = (event->objectCount > 0 && event->objects[0] == own) ||
                           (event->objectCount > 1 && event->objects[1] == own);
    const auto* contact = aboutSelf ? asCollisionEvent(event) : nullptr;
    if (!contact) {
        return std::nullopt;
    }
    if (contact->objectIdA == own) {
        return static_cast<unsigned>(contact->objectIdB);
    }
    if (contact->objectIdB == own) {
        return static_cast<unsigned>(contact->objectIdA);
    }
    return std::nullopt;
}

} // namespace DEVizedu2
