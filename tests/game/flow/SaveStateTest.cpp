/*
 * Checks how SaveState loads, keeps and writes the player's progress, using real files in a
 * temporary folder and a headless platform whose shell records file calls and can refuse them. The
 * fixture writes a world map of three small levels, installs a bundle and opens a window on it. A
 * test then usually writes a save file by hand and builds a SaveState, which loads that file in
 * its constructor, and looks at the tables, stderr and the message boxes. Many tests keep the
 * SaveState in an inner block, because its destructor saves once more and the file is read after
 * that. The static calls that change progress work on the living SaveState, so they come while one
 * exists.
 */
#include "game/flow/SaveState.h"

#include <gtest/gtest.h>
#include <json/json.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Win32.h"
#include "platform/headless/HeadlessPlatform.h"
#include "tests/support/TempFolder.h"

namespace ZarkinVask {
namespace {

namespace fs = std::filesystem;
using platform::headless::HeadlessBundle;
using platform::headless::HeadlessOptions;

// Binary mode keeps line ends as they are on disk, which the exact comparison with the writer's
// layout needs. A file that does not open gives an empty string, so a check for some expected text
// then fails.
std::string readText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The parser's verdict is not looked at, so callers judge the file by its values; the load table
// first asserts that the root is an object.
Json::Value readJson(const std::string& path)
{
    Json::Value root;
    std::ifstream in(path, std::ios::binary);
    Json::Reader().parse(in, root);
    return root;
}

// The array's elements as JSON text without spaces, e.g. "[true,false]".
std::string compact(const Json::Value& value)
{
    Json::StreamWriterBuilder builder;
    builder["indentation"] = "";
    return Json::writeString(builder, value);
}

// Puts an unrelated object entry ahead of the collectable one, so that counting has to search the
// list and cannot just take its first entry. A count of 2 gives the second entry the instances
// "[{}, {}]", and 0 gives it an empty array.
std::string levelWithCollectables(int count)
{
    std::string instances;
    for (int i = 0; i < count; ++i) {
        instances += std::string(i ? ", " : "") + "{}";
    }
    return R"({"Objects": [{"Type": "Resources/Zarkin/Zarkin.qfo", "Instances": [{}]},
                          {"Type": "Resources/Ghosts/CollectableGhost.qfo", "Instances": [)" +
           instances + "]}]}";
}

// A documents folder and world-map data in a temporary folder, on a headless bundle with the engine's window
// on it, which the save states are given.
class SaveStateTest : public testing::Test {
protected:
    // Runs before each test body, so a test that needs other folders calls useBundle again before
    // it builds its SaveState.
    void SetUp() override
    {
        // The tests that put a single Larkmoor entry below this folder, as a directory or as a
        // file, rely on it being there already.
        fs::create_directory(documents);
        // Three nodes whose levels hold 2, 0 and 5 collectables.
        worldMap = writeWorldMap({level(2), level(0), level(5)});
        useBundle(documents);
    }

    // Takes the platform away before the fixture's members are destroyed, so it is not left
    // pointing at a deleted bundle. The SaveState objects local to a test body are gone by then,
    // so their exit save still found the bundle installed.
    void TearDown() override { platform::install(nullptr); }

    // Replaces both the bundle and the window. It has to come before the test builds a SaveState,
    // since that is given the raw window pointer, and before any rule is set on shell(), since the
    // rule belongs to the bundle being replaced.
    void useBundle(std::optional<std::string> documentsFolder, std::vector<std::string> earlierFolders = {})
    {
        HeadlessOptions options;
        options.documentsFolder = std::move(documentsFolder);
        options.earlierDocumentsFolders = std::move(earlierFolders);
        // The old window was built on the old bundle, so it goes first. The new window is made
        // last, once the new bundle is installed.
        window.reset();
        bundle = std::make_unique<HeadlessBundle>(options);
        platform::install(bundle.get());
        window = std::make_unique<DEVizedu2::Win32>("test", bundle.get(), false, 800, 600);
    }

    [[nodiscard]] std::unique_ptr<SaveState> makeSave() const
    {
        return std::make_unique<SaveState>(worldMap, window.get());
    }

    // Its fileCalls list holds entries such as "write <path>", "rename <from> -> <to>" and "sync
    // <folder>". The function in fails is asked with the same kind of text, and returning true
    // makes that call fail.
    [[nodiscard]] platform::headless::FakeShell& shell() const { return bundle->fakeShell(); }

    // The counter gives each level a file of its own: SetUp makes level0.qfl to level2.qfl, so the
    // next one in a test is level3.qfl.
    std::string level(int collectables)
    {
        return temp.write("level" + std::to_string(levelCount++) + ".qfl", levelWithCollectables(collectables));
    }

    // Makes one node per path in the order given, so a path's position in the list is the index
    // that the progress tables and markLevelComplete use for it.
    std::string writeWorldMap(const std::vector<std::string>& levelFiles)
    {
        std::string nodes;
        for (const std::string& file : levelFiles) {
            nodes += std::string(nodes.empty() ? "" : ", ") + R"({"LevelFile": ")" + file + "\"}";
        }
        return temp.write("map.qfw", R"({"Nodes": [)" + nodes + "]}");
    }

    // Spelled out here instead of being asked from SaveState, so that savePath() is checked
    // against an independent value.
    [[nodiscard]] std::string saveFile() const { return documents + "/Larkmoor/ZarkinVask/savestate.qfsave"; }

    // Call this before building the SaveState, which reads the file in its constructor. Truncating
    // matters where a longer save is already there, and the temporary stream is closed at the end
    // of its statement, so the whole text is in the file on return.
    void writeSave(const std::string& text) const
    {
        fs::create_directories(documents + "/Larkmoor/ZarkinVask");
        std::ofstream(saveFile(), std::ios::binary | std::ios::trunc) << text;
    }

    // Each pair holds the text first and the title second.
    [[nodiscard]] const std::vector<std::pair<std::string, std::string>>& messageBoxes() const
    {
        return bundle->fakeWindow().messageBoxes;
    }

    // Declared before documents, whose initialiser uses it, and therefore also destroyed after all
    // the other members.
    testsupport::TempFolder temp;
    std::string documents = temp.file("Documents");
    std::string worldMap;
    int levelCount = 0;
    // Declared before window, so that the window, which was built on this bundle, is destroyed
    // first.
    std::unique_ptr<HeadlessBundle> bundle;
    std::unique_ptr<DEVizedu2::Win32> window;
};

// The documents folder starts empty, so the constructor has to make both folders and write a
// default save itself. After the block the instance pointer is null again, and the finished writes
// have left neither a .tmp nor a .bad file behind.
TEST_F(SaveStateTest, FirstStartMakesTheFoldersAndWritesAFreshGameThatItReadsBack)
{
    {
        SaveState save(worldMap, window.get());
        EXPECT_EQ(SaveState::instance, &save);
        EXPECT_EQ(save.documentsPath, documents);
        EXPECT_EQ(save.savePath(), saveFile());
        EXPECT_EQ(save.nodeCount, 3u);
        EXPECT_EQ(save.levelsComplete, std::vector<bool>(3, false));
        EXPECT_EQ(save.levelsShown, std::vector<bool>(3, false));
        EXPECT_EQ(save.ghostsPerLevel, std::vector<std::uint32_t>(3, 0));
        EXPECT_EQ(save.collectablesInLevel, (std::vector<int>{2, 0, 5}));
        // No node is current at the start; resetProgress, in contrast, sets this to 0.
        EXPECT_EQ(save.currentNode, -1);
        EXPECT_FALSE(save.tutorialComplete);
        EXPECT_FALSE(save.gameCompleted);

        // Written before it was read, in the writer's layout.
        EXPECT_EQ(readText(saveFile()), "{\n"
                                        "  \"GameCompleted\" : false,\n"
                                        "  \"GhostsPerLevel\" : [ 0, 0, 0 ],\n"
                                        "  \"LevelsComplete\" : [ false, false, false ],\n"
                                        "  \"TutorialComplete\" : false\n"
                                        "}\n");
    }
    EXPECT_EQ(SaveState::instance, nullptr);
    EXPECT_TRUE(messageBoxes().empty());
    EXPECT_FALSE(fs::exists(saveFile() + ".tmp"));
    EXPECT_FALSE(fs::exists(saveFile() + ".bad"));
}

// The inner block stands for the first run: its destructor writes the progress, and the second
// SaveState reads it back from the file.
TEST_F(SaveStateTest, ProgressLivesAcrossRuns)
{
    {
        SaveState save(worldMap, window.get());
        SaveState::markLevelComplete(0);
        SaveState::markLevelComplete(2);
        // Node 2's level holds 5 collectables, so a count of 4 is not lowered when it is loaded
        // again.
        save.ghostsPerLevel[2] = 4;
        save.tutorialComplete = true;
        save.gameCompleted = true;
    }
    SaveState save(worldMap, window.get());
    EXPECT_EQ(save.levelsComplete, (std::vector<bool>{true, false, true}));
    // Read into both tables: nothing counts as newly completed after loading.
    EXPECT_EQ(save.levelsShown, save.levelsComplete);
    EXPECT_EQ(save.ghostsPerLevel, (std::vector<std::uint32_t>{0, 0, 4}));
    EXPECT_TRUE(save.tutorialComplete);
    EXPECT_TRUE(save.gameCompleted);
}

// One save text and what has to come out of it. The complete table is compared with both
// levelsComplete and levelsShown, while damaged decides whether a .bad copy and a message are
// expected or neither.
struct LoadCase {
    const char* name;
    const char* file;
    std::vector<bool> complete;
    std::vector<std::uint32_t> ghosts;
    bool tutorial;
    bool game;
    bool damaged; // copied aside as savestate.qfsave.bad
};

// Extra array entries do not reach the tables, and absent ones stay false or 0. Numbers other than
// zero count as set flags, ghost counts lose their fraction (3.7 gives 3), and negative or text
// counts become 0. A count above what the level holds is lowered: 9 becomes 2 and 4000000000
// becomes 5. Odd values inside an array do not make the file damaged, but a missing key, a table
// of the wrong kind or text that is not a whole JSON object does. Values read before a cut are
// still used, so "[1, 5" gives 1, 5, 0.
TEST_F(SaveStateTest, ReadsWhatTheFileHoldsAndKeepsTheRestAtItsDefaults)
{
    const std::vector<LoadCase> cases = {
        {"whole", R"({"LevelsComplete": [true, false, true], "GhostsPerLevel": [2, 0, 3],
                      "TutorialComplete": true, "GameCompleted": false})",
         {true, false, true}, {2, 0, 3}, true, false, false},
        {"longer arrays", R"({"LevelsComplete": [true, true, true, true], "GhostsPerLevel": [1, 2, 3, 4, 5],
                              "TutorialComplete": true, "GameCompleted": true})",
         {true, true, true}, {1, 2, 3}, true, true, false},
        {"shorter arrays", R"({"LevelsComplete": [true], "GhostsPerLevel": [], "TutorialComplete": false,
                               "GameCompleted": false})",
         {true, false, false}, {0, 0, 0}, false, false, false},
        {"odd element values", R"({"LevelsComplete": [1, 0, 2.5], "GhostsPerLevel": [-1, "x", 3.7],
                                   "TutorialComplete": 2, "GameCompleted": null})",
         {true, false, true}, {0, 0, 3}, true, false, false},
        // No text counts as a flag, whatever it says.
        {"strings as flags", R"({"LevelsComplete": ["true", "yes", true], "GhostsPerLevel": [0, 0, 0],
                                 "TutorialComplete": "false", "GameCompleted": "no"})",
         {false, false, true}, {0, 0, 0}, false, false, false},
        // Levels 0 and 2 hold 2 and 5 collectables; level 1 holds none, so its count is not known to be wrong.
        {"counts beyond the level", R"({"LevelsComplete": [true, true, true], "GhostsPerLevel": [9, 4, 4000000000],
                                        "TutorialComplete": false, "GameCompleted": false})",
         {true, true, true}, {2, 4, 5}, false, false, false},
        {"tables of the wrong kind", R"({"LevelsComplete": {"0": true}, "GhostsPerLevel": 7,
                                         "TutorialComplete": true, "GameCompleted": true})",
         {false, false, false}, {0, 0, 0}, true, true, true},
        {"a key missing", R"({"LevelsComplete": [true, true, true], "GhostsPerLevel": [1, 1, 1],
                              "TutorialComplete": true})",
         {true, true, true}, {1, 1, 1}, true, false, true},
        {"empty", "", {false, false, false}, {0, 0, 0}, false, false, true},
        {"root array", "[]", {false, false, false}, {0, 0, 0}, false, false, true},
        {"root number", "5", {false, false, false}, {0, 0, 0}, false, false, true},
        {"cut short", R"({"TutorialComplete": true, "GhostsPerLevel": [1, 5)", {false, false, false}, {1, 5, 0},
         true, false, true},
    };
    for (const LoadCase& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases share one folder. A copy left by the case before would make the next one take
        // the name .bad.2, which the check below forbids.
        fs::remove(saveFile() + ".bad");
        fs::remove(saveFile() + ".bad.2");
        writeSave(c.file);
        // The capture spans the whole life of the SaveState, so an undamaged file has to stay
        // silent through the exit save as well as the load.
        testing::internal::CaptureStderr();
        {
            SaveState save(worldMap, window.get());
            EXPECT_EQ(save.levelsComplete, c.complete);
            EXPECT_EQ(save.levelsShown, c.complete);
            EXPECT_EQ(save.ghostsPerLevel, c.ghosts);
            EXPECT_EQ(save.tutorialComplete, c.tutorial);
            EXPECT_EQ(save.gameCompleted, c.game);
        }
        const std::string errors = testing::internal::GetCapturedStderr();
        EXPECT_EQ(fs::exists(saveFile() + ".bad"), c.damaged);
        // One load sets aside one copy, and the exit save adds no second one.
        EXPECT_FALSE(fs::exists(saveFile() + ".bad.2"));
        if (c.damaged) {
            EXPECT_EQ(readText(saveFile() + ".bad"), c.file);
            EXPECT_NE(errors.find("damaged"), std::string::npos) << errors;
        } else {
            EXPECT_EQ(errors, "");
        }
        // The exit save writes whole tables, one entry per node (plus what the file held past them).
        const Json::Value written = readJson(saveFile());
        ASSERT_TRUE(written.isObject());
        // At least 3 rather than exactly 3, because the "longer arrays" case writes back four
        // flags and five counts.
        EXPECT_GE(written["LevelsComplete"].size(), 3u);
        EXPECT_GE(written["GhostsPerLevel"].size(), 3u);
        EXPECT_EQ(written["TutorialComplete"].asBool(), c.tutorial);
        EXPECT_EQ(written["GameCompleted"].asBool(), c.game);
    }
}

