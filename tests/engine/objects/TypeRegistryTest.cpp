/*
 * Checks that classes register themselves by name, can be looked up by name or by type, and can be
 * built from their record without the caller knowing the class. A registration object at namespace
 * scope adds its record during static initialisation, before any test runs. The last test covers
 * the value holder that goes with the registry and its rules of ownership.
 */
#include "engine/objects/TypeRegistry.h"

#include <gtest/gtest.h>

#include <memory>
#include <typeinfo>

#include "engine/objects/GameObject.h"

using DEVizedu2::GameObject;
using DEVizedu2::TypeRecord;
namespace TypeRegistry = DEVizedu2::TypeRegistry;

namespace {

class LocalKind : public GameObject {
public:
    int marker = 42;
};

// The record lives inside this object and lookups return its address, so the object has to last as
// long as the registry is used.
const DEVizedu2::TypeRegistration<LocalKind> localRegistration("LocalKind");

// "RegistrationProbe" is registered from a file of the test fixtures' static library that nothing references,
// as the game's classes are from theirs; only its name is known here.
TEST(TypeRegistryTest, FindsAClassRegisteredInAFileNothingReferences)
{
    const TypeRecord* record = TypeRegistry::findType("RegistrationProbe");
    ASSERT_NE(record, nullptr) << "the registration was dropped from the link";
    EXPECT_STREQ(record->name, "RegistrationProbe");
    // Both lookups lead to the same record, not to equal copies, so records can be compared by
    // address.
    EXPECT_EQ(TypeRegistry::findType(*record->type), record);
    EXPECT_GT(record->size, sizeof(GameObject));
    EXPECT_EQ(record->reserved, 0u);
    EXPECT_TRUE(record->properties.empty());
    EXPECT_EQ(record->methods.size(), 1u);
    EXPECT_TRUE(record->hasConstructor());

    // The caller owns what the record builds. It has not been through the factory, hence the id of
    // 0 below.
    std::unique_ptr<GameObject> made(record->callConstructor());
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(typeid(*made), *record->type);
    EXPECT_EQ(made->id, 0u);
    EXPECT_TRUE(made->live);
}

TEST(TypeRegistryTest, TheConstructorRunsTheClassesOwnConstructor)
{
    const TypeRecord* record = TypeRegistry::findType("LocalKind");
    ASSERT_EQ(record, &localRegistration.record);
    EXPECT_EQ(record->size, sizeof(LocalKind));
    EXPECT_EQ(TypeRegistry::findType(typeid(LocalKind)), record);
    std::unique_ptr<GameObject> made(record->callConstructor());
    auto* local = dynamic_cast<LocalKind*>(made.get());
    ASSERT_NE(local, nullptr);
    // The value is set by the derived class's own initialiser, so it would not be there if just
    // the base had been constructed.
    EXPECT_EQ(local->marker, 42);
}

TEST(TypeRegistryTest, AnUnregisteredNameFindsNothing)
{
    EXPECT_EQ(TypeRegistry::findType("Crate"), nullptr);
    EXPECT_EQ(TypeRegistry::findType(""), nullptr);
    EXPECT_EQ(TypeRegistry::findType(static_cast<const char*>(nullptr)), nullptr);
    // The base class itself has no record; being the base of registered classes does not give it
    // one.
    EXPECT_EQ(TypeRegistry::findType(typeid(GameObject)), nullptr);
}

TEST(TypeRegistryTest, AVariantDeletesOnlyAValueItOwns)
{
    struct Counted {
        explicit Counted(int& deletions) : deletions(deletions) {}
        ~Counted() { ++deletions; }
        int& deletions;
    };
    int deletions = 0;
    // Declared after the counter it refers to, because its own destructor still writes there at
    // the end of the test.
    Counted kept(deletions);
    {
        DEVizedu2::Variant borrowed;
        borrowed.hold(&kept, false);
        EXPECT_EQ(borrowed.get<Counted>(), &kept);
        DEVizedu2::Variant owner;
        owner.hold(new Counted(deletions), true);
        DEVizedu2::Variant moved(std::move(owner));
        // The move empties the source, so of the two holders just one deletes the value.
        EXPECT_EQ(owner.value, nullptr);
        EXPECT_TRUE(moved.owned);
    }
    // The single deletion is the owned value's. The borrowed one is still alive here and raises
    // the counter after this check.
    EXPECT_EQ(deletions, 1);
}

} // namespace
