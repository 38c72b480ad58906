#include "engine/objects/GameObject.h"

#include "engine/core/Core.h"
#include "engine/objects/ObjectFactory.h"

namespace DEVizedu2 {

namespace {

bool validType(int type)
{
    return type >= 0 && type < ComponentTypeCount;
}

} // namespace

GameObject::GameObject(const unsigned& id, std::shared_ptr<Archetype> archetype)
    : id(id), archetype(std::move(archetype))
{
}

GameObject::~GameObject()
{
    if (parent) {
        parent->removeChild(this);
    }
    // Each child takes itself off this list as it goes.
    while (!children.empty()) {
        delete children.front();
    }
    if (live && Core::instance) {
        for (const ComponentEntry& entry : components) {
            Core::instance->removeComponent(entry.component);
        }
    }
    for (ComponentEntry& entry : components) {
        delete entry.component;
        entry = {};
    }
    if (ObjectFactory::instance) {
        ObjectFactory::instance->forgetObject(this);
    }
    archetype.reset();
    // The EventListener base disconnects the handlers.
}

void GameObject::addComponent(IComponent* component)
{
    if (!component) {
        return;
    }
    if (!validType(component->type)) {
        delete component; // ownership was handed over, and no entry can hold it
        return;
    }
    ComponentEntry& entry = components[static_cast<std::size_t>(component->type)];
    if (entry.component == component) {
        return;
    }
    // A replaced component must leave the systems before it is deleted, or they would keep a dangling pointer.
    if (IComponent* replaced = entry.component) {
        if (live && Core::instance) {
            Core::instance->removeComponent(replaced);
        }
        entry = {};
        delete replaced;
    }
    component->owner = this;
    component->ownerId = id;
    entry = {component->type, component};
    if (live && Core::instance) {
        Core::instance->addComponent(component);
    }
}

IComponent* GameObject::getComponent(ComponentType type) const
{
    const int index = static_cast<int>(type);
    return validType(index) ? components[static_cast<std::size_t>(index)].component : nullptr;
}

void GameObject::addChild(GameObject* child)
{
    if (!child || child == this) {
        return;
    }
    if (child->parent) {
        child->parent->removeChild(child);
    }
    child->parent = this;
    children.push_back(child);
}

void GameObject::removeChild(GameObject* child)
{
    if (!child) {
        return;
    }
    if (child->parent == this) {
        child->parent = nullptr;
    }
    children.remove(child);
}

} // namespace DEVizedu2
