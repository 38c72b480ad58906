/*
 * Holds the player's progress in tables with one entry per world-map node and moves it between
 * memory and a JSON save file. Construction finds the documents folder, sizes the tables from the
 * world map and only then loads, because loading sorts the saved entries by node count;
 * destruction saves. Loading first settles which file to read, and sets a damaged one aside before
 * writing a new one. The static functions work on the one registered instance and do nothing
 * without it.
 */
#include "game/flow/SaveState.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <optional>
#include <sstream>

#include "engine/core/Core.h"
#include "engine/core/UserInterfaceSystem.h"
#include "engine/core/Win32.h"
#include "engine/serialization/JsonFile.h"
#include "engine/serialization/Serializer.h"

namespace ZarkinVask {

using namespace DEVizedu2;

SaveState* SaveState::instance = nullptr;

namespace {

constexpr const char* LevelsCompleteKey = "LevelsComplete";
constexpr const char* GhostsPerLevelKey = "GhostsPerLevel";
constexpr const char* TutorialCompleteKey = "TutorialComplete";
constexpr const char* GameCompletedKey = "GameCompleted";

// Only the first slash is added here; any other separators must be part of the folder and file
// constants.
std::string savePathUnder(const std::string& documents)
{
    return documents + "/" + SaveCompanyFolder + SaveGameFolder + SaveFileName;
}

// "a/b" gives "a", "/b" gives "/" rather than an empty name, and "b" gives ".", the working
// folder.
std::string folderOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string(".") : path.substr(0, slash == 0 ? 1 : slash);
}

// Why a parsed file is not a save as this game writes it (an object with all four keys, the two tables as
// arrays); empty when it is one. A file cut short by a crash loses at least its last member.
std::string whatIsMissing(VirtualReader& reader, const std::string& parseProblem)
{
    if (!parseProblem.empty()) {
        return "it does not parse: " + parseProblem;
    }
    if (!reader.isObject()) {
        return "it is not an object";
    }
    for (const char* key : {LevelsCompleteKey, GhostsPerLevelKey, TutorialCompleteKey, GameCompletedKey}) {
        if (!reader.hasKey(key)) {
            return std::string("it has no \"") + key + "\"";
        }
    }
    // Entering is the test for an array; each successful enter is paired with a leave so that the
    // reader is back at the top level for the next key.
    for (const char* table : {LevelsCompleteKey, GhostsPerLevelKey}) {
        if (!reader.enter(table, VirtualReader::KindArray)) {
            return std::string("its \"") + table + "\" is not an array";
        }
        reader.leave();
    }
    return {};
}

// A flag stored as text is ignored and out keeps the value it came with.
void readFlag(VirtualReader& reader, const char* key, bool& out)
{
    if (!reader.isText(key)) {
        reader.read(key, out);
    }
}

void readFlagAt(VirtualReader& reader, unsigned index, bool& out)
{
    if (!reader.isTextAt(index)) {
        reader.readAt(index, out);
    }
}

} // namespace

Win32* SaveState::runningWindow()
{
    const auto* userInterface = Core::system<UserInterfaceSystem>();
    return userInterface ? userInterface->window : nullptr;
}

// An empty documentsPath turns loading and saving off for this object's whole life; the game still
// runs, with progress kept in memory only.
SaveState::SaveState(const std::string& worldMapFile, Win32* userWindow) : window(userWindow)
{
    std::optional<std::string> folder = window ? window->documentsFolder() : std::nullopt;
    if (folder && !folder->empty()) {
        documentsPath = *folder;
    } else if (window) {
        window->messageBox(NoDocumentsText, NoDocumentsCaption);
    }

    // Must come before load, which needs nodeCount and the collectable counts to place and limit
    // the saved values.
    readWorldMapNodes(worldMapFile);

    if (!documentsPath.empty()) {
        load(savePath());
    }

    // The first object made stays the registered one. A later one still loads and saves its own
    // data but is not reached by the static functions.
    if (instance) {
        if (window) {
            window->messageBox(SecondSaveStateText, SecondSaveStateCaption);
        }
    } else {
        instance = this;
    }
}

// Saves even when this is not the registered instance, but clears the pointer only if it is its
// own.
SaveState::~SaveState()
{
    if (!documentsPath.empty()) {
        save(savePath());
    }
    if (instance == this) {
        instance = nullptr;
    }
}

