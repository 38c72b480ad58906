/*
 * Drives the object factory through its whole cycle: numbering objects, building them from
 * archetype files or level files, updating them in passes and deleting them. Objects that log
 * their own calls into a shared list make the order of initialisation, update and deletion
 * visible, and recorded system calls do the same for components. Registration comes first, giving
 * an object its archetype, its components and its id; managed objects are then found by id,
 * updated and finally deleted by the factory, while unmanaged ones stay with the caller. The
 * archetype cache is shared between tests, so it is emptied after each.
 */
#include "engine/objects/ObjectFactory.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/objects/DataComponent.h"
#include "engine/objects/TransformComponent.h"
#include "engine/objects/TypeRegistry.h"
#include "engine/serialization/Serializer.h"
#include "tests/support/HeadlessCore.h"
#include "tests/support/JsonText.h"
#include "tests/support/ProbeSections.h"
#include "tests/support/ProbeState.h"
#include "tests/support/SystemCallLog.h"

using DEVizedu2::Archetype;
using DEVizedu2::ComponentType;
using DEVizedu2::GameObject;
using DEVizedu2::ObjectFactory;
using DEVizedu2::TransformComponent;
namespace ResourceManager = DEVizedu2::ResourceManager;

namespace {

const std::string CrateFile = "tests/support/objects/Crate.qfo";
const std::string ProbeFile = "tests/support/objects/Probe.qfo";
const std::string SectionsFile = "tests/support/objects/Sections.qfo";
const std::string MissingFile = "tests/support/objects/Missing.qfo";
// The smallest archetype the traced objects need, given as text so that no file has to be read for
// them.
const std::string PlainText = R"({"Type": "Plain", "Transform": {"ZOrder": 1}})";

// An object that logs its initialisation, updates and deletion as "<verb> <name>" and can act in its update.
class TracedObject : public GameObject {
public:
    TracedObject(std::string name, std::vector<std::string>& log) : name(std::move(name)), log(log) {}
    ~TracedObject() override { log.push_back("delete " + name); }

    void initialize() override { log.push_back("initialize " + name); }
    void update(float) override
    {
        log.push_back("update " + name);
        if (onUpdate) {
            onUpdate();
        }
    }

    std::string name;
    std::vector<std::string>& log;
    // Runs inside update, after the log entry, so a test can create or mark objects while the
    // factory is in the middle of its pass.
    std::function<void()> onUpdate;
};

class ObjectFactoryTest : public ::testing::Test {
protected:
    // Archetypes stay cached until the next change of state; each test starts with none.
    void TearDown() override { ResourceManager::unloadAll(); }

    // Registers a traced object under the next id. A managed one belongs to the factory from here
    // on; with managed false the caller has to delete it.
    TracedObject* traced(const std::string& name, bool managed = true)
    {
        auto* object = new TracedObject(name, log);
        factory.registerObject(ResourceManager::getArchetypeFromText(PlainText), object, managed);
        return object;
    }

    // The level file read by loadLevelObjects.
    void loadLevel(const std::string& fileName)
    {
        std::ifstream file(fileName);
        // A fatal assertion needs a function that returns void, and it leaves just this helper:
        // the calling test carries on with whatever the factory holds.
        ASSERT_TRUE(file.is_open()) << fileName;
        DEVizedu2::Serializer serializer(DEVizedu2::Serializer::ReadMode);
        serializer.reader->parse(file, fileName);
        factory.loadLevelObjects(serializer);
    }

    // Keeps the order of the factory's own container, which lets the level tests match objects to
    // their expected rows by index.
    std::vector<GameObject*> managedObjects() const
    {
        std::vector<GameObject*> objects;
        for (const auto& [id, object] : factory.objects) {
            objects.push_back(object);
        }
        return objects;
    }

