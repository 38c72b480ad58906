/*
 * Checks moving through a menu, activating its items and laying them out in a column or row. A
 * menu is built from a null-terminated array of items, which become its children, and one of them
 * is current. Moving on swaps the pictures of the old and the new item, so the tests read the
 * selection from the textures as well as from the menu. Activation runs through the callback of
 * the current item, which the fixture records.
 */
#include "engine/graphics/Menu.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/graphics/GraphicsComponent.h"
#include "engine/graphics/Texture.h"
#include "tests/support/GraphicsTestBed.h"

namespace {

using DEVizedu2::GraphicsComponent;
using DEVizedu2::TransformComponent;
using DEVizedu2::Objects::Menu;
using DEVizedu2::Objects::MenuItem;
using testsupport::GraphicsTestBed;

// Builds menus and collects the activated items. The callbacks point at this object, so it has to
// outlive the activations.
struct Menus {
    GraphicsTestBed bed;
    std::vector<MenuItem*> activated;
    std::vector<MenuItem*> items;

    void onActivate(MenuItem* item) { activated.push_back(item); }

    // Items gather in the member list, so a second call would put the earlier items into the new
    // menu as well. The array passed on ends with null and is gone when this returns, so the menu
    // cannot rely on it later.
    Menu* menu(int count)
    {
        for (int i = 0; i < count; ++i) {
            const std::string name = "item" + std::to_string(i);
            // Each item gets its own two picture files, so the selected and the unselected texture
            // can be told apart.
            items.push_back(MenuItem::create(bed.copy("Resources/error.png", name + "_on.png"),
                                             bed.copy("Resources/error.png", name + "_off.png"), 200.0f,
                                             50.0f, MenuItem::Callback(this, &Menus::onActivate)));
        }
        std::vector<MenuItem*> entries = items;
        entries.push_back(nullptr);
        return Menu::create(entries.data());
    }

    // Which items show their selected picture.
    std::vector<bool> selected()
    {
        std::vector<bool> shown;
        for (MenuItem* item : items) {
            shown.push_back(item->getComponent<GraphicsComponent>()->texture == item->selectedTexture);
        }
        return shown;
    }
};

TEST(MenuTest, StartsOnTheFirstItemAndWrapsRoundBothWays)
{
    Menus test;
    Menu* menu = test.menu(3);
    EXPECT_EQ(menu->currentItem(), test.items[0]);
    EXPECT_EQ(test.selected(), (std::vector<bool>{true, false, false}));

    EXPECT_TRUE(menu->next());
    EXPECT_EQ(test.selected(), (std::vector<bool>{false, true, false}));
    EXPECT_TRUE(menu->next());
    // The third step leaves the last item and comes back to the first.
    EXPECT_TRUE(menu->next());
    EXPECT_EQ(menu->currentItem(), test.items[0]);
    EXPECT_EQ(test.selected(), (std::vector<bool>{true, false, false}));

    EXPECT_TRUE(menu->previous());
    EXPECT_EQ(menu->currentItem(), test.items[2]);
    EXPECT_EQ(test.selected(), (std::vector<bool>{false, false, true}));
}

TEST(MenuTest, WithoutWrapItStopsAtEitherEnd)
{
    Menus test;
    Menu* menu = test.menu(2);
    menu->wrap = false;

    // A refused move returns false and changes neither the current item nor its picture.
    EXPECT_FALSE(menu->previous());
    EXPECT_EQ(menu->currentItem(), test.items[0]);
    EXPECT_EQ(test.selected(), (std::vector<bool>{true, false}));

    EXPECT_TRUE(menu->next());
    EXPECT_FALSE(menu->next());
    EXPECT_EQ(menu->currentItem(), test.items[1]);
    EXPECT_EQ(test.selected(), (std::vector<bool>{false, true}));
}

TEST(MenuTest, ActivateCallsTheCurrentItemsCallbackWithTheItem)
{
    Menus test;
    Menu* menu = test.menu(3);
    menu->next();

    menu->activate();

    EXPECT_EQ(test.activated, (std::vector<MenuItem*>{test.items[1]}));
}

TEST(MenuTest, TheItemsAreTheMenusChildren)
{
    Menus test;
    Menu* menu = test.menu(2);

    EXPECT_EQ(menu->children.size(), 2u);
    EXPECT_EQ(test.items[1]->parent, menu);
    const auto& transform = *test.items[0]->getComponent<TransformComponent>();
    EXPECT_EQ(transform.scale.x, 200.0f);
    EXPECT_EQ(transform.scale.y, 50.0f);

    // Deleting the menu takes its child items along, so the next frame finds nothing to draw.
    delete menu;
    test.bed.frame();
    EXPECT_TRUE(test.bed.meshDraws().empty());
}

TEST(MenuTest, AMenuWithoutItemsDoesNothing)
{
    Menus test;
    // The array holds just the closing null, so there is no current item to move from or to
    // activate.
    Menu* menu = test.menu(0);

    EXPECT_EQ(menu->currentItem(), nullptr);
    EXPECT_FALSE(menu->next());
    EXPECT_FALSE(menu->previous());
    menu->activate();
}

TEST(MenuTest, AnItemWithoutCallbackActivatesQuietly)
{
    Menus test;
    // The callback is empty here, and activating must not try to call it.
    MenuItem* item = MenuItem::create("", "", 10.0f, 10.0f, {});
    MenuItem* entries[] = {item, nullptr};
    Menu* menu = Menu::create(entries);

    menu->activate();

    EXPECT_EQ(item->getComponent<GraphicsComponent>()->texture->path, "Resources/error.png");
}

TEST(MenuLayoutTest, AColumnStartsOneSpacingBelowItsStartAndARowOneSpacingRight)
{
    Menus test;
    test.menu(3);

    // The column goes down from 100 in steps of 50, giving 50, 0 and -50. The row goes right from
    // -10 in steps of 30, giving 20, 50 and 80. Both run on the same items before the check, so
    // neither may touch the other's axis.
    DEVizedu2::Objects::layoutMenuColumn(test.items.begin(), test.items.end(), 100.0f, 50.0f);
    DEVizedu2::Objects::layoutMenuRow(test.items.begin(), test.items.end(), -10.0f, 30.0f);

    std::vector<float> ys;
    std::vector<float> xs;
    for (MenuItem* item : test.items) {
        ys.push_back(item->getComponent<TransformComponent>()->position.y);
        xs.push_back(item->getComponent<TransformComponent>()->position.x);
    }
    EXPECT_EQ(ys, (std::vector<float>{50.0f, 0.0f, -50.0f}));
    EXPECT_EQ(xs, (std::vector<float>{20.0f, 50.0f, 80.0f}));
}

} // namespace