std::string SaveState::savePath() const
{
    if (documentsPath.empty()) {
        return {};
    }
    return savePathUnder(documentsPath);
}

void SaveState::load(const std::string& path)
{
    // Sets readFrom to this path, to an earlier place's save or to nothing. It stays empty without
    // a window, so window is not null past the check below.
    ensureSaveFile(path);
    if (readFrom.empty()) {
        return;
    }
    const bool fromEarlierPlace = readFrom != path;

    std::optional<std::string> contents = window->readFile(readFrom);
    if (!contents) {
        // Nothing of it can be read; it is kept aside whole, and a fresh game takes its place.
        if (!fromEarlierPlace && keepDamagedFile(path, "it does not open")) {
            save(path);
        }
        return;
    }
    Serializer s(Serializer::ReadMode);
    std::istringstream in(*contents);
    const std::string parseProblem = s.reader->parse(in, readFrom);
    const std::string damage = whatIsMissing(*s.reader, parseProblem);
    // Keys are read even from a damaged file, so whatever survived goes into the new save. This
    // has to happen before the save calls below, which write the tables as they stand.
    readKeys(s);
    // A save from an earlier place is left where it is, damaged or not; what was read of it is
    // written to the new path.
    if (fromEarlierPlace) {
        std::fprintf(stderr, "Zarkin Vask: the progress is read from \"%s\" and kept in \"%s\" from now on.\n",
                     readFrom.c_str(), path.c_str());
        save(path);
    } else if (!damage.empty() && keepDamagedFile(path, damage)) {
        save(path);
    }
}

// Moves the file to the first free name: the path with the suffix, then the same with ".2", ".3"
// and so on up to the limit. A failed rename ends the search at once. On failure the path is
// remembered in notToReplace, which makes save refuse it, so the damaged file is not overwritten.
bool SaveState::keepDamagedFile(const std::string& path, const std::string& reason)
{
    for (int copy = 1; copy <= MostDamagedSaveCopies; ++copy) {
        const std::string aside = path + DamagedSaveSuffix + (copy == 1 ? "" : "." + std::to_string(copy));
        if (window->fileKind(aside) != platform::FileKind::Missing) {
            continue;
        }
        if (window->renameFile(path, aside)) {
            std::fprintf(stderr, "Zarkin Vask: the save file \"%s\" is damaged (%s); it is kept as \"%s\".\n",
                         path.c_str(), reason.c_str(), aside.c_str());
            return true;
        }
        break;
    }
    std::fprintf(stderr,
                 "Zarkin Vask: the save file \"%s\" is damaged (%s) and could not be moved aside; it is left as "
                 "it is and the progress of this run is not saved.\n",
                 path.c_str(), reason.c_str());
    notToReplace = path;
    return false;
}

// Returns true only when the new file is in place and its folder is synced. After a failed sync it
// returns false although the rename has already happened.
bool SaveState::save(const std::string& path)
{
    if (documentsPath.empty() || path.empty() || !window) {
        return false;
    }
    if (path == notToReplace) {
        std::fprintf(stderr, "Zarkin Vask: the progress is not saved over the damaged file \"%s\".\n", path.c_str());
        return false;
    }

    Serializer s(Serializer::WriteMode);
    writeKeys(s);
    std::ostringstream text;
    s.writer->save(text);

    // Asked before anything is written, as the failure message needs to know whether a previous
    // save existed.
    const bool hadSave = window->fileKind(path) == platform::FileKind::File;
    const std::string written = path + SaveWriteSuffix;
    // The text goes to a second file that is then renamed over the save, so a write that fails
    // halfway leaves the old save whole.
    if (!window->writeFileToDisk(written, text.str()) || !window->renameFile(written, path)) {
        window->removeFile(written);
        std::fprintf(stderr, "Zarkin Vask: the progress could not be saved to \"%s\"%s.\n", path.c_str(),
                     hadSave ? "; the previous save is kept" : "");
        return false;
    }
    // The rename is on the disk only once the folder holding it is.
    if (!window->syncFolder(folderOf(path))) {
        std::fprintf(stderr, "Zarkin Vask: the progress saved to \"%s\" may not have reached the disk.\n",
                     path.c_str());
        return false;
    }
    return true;
}

