#pragma once
// A fresh folder under the system's temporary folder for the files a test writes, removed with everything in
// it when the object goes.

#include <filesystem>
#include <string>

namespace testsupport {

class TempFolder {
public:
    TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    ~TempFolder();

    // The path of a file of that name in the folder.
    [[nodiscard]] std::string file(const std::string& name) const;
    // Writes the bytes to the named file, replacing it; returns its path.
    std::string write(const std::string& name, const std::string& bytes) const;

private:
    std::filesystem::path root;
};

} // namespace testsupport
