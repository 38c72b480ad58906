#pragma once
// Menus of textured items: an item shows its selected texture while it is the menu's current one and calls
// its callback when activated; the menu moves its current item forward and back, wrapping round or not.

#include <list>
#include <memory>
#include <string>

#include "engine/core/Delegate.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/TransformComponent.h"

namespace DEVizedu2 {
class Texture;
}

namespace DEVizedu2::Objects {

class MenuItem : public GameObject {
public:
    using Callback = Delegate<void(MenuItem*)>;

    // A managed width x height quad showing the normal texture. Null without an object factory.
    static MenuItem* create(const std::string& selectedTextureFile, const std::string& normalTextureFile, float width,
                            float height, Callback onActivate);

    // Shows one of the item's two textures.
    void showSelected();
    void showNormal();

    std::shared_ptr<Texture> selectedTexture;
    std::shared_ptr<Texture> normalTexture;
    Callback onActivate; // may be empty: activating the item then does nothing
};

class Menu : public GameObject {
public:
    // A managed menu of the items up to the null entry; they become its children, and the first one its
    // current item. Null without an object factory.
    static Menu* create(MenuItem* const* items);

    // The following item becomes current (past the last: the first with wrap, else it stays and false).
    bool next();
    // The preceding item becomes current (before the first: the last with wrap, else it stays and false).
    bool previous();
    // Calls the current item's callback with the item.
    void activate();

    [[nodiscard]] MenuItem* currentItem() const { return current == items.end() ? nullptr : *current; }

    bool wrap = true;
    std::list<MenuItem*>::iterator current; // into items; items.end() for a menu without items
    std::list<MenuItem*> items;             // also the menu's children
};

// Places the objects one below the other: each one spacing below the previous, the first one spacing below y.
template <class Iterator>
void layoutMenuColumn(Iterator first, Iterator last, float y, float spacing)
{
    for (; first != last; ++first) {
        y -= spacing;
        if (auto* transform = (*first)->template getComponent<TransformComponent>()) {
            transform->position.y = y;
        }
    }
}

// Places the objects side by side: each one spacing right of the previous, the first one spacing right of x.
template <class Iterator>
void layoutMenuRow(Iterator first, Iterator last, float x, float spacing)
{
    for (; first != last; ++first) {
        x += spacing;
        if (auto* transform = (*first)->template getComponent<TransformComponent>()) {
            transform->position.x = x;
        }
    }
}

} // namespace DEVizedu2::Objects