// The map has three nodes and the file five entries, so entries 3 and 4 never reach the tables but
// must survive the exit save. Only index 1 is changed, which turns the counts 1, 2, 3, 4, 5 into
// 1, 9, 3, 4, 5.
TEST_F(SaveStateTest, EntriesPastTheNodeListAreWrittenBackAsTheyWereRead)
{
    writeSave(R"({"LevelsComplete": [true, true, true, true, false], "GhostsPerLevel": [1, 2, 3, 4, 5],
                  "TutorialComplete": true, "GameCompleted": false})");
    {
        SaveState save(worldMap, window.get());
        SaveState::markLevelComplete(1);
        save.ghostsPerLevel[1] = 9;
    }
    const Json::Value written = readJson(saveFile());
    EXPECT_EQ(compact(written["LevelsComplete"]), "[true,true,true,true,false]");
    EXPECT_EQ(compact(written["GhostsPerLevel"]), "[1,9,3,4,5]");
}

// Without a map there are no nodes, so every entry of the file lies past the node list and is
// written back unchanged. If the exit save wrote only the empty tables, one start with the map
// absent would cost the player all progress.
TEST_F(SaveStateTest, AMissingWorldMapDoesNotEraseTheSave)
{
    writeSave(R"({"LevelsComplete": [true, true], "GhostsPerLevel": [3, 4], "TutorialComplete": true,
                  "GameCompleted": false})");
    testing::internal::CaptureStderr();
    {
        SaveState save(temp.file("no-such-map.qfw"), window.get());
        EXPECT_EQ(save.nodeCount, 0u);
        EXPECT_TRUE(save.levelsComplete.empty());
        EXPECT_TRUE(save.ghostsPerLevel.empty());
        EXPECT_TRUE(save.tutorialComplete);
    }
    EXPECT_NE(testing::internal::GetCapturedStderr().find("no-such-map.qfw"), std::string::npos);
    const Json::Value written = readJson(saveFile());
    EXPECT_EQ(compact(written["LevelsComplete"]), "[true,true]");
    EXPECT_EQ(compact(written["GhostsPerLevel"]), "[3,4]");
}