    std::vector<std::string> log; // outlives the objects the core deletes at the end
    testsupport::HeadlessCore game;
    ObjectFactory& factory = game.core().objectFactory;
};

TEST_F(ObjectFactoryTest, IdsStartAtOneAndSkipZeroAndTheTwoWorldIds)
{
    struct Case {
        unsigned nextId;
        std::vector<unsigned> ids;
    };
    // Each row sets the counter and lists the ids that follow. From 2147483645 that value itself
    // is handed out, then 2147483646 and 2147483647 are skipped, so the next id is 2147483648.
    // From 4294967295 the counter wraps to 0, which is skipped too, giving 1.
    const Case cases[]{
        {0, {1, 2, 3}},
        {2147483645u, {2147483645u, 2147483648u, 2147483649u}},
        {2147483646u, {2147483648u, 2147483649u, 2147483650u}},
        {4294967295u, {4294967295u, 1, 2}},
    };
    const auto archetype = ResourceManager::getArchetypeFromText(PlainText);
    for (const Case& c : cases) {
        factory.nextId = c.nextId;
        std::vector<unsigned> ids;
        for (std::size_t i = 0; i < c.ids.size(); ++i) {
            // Unmanaged objects draw from the same counter but are not held by the factory, so
            // each can be deleted at once without disturbing the next case.
            GameObject* object = factory.createPlainObject(archetype, false);
            ids.push_back(object->id);
            delete object;
        }
        EXPECT_EQ(ids, c.ids) << c.nextId;
    }
    EXPECT_EQ(DEVizedu2::TileMapObjectId, 2147483647u);
}

TEST_F(ObjectFactoryTest, APassInitialisesEachObjectOnceThenUpdatesInIdOrderReachingObjectsMadeDuringIt)
{
    TracedObject* first = traced("A");
    TracedObject* second = traced("B");
    EXPECT_EQ(first->id, 1u);
    EXPECT_EQ(second->id, 2u);
    second->onUpdate = [this, second] {
        traced("C");
        // Without this the second pass would make another object. It stays the last statement
        // because the assignment destroys the running closure together with its captures.
        second->onUpdate = nullptr;
    };

    factory.update(0.016f);
    // C gets id 3, which lies beyond the object being updated, so the running pass still comes to
    // it and initialises it right before its first update.
    EXPECT_EQ(log, (std::vector<std::string>{"initialize A", "update A", "initialize B", "update B",
                                              "initialize C", "update C"}));
    log.clear();
    factory.update(0.016f);
    EXPECT_EQ(log, (std::vector<std::string>{"update A", "update B", "update C"}));
    EXPECT_TRUE(first->initialized);
}

TEST_F(ObjectFactoryTest, AnObjectMarkedForDeletionIsDeletedAtTheEndOfTheFirstPassThatSeesTheMark)
{
    TracedObject* marksItself = traced("A");
    // The mark is set in the middle of the pass, while B and C are still waiting for their turn.
    marksItself->onUpdate = [marksItself] { marksItself->destroyRequested = true; };
    TracedObject* markedBetweenPasses = traced("B");
    traced("C");

    factory.update(0.016f);
    // A is marked during its own update but deleted after C's, so the pass never loses an object
    // it is still walking over.
    EXPECT_EQ(log, (std::vector<std::string>{"initialize A", "update A", "initialize B", "update B",
                                              "initialize C", "update C", "delete A"}));
    EXPECT_EQ(factory.getObject(1), nullptr);
    log.clear();

    // Marked after the factory's pass, as an event handler would: it is updated once more.
    markedBetweenPasses->destroyRequested = true;
    factory.update(0.016f);
    EXPECT_EQ(log, (std::vector<std::string>{"update B", "update C", "delete B"}));
    // C alone remains, and the index by archetype has shrunk along with the objects.
    EXPECT_EQ(factory.objects.size(), 1u);
    EXPECT_EQ(factory.archetypeIndex.size(), 1u);
}

// Stands outside the fixture because the first state has to be handed over in the options before
// the core is built.
TEST(ObjectFactoryFrameTest, ObjectsMadeWhenANewStateInitialisesAreInitialisedAndUpdatedInThatSubStep)
{
    std::vector<std::string> log;
    auto* state = new testsupport::ProbeState("Level", log);
    state->onCall = [&log](const std::string& operation) {
        if (operation == "initialize") {
            // The hook is written before the core exists, so it reaches the factory through the
            // global instance when the state is initialised.
            ObjectFactory::instance->registerObject(ResourceManager::getArchetypeFromText(PlainText),
                                                    new TracedObject("A", log), true);
        }
    };
    testsupport::HeadlessCoreOptions options;
    options.firstState = state;
    testsupport::HeadlessCore game(options);

    game.step(1.0f / 60.0f);
    // The state is updated ahead of the factory's pass, so an object registered in the state's
    // initialisation is already there when that pass begins, within the same step.
    EXPECT_EQ(log, (std::vector<std::string>{"Level.load", "Level.initialize", "Level.update", "initialize A",
                                              "update A"}));
    // Does the fixture's cleaning up by hand, since archetypes would otherwise stay cached for the
    // next test.
    game.core().objectFactory.removeAllObjects();
    ResourceManager::unloadAll();
}

TEST_F(ObjectFactoryTest, AParentAndItsChildMarkedTogetherAreEachDeletedOnce)
{
    TracedObject* parent = traced("P");
    TracedObject* child = traced("C");
    traced("Other");
    parent->addChild(child);
    parent->destroyRequested = true;
    // Deleting the parent takes the child with it, so the child's own mark must not lead to a
    // second deletion.
    child->destroyRequested = true;

    factory.update(0.016f);
    EXPECT_EQ(std::count(log.begin(), log.end(), "delete P"), 1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "delete C"), 1);
    EXPECT_EQ(factory.objects.size(), 1u);
}

