/*
 * Settles the program's arguments and the user's documents folder once, in the constructor, and
 * passes file operations straight to the posix functions. The folder search takes HOME, asks
 * desktopDocumentsFolder for the configured place, and falls back step by step to folders under
 * HOME. Paths are stripped of trailing slashes on the way, because candidates are compared as
 * plain text. Later changes to the environment or the configuration are not noticed.
 */
#include "platform/shared/PosixShell.h"

#include <cstdlib>
#include <fstream>
#include <string_view>

#include "platform/shared/PosixFiles.h"

namespace platform {
namespace {

constexpr const char* DocumentsFolderName = "Documents";
constexpr const char* DocumentsKey = "XDG_DOCUMENTS_DIR";
constexpr const char* UserDirsFile = "user-dirs.dirs";

std::string environment(const char* name)
{
    const char* value = std::getenv(name);
    // A null pointer cannot become a std::string, so an unset variable reads the same as an empty
    // one.
    return value ? value : "";
}

std::string withoutTrailingSlashes(std::string path)
{
    while (path.size() > 1 && path.back() == '/') {
        path.pop_back();
    }
    return path;
}

// A value as user-dirs.dirs writes it: "$HOME/relative" or "/absolute", in double quotes. Anything else
// names no folder.
std::string folderFromValue(std::string value, const std::string& home)
{
    // The quotes are optional here, since a value from the environment usually comes without them.
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') {
        value = value.substr(1, value.size() - 2);
    }
    constexpr std::string_view homeVariable = "$HOME";
    if (value.compare(0, homeVariable.size(), homeVariable) == 0) {
        const std::string rest = value.substr(homeVariable.size());
        // What follows the variable must start a new path part: "$HOME/Docs" passes, while
        // "$HOMEwork" names another variable and gives no folder.
        if (!rest.empty() && rest.front() != '/') {
            return {};
        }
        // A bare "$HOME" or "$HOME/" comes out as home itself, which the constructor then
        // recognises.
        return withoutTrailingSlashes(home + rest);
    }
    if (!value.empty() && value.front() == '/') {
        return withoutTrailingSlashes(value);
    }
    return {};
}

// The documents folder the desktop names, read as xdg-user-dir reads it: the user's user-dirs.dirs holds
// over the environment. Empty when neither names one.
std::string desktopDocumentsFolder(const std::string& home)
{
    std::string configHome = environment("XDG_CONFIG_HOME");
    // A relative XDG_CONFIG_HOME is ignored, as the base directory rules ask.
    if (configHome.empty() || configHome.front() != '/') {
        configHome = home + "/.config";
    }
    std::ifstream in(configHome + "/" + UserDirsFile);
    std::string line;
    std::string fromFile;
    const std::string prefix = std::string(DocumentsKey) + "=";
    while (std::getline(in, line)) {
        const std::size_t start = line.find_first_not_of(" \t");
        // Comment lines fail this test, since "#" is then the first non-blank character.
        if (start != std::string::npos && line.compare(start, prefix.size(), prefix) == 0) {
            const std::string value = line.substr(start + prefix.size());
            // The last matching line wins, even when it names no folder. For an all-blank value
            // find_last_not_of gives npos, and adding 1 wraps to 0, so the value becomes empty.
            fromFile = folderFromValue(value.substr(0, value.find_last_not_of(" \t\r") + 1), home);
        }
    }
    if (!fromFile.empty()) {
        return fromFile;
    }
    return folderFromValue(environment(DocumentsKey), home);
}

} // namespace

PosixShell::PosixShell(int argc, char** argv)
{
    for (int i = 0; i < argc && argv && argv[i]; ++i) {
        commandLine.emplace_back(argv[i]);
    }

    const std::string homeVariable = environment("HOME");
    // Without HOME only the arguments are kept: there is no documents folder and no earlier place.
    if (homeVariable.empty()) {
        return;
    }
    const std::string home = withoutTrailingSlashes(homeVariable);
    // For a home of "/" this gives "/Documents" rather than "//Documents".
    const std::string homeDocuments = (home == "/" ? "" : home) + "/" + DocumentsFolderName;

    // A desktop folder set to HOME itself means the desktop has none of that kind.
    const std::string desktop = desktopDocumentsFolder(home);
    // The configured folder must exist as a directory; a stale setting falls through to the next
    // choice.
    if (!desktop.empty() && desktop != home && posix::fileKind(desktop) == FileKind::Directory) {
        documents = desktop;
    } else if (posix::fileKind(homeDocuments) == FileKind::Directory) {
        documents = homeDocuments;
    } else {
        documents = home;
    }
    // Needs documents already set. If it is home, only homeDocuments is listed; if it is a
    // separate desktop folder, both are, homeDocuments first. Neither is checked for existence
    // here.
    for (const std::string& place : {homeDocuments, home}) {
        if (place != *documents) {
            earlier.push_back(place);
        }
    }
}

FileKind PosixShell::fileKind(const std::string& path) const
{
    return posix::fileKind(path);
}

bool PosixShell::createDirectory(const std::string& path)
{
    return posix::createDirectory(path);
}

std::optional<std::string> PosixShell::readFile(const std::string& path) const
{
    return posix::readFile(path);
}

bool PosixShell::writeFileToDisk(const std::string& path, const std::string& bytes)
{
    return posix::writeFileToDisk(path, bytes);
}

bool PosixShell::renameFile(const std::string& from, const std::string& to)
{
    return posix::renameFile(from, to);
}

bool PosixShell::syncFolder(const std::string& path)
{
    return posix::syncFolder(path);
}

bool PosixShell::removeFile(const std::string& path)
{
    return posix::removeFile(path);
}

} // namespace platform