// Tries the three shapes that give no node array: the key is absent, it holds an object, or the
// root itself is an array.
TEST_F(SaveStateTest, AWorldMapWithoutNodesGivesEmptyTables)
{
    for (const char* map : {R"({"Connections": []})", R"({"Nodes": {"LevelFile": "x.qfl"}})", "[1, 2]"}) {
        SCOPED_TRACE(map);
        // Makes each map begin as a first start, instead of loading the save that the previous
        // pass wrote on exit.
        fs::remove_all(documents + "/Larkmoor");
        {
            SaveState save(temp.write("empty.qfw", map), window.get());
            EXPECT_EQ(save.nodeCount, 0u);
            EXPECT_TRUE(save.collectablesInLevel.empty());
        }
        const Json::Value written = readJson(saveFile());
        EXPECT_EQ(compact(written["LevelsComplete"]), "[]");
        EXPECT_EQ(compact(written["GhostsPerLevel"]), "[]");
    }
}

// The 7 and the empty object keep their places with 0 collectables. Dropping them would shift the
// index of each later node and attach saved progress to the wrong level.
TEST_F(SaveStateTest, NodesThatAreNotObjectsStillCountAsNodesWithoutALevel)
{
    SaveState save(temp.write("odd.qfw", R"({"Nodes": [{"LevelFile": ")" + level(3) + R"("}, 7, {}]})"),
                   window.get());
    EXPECT_EQ(save.nodeCount, 3u);
    EXPECT_EQ(save.collectablesInLevel, (std::vector<int>{3, 0, 0}));
    EXPECT_EQ(save.levelsComplete.size(), 3u);
}

