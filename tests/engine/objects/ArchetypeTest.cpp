/*
 * Checks how an archetype is built from a file or a stream: its sections are read in a fixed
 * order, each becoming a component attached to one prototype object, which the archetype owns
 * through its components. Probe sections stand in for the graphics and physics ones and record
 * reads and deletions in shared static state. They are set up before the archetype, because its
 * constructor does the reading. The last test covers the cache that hands out archetypes by text.
 */
#include "engine/objects/Archetype.h"

#include <gtest/gtest.h>

#include <sstream>

#include "engine/objects/ArchetypeSections.h"
#include "engine/objects/DataComponent.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/TransformComponent.h"
#include "engine/resources/ResourceManager.h"
#include "tests/support/ProbeSections.h"

using DEVizedu2::Archetype;
using DEVizedu2::ComponentType;
using DEVizedu2::TransformComponent;
using testsupport::ScopedProbeSections;

namespace {

const std::string SectionsFile = "tests/support/objects/Sections.qfo";

TEST(ArchetypeTest, ReadsItsSectionsInTheFixedOrderEachAttachedBeforeItReads)
{
    // Each probe logs its section, the value it read and the type numbers then on its owner.
    // "Graphics:graphics/1,2,5" thus shows Transform and Animation already attached, and Graphics
    // itself attached before it reads.
    ScopedProbeSections sections({"Animation", "Graphics", "Kinematics", "Collider"});
    Archetype archetype(SectionsFile);

    EXPECT_EQ(archetype.type, "Sectioned");
    EXPECT_EQ(archetype.name, SectionsFile);
    // Whatever the file's order: Transform (1), Animation (5), Graphics (2), Kinematics (4), Collider (3), Data.
    // The graphics section sees the animation component already on its owner.
    EXPECT_EQ(ScopedProbeSections::reads(), (std::vector<std::string>{
                                                "Animation:animation/1,5",
                                                "Graphics:graphics/1,2,5",
                                                "Kinematics:kinematics/1,2,4,5",
                                                "Collider:collider/1,2,3,4,5",
                                            }));
    // The four probes plus Transform and Data, which are served without a probe.
    EXPECT_EQ(archetype.components.size(), 6u);
    // The map and the prototype refer to the same components: each entry's owner is the prototype.
    for (const char* section : DEVizedu2::ArchetypeSections::Order) {
        ASSERT_TRUE(archetype.components.contains(section)) << section;
        EXPECT_EQ(archetype.components.at(section)->owner, archetype.prototype) << section;
    }
    ASSERT_NE(archetype.prototype, nullptr);
    // The prototype is a template: it keeps id 0 and is not live.
    EXPECT_EQ(archetype.prototype->id, 0u);
    EXPECT_FALSE(archetype.prototype->live);
    auto* transform = static_cast<TransformComponent*>(archetype.components.at("Transform"));
    EXPECT_EQ(transform->zOrder, 4.0f);
    EXPECT_EQ(transform->scale.x, 1.0f); // a transform section without "Scale" keeps (1, 1)
    EXPECT_EQ(transform->scale.y, 1.0f);
}

TEST(ArchetypeTest, SkipsSectionsThatNoComponentServes)
{
    // Without the sections of the graphics and physics components only Transform and Data are read.
    ScopedProbeSections noComponentSections({});
    Archetype archetype(SectionsFile);
    EXPECT_EQ(archetype.components.size(), 2u);
    EXPECT_TRUE(archetype.components.contains("Transform"));
    // The cast also checks the component's real class; at() would throw if the section had been
    // skipped.
    EXPECT_NE(dynamic_cast<DEVizedu2::DataComponent*>(archetype.components.at("Data")), nullptr);
    EXPECT_EQ(archetype.prototype->getComponent(ComponentType::Graphics), nullptr);
}

TEST(ArchetypeTest, OnlyTheSixSectionNamesCanBeInstalled)
{
    // An unknown name is refused by the return value, and looking it up, like looking up null,
    // gives null. Transform is found with no probe installed.
    EXPECT_FALSE(DEVizedu2::ArchetypeSections::install("Sound", {}));
    EXPECT_EQ(DEVizedu2::ArchetypeSections::find("Sound"), nullptr);
    EXPECT_EQ(DEVizedu2::ArchetypeSections::find(nullptr), nullptr);
    ASSERT_NE(DEVizedu2::ArchetypeSections::find("Transform"), nullptr);
    EXPECT_EQ(DEVizedu2::ArchetypeSections::find("Transform")->componentType, ComponentType::Transform);
}

TEST(ArchetypeTest, DeletingTheArchetypeDeletesItsTemplateComponents)
{
    // The probes outlive the archetype's inner scope, so deletions can be counted before and after
    // it ends. The expected 2 are the Graphics and Collider probes; Transform and Data are not
    // counted.
    ScopedProbeSections sections({"Graphics", "Collider"});
    {
        Archetype archetype(SectionsFile);
        EXPECT_EQ(ScopedProbeSections::deletions(), 0);
    }
    EXPECT_EQ(ScopedProbeSections::deletions(), 2);
}

TEST(ArchetypeTest, AFileThatDoesNotOpenGivesAnEmptyArchetype)
{
    Archetype archetype("tests/support/objects/Missing.qfo");
    EXPECT_EQ(archetype.name, "tests/support/objects/Missing.qfo");
    EXPECT_TRUE(archetype.type.empty());
    // Code that loads from a file must check for a null prototype. The name is set all the same,
    // so it does not show that loading worked.
    EXPECT_EQ(archetype.prototype, nullptr);
    EXPECT_TRUE(archetype.components.empty());
}

TEST(ArchetypeTest, AnArchetypeFromTextIsNamedNullAndAlwaysHasAPrototype)
{
    // Valid, empty and malformed text: unlike a missing file, even text that can't be parsed
    // leaves a prototype.
    for (const char* text : {R"({"Type": "Label", "Transform": {"Scale": {"x": 8}}})", "", "{ broken"}) {
        std::istringstream in(text);
        Archetype archetype(in);
        EXPECT_EQ(archetype.name, "NULL") << text;
        EXPECT_NE(archetype.prototype, nullptr) << text;
    }
    std::istringstream in(R"({"Type": "Label", "Transform": {"Scale": {"x": 8}}})");
    Archetype label(in);
    EXPECT_EQ(label.type, "Label");
    EXPECT_EQ(static_cast<TransformComponent*>(label.components.at("Transform"))->scale.x, 8.0f);
}

TEST(ArchetypeTest, TheCacheBuildsOneArchetypePerTextObject)
{
    // Two strings with equal contents show that the cache goes by the string object, not its
    // characters: text gives the same archetype twice, sameText a different one.
    static const std::string text = R"({"Type": "Node"})";
    static const std::string sameText = R"({"Type": "Node"})";
    const auto first = DEVizedu2::ResourceManager::getArchetypeFromText(text);
    EXPECT_EQ(DEVizedu2::ResourceManager::getArchetypeFromText(text), first);
    EXPECT_NE(DEVizedu2::ResourceManager::getArchetypeFromText(sameText), first);
    // The cache is reached through static calls and outlasts the test, so it is emptied here.
    DEVizedu2::ResourceManager::unloadAll();
}

} // namespace
