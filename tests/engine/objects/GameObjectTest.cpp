/*
 * Checks how an object owns its components and children, and what it tells the engine's systems
 * and the factory when they come and go. The fixture builds a headless core and records the calls
 * its systems receive; a test then attaches probe components and compares the recorded calls, in
 * order, with the expected ones. Probes given a counter raise it on deletion, which shows who
 * deleted them and how often. Objects and children made with new belong to their parent once
 * added, and to the test otherwise.
 */
#include "engine/objects/GameObject.h"

#include <gtest/gtest.h>

#include "engine/objects/TransformComponent.h"
#include "tests/support/HeadlessCore.h"
#include "tests/support/ProbeComponent.h"
#include "tests/support/SystemCallLog.h"

using DEVizedu2::ComponentType;
using DEVizedu2::GameObject;
using testsupport::ProbeComponent;
using testsupport::SystemCall;

namespace {

class GameObjectTest : public ::testing::Test {
protected:
    testsupport::HeadlessCore game;
    // Initialised from game, so it has to stay declared after it.
    testsupport::SystemCallLog& log = *testsupport::recordSystemCalls(game.core());
};

TEST_F(GameObjectTest, ANewObjectIsLiveUninitialisedWithoutIdComponentsOrRelatives)
{
    GameObject object;
    EXPECT_TRUE(object.live);
    EXPECT_FALSE(object.initialized || object.destroyRequested);
    EXPECT_EQ(object.id, 0u);
    EXPECT_EQ(object.archetype, nullptr);
    for (const auto& entry : object.components) {
        EXPECT_EQ(entry.type, 0);
        EXPECT_EQ(entry.component, nullptr);
    }
    EXPECT_EQ(object.parent, nullptr);
    EXPECT_TRUE(object.children.empty());
}

TEST_F(GameObjectTest, AComponentAttachedToALiveObjectReachesTheSystemsThatHandleItsType)
{
    GameObject object(7);
    auto* graphics = new ProbeComponent(ComponentType::Graphics);
    object.addComponent(graphics);
    object.addComponent(new DEVizedu2::TransformComponent);

    EXPECT_EQ(graphics->owner, &object);
    EXPECT_EQ(graphics->ownerId, 7u);
    EXPECT_EQ(object.getComponent(ComponentType::Graphics), graphics);
    // The slot's index and the type number stored in it agree; an empty slot would read 0 here.
    EXPECT_EQ(object.components[2].type, 2);
    EXPECT_NE(object.getComponent<DEVizedu2::TransformComponent>(), nullptr);
    EXPECT_EQ(object.getComponent(ComponentType::Collider), nullptr);
    // Two components were attached but one call is logged: the transform is found on the object,
    // yet no recorded system hears of it.
    EXPECT_EQ(log.calls, (std::vector<SystemCall>{{"graphics", "addComponent"}}));
}

TEST_F(GameObjectTest, AComponentAttachedToAnObjectThatIsNotLiveReachesNoSystem)
{
    int deletions = 0;
    {
        GameObject prototype;
        prototype.live = false;
        prototype.addComponent(new ProbeComponent(ComponentType::Graphics, &deletions));
    }
    // Checked after the scope has closed, so it covers the removal as well as the attachment.
    EXPECT_TRUE(log.calls.empty());
    EXPECT_EQ(deletions, 1);
}

TEST_F(GameObjectTest, ASecondComponentOfATypeTakesTheFirstOutOfTheSystemsAndDeletesIt)
{
    int deletions = 0;
    GameObject object;
    auto* first = new ProbeComponent(ComponentType::Kinematics, &deletions);
    auto* second = new ProbeComponent(ComponentType::Kinematics, &deletions);
    object.addComponent(first);
    object.addComponent(second);

    // Counted while the object still exists, so this deletion is the first component's; the second
    // goes with the object later.
    EXPECT_EQ(deletions, 1);
    EXPECT_EQ(object.getComponent(ComponentType::Kinematics), second);
    EXPECT_EQ(log.calls, (std::vector<SystemCall>{{"physics", "addComponent"},
                                                   {"physics", "removeComponent"},
                                                   {"physics", "addComponent"}}));
}

TEST_F(GameObjectTest, AddingAChildTakesItFromItsFormerParent)
{
    GameObject first;
    GameObject second;
    auto* child = new GameObject;
    first.addChild(child);
    EXPECT_EQ(child->parent, &first);
    second.addChild(child);
    EXPECT_EQ(child->parent, &second);
    EXPECT_TRUE(first.children.empty());
    EXPECT_EQ(second.children, std::list<GameObject*>{child});

    second.removeChild(child);
    EXPECT_EQ(child->parent, nullptr);
    EXPECT_TRUE(second.children.empty());
    // Removing a child merely unlinks it. With no parent left to delete it, that falls to the
    // test.
    delete child;
}

TEST_F(GameObjectTest, DeletingAParentDeletesEachChildOnceAndTheirComponentsLeaveTheSystems)
{
    int deletions = 0;
    auto* parent = new GameObject;
    auto* child = new GameObject;
    auto* grandchild = new GameObject;
    parent->addChild(child);
    child->addChild(grandchild);
    // Each generation gets a component that a different system handles, so the log shows whose
    // component left and when.
    parent->addComponent(new ProbeComponent(ComponentType::Graphics, &deletions));
    child->addComponent(new ProbeComponent(ComponentType::Collider, &deletions));
    grandchild->addComponent(new ProbeComponent(ComponentType::StateMachine, &deletions));
    // Drops the three attachments, leaving just the removals to compare.
    log.clear();

    delete parent;

    EXPECT_EQ(deletions, 3);
    // Children go first, each taking its own children with it.
    EXPECT_EQ(log.calls, (std::vector<SystemCall>{{"behavior", "removeComponent"},
                                                   {"physics", "removeComponent"},
                                                   {"graphics", "removeComponent"}}));
}

TEST_F(GameObjectTest, DeletingAChildTakesItOutOfItsParentsChildren)
{
    GameObject parent;
    auto* child = new GameObject;
    parent.addChild(child);
    // A pointer left behind in the list would be deleted a second time when the parent goes out of
    // scope.
    delete child;
    EXPECT_TRUE(parent.children.empty());
}

TEST_F(GameObjectTest, ADeletedManagedObjectLeavesTheFactory)
{
    auto& factory = game.core().objectFactory;
    auto* object = new GameObject(5);
    factory.insertObject(object, true);
    ASSERT_EQ(factory.getObject(5), object);
    delete object;
    EXPECT_EQ(factory.getObject(5), nullptr);
    // The index by archetype is a second place that holds the object, and it is cleared even
    // though this object was never given an archetype.
    EXPECT_TRUE(factory.archetypeIndex.empty());
}

} // namespace