// The search ends at the first entry whose Type matches exactly, including case. Two matching
// entries with 2 and 3 instances therefore give 2, and a first match without an instance array
// gives 0 even though a later one has an instance. Entries that are not objects are passed over.
// No SaveState is alive here, so the static count must work without one.
TEST_F(SaveStateTest, CountsTheInstancesOfTheFirstCollectableEntryOnly)
{
    struct Case {
        const char* name;
        std::string level;
        int count;
    };
    const std::vector<Case> cases = {
        {"two entries", R"({"Objects": [
            {"Type": "Resources/Ghosts/CollectableGhost.qfo", "Instances": [{}, {}]},
            {"Type": "Resources/Ghosts/CollectableGhost.qfo", "Instances": [{}, {}, {}]}]})", 2},
        {"after other entries", levelWithCollectables(4), 4},
        {"other spelling", R"({"Objects": [{"Type": "Resources/Ghosts/collectableghost.qfo", "Instances": [{}]}]})",
         0},
        {"instances not an array", R"({"Objects": [
            {"Type": "Resources/Ghosts/CollectableGhost.qfo", "Instances": {}},
            {"Type": "Resources/Ghosts/CollectableGhost.qfo", "Instances": [{}]}]})", 0},
        {"entries that are not objects", R"({"Objects": [3, "x",
            {"Type": "Resources/Ghosts/CollectableGhost.qfo", "Instances": [{}]}]})", 1},
        {"no objects", R"({"TileMap": {}})", 0},
        {"objects not an array", R"({"Objects": {"Type": "Resources/Ghosts/CollectableGhost.qfo"}})", 0},
        {"not JSON", "Objects!", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SaveState::countLevelCollectables(temp.write("count.qfl", c.level)), c.count);
    }
    EXPECT_EQ(SaveState::countLevelCollectables(temp.file("missing.qfl")), 0);
}