TEST_F(ObjectFactoryTest, AnUnmanagedObjectGetsAnIdButIsNeverUpdatedAndOutlivesRemoveAllObjects)
{
    traced("Managed");
    TracedObject* unmanaged = traced("Unmanaged", false);
    // The counter is shared: the managed object took 1, so this one gets 2 although the factory
    // will not find it by that number.
    EXPECT_EQ(unmanaged->id, 2u);
    EXPECT_EQ(factory.getObject(unmanaged->id), nullptr);

    factory.update(0.016f);
    factory.removeAllObjects();
    // Read before the unmanaged object is deleted, so its name appears nowhere in the log.
    EXPECT_EQ(log, (std::vector<std::string>{"initialize Managed", "update Managed", "delete Managed"}));
    EXPECT_TRUE(factory.objects.empty());
    EXPECT_TRUE(factory.archetypeIndex.empty());
    EXPECT_FALSE(unmanaged->initialized);
    delete unmanaged;
}

TEST_F(ObjectFactoryTest, RemoveAllObjectsDeletesParentsWithTheirChildrenAndTheComponentsLeaveTheSystems)
{
    testsupport::ScopedProbeSections sections({"Graphics"});
    testsupport::SystemCallLog& calls = *testsupport::recordSystemCalls(game.core());
    GameObject* parent = factory.create(SectionsFile, true);
    GameObject* child = factory.create(SectionsFile, true);
    // Both objects are managed and also related, so the child is reachable through the factory and
    // through its parent; it must still be deleted just once.
    parent->addChild(child);
    calls.clear();

    factory.removeAllObjects();
    EXPECT_TRUE(factory.objects.empty());
    // One removal for each of the two objects; a component torn down twice, or skipped, would
    // change the number of entries.
    EXPECT_EQ(calls.calls, (std::vector<testsupport::SystemCall>{{"graphics", "removeComponent"},
                                                                  {"graphics", "removeComponent"}}));
}

TEST_F(ObjectFactoryTest, CreateMakesAPlainObjectForATypeNoClassIsRegisteredUnder)
{
    GameObject* crate = factory.create(CrateFile, true);
    ASSERT_NE(crate, nullptr);
    // Compares the exact dynamic type, as a derived class would pass a plain pointer check.
    EXPECT_EQ(typeid(*crate), typeid(GameObject));
    EXPECT_EQ(crate->archetype->type, "Crate");
    EXPECT_EQ(crate->archetype->name, CrateFile);
    EXPECT_EQ(factory.getObject(crate->id), crate);

    auto* transform = crate->getComponent<TransformComponent>();
    ASSERT_NE(transform, nullptr);
    EXPECT_NE(transform, crate->archetype->components.at("Transform")); // a copy of the template
    EXPECT_EQ(transform->owner, crate);
    EXPECT_EQ(transform->ownerId, crate->id);
    // These values come from the crate's file and differ from a new transform's defaults, which
    // shows the template was filled in before it was copied.
    EXPECT_EQ(transform->position.x, 10.0f);
    EXPECT_EQ(transform->scale.y, 32.0f);
    EXPECT_EQ(transform->zOrder, 3.0f);
    auto* data = crate->getComponent<DEVizedu2::DataComponent>();
    ASSERT_NE(data, nullptr);
    // The data component is present even though it carries no values.
    EXPECT_TRUE(data->values.empty());

    // Both objects share the one archetype read from the file.
    EXPECT_EQ(factory.create(CrateFile, true)->archetype, crate->archetype);
}

