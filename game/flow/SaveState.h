#pragma once
// The player's progress and its file in the user's documents folder: which world-map nodes have had their
// level completed, the best collectable count of each node's level, whether the tutorial is done and whether
// the game has been completed. It also knows, from the world-map file and the level files it names, how many
// nodes there are and how many collectables each node's level holds.
//
// The game's main makes exactly one; its construction loads the file (writing a default one first when there
// is none), its destruction saves. Other code reaches it through SaveState::instance. Every file operation
// and message box goes through the engine's window, which hands them to the desktop.

#include <cstdint>
#include <string>
#include <vector>

#include "game/flow/worldmap/WorldMapFile.h"

namespace DEVizedu2 {
class Serializer;
class Win32;
} // namespace DEVizedu2

namespace ZarkinVask {

// Under the documents folder; joined with '/'.
inline constexpr const char* SaveCompanyFolder = "Larkmoor/";
inline constexpr const char* SaveGameFolder = "ZarkinVask/";
inline constexpr const char* SaveFileName = "savestate.qfsave";
// Beside the save file: the file being written, renamed over the save once it is on the disk, and the name a
// save file that did not read back whole is moved to: ".bad", then ".bad.2", ".bad.3"... so that no damaged
// copy is ever replaced by a later one.
inline constexpr const char* SaveWriteSuffix = ".tmp";
inline constexpr const char* DamagedSaveSuffix = ".bad";
inline constexpr int MostDamagedSaveCopies = 999;

inline constexpr const char* NoDocumentsText = "We couldn't open my documents! This game will not save!";
inline constexpr const char* NoDocumentsCaption = "Error!";
inline constexpr const char* SecondSaveStateText = "WHATAREYOUDOING SAVESTATE NUMBER 2 WHAT WHY?";
inline constexpr const char* SecondSaveStateCaption = "WHY";

class SaveState {
public:
    // The first save state constructed; null before it and once it is destroyed.
    static SaveState* instance;

    // Reads the node list of the world-map file (the game's own unless a test names another), then loads the
    // save file when there is a documents folder. The window is the running core's unless a test names one;
    // without any there is no documents folder and no message box.
    explicit SaveState(const std::string& worldMapFile = WorldMapFile, DEVizedu2::Win32* window = runningWindow());
    // Saves when there is a documents folder.
    ~SaveState();

    SaveState(const SaveState&) = delete;
    SaveState& operator=(const SaveState&) = delete;

    // ensureSaveFile, then reads the file. A file that does not open, does not parse or does not hold the four
    // keys with both tables as arrays is named on stderr, read as far as it goes and moved aside (see
    // DamagedSaveSuffix) before the values read are written in its place; when it cannot be moved aside,
    // nothing is ever written over it in this run.
    void load(const std::string& path);
    // Writes the progress to path through a temporary file that is flushed to the disk, renamed over it and
    // the rename flushed too, so the old file stays whole until the new one is on the disk. False (and a
    // warning on stderr) when that failed; nothing is written when the save state has no documents folder.
    bool save(const std::string& path);
    // Makes the two folders when missing. When no file is at path, one found at the same place under an
    // earlier documents folder is the one load reads; when there is none either, the current values are
    // written.
    void ensureSaveFile(const std::string& path);
    // A string is no flag: a boolean key or element holding one leaves the value as it was. A count above
    // the collectables of its node's level is cut down to them (a level whose file holds none, or did not
    // open, keeps its count).
    void readKeys(DEVizedu2::Serializer& s);
    void writeKeys(DEVizedu2::Serializer& s);
    // Sizes the per-node tables anew from the file's "Nodes", counting each node level's collectables.
    void readWorldMapNodes(const std::string& worldMapFile);
    // Instances of the first "Objects" entry of type "Resources/Ghosts/CollectableGhost.qfo"; 0 when the
    // file does not open or has no such entry.
    [[nodiscard]] static int countLevelCollectables(const std::string& levelFile);

    // These work on SaveState::instance and do nothing without one.
    // Nothing for a node outside the node list (−1 for none).
    static void markLevelComplete(int node);
    // Every node incomplete and unseen, every count 0, node 0 current, the tutorial not done; saved at once.
    // Whether the game has been completed stays.
    static void resetProgress();
    static void syncSeenLevels();

    // documentsPath + "/Larkmoor/ZarkinVask/savestate.qfsave"; empty when there is no documents folder.
    [[nodiscard]] std::string savePath() const;
    // The window of the running core's user-interface system; null when no core runs.
    [[nodiscard]] static DEVizedu2::Win32* runningWindow();

    std::string documentsPath;                 // the user's documents folder; empty when it was not found
    std::vector<bool> levelsShown;             // per node: completion already drawn by the world map
    std::vector<bool> levelsComplete;          // per node: "LevelsComplete"
    std::vector<std::uint32_t> ghostsPerLevel; // per node: best collectable count, "GhostsPerLevel"
    std::vector<int> collectablesInLevel;      // per node: collectables in the node's level file; not saved
    unsigned nodeCount = 0;                    // world-map nodes
    int currentNode = -1;                      // node whose level is being played; −1 for none
    bool tutorialComplete = false;             // "TutorialComplete"
    bool gameCompleted = false;                // "GameCompleted"

private:
    // Moves a damaged file at path to the first free damaged-copy name; false when it could not.
    bool keepDamagedFile(const std::string& path, const std::string& reason);

    DEVizedu2::Win32* window = nullptr; // every file operation and message box goes here
    std::string readFrom;               // the file load reads: the save path, or its copy in an earlier place
    std::string notToReplace;           // a damaged save that could not be moved aside; never written over
    // Entries of the file's arrays past the node list. They are not progress on any node of this map, but
    // they are written back as they were read, so a world-map file that is missing or shorter (a start from
    // another working directory) cannot erase a save; a reset zeroes them with the rest.
    std::vector<bool> levelsCompleteBeyondMap;
    std::vector<std::uint32_t> ghostsPerLevelBeyondMap;
};

} // namespace ZarkinVask