// A node is new while levelsComplete is set and levelsShown is not. Marking a level sets only the
// first table, and syncSeenLevels brings the second up to it.
TEST_F(SaveStateTest, AFirstCompletionShowsAsNewUntilTheMapHasSeenIt)
{
    SaveState save(worldMap, window.get());
    SaveState::markLevelComplete(2);
    EXPECT_TRUE(save.levelsComplete[2]);
    EXPECT_FALSE(save.levelsShown[2]);

    SaveState::syncSeenLevels();
    EXPECT_TRUE(save.levelsShown[2]);

    // A repeated completion is not new.
    SaveState::markLevelComplete(2);
    EXPECT_TRUE(save.levelsShown[2]);
    EXPECT_TRUE(save.levelsComplete[2]);
}

// These are the values next to the valid range 0 to 2 on both sides, and one far beyond it. The -1
// is also what currentNode holds before a node is chosen.
TEST_F(SaveStateTest, CompletingANodeOutsideTheNodeListChangesNothing)
{
    SaveState save(worldMap, window.get());
    for (const int node : {-1, -2, 3, 99}) {
        SaveState::markLevelComplete(node);
    }
    EXPECT_EQ(save.levelsComplete, std::vector<bool>(3, false));
    EXPECT_EQ(save.levelsShown, std::vector<bool>(3, false));
}