TEST_F(ObjectFactoryTest, CreateMakesTheClassRegisteredUnderTheArchetypesType)
{
    const DEVizedu2::TypeRecord* record = DEVizedu2::TypeRegistry::findType("RegistrationProbe");
    ASSERT_NE(record, nullptr);
    GameObject* probe = factory.create(ProbeFile, true);
    ASSERT_NE(probe, nullptr);
    // The class is known here by its registered name alone, so the object is checked against the
    // type stored in the record.
    EXPECT_EQ(typeid(*probe), *record->type);
    EXPECT_EQ(probe->getComponent<TransformComponent>()->position.y, 2.0f);
    EXPECT_EQ(factory.getObject(probe->id), probe);
}

TEST_F(ObjectFactoryTest, AnArchetypeFileThatDoesNotOpenMakesNothing)
{
    EXPECT_EQ(factory.create(MissingFile, true), nullptr);
    EXPECT_EQ(DEVizedu2::createFromArchetype<GameObject>(MissingFile), nullptr);
    // No id was drawn for the failed attempts: the counter still has its starting value.
    EXPECT_EQ(factory.nextId, 0u);
    EXPECT_TRUE(factory.objects.empty());
}

TEST_F(ObjectFactoryTest, RegisteringWithoutAnArchetypeLeavesTheObjectUntouched)
{
    GameObject object;
    // The null result means the factory did not take the object, which matters here because it
    // lives on the stack and must not be deleted by anyone else.
    EXPECT_EQ(factory.registerObject(nullptr, &object, true), nullptr);
    EXPECT_EQ(object.id, 0u);
    EXPECT_TRUE(factory.objects.empty());
}

TEST_F(ObjectFactoryTest, CreateFromArchetypeRegistersAnObjectOfTheCallersClass)
{
    // This class is not registered under any name. The template argument decides what is built,
    // and the archetype's type, Crate, does not have to match it.
    class Built : public GameObject {};
    Built* built = DEVizedu2::createFromArchetype<Built>(CrateFile);
    ASSERT_NE(built, nullptr);
    EXPECT_EQ(built->id, 1u);
    EXPECT_EQ(built->archetype->type, "Crate");
    EXPECT_NE(built->getComponent<TransformComponent>(), nullptr);
    EXPECT_EQ(factory.getObject(1), built);
}

TEST_F(ObjectFactoryTest, TemplateComponentsReachNoSystemWhileTheirCopiesInObjectsDo)
{
    testsupport::ScopedProbeSections sections({"Graphics", "Collider"});
    testsupport::SystemCallLog& calls = *testsupport::recordSystemCalls(game.core());
    // Loading the archetype builds its template components, so a template that announced itself
    // would show up in the log right here.
    const auto archetype = ResourceManager::get<Archetype>(SectionsFile);
    ASSERT_NE(archetype, nullptr);
    EXPECT_TRUE(calls.calls.empty());

    factory.create(SectionsFile, true);
    std::vector<std::string> announced;
    for (const auto& call : calls.calls) {
        announced.push_back(call.system + " " + call.call);
    }
    // The order in which the components are attached is not part of what is tested, so the calls
    // are sorted before comparing.
    std::sort(announced.begin(), announced.end());
    EXPECT_EQ(announced, (std::vector<std::string>{"graphics addComponent", "physics addComponent"}));
}

