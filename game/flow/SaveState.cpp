#include "game/flow/SaveState.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>

#include "engine/serialization/JsonFile.h"
#include "engine/serialization/Serializer.h"
#include "platform/Platform.h"

namespace ZarkinVask {

using namespace DEVizedu2;

SaveState* SaveState::instance = nullptr;

namespace {

constexpr const char* LevelsCompleteKey = "LevelsComplete";
constexpr const char* GhostsPerLevelKey = "GhostsPerLevel";
constexpr const char* TutorialCompleteKey = "TutorialComplete";
constexpr const char* GameCompletedKey = "GameCompleted";

void showMessageBox(const char* text, const char* caption)
{
    if (platform::installed() && platform::active().window) {
        platform::active().window->messageBox(text, caption);
    }
}

std::optional<std::string> findDocumentsFolder()
{
    if (!platform::installed() || !platform::active().shell) {
        return std::nullopt;
    }
    std::optional<std::string> folder = platform::active().shell->documentsFolder();
    if (folder && folder->empty()) {
        return std::nullopt;
    }
    return folder;
}

platform::FileKind fileKind(const std::string& path)
{
    return platform::active().shell->fileKind(path);
}

void createDirectory(const std::string& path)
{
    platform::active().shell->createDirectory(path);
}

// A save file as this game writes it: an object with all four keys, the two tables as arrays. A file cut
// short by a crash loses at least its last member.
bool holdsWholeSave(VirtualReader& reader)
{
    return reader.isObject() && reader.hasKey(LevelsCompleteKey) && reader.hasKey(GhostsPerLevelKey) &&
           reader.hasKey(TutorialCompleteKey) && reader.hasKey(GameCompletedKey);
}

void keepDamagedCopy(const std::string& path)
{
    const std::string copy = path + DamagedSaveSuffix;
    std::error_code error;
    std::filesystem::copy_file(path, copy, std::filesystem::copy_options::overwrite_existing, error);
    if (error) {
        std::fprintf(stderr, "Zarkin Vask: the save file \"%s\" is damaged and could not be copied aside: %s\n",
                     path.c_str(), error.message().c_str());
    } else {
        std::fprintf(stderr, "Zarkin Vask: the save file \"%s\" is damaged; it is kept as \"%s\".\n", path.c_str(),
                     copy.c_str());
    }
}

} // namespace

SaveState::SaveState(const std::string& worldMapFile)
{
    if (std::optional<std::string> folder = findDocumentsFolder()) {
        documentsPath = *folder;
    } else {
        showMessageBox(NoDocumentsText, NoDocumentsCaption);
    }

    readWorldMapNodes(worldMapFile);

    if (!documentsPath.empty()) {
        load(savePath());
    }

    if (instance) {
        showMessageBox(SecondSaveStateText, SecondSaveStateCaption);
    } else {
        instance = this;
    }
}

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
    return documentsPath + "/" + SaveCompanyFolder + SaveGameFolder + SaveFileName;
}

void SaveState::load(const std::string& path)
{
    ensureSaveFile(path);

    // A damaged save is named by keepDamagedCopy, with where its copy is kept.
    JsonFile file(path, {}, JsonFile::Report::None);
    if (!file.opened()) {
        return;
    }
    if (!holdsWholeSave(file.reader())) {
        keepDamagedCopy(path);
    }
    readKeys(file.serializer());
}

bool SaveState::save(const std::string& path)
{
    if (documentsPath.empty() || path.empty()) {
        return false;
    }

    const std::string written = path + SaveWriteSuffix;
    bool complete = false;
    {
        std::ofstream out(written, std::ios::binary | std::ios::trunc);
        if (out.is_open()) {
            Serializer s(Serializer::WriteMode);
            writeKeys(s);
            s.writer->save(out);
            out.flush();
            complete = out.good();
            out.close();
            complete = complete && !out.fail();
        }
    }

    std::error_code error;
    if (complete) {
        std::filesystem::rename(written, path, error);
        complete = !error;
    }
    if (!complete) {
        std::filesystem::remove(written, error);
        std::fprintf(stderr, "Zarkin Vask: the progress could not be saved to \"%s\"; the previous save is kept.\n",
                     path.c_str());
    }
    return complete;
}

void SaveState::ensureSaveFile(const std::string& path)
{
    if (documentsPath.empty()) {
        return;
    }
    const std::string companyFolder = documentsPath + "/" + SaveCompanyFolder;
    const std::string gameFolder = companyFolder + SaveGameFolder;

    switch (fileKind(companyFolder)) {
    case platform::FileKind::Missing:
        createDirectory(companyFolder);
        createDirectory(gameFolder);
        break;
    case platform::FileKind::Directory:
        if (fileKind(gameFolder) == platform::FileKind::Missing) {
            createDirectory(gameFolder);
        }
        break;
    case platform::FileKind::File:
        break;
    }

    if (!std::ifstream(path, std::ios::binary).is_open()) {
        save(path);
    }
}

void SaveState::readKeys(Serializer& s)
{
    VirtualReader& reader = *s.reader;

    levelsCompleteBeyondMap.clear();
    if (reader.enter(LevelsCompleteKey, VirtualReader::KindArray)) {
        const unsigned size = reader.size();
        for (unsigned i = 0; i < size; ++i) {
            const bool onMap = i < nodeCount;
            bool complete = onMap && levelsComplete[i];
            reader.readAt(i, complete);
            if (onMap) {
                levelsComplete[i] = complete;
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
            if (onMap) {
                ghostsPerLevel[i] = ghosts;
            } else {
                ghostsPerLevelBeyondMap.push_back(ghosts);
            }
        }
        reader.leave();
    }

    reader.read(TutorialCompleteKey, tutorialComplete);
    reader.read(GameCompletedKey, gameCompleted);
}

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

void SaveState::readWorldMapNodes(const std::string& worldMapFile)
{
    nodeCount = 0;
    levelsComplete.clear();
    levelsShown.clear();
    ghostsPerLevel.clear();
    collectablesInLevel.clear();

    JsonFile file(worldMapFile);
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
        levelsComplete.push_back(false);
        levelsShown.push_back(false);
        ghostsPerLevel.push_back(0);
        collectablesInLevel.push_back(countLevelCollectables(levelFile));
    }
    reader.leave();
}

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
    instance->levelsShown[node] = instance->levelsComplete[node];
    instance->levelsComplete[node] = true;
}

void SaveState::resetProgress()
{
    if (!instance) {
        return;
    }
    SaveState& state = *instance;
    state.levelsComplete.assign(state.levelsComplete.size(), false);
    state.levelsShown.assign(state.levelsShown.size(), false);
    state.ghostsPerLevel.assign(state.ghostsPerLevel.size(), 0);
    state.levelsCompleteBeyondMap.assign(state.levelsCompleteBeyondMap.size(), false);
    state.ghostsPerLevelBeyondMap.assign(state.ghostsPerLevelBeyondMap.size(), 0);
    state.currentNode = 0;
    state.tutorialComplete = false;
    state.save(state.savePath());
}

void SaveState::syncSeenLevels()
{
    if (instance) {
        instance->levelsShown = instance->levelsComplete;
    }
}

} // namespace ZarkinVask