// The file is read while the SaveState still lives, so it shows the save made by resetProgress and
// not the one on exit. The fourth entries lie past the three nodes and are cleared too; writing
// them back as read would leave true and 6 in the file.
TEST_F(SaveStateTest, ResetClearsTheProgressAndSavesAtOnceButKeepsTheCompletedGame)
{
    writeSave(R"({"LevelsComplete": [true, true, true, true], "GhostsPerLevel": [2, 0, 5, 6],
                  "TutorialComplete": true, "GameCompleted": true})");
    SaveState save(worldMap, window.get());
    save.currentNode = 2;

    SaveState::resetProgress();

    EXPECT_EQ(save.levelsComplete, std::vector<bool>(3, false));
    EXPECT_EQ(save.levelsShown, std::vector<bool>(3, false));
    EXPECT_EQ(save.ghostsPerLevel, std::vector<std::uint32_t>(3, 0));
    EXPECT_EQ(save.currentNode, 0);
    EXPECT_FALSE(save.tutorialComplete);
    EXPECT_TRUE(save.gameCompleted);
    const Json::Value written = readJson(saveFile());
    EXPECT_EQ(compact(written["LevelsComplete"]), "[false,false,false,false]");
    EXPECT_EQ(compact(written["GhostsPerLevel"]), "[0,0,0,0]");
    EXPECT_FALSE(written["TutorialComplete"].asBool());
    EXPECT_TRUE(written["GameCompleted"].asBool());
}

TEST_F(SaveStateTest, WithoutADocumentsFolderItSaysSoAndKeepsTheProgressInMemoryOnly)
{
    useBundle(std::nullopt);
    {
        SaveState save(worldMap, window.get());
        EXPECT_EQ(messageBoxes(), (std::vector<std::pair<std::string, std::string>>{
                                      {"We couldn't open my documents! This game will not save!", "Error!"}}));
        EXPECT_EQ(save.documentsPath, "");
        EXPECT_EQ(save.savePath(), "");
        EXPECT_EQ(save.nodeCount, 3u);
        SaveState::markLevelComplete(1);
        EXPECT_TRUE(save.levelsComplete[1]);
        // The folder in this path exists, so the refusal comes from the absent documents folder
        // and not from the path.
        EXPECT_FALSE(save.save(documents + "/anywhere.qfsave"));
        SaveState::resetProgress();
    }
    // Neither the reset nor the exit save has written anything.
    EXPECT_TRUE(fs::is_empty(documents));
}

// The outer folder is there already, which must not stop the inner one from being made.
TEST_F(SaveStateTest, MakesOnlyTheMissingGameFolder)
{
    fs::create_directory(documents + "/Larkmoor");
    SaveState save(worldMap, window.get());
    EXPECT_TRUE(fs::is_directory(documents + "/Larkmoor/ZarkinVask"));
    EXPECT_TRUE(fs::is_regular_file(saveFile()));
}

// A plain file stands where the outer folder would go, so no folder can be made below it. Progress
// still changes in memory, and the exit save reports its failure.
TEST_F(SaveStateTest, ACompanyFolderThatIsAFileMakesNothingAndSavesNothing)
{
    std::ofstream(documents + "/Larkmoor") << "not a folder";
    testing::internal::CaptureStderr();
    {
        SaveState save(worldMap, window.get());
        SaveState::markLevelComplete(0);
        EXPECT_TRUE(save.levelsComplete[0]);
    }
    EXPECT_NE(testing::internal::GetCapturedStderr().find("could not be saved"), std::string::npos);
    EXPECT_EQ(readText(documents + "/Larkmoor"), "not a folder");
    // The one entry is the blocking file itself, so nothing was put beside it either.
    EXPECT_EQ(std::distance(fs::directory_iterator(documents), fs::directory_iterator()), 1);
}

TEST_F(SaveStateTest, AFailedSaveKeepsThePreviousFileWhole)
{
    const std::string previous = R"({"LevelsComplete": [true, false, false], "GhostsPerLevel": [2, 0, 0],
                                     "TutorialComplete": true, "GameCompleted": false})";
    writeSave(previous);
    SaveState save(worldMap, window.get());
    SaveState::markLevelComplete(1);

    // The file the save is written to first cannot be made.
    fs::create_directory(saveFile() + ".tmp");
    // With something inside, the directory cannot be removed by a plain remove or replaced by a
    // file.
    fs::create_directory(saveFile() + ".tmp/inside");
    testing::internal::CaptureStderr();
    EXPECT_FALSE(save.save(save.savePath()));
    EXPECT_NE(testing::internal::GetCapturedStderr().find("previous save is kept"), std::string::npos);
    // The previous text is not in the writer's layout, so equal text also shows that loading a
    // whole save does not rewrite it.
    EXPECT_EQ(readText(saveFile()), previous);

    // The same object can save again once the obstacle is gone, so a failed write does not switch
    // saving off.
    fs::remove_all(saveFile() + ".tmp");
    EXPECT_TRUE(save.save(save.savePath()));
    EXPECT_TRUE(readJson(saveFile())["LevelsComplete"][1].asBool());
    EXPECT_FALSE(fs::exists(saveFile() + ".tmp"));
}