TEST_F(ObjectFactoryTest, ALevelsObjectsAreMadeFromTheirArchetypesWithEachInstancesOverrides)
{
    GameObject* earlier = factory.create(CrateFile, true);
    ASSERT_NE(earlier, nullptr);
    // Saved now because loading the level deletes the object and leaves the pointer dangling.
    const unsigned earlierId = earlier->id;

    loadLevel("tests/support/objects/Level.qfl");

    EXPECT_EQ(factory.getObject(earlierId), nullptr); // the level replaces what was there
    const std::vector<GameObject*> objects = managedObjects();
    ASSERT_EQ(objects.size(), 4u); // three crates, none of the missing archetype, one probe
    struct Expected {
        const char* type;
        DEVizedu2::Vec2 position;
        DEVizedu2::Vec2 scale;
        float zOrder;
    };
    // The second row is a crate exactly as its archetype describes it. The first differs from it
    // in x alone, 100 instead of 10, while y stays 20, so an override may name a single
    // coordinate. The third changes scale and ZOrder and keeps the position.
    const Expected expected[]{
        {"Crate", {100.0f, 20.0f}, {64.0f, 32.0f}, 3.0f},
        {"Crate", {10.0f, 20.0f}, {64.0f, 32.0f}, 3.0f},
        {"Crate", {10.0f, 20.0f}, {2.0f, 4.0f}, 9.0f},
        {"RegistrationProbe", {-5.0f, -6.0f}, {1.0f, 1.0f}, 0.0f},
    };
    for (std::size_t i = 0; i < objects.size(); ++i) {
        const auto* transform = objects[i]->getComponent<TransformComponent>();
        ASSERT_NE(transform, nullptr) << i;
        EXPECT_EQ(objects[i]->archetype->type, expected[i].type) << i;
        EXPECT_EQ(transform->position.x, expected[i].position.x) << i;
        EXPECT_EQ(transform->position.y, expected[i].position.y) << i;
        EXPECT_EQ(transform->scale.x, expected[i].scale.x) << i;
        EXPECT_EQ(transform->scale.y, expected[i].scale.y) << i;
        EXPECT_EQ(transform->zOrder, expected[i].zOrder) << i;
    }
    // The overrides changed the objects' copies, not the archetype's template.
    auto* crateTemplate = static_cast<TransformComponent*>(objects[0]->archetype->components.at("Transform"));
    // The first crate stands at x 100 after its override, so a template shared with it would read
    // 100 here as well.
    EXPECT_EQ(crateTemplate->position.x, 10.0f);
}

TEST_F(ObjectFactoryTest, AnInstalledSectionOverridesTheComponentOfItsTypeWhenTheObjectHasOne)
{
    testsupport::ScopedProbeSections sections({"Animation", "Graphics"});
    loadLevel("tests/support/objects/SectionsLevel.qfl");

    const std::vector<GameObject*> objects = managedObjects();
    ASSERT_EQ(objects.size(), 3u);
    // The cast relies on the installed sections making probe components for these types. A null
    // component stays null through the cast and is reported as "none".
    auto valueOf = [](const GameObject* object, ComponentType type) {
        const auto* probe = static_cast<const testsupport::ProbeComponent*>(object->getComponent(type));
        return probe ? probe->value : std::string("none");
    };
    EXPECT_EQ(valueOf(objects[0], ComponentType::Graphics), "blue");
    EXPECT_EQ(valueOf(objects[0], ComponentType::Animation), "animation"); // a section without overrides
    // Without an override for its graphics, the second object keeps the value it was built with,
    // while its transform is adjusted independently.
    EXPECT_EQ(valueOf(objects[1], ComponentType::Graphics), "graphics");
    EXPECT_EQ(objects[1]->getComponent<TransformComponent>()->zOrder, 7.0f);
    // The object has no graphics component, and none is made for it.
    EXPECT_EQ(valueOf(objects[2], ComponentType::Graphics), "none");
}

TEST_F(ObjectFactoryTest, ALevelWithoutObjectsLeavesTheFactoryEmpty)
{
    factory.create(CrateFile, true);
    // An "Objects" entry that is not an array counts as no objects at all, yet the crate made
    // before is still removed.
    factory.loadLevelObjects(*testsupport::parseJson(R"({"Objects": {"Type": "not an array"}})"));
    EXPECT_TRUE(factory.objects.empty());
}

} // namespace
