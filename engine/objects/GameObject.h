#pragma once
// Everything that exists in a level or on a screen: an id, the archetype it was made from, at most one
// component of each type, an optional parent and the children it owns.

#include <array>
#include <list>
#include <memory>

#include "engine/core/EventListener.h"
#include "engine/core/PooledAllocation.h"
#include "engine/objects/IComponent.h"

namespace DEVizedu2 {

class Archetype;

// Objects are pooled, as components are, so a level's objects lie together in memory.
class GameObject : public EventListener {
public:
    static void* operator new(std::size_t size) { return poolAllocate<GameObject>(size); }
    static void operator delete(void* block, std::size_t size) noexcept { poolFree<GameObject>(block, size); }
    struct ComponentEntry {
        int type = 0;                     // the entry's ComponentType id, 0 when empty
        IComponent* component = nullptr;  // owned; null when empty
    };

    explicit GameObject(const unsigned& id = 0, std::shared_ptr<Archetype> archetype = {});
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;
    // Detaches from the parent, deletes the children, takes the components out of the systems and deletes
    // them, and leaves the object factory.
    ~GameObject() override;

    // Called once, by the object factory, before the first update.
    virtual void initialize() {}
    virtual void update(float /*dt*/) {}
    // A teardown hook the engine never calls; owners that need one call it themselves.
    virtual void free() {}

    // Takes ownership of the component and puts it in the entry of its type; a live object announces it to
    // the systems. A component already in that entry is taken out of the systems and deleted first.
    void addComponent(IComponent* component);
    [[nodiscard]] IComponent* getComponent(ComponentType type) const;
    // The component of T's type, for component classes that name it as T::Type.
    template <class T>
    [[nodiscard]] T* getComponent() const
    {
        return static_cast<T*>(getComponent(T::Type));
    }

    // Takes the child from its former parent, if any, and appends it to the children; this object owns it.
    void addChild(GameObject* child);
    // Gives up the child without deleting it.
    void removeChild(GameObject* child);

    bool destroyRequested = false; // deleted at the end of the current object-factory pass
    bool live = true;              // its components are announced to the systems; an archetype's prototype is not live
    bool initialized = false;      // initialize has run
    unsigned id;                   // 0 until the object factory registers the object
    std::shared_ptr<Archetype> archetype; // what the object was made from; its type tells kinds of object apart
    std::array<ComponentEntry, ComponentTypeCount> components{}; // indexed by ComponentType
    GameObject* parent = nullptr;  // null at top level
    std::list<GameObject*> children; // owned
};

} // namespace DEVizedu2
