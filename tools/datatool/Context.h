#pragma once
// What one run of the tool knows and records: where the repository is, where outputs go, every file it read
// (for the build's dependency file) and every file it made. Outputs are written only when their bytes
// change, so an unchanged file keeps its time stamp and nothing downstream rebuilds.

#include <json/value.h>

#include <string>
#include <vector>

#include "tools/datatool/Template.h"

namespace datatool {

struct Color {
    double r = 0, g = 0, b = 0, a = 1;
};

class Context {
public:
    Context(std::string sourceRoot, std::string outputRoot);

    // Repository-relative source paths. Reading records the file as an input.
    std::string readSource(const std::string& relativePath);
    Json::Value readJsonSource(const std::string& relativePath);
    std::string sourcePath(const std::string& relativePath) const;
    void addInput(const std::string& absolutePath);

    // Output paths are repository-relative ("Resources/..."). Throws when a run names one output twice.
    void writeOutput(const std::string& relativePath, const std::vector<unsigned char>& bytes);
    void writeOutput(const std::string& relativePath, const std::string& text);

    void writeDependencyFile(const std::string& depfile, const std::string& target) const;
    void writeStamp(const std::string& stamp) const;

    int writtenCount() const { return written; }
    int unchangedCount() const { return unchanged; }
    const std::vector<std::string>& outputs() const { return outputList; }

private:
    std::string sourceRoot;
    std::string outputRoot;
    std::vector<std::string> inputs;
    std::vector<std::string> outputList;
    int written = 0;
    int unchanged = 0;
};

// Recipe helpers. All throw std::runtime_error with the key's name when a value is missing or of the
// wrong kind, so a faulty recipe stops the build with a message instead of making a wrong file.
const Json::Value& requireMember(const Json::Value& object, const char* key);
std::string requireString(const Json::Value& object, const char* key);
double requireNumber(const Json::Value& object, const char* key);
int requireInt(const Json::Value& object, const char* key);
double numberOr(const Json::Value& object, const char* key, double fallback);
std::string stringOr(const Json::Value& object, const char* key, const std::string& fallback);
void requireSize(const Json::Value& object, const char* key, int& width, int& height);

Color parseColor(const std::string& text); // "#rrggbb" or "#rrggbbaa"

// The parameters of a recipe entry: its "params" object (numbers and texts) over the given base.
Params readParams(const Json::Value& object, const Params& base);

// Text of a JSON document as the tool writes it: two-space indent, keys in the order jsoncpp keeps (sorted),
// a final newline.
std::string jsonText(const Json::Value& value);

} // namespace datatool