// The second object only reports itself. Its destructor must leave the instance pointer alone, or
// the static calls would lose the first object while it is still in use.
TEST_F(SaveStateTest, ASecondSaveStateIsReportedAndTheFirstStaysTheInstance)
{
    SaveState first(worldMap, window.get());
    {
        SaveState second(worldMap, window.get());
        EXPECT_EQ(SaveState::instance, &first);
        EXPECT_EQ(messageBoxes(), (std::vector<std::pair<std::string, std::string>>{
                                      {"WHATAREYOUDOING SAVESTATE NUMBER 2 WHAT WHY?", "WHY"}}));
    }
    EXPECT_EQ(SaveState::instance, &first);
}

TEST_F(SaveStateTest, TheGamesOwnWorldMapNamesLevelsThatHoldTheirCollectables)
{
    SaveState save(WorldMapFile, window.get());
    ASSERT_GT(save.nodeCount, 0u);
    EXPECT_EQ(save.collectablesInLevel.size(), save.nodeCount);
    // This number comes from the game's data and not from the fixture, so changing the
    // collectables of that level means changing it here.
    EXPECT_EQ(save.collectablesInLevel[1], 7); // Resources/Levels/level1.qfl
}

TEST_F(SaveStateTest, ASaveThatDoesNotOpenIsKeptAsideAndAFreshGameTakesItsPlace)
{
    const std::string previous = R"({"LevelsComplete": [true, true, true], "GhostsPerLevel": [2, 0, 5],
                                     "TutorialComplete": true, "GameCompleted": true})";
    writeSave(previous);
    // Refuses only the reading of the save itself. Renaming still works, so the unread file can be
    // moved to .bad before a fresh game is written in its place.
    shell().fails = [this](const std::string& call) { return call == "read " + saveFile(); };
    testing::internal::CaptureStderr();
    {
        SaveState save(worldMap, window.get());
        EXPECT_EQ(save.levelsComplete, std::vector<bool>(3, false));
        EXPECT_FALSE(save.tutorialComplete);
    }
    const std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_NE(errors.find("does not open"), std::string::npos) << errors;
    EXPECT_EQ(readText(saveFile() + ".bad"), previous);
    EXPECT_FALSE(readJson(saveFile())["TutorialComplete"].asBool());
}

// In each pass the load sets the damaged text aside, the exit save writes a whole file, and the
// next writeSave damages it again. The third text is valid JSON but lacks keys, which is enough to
// count as damaged, while its counts are still loaded.
TEST_F(SaveStateTest, EveryDamagedCopyIsKeptUnderANameOfItsOwn)
{
    const std::vector<std::string> damaged = {R"({"LevelsComplete": [true, true)", "first damage",
                                              R"({"GhostsPerLevel": [1, 0, 1]})"};
    testing::internal::CaptureStderr();
    for (const std::string& text : damaged) {
        writeSave(text);
        SaveState save(worldMap, window.get());
    }
    // Ends the capture; the messages themselves are not checked here.
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(readText(saveFile() + ".bad"), damaged[0]);
    EXPECT_EQ(readText(saveFile() + ".bad.2"), damaged[1]);
    EXPECT_EQ(readText(saveFile() + ".bad.3"), damaged[2]);
    // What the last file held is the save now, whole.
    EXPECT_EQ(compact(readJson(saveFile())["GhostsPerLevel"]), "[1,0,1]");
}

// The only trace of the old progress is the damaged file, so while it cannot be renamed the
// explicit save, the reset and the exit save must all leave it alone.
TEST_F(SaveStateTest, ADamagedSaveThatCannotBeMovedAsideIsNeverWrittenOver)
{
    const std::string previous = R"({"LevelsComplete": [true, true, true], "GhostsPerLevel": [2, 0)";
    writeSave(previous);
    shell().fails = [](const std::string& call) { return call.rfind("rename", 0) == 0; };
    testing::internal::CaptureStderr();
    {
        SaveState save(worldMap, window.get());
        // The flags stood complete before the cut, so they are loaded although the file is
        // damaged.
        EXPECT_EQ(save.levelsComplete, std::vector<bool>(3, true));
        SaveState::markLevelComplete(1);
        EXPECT_FALSE(save.save(save.savePath()));
        SaveState::resetProgress();
    }
    const std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_NE(errors.find("could not be moved aside"), std::string::npos) << errors;
    EXPECT_EQ(readText(saveFile()), previous);
    for (const std::string& call : shell().fileCalls) {
        // No write was even tried, not to the .tmp file either.
        EXPECT_EQ(call.rfind("write", 0), std::string::npos) << call;
    }
}

