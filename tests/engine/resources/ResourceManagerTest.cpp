#include "engine/resources/ResourceManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <istream>
#include <set>
#include <string>
#include <unistd.h>

namespace DEVizedu2 {

// A class whose run-time name shows how the compiler names the resource classes, which sit in this
// namespace too.
struct TypeKeyProbe {};

namespace cachetest {

// Counts how many of its kind were built and are alive, and remembers what it was built from.
struct Counted {
    static inline int constructed = 0;
    static inline int alive = 0;

    explicit Counted(const std::string& file) : source(file) { ++constructed, ++alive; }
    explicit Counted(std::istream& in) : source(std::istreambuf_iterator<char>(in), {}) { ++constructed, ++alive; }
    Counted(const Counted&) = delete;
    ~Counted() { --alive; }

    std::string source;
    char payload[100] = {};
};

// Stands in for the textures: a file that does not open gives the fallback file's entry.
struct Picture {
    static constexpr const char* missingFileFallback = "error.png";
    explicit Picture(const std::string& file) : file(file) {}
    std::string file;
};

// Two types whose names differ only where the key does not look: their keys collide.
struct CollideAxx {
    explicit CollideAxx(const std::string&) {}
};
struct CollideBxx {
    explicit CollideBxx(const std::string&) {}
    int extra = 0;
};

} // namespace cachetest

namespace {

using namespace cachetest;
namespace fs = std::filesystem;

// Each test runs in a fresh folder of its own, with empty caches before and after.
class ResourceManagerTest : public testing::Test {
protected:
    void SetUp() override
    {
        previousFolder = fs::current_path();
        folder = fs::temp_directory_path() / ("zv-cache-test-" + std::to_string(::getpid()));
        fs::remove_all(folder);
        fs::create_directories(folder);
        fs::current_path(folder);
        ResourceManager::destroyBuckets();
        Counted::constructed = 0;
        Counted::alive = 0;
    }

    void TearDown() override
    {
        ResourceManager::unloadAll();
        ResourceManager::destroyBuckets();
        fs::current_path(previousFolder);
        fs::remove_all(folder);
    }

    static void makeFile(const std::string& name)
    {
        std::ofstream(name) << "data";
    }

    static constexpr int EntryAndCounted = ResourceManager::EntryBytes + static_cast<int>(sizeof(Counted));

    fs::path previousFolder;
    fs::path folder;
};

TEST_F(ResourceManagerTest, OneResourcePerFileAndTypeWithSharedHandles)
{
    makeFile("a.txt");
    makeFile("b.txt");
    const auto first = ResourceManager::get<Counted>("a.txt");
    const auto again = ResourceManager::get<Counted>(std::string("a.txt"));
    const auto other = ResourceManager::get<Counted>("b.txt");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, again);
    EXPECT_NE(first, other);
    EXPECT_EQ(first->source, "a.txt");
    EXPECT_EQ(Counted::constructed, 2);
    EXPECT_EQ(first.use_count(), 3); // the cache, first and again

    // Another type keeps its own entry for the same file.
    const auto picture = ResourceManager::get<Picture>("a.txt");
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->file, "a.txt");
    EXPECT_EQ(ResourceManager::getBucket<Counted>().count(), 2);
    EXPECT_EQ(ResourceManager::getBucket<Picture>().count(), 1);
    EXPECT_EQ(ResourceManager::buckets().size(), 2u);
}

TEST_F(ResourceManagerTest, MissingFileIsNotCachedAndIsTriedAgain)
{
    testing::internal::CaptureStderr();
    EXPECT_EQ(ResourceManager::get<Counted>("late.txt"), nullptr);
    EXPECT_EQ(ResourceManager::get<Counted>("late.txt"), nullptr);
    EXPECT_EQ(ResourceManager::get<Counted>(""), nullptr);
    // Named once however often it is asked for; an empty name is a key left out and says nothing.
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "Zarkin Vask: cannot use \"late.txt\": does not open (No such file or directory)\n");
    EXPECT_EQ(ResourceManager::getBucket<Counted>().count(), 0);
    EXPECT_EQ(Counted::constructed, 0);

    makeFile("late.txt");
    const auto late = ResourceManager::get<Counted>("late.txt");
    ASSERT_NE(late, nullptr);
    EXPECT_EQ(late->source, "late.txt");
}

