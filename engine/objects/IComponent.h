#pragma once
// The base of every component: the data a system works on, attached to one game object. A component is given
// to every system that handles its type once it is attached to a live object.

#include "engine/core/PooledAllocation.h"
#include "engine/objects/ComponentType.h"

namespace DEVizedu2 {

class GameObject;
class Serializer;

// Components are pooled: a level makes them by the thousand and every system walks its own each step.
class IComponent {
public:
    static void* operator new(std::size_t size) { return poolAllocate<IComponent>(size); }
    static void operator delete(void* block, std::size_t size) noexcept { poolFree<IComponent>(block, size); }
    explicit IComponent(ComponentType type) : type(static_cast<int>(type)) {}
    IComponent(const IComponent&) = default;
    IComponent& operator=(const IComponent&) = default;
    virtual ~IComponent() = default;

    // A new heap copy, owned by the caller (an archetype's template copied into a new object); null for a
    // component that cannot be copied.
    [[nodiscard]] virtual IComponent* clone() const = 0;
    // Reads the component's section; the reader's current value is the section's object.
    virtual void read(Serializer& serializer) = 0;
    // Writes the component's members into the writer's open value.
    virtual void write(Serializer& serializer) = 0;

    int type;                     // a ComponentType id
    unsigned ownerId = 0;         // the owner's id when the component was attached; 0 before that
    GameObject* owner = nullptr;  // null until attached
};

} // namespace DEVizedu2
