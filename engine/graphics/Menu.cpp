/*
 * Builds menu items and menus as registered game objects and moves the selection between items by
 * swapping textures. An item goes from its create call into the array given to Menu::create, which
 * makes it a child and a list entry. From then on next and previous keep one item current and
 * showing its selected texture, and activate calls that item's callback. The selection is an
 * iterator into items, so the current entry must not be erased from that list without moving it
 * first.
 */
#include "engine/graphics/Menu.h"

#include "engine/graphics/GraphicsComponent.h"
#include "engine/graphics/ReadyMadeArchetypes.h"
#include "engine/graphics/Texture.h"
#include "engine/objects/Archetype.h"
#include "engine/objects/ObjectFactory.h"
#include "engine/resources/ResourceManager.h"

namespace DEVizedu2::Objects {
namespace {

void show(MenuItem* item, const std::shared_ptr<Texture>& texture)
{
    if (auto* graphics = item->getComponent<GraphicsComponent>()) {
        graphics->texture = texture;
    }
}

} // namespace

MenuItem* MenuItem::create(const std::string& selectedTextureFile, const std::string& normalTextureFile, float width,
                           float height, Callback onActivate)
{
    if (!ObjectFactory::instance) {
        return nullptr;
    }
    std::shared_ptr<Archetype> archetype = ResourceManager::getArchetypeFromText(menuItemArchetypeText);
    auto* item = new MenuItem;
    // Registration with the archetype comes before showNormal and the scale, which look up
    // components and silently do nothing when there are none.
    ObjectFactory::instance->registerObject(archetype, item, true);
    item->selectedTexture = ResourceManager::get<Texture>(selectedTextureFile);
    item->normalTexture = ResourceManager::get<Texture>(normalTextureFile);
    item->showNormal();
    if (auto* transform = item->getComponent<TransformComponent>()) {
        transform->scale = {width, height};
    }
    item->onActivate = std::move(onActivate);
    return item;
}

void MenuItem::showSelected()
{
    show(this, selectedTexture);
}

void MenuItem::showNormal()
{
    show(this, normalTexture);
}

Menu* Menu::create(MenuItem* const* entries)
{
    if (!ObjectFactory::instance) {
        return nullptr;
    }
    std::shared_ptr<Archetype> archetype = ResourceManager::getArchetypeFromText(menuArchetypeText);
    auto* menu = new Menu;
    ObjectFactory::instance->registerObject(archetype, menu, true);
    // The null entry is the only thing that ends the walk, so the array must have one. A null
    // array gives an empty menu.
    for (MenuItem* const* entry = entries; entry && *entry; ++entry) {
        menu->addChild(*entry);
        menu->items.push_back(*entry);
    }
    // Set after the items are in: begin() of a still empty list is end(), and it would stay there
    // as items are appended.
    menu->current = menu->items.begin();
    if (MenuItem* first = menu->currentItem()) {
        first->showSelected();
    }
    return menu;
}

// With items A and B and B current, wrap leads back to A. A single item with wrap follows itself
// and the result is still true.
bool Menu::next()
{
    if (items.empty()) {
        return false;
    }
    (*current)->showNormal();
    auto following = std::next(current);
    if (following == items.end()) {
        // The item was already switched to its normal texture, so staying on it means selecting it
        // again.
        if (!wrap) {
            (*current)->showSelected();
            return false;
        }
        following = items.begin();
    }
    current = following;
    (*current)->showSelected();
    return true;
}

bool Menu::previous()
{
    if (items.empty()) {
        return false;
    }
    (*current)->showNormal();
    if (current == items.begin()) {
        if (!wrap) {
            (*current)->showSelected();
            return false;
        }
        // The list is known not to be empty here, so there is an element before end().
        current = std::prev(items.end());
    } else {
        --current;
    }
    (*current)->showSelected();
    return true;
}

void Menu::activate()
{
    if (MenuItem* item = currentItem()) {
        item->onActivate(item);
    }
}

} // namespace DEVizedu2::Objects
