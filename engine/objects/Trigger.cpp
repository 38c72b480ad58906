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
    const auto* contact = dynamic_cast<const CollisionEvent*>(event);
    if (!contact || self.id == 0) {
        return std::nullopt;
    }
    const int own = static_cast<int>(self.id);
    if (contact->objectIdA == own) {
        return static_cast<unsigned>(contact->objectIdB);
    }
    if (contact->objectIdB == own) {
        return static_cast<unsigned>(contact->objectIdA);
    }
    return std::nullopt;
}

} // namespace DEVizedu2