// Makes the folders, then picks the file to read: the one at path, else the first save found in an
// earlier documents folder, else a new one written from the present values.
void SaveState::ensureSaveFile(const std::string& path)
{
    readFrom.clear();
    if (documentsPath.empty() || !window) {
        return;
    }
    const std::string companyFolder = documentsPath + "/" + SaveCompanyFolder;
    const std::string gameFolder = companyFolder + SaveGameFolder;

    switch (window->fileKind(companyFolder)) {
    case platform::FileKind::Missing:
        window->createDirectory(companyFolder);
        window->createDirectory(gameFolder);
        break;
    case platform::FileKind::Directory:
        if (window->fileKind(gameFolder) == platform::FileKind::Missing) {
            window->createDirectory(gameFolder);
        }
        break;
    case platform::FileKind::File:
        break;
    }

    // Anything found under that name counts, not only a plain file, so load gets to deal with
    // something it can't read instead of a new save being written over it.
    if (window->fileKind(path) != platform::FileKind::Missing) {
        readFrom = path;
        return;
    }
    // A save kept where an earlier build took the documents folder to be is this player's progress.
    if (path == savePath()) {
        for (const std::string& earlier : window->earlierDocumentsFolders()) {
            const std::string earlierSave = savePathUnder(earlier);
            if (earlierSave != path && window->fileKind(earlierSave) == platform::FileKind::File) {
                readFrom = earlierSave;
                return;
            }
        }
    }
    if (save(path)) {
        readFrom = path;
    }
}

// Entries past the map's nodes go to separate lists so the next save can write them back. With 3
// nodes and 5 saved entries, 0 to 2 fill the tables and 3 and 4 are kept aside; with 2 saved
// entries, node 2 keeps its present value.
void SaveState::readKeys(Serializer& s)
{
    VirtualReader& reader = *s.reader;

    // Cleared first, or a second load would append the same entries again.
    levelsCompleteBeyondMap.clear();
    if (reader.enter(LevelsCompleteKey, VirtualReader::KindArray)) {
        const unsigned size = reader.size();
        for (unsigned i = 0; i < size; ++i) {
            const bool onMap = i < nodeCount;
            bool complete = onMap && levelsComplete[i];
            readFlagAt(reader, i, complete);
            if (onMap) {
                levelsComplete[i] = complete;
                // A loaded completion counts as already shown, so it is not taken for a new one.
                levelsShown[i] = complete;
            } else {
                levelsCompleteBeyondMap.push_back(complete);
            }
        }
        reader.leave();
    }

    ghostsPerLevelBeyondMap.clear();
    if (reader.enter(GhostsPerLevelKey, VirtualReader::KindArray)) {
        const unsigned size = reader.size();
        for (unsigned i = 0; i < size; ++i) {
            const bool onMap = i < nodeCount;
            unsigned ghosts = onMap ? ghostsPerLevel[i] : 0;
            reader.readAt(i, ghosts);
            // The saved number is limited to what the level holds: 9 saved with 5 in the level
            // becomes 5. A count of 0 may just mean that the level file did not open, so then the
            // 9 stays.
            if (onMap && collectablesInLevel[i] > 0) {
                ghosts = std::min(ghosts, static_cast<unsigned>(collectablesInLevel[i]));
            }
            if (onMap) {
                ghostsPerLevel[i] = ghosts;
            } else {
                ghostsPerLevelBeyondMap.push_back(ghosts);
            }
        }
        reader.leave();
    }

    readFlag(reader, TutorialCompleteKey, tutorialComplete);
    readFlag(reader, GameCompletedKey, gameCompleted);
}

// Each array gets its map entries first and the kept-aside ones after them, which gives every
// entry the index it was read from. The key is given when an array ends, not when it begins.
void SaveState::writeKeys(Serializer& s)
{
    VirtualWriter& writer = *s.writer;

    writer.begin(true);
    for (const bool complete : levelsComplete) {
        writer.append(complete);
    }
    for (const bool complete : levelsCompleteBeyondMap) {
        writer.append(complete);
    }
    writer.end(LevelsCompleteKey);

    writer.begin(true);
    for (const std::uint32_t ghosts : ghostsPerLevel) {
        writer.append(static_cast<unsigned>(ghosts));
    }
    for (const std::uint32_t ghosts : ghostsPerLevelBeyondMap) {
        writer.append(static_cast<unsigned>(ghosts));
    }
    writer.end(GhostsPerLevelKey);

    writer.write(TutorialCompleteKey, tutorialComplete);
    writer.write(GameCompletedKey, gameCompleted);
}