TEST_F(ResourceManagerTest, MissingFileGivesTheFallbackEntryWhenTheTypeNamesOne)
{
    // Without the fallback file either, the handle is empty and nothing is cached.
    EXPECT_EQ(ResourceManager::get<Picture>("absent.png"), nullptr);
    EXPECT_EQ(ResourceManager::getBucket<Picture>().count(), 0);

    makeFile("error.png");
    const auto stand_in = ResourceManager::get<Picture>("absent.png");
    ASSERT_NE(stand_in, nullptr);
    EXPECT_EQ(stand_in->file, "error.png");
    EXPECT_EQ(stand_in, ResourceManager::get<Picture>(""));
    EXPECT_EQ(stand_in, ResourceManager::get<Picture>("error.png"));
    const auto& cached = ResourceManager::getBucket<Picture>().resources;
    EXPECT_EQ(cached.size(), 1u);
    EXPECT_EQ(cached.count("absent.png"), 0u);
}

TEST_F(ResourceManagerTest, UnloadUnusedDropsOnlyWhatNothingElseHolds)
{
    makeFile("held.txt");
    makeFile("loose.txt");
    auto held = ResourceManager::get<Counted>("held.txt");
    ResourceManager::get<Counted>("loose.txt");
    const Counted* heldObject = held.get();
    EXPECT_EQ(Counted::alive, 2);

    EXPECT_EQ(ResourceManager::unloadUnused(), static_cast<std::size_t>(EntryAndCounted));
    EXPECT_EQ(Counted::alive, 1);
    EXPECT_EQ(ResourceManager::get<Counted>("held.txt").get(), heldObject);

    // Once the holder lets go, the next change of state drops it, and a later request builds it anew.
    held.reset();
    EXPECT_EQ(ResourceManager::unloadUnused(), static_cast<std::size_t>(EntryAndCounted));
    EXPECT_EQ(Counted::alive, 0);
    EXPECT_EQ(ResourceManager::getBucket<Counted>().count(), 0);
    ResourceManager::get<Counted>("held.txt");
    EXPECT_EQ(Counted::constructed, 3);
}

TEST_F(ResourceManagerTest, UnloadOfOneEntry)
{
    makeFile("a.txt");
    makeFile("b.txt");
    auto kept = ResourceManager::get<Counted>("a.txt");
    ResourceManager::get<Counted>("b.txt");
    auto& bucket = ResourceManager::getBucket<Counted>();
    EXPECT_EQ(bucket.unload("absent.txt"), 0);
    EXPECT_EQ(bucket.unload("a.txt"), ResourceManager::EntryBytes); // still held by kept
    EXPECT_EQ(bucket.unload("b.txt"), EntryAndCounted);
    EXPECT_EQ(bucket.count(), 0);
    EXPECT_EQ(Counted::alive, 1);
    EXPECT_EQ(kept->source, "a.txt");
}

TEST_F(ResourceManagerTest, UnloadAllEmptiesEveryCacheAndHeldResourcesLiveOn)
{
    makeFile("a.txt");
    makeFile("b.txt");
    auto kept = ResourceManager::get<Counted>("a.txt");
    ResourceManager::get<Counted>("b.txt");
    auto picture = ResourceManager::get<Picture>("a.txt");

    EXPECT_EQ(ResourceManager::unloadAll(), static_cast<std::size_t>(EntryAndCounted + 2 * ResourceManager::EntryBytes));
    EXPECT_EQ(ResourceManager::getBucket<Counted>().count(), 0);
    EXPECT_EQ(ResourceManager::getBucket<Picture>().count(), 0);
    EXPECT_EQ(Counted::alive, 1);
    kept.reset();
    EXPECT_EQ(Counted::alive, 0);

    // After the buckets are destroyed the map is empty and a request starts a fresh cache.
    ResourceManager::destroyBuckets();
    EXPECT_TRUE(ResourceManager::buckets().empty());
    EXPECT_EQ(picture->file, "a.txt");
    EXPECT_NE(ResourceManager::get<Picture>("a.txt"), picture);
}