TEST_F(SaveStateTest, ASaveIsOnTheDiskBeforeItCountsAsDone)
{
    // Made before the save state, so the failing rule below can still read it when the state saves as it goes.
    const std::string folder = documents + "/Larkmoor/ZarkinVask";
    SaveState save(worldMap, window.get());
    // Drops the calls made by the constructor, which wrote a first save, so that only the explicit
    // save is compared.
    shell().fileCalls.clear();
    EXPECT_TRUE(save.save(save.savePath()));
    // The file is flushed as it is written, then renamed over the save, then the rename is flushed.
    EXPECT_EQ(shell().fileCalls,
              (std::vector<std::string>{"write " + saveFile() + ".tmp",
                                        "rename " + saveFile() + ".tmp -> " + saveFile(), "sync " + folder}));

    // Fails the last step only. The new file is already in place by then, yet save() must return
    // false because the rename itself may still be lost.
    shell().fails = [folder](const std::string& call) { return call == "sync " + folder; };
    testing::internal::CaptureStderr();
    EXPECT_FALSE(save.save(save.savePath()));
    EXPECT_NE(testing::internal::GetCapturedStderr().find("may not have reached the disk"), std::string::npos);
    // Lifted so that the exit save, which runs after this line, can flush the folder normally.
    shell().fails = nullptr;
}

// The constructor has written a save, so the first pass finds one on disk. The second pass removes
// it, and the message must then not claim that a previous save is kept.
TEST_F(SaveStateTest, AFailedSaveSaysThePreviousSaveIsKeptOnlyWhenThereIsOne)
{
    SaveState save(worldMap, window.get());
    shell().fails = [](const std::string& call) { return call.rfind("write", 0) == 0; };
    for (const bool previous : {true, false}) {
        SCOPED_TRACE(previous);
        if (!previous) {
            fs::remove(saveFile());
        }
        testing::internal::CaptureStderr();
        EXPECT_FALSE(save.save(save.savePath()));
        const std::string errors = testing::internal::GetCapturedStderr();
        EXPECT_NE(errors.find("could not be saved"), std::string::npos) << errors;
        EXPECT_EQ(errors.find("previous save is kept") != std::string::npos, previous) << errors;
    }
}

// The first earlier folder does not exist and has to be passed over for the second. The save found
// there is only read: its text stays the same while the new folder gets the progress.
TEST_F(SaveStateTest, ASaveInAnEarlierDocumentsFolderIsReadAndKeptInTheNewOne)
{
    const std::string home = temp.file("home");
    const std::string earlierSave = home + "/Larkmoor/ZarkinVask/savestate.qfsave";
    const std::string progress = R"({"LevelsComplete": [true, false, true], "GhostsPerLevel": [2, 0, 1],
                                     "TutorialComplete": true, "GameCompleted": false})";
    fs::create_directories(home + "/Larkmoor/ZarkinVask");
    std::ofstream(earlierSave, std::ios::binary) << progress;
    useBundle(documents, {temp.file("no-such-folder"), home});

    testing::internal::CaptureStderr();
    {
        SaveState save(worldMap, window.get());
        EXPECT_EQ(save.levelsComplete, (std::vector<bool>{true, false, true}));
        EXPECT_TRUE(save.tutorialComplete);
        // Checked before the block ends, so the progress was carried into the new folder at load
        // and did not wait for the exit save.
        EXPECT_EQ(compact(readJson(saveFile())["LevelsComplete"]), "[true,false,true]");
        SaveState::markLevelComplete(1);
    }
    EXPECT_NE(testing::internal::GetCapturedStderr().find(earlierSave), std::string::npos);
    EXPECT_EQ(readText(earlierSave), progress);
    EXPECT_EQ(compact(readJson(saveFile())["LevelsComplete"]), "[true,true,true]");

    // Once the new folder holds a save, that is the one read.
    std::ofstream(earlierSave, std::ios::binary | std::ios::trunc) << R"({"TutorialComplete": false})";
    SaveState again(worldMap, window.get());
    EXPECT_EQ(again.levelsComplete, std::vector<bool>(3, true));
}

} // namespace
} // namespace ZarkinVask
