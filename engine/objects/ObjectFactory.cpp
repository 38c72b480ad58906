/*
 * Turns archetypes into objects and keeps the managed ones in a map by id, with a second index by
 * archetype. create picks the class, registerObject gives the id and the component copies, and
 * insertObject files the object. Deleting an object runs the GameObject destructor, which calls
 * forgetObject on the current instance, so the maps shrink while objects go and the loops here
 * have to allow for that.
 */
#include "engine/objects/ObjectFactory.h"

#include <vector>

#include "engine/objects/ArchetypeSections.h"
#include "engine/objects/TypeRegistry.h"
#include "engine/serialization/Serializer.h"

namespace DEVizedu2 {

ObjectFactory* ObjectFactory::instance = nullptr;

ObjectFactory::~ObjectFactory()
{
    if (objects.empty()) {
        return;
    }
    // The objects leave the maps of the program's factory as they go, so this one stands in for it.
    ObjectFactory* const previous = instance;
    instance = this;
    removeAllObjects();
    // Null when this factory was itself the instance, so objects deleted afterwards do not call
    // forgetObject on it; a different factory is put back.
    instance = previous == this ? nullptr : previous;
}

GameObject* ObjectFactory::create(const std::string& archetypeFile, bool managed)
{
    std::shared_ptr<Archetype> archetype = ResourceManager::get<Archetype>(archetypeFile);
    if (!archetype) {
        return nullptr;
    }
    const TypeRecord* record = TypeRegistry::findType(archetype->type.c_str());
    if (record && record->hasConstructor()) {
        // A constructor that returns null also ends in the plain object below.
        if (GameObject* object = record->callConstructor()) {
            return registerObject(archetype, object, managed);
        }
    }
    return createPlainObject(archetype, managed);
}

GameObject* ObjectFactory::createPlainObject(const std::shared_ptr<Archetype>& archetype, bool managed)
{
    if (!archetype) {
        return nullptr;
    }
    return registerObject(archetype, new GameObject, managed);
}

GameObject* ObjectFactory::registerObject(const std::shared_ptr<Archetype>& archetype, GameObject* object,
                                          bool managed)
{
    if (!archetype || !object) {
        return nullptr;
    }
    // The id has to be set before addComponent, which copies it into each component's ownerId, and
    // the archetype before insertObject, which uses it as a key.
    object->id = drawId();
    object->archetype = archetype;
    // In section order, so every object of an archetype reaches the systems the same way.
    for (const char* sectionName : ArchetypeSections::Order) {
        const auto found = archetype->components.find(sectionName);
        if (found == archetype->components.end()) {
            continue;
        }
        // A component that cannot be copied gives null, and the object goes without it.
        if (IComponent* copy = found->second->clone()) {
            object->addComponent(copy);
        }
    }
    insertObject(object, managed);
    return object;
}

void ObjectFactory::insertObject(GameObject* object, bool managed)
{
    if (!managed || !object) {
        return;
    }
    // The id and the archetype are the object's keys from here on, so neither may change while it
    // is managed: forgetObject looks the object up by both.
    objects[object->id] = object;
    archetypeIndex.emplace(object->archetype.get(), object);
}

GameObject* ObjectFactory::getObject(unsigned id) const
{
    const auto found = objects.find(id);
    return found != objects.end() ? found->second : nullptr;
}

unsigned ObjectFactory::drawId()
{
    unsigned id = nextId++;
    // nextId starts at 0, so the first draw is skipped and the first object gets id 1. In the same
    // way the draw after 2147483645 gives 2147483648.
    while (id == NoObjectId || id == ReservedObjectId || id == TileMapObjectId) {
        id = nextId++;
    }
    return id;
}

void ObjectFactory::update(float dt)
{
    // Walked by key: an object created during the pass has a larger id and is reached in it, and an object that
    // its owner deletes during the pass simply is not found any more. While nothing leaves the map the next
    // entry is the iterator's neighbour; after a removal it is looked up by key again.
    unsigned id = NoObjectId;
    std::uint64_t removalsSeen = removals;
    for (auto entry = objects.begin(); entry != objects.end();) {
        id = entry->first;
        GameObject* object = entry->second;
        if (!object->initialized) {
            object->initialize();
            // The object may already be freed here, so only its address is compared and none of
            // its members are touched.
            if (getObject(id) != object) {
                removalsSeen = removals;
                entry = objects.upper_bound(id);
                continue; // its initialize had it deleted
            }
            object->initialized = true;
        }
        object->update(dt);
        // When object 3 of 3, 4 and 7 deletes itself in its update, entry is no longer valid, but
        // the search for the first id above 3 still lands on 4.
        if (removals == removalsSeen) {
            ++entry;
        } else {
            removalsSeen = removals;
            entry = objects.upper_bound(id);
        }
    }

    // The ids are collected first because each deletion takes entries out of the map, which would
    // break a walk over it.
    std::vector<unsigned> doomed;
    for (const auto& [objectId, object] : objects) {
        if (object->destroyRequested) {
            doomed.push_back(objectId);
        }
    }
    // By id, so a child that its parent's deletion already took is not deleted twice.
    for (const unsigned doomedId : doomed) {
        if (GameObject* object = getObject(doomedId)) {
            delete object;
            // The destructor has already taken the entry out when this factory is the instance;
            // erasing a missing key does nothing.
            objects.erase(doomedId);
        }
    }
}

void ObjectFactory::removeAllObjects()
{
    // Starts from the front each time, since deleting a parent also takes its managed children out
    // of the map. The erase by id makes sure that the loop gets shorter on every turn.
    while (!objects.empty()) {
        const auto first = objects.begin();
        const unsigned id = first->first;
        delete first->second;
        objects.erase(id);
    }
    archetypeIndex.clear();
}

void ObjectFactory::forgetObject(GameObject* object)
{
    // Unmanaged objects come here too, and ids are unique only within one factory, so the entry
    // found must hold this very object.
    const auto found = objects.find(object->id);
    if (found == objects.end() || found->second != object) {
        return;
    }
    objects.erase(found);
    // update compares this count to learn whether its iterator can still be stepped.
    ++removals;
    // The destructor lets go of its archetype handle only after this call, so the pair still
    // matches the one inserted.
    archetypeIndex.erase({object->archetype.get(), object});
}

void ObjectFactory::loadLevelObjects(Serializer& serializer)
{
    // Comes before the checks, so a serializer without a reader or a document without "Objects"
    // leaves the factory empty.
    removeAllObjects();
    if (!serializer.reader) {
        return;
    }
    VirtualReader& reader = *serializer.reader;
    if (!reader.enter("Objects", VirtualReader::KindArray)) {
        return;
    }
    for (unsigned entry = 0; entry < reader.size(); ++entry) {
        if (!reader.enterIndex(entry, VirtualReader::KindObject)) {
            continue;
        }
        std::string type;
        reader.read("Type", type);
        if (reader.enter("Instances", VirtualReader::KindArray)) {
            for (unsigned instance = 0; instance < reader.size(); ++instance) {
                // Made before the instance is entered, so an instance that is not a JSON object
                // still gives an object with the archetype's own values.
                GameObject* object = create(type, true);
                if (!object) {
                    continue;
                }
                if (reader.enterIndex(instance, VirtualReader::KindObject)) {
                    applyInstanceOverrides(*object, serializer);
                    reader.leave();
                }
            }
            reader.leave();
        }
        reader.leave();
    }
    reader.leave();
}

void ObjectFactory::applyInstanceOverrides(GameObject& object, Serializer& serializer)
{
    VirtualReader& reader = *serializer.reader;
    for (const char* sectionName : ArchetypeSections::Order) {
        const ArchetypeSections::Section* section = ArchetypeSections::find(sectionName);
        if (!section || !section->applyOverride || !reader.hasKey(sectionName)) {
            continue;
        }
        // Overrides change only components that the object already has; a section its archetype
        // lacks adds nothing.
        IComponent* component = object.getComponent(section->componentType);
        if (!component) {
            continue;
        }
        if (reader.enter(sectionName, VirtualReader::KindObject)) {
            section->applyOverride(*component, serializer);
            reader.leave();
        }
    }
}

} // namespace DEVizedu2