// If the map can't be read, nodeCount stays 0 and the tables stay empty. Load then puts every
// saved entry in the lists beyond the map, and saving writes them back unchanged.
void SaveState::readWorldMapNodes(const std::string& worldMapFile)
{
    nodeCount = 0;
    levelsComplete.clear();
    levelsShown.clear();
    ghostsPerLevel.clear();
    collectablesInLevel.clear();

    JsonFile file(worldMapFile, "no level progress is shown");
    if (!file.opened()) {
        return;
    }
    VirtualReader& reader = file.reader();
    if (!reader.enter("Nodes", VirtualReader::KindArray)) {
        return;
    }
    nodeCount = reader.size();
    for (unsigned i = 0; i < nodeCount; ++i) {
        std::string levelFile;
        if (reader.enterIndex(i, VirtualReader::KindObject)) {
            reader.read("LevelFile", levelFile);
            reader.leave();
        }
        // Every node adds one entry to each table, even one that is not an object, so that a
        // node's index means the same in all four and in the save file.
        levelsComplete.push_back(false);
        levelsShown.push_back(false);
        ghostsPerLevel.push_back(0);
        collectablesInLevel.push_back(countLevelCollectables(levelFile));
    }
    reader.leave();
}

// Counts the instances in the first object entry of the collectable type and stops there. The
// result is 0 when the file, the object list, that entry or its instances are absent.
int SaveState::countLevelCollectables(const std::string& levelFile)
{
    JsonFile file(levelFile);
    if (!file.opened()) {
        return 0;
    }
    VirtualReader& reader = file.reader();
    if (!reader.enter("Objects", VirtualReader::KindArray)) {
        return 0;
    }
    int count = 0;
    const unsigned entries = reader.size();
    for (unsigned i = 0; i < entries; ++i) {
        if (!reader.enterIndex(i, VirtualReader::KindObject)) {
            continue;
        }
        std::string type;
        reader.read("Type", type);
        const bool collectables = type == CollectableGhostArchetype;
        if (collectables && reader.enter("Instances", VirtualReader::KindArray)) {
            count = static_cast<int>(reader.size());
            reader.leave();
        }
        // Leaves the entry before the break, so the reader's enters and leaves stay balanced on
        // both ways out of the loop.
        reader.leave();
        if (collectables) {
            break;
        }
    }
    reader.leave();
    return count;
}

void SaveState::markLevelComplete(int node)
{
    if (!instance || node < 0 || static_cast<std::size_t>(node) >= instance->levelsComplete.size()) {
        return;
    }
    // Keeps the value from before this completion. The first time, shown is false and complete
    // true, which marks the node as newly done; completing it again makes both true.
    instance->levelsShown[node] = instance->levelsComplete[node];
    instance->levelsComplete[node] = true;
}

void SaveState::resetProgress()
{
    if (!instance) {
        return;
    }
    SaveState& state = *instance;
    // Assigning by the present size clears the values but keeps the lengths, so the tables still
    // match the map. The lists beyond the map are cleared as well, or old progress would return
    // with the next save.
    state.levelsComplete.assign(state.levelsComplete.size(), false);
    state.levelsShown.assign(state.levelsShown.size(), false);
    state.ghostsPerLevel.assign(state.ghostsPerLevel.size(), 0);
    state.levelsCompleteBeyondMap.assign(state.levelsCompleteBeyondMap.size(), false);
    state.ghostsPerLevelBeyondMap.assign(state.ghostsPerLevelBeyondMap.size(), 0);
    state.currentNode = 0;
    state.tutorialComplete = false;
    // Written at once, without waiting for the destructor.
    state.save(state.savePath());
}

// Ends the difference that markLevelComplete leaves between the two tables, so no level counts as
// newly completed any more.
void SaveState::syncSeenLevels()
{
    if (instance) {
        instance->levelsShown = instance->levelsComplete;
    }
}

} // namespace ZarkinVask
