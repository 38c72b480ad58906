#pragma once
// Creates game objects from archetypes, gives them ids, owns the managed ones, initialises and updates them
// once per fixed sub-step and deletes the ones marked for deletion at the end of the pass.

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>

#include "engine/core/PooledAllocation.h"
#include "engine/objects/Archetype.h"
#include "engine/objects/GameObject.h"
#include "engine/resources/ResourceManager.h"

namespace DEVizedu2 {

class Serializer;

// Ids no object ever gets.
inline constexpr unsigned NoObjectId = 0;
inline constexpr unsigned ReservedObjectId = 2147483646;
inline constexpr unsigned TileMapObjectId = 2147483647; // stands for the tile map in collisions and ray hits

class ObjectFactory {
public:
    ObjectFactory() = default;
    ObjectFactory(const ObjectFactory&) = delete;
    ObjectFactory& operator=(const ObjectFactory&) = delete;
    // Deletes the objects still held (none once the main loop has shut down).
    virtual ~ObjectFactory();

    // An object of the archetype's registered class, or a plain object when its "Type" names none;
    // null when the archetype file does not open.
    GameObject* create(const std::string& archetypeFile, bool managed = true);
    GameObject* createPlainObject(const std::shared_ptr<Archetype>& archetype, bool managed = true);
    // Gives the object an id and the archetype, attaches a copy of every template component and keeps the
    // object when managed. Null, and the object untouched, when the archetype handle is empty.
    GameObject* registerObject(const std::shared_ptr<Archetype>& archetype, GameObject* object, bool managed = true);
    // A managed object is owned by the factory; an unmanaged one belongs to its creator, which deletes it.
    void insertObject(GameObject* object, bool managed);
    [[nodiscard]] GameObject* getObject(unsigned id) const;

    // One pass: every object in increasing id order is initialised once and updated; objects created during
    // the pass have larger ids and are reached in it. The objects marked for deletion go at the end.
    void update(float dt);
    // Deletes every managed object (parents take their children with them).
    void removeAllObjects();
    // Replaces every managed object with the objects of a level file's "Objects" section, each instance
    // with its own overrides of the archetype's sections.
    void loadLevelObjects(Serializer& serializer);

    // Drops a deleted object from the maps; called by the object's destructor.
    void forgetObject(GameObject* object);

    // One entry per managed object, found again in logarithmic time when it goes.
    std::set<std::pair<Archetype*, GameObject*>> archetypeIndex;
    unsigned nextId = 0;                                   // the next id drawn
    std::uint64_t removals = 0;                            // objects taken out of the map so far
    // The managed objects by id, owned; walked every step, so the nodes are pooled.
    std::map<unsigned, GameObject*, std::less<unsigned>, PoolAllocator<std::pair<const unsigned, GameObject*>>> objects;

    static ObjectFactory* instance; // the Core's factory

private:
    unsigned drawId();
    void applyInstanceOverrides(GameObject& object, Serializer& serializer);
};

// Makes an object of a class that game code builds itself from an archetype file: null when the file does not
// open, otherwise a new T, registered.
template <class T>
T* createFromArchetype(const std::string& archetypeFile, bool managed = true)
{
    std::shared_ptr<Archetype> archetype = ResourceManager::get<Archetype>(archetypeFile);
    if (!archetype || !ObjectFactory::instance) {
        return nullptr;
    }
    T* object = new T;
    ObjectFactory::instance->registerObject(archetype, object, managed);
    return object;
}

} // namespace DEVizedu2