TEST_F(ResourceManagerTest, DestroyBucketsReleasesWhatTheCachesStillHold)
{
    makeFile("a.txt");
    ResourceManager::get<Counted>("a.txt");
    ResourceManager::destroyBuckets();
    EXPECT_EQ(Counted::alive, 0);
    EXPECT_TRUE(ResourceManager::buckets().empty());
}

TEST_F(ResourceManagerTest, TextResourcesAreOnePerTextObject)
{
    const std::string text = R"({"Type": "Node"})";
    const std::string equalText = text;
    const auto first = ResourceManager::getArchetypeFromText<Counted>(text);
    const auto again = ResourceManager::getArchetypeFromText<Counted>(text);
    const auto twin = ResourceManager::getArchetypeFromText<Counted>(equalText);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, again);
    EXPECT_NE(first, twin);
    EXPECT_EQ(first->source, text);
    EXPECT_EQ(twin->source, text);

    std::ostringstream key;
    key << "0x" << std::hex << reinterpret_cast<std::uintptr_t>(&text);
    EXPECT_EQ(ResourceManager::getBucket<Counted>().resources.count(key.str()), 1u);
}

TEST_F(ResourceManagerTest, CollidingTypeKeysStillGetTheirOwnBuckets)
{
    ASSERT_EQ(ResourceManager::typeKey(typeid(CollideAxx)), ResourceManager::typeKey(typeid(CollideBxx)));
    makeFile("a.txt");
    auto& first = ResourceManager::getBucket<CollideAxx>();
    auto& second = ResourceManager::getBucket<CollideBxx>();
    EXPECT_NE(static_cast<ResourceManager::Bucket*>(&first), static_cast<ResourceManager::Bucket*>(&second));
    EXPECT_EQ(&ResourceManager::getBucket<CollideAxx>(), &first);
    EXPECT_EQ(&ResourceManager::getBucket<CollideBxx>(), &second);
    EXPECT_NE(ResourceManager::get<CollideAxx>("a.txt"), nullptr);
    EXPECT_NE(ResourceManager::get<CollideBxx>("a.txt"), nullptr);
    EXPECT_EQ(first.count(), 1);
    EXPECT_EQ(second.count(), 1);
}

// The run-time name the compiler gives a class of the engine's namespace.
std::string engineClassName(const std::string& name)
{
    return "N9DEVizedu2" + std::to_string(name.size()) + name + "E";
}

TEST(TypeKeyTest, FnvOverSampledCharacters)
{
    EXPECT_EQ(ResourceManager::typeKey(""), 2166136261u);
    EXPECT_EQ(ResourceManager::typeKey("a"), 0x050c5d7eu);
    // Twenty characters: every third one takes part (0, 3, 6, ...).
    EXPECT_EQ(ResourceManager::typeKey("aaaaaaaaaaaaaaaaaaaa"), ResourceManager::typeKey("abaaaaaaaaaaaaaaaaaa"));
    EXPECT_NE(ResourceManager::typeKey("aaaaaaaaaaaaaaaaaaaa"), ResourceManager::typeKey("aaabaaaaaaaaaaaaaaaa"));
    // Characters above 127 are signed bytes, widened with their sign.
    const std::uint32_t signedHigh = (2166136261u * 16777619u) ^ 0xFFFFFFE9u;
    EXPECT_EQ(ResourceManager::typeKey("\xE9"), signedHigh);
}

TEST(TypeKeyTest, TheTenResourceTypesHaveDistinctKeys)
{
    ASSERT_EQ(typeid(TypeKeyProbe).name(), engineClassName("TypeKeyProbe"));
    const char* resourceTypes[] = {"Texture", "Shader", "SpriteSheet", "Animation", "Font",
                                   "Sound",   "Stream", "Archetype",   "TileSet",   "TileMap"};
    std::set<std::uint32_t> keys;
    for (const char* type : resourceTypes)
        keys.insert(ResourceManager::typeKey(engineClassName(type)));
    EXPECT_EQ(keys.size(), std::size(resourceTypes));
}

} // namespace
} // namespace DEVizedu2
