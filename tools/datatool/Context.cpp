/*
 * Carries file traffic between recipes and the build, and turns recipe JSON into checked values.
 * Reads go through readSource, which notes the path before opening it; writes go through
 * writeOutput, which notes the name and leaves identical files alone. The dependency file and the
 * stamp are made from those two lists, so they must be written after the last generator has
 * finished. The free functions below keep no state and report bad recipe values by throwing.
 */
#include "tools/datatool/Context.h"

#include <json/reader.h>
#include <json/writer.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <stdexcept>

#include "platform/shared/RawFile.h"

namespace datatool {

namespace fs = std::filesystem;

namespace {

std::string readWholeFile(const std::string& path)
{
    std::string text;
    std::string reason;
    if (!platform::readRawFile(path, text, reason))
        throw std::runtime_error("cannot read " + path + ": " + reason);
    return text;
}

std::string escapeForDepfile(const std::string& path)
{
    std::string escaped;
    for (char c : path) {
        if (c == ' ' || c == '#' || c == '\\')
            escaped += '\\';
        if (c == '$')
            escaped += '$';
        escaped += c;
    }
    return escaped;
}

} // namespace

Context::Context(std::string sourceRoot, std::string outputRoot)
    : sourceRoot(std::move(sourceRoot)), outputRoot(std::move(outputRoot))
{
}

std::string Context::sourcePath(const std::string& relativePath) const
{
    // Normalising is purely textual, so "art/../x.json" and "x.json" give one spelling, which
    // addInput relies on to spot repeats. Symbolic links are not resolved.
    return (fs::path(sourceRoot) / relativePath).lexically_normal().string();
}

void Context::addInput(const std::string& absolutePath)
{
    // Keeps the first-seen order and drops exact repeats, so a drawing used by many layers is
    // listed once.
    for (const std::string& known : inputs)
        if (known == absolutePath)
            return;
    inputs.push_back(absolutePath);
}

std::string Context::readSource(const std::string& relativePath)
{
    std::string path = sourcePath(relativePath);
    // Recorded before reading, so the path is in the list even when the read throws.
    addInput(path);
    return readWholeFile(path);
}

Json::Value Context::readJsonSource(const std::string& relativePath)
{
    std::string text = readSource(relativePath);
    Json::CharReaderBuilder builder;
    builder["allowComments"] = true;
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    Json::Value root;
    std::string errors;
    // The parser's message lacks the file name, so the relative path is put in front.
    if (!reader->parse(text.data(), text.data() + text.size(), &root, &errors))
        throw std::runtime_error(relativePath + ": " + errors);
    return root;
}

void Context::writeOutput(const std::string& relativePath, const std::vector<unsigned char>& bytes)
{
    // A name is claimed before anything is written, and also when the file proves unchanged. A
    // second recipe for the same output therefore throws in either case instead of silently
    // overwriting the first.
    for (const std::string& known : outputList)
        if (known == relativePath)
            throw std::runtime_error("two recipes make " + relativePath);
    outputList.push_back(relativePath);

    fs::path path = fs::path(outputRoot) / relativePath;
    // The error_code form returns false on a file system error instead of throwing; the write
    // below then goes ahead.
    std::error_code ignored;
    if (fs::exists(path, ignored)) {
        std::string old = readWholeFile(path.string());
        // Sizes are compared first because this form of std::equal takes no end for the second
        // range. The cast matters where char is signed: byte 0x89 would read as -119 and never
        // equal 137.
        if (old.size() == bytes.size() && std::equal(old.begin(), old.end(), bytes.begin(),
                                                      [](char a, unsigned char b) { return static_cast<unsigned char>(a) == b; })) {
            ++unchanged;
            return;
        }
    }
    fs::create_directories(path.parent_path());
    // Binary mode keeps newline translation from altering picture bytes.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out)
        throw std::runtime_error("cannot write " + path.string());
    ++written;
}

void Context::writeOutput(const std::string& relativePath, const std::string& text)
{
    // Goes through the byte version so that text gets the same duplicate check and comparison.
    writeOutput(relativePath, std::vector<unsigned char>(text.begin(), text.end()));
}

void Context::writeDependencyFile(const std::string& depfile, const std::string& target) const
{
    // The outputs are listed as inputs too: when one is deleted, the build sees a missing dependency
    // and runs the recipe again.
    std::ostringstream text;
    text << escapeForDepfile(target) << ":";
    // Each path goes on its own line, joined to the rule by a trailing backslash on the line
    // before.
    for (const std::string& input : inputs)
        text << " \\\n  " << escapeForDepfile(input);
    for (const std::string& output : outputList)
        text << " \\\n  " << escapeForDepfile((fs::path(outputRoot) / output).lexically_normal().string());
    text << "\n";
    fs::create_directories(fs::path(depfile).parent_path());
    std::ofstream out(depfile, std::ios::trunc);
    out << text.str();
}

void Context::writeStamp(const std::string& stamp) const
{
    fs::create_directories(fs::path(stamp).parent_path());
    // Rewritten without comparing, unlike the outputs, so the stamp gets a new time even in a run
    // that changed nothing.
    std::ofstream out(stamp, std::ios::trunc);
    for (const std::string& output : outputList)
        out << output << "\n";
}

const Json::Value& requireMember(const Json::Value& object, const char* key)
{
    // The object test comes first because jsoncpp's isMember rejects values such as numbers or
    // lists. The result refers into the given object and is valid only while that lives.
    if (!object.isObject() || !object.isMember(key))
        throw std::runtime_error(std::string("missing \"") + key + "\"");
    return object[key];
}

std::string requireString(const Json::Value& object, const char* key)
{
    const Json::Value& value = requireMember(object, key);
    if (!value.isString())
        throw std::runtime_error(std::string("\"") + key + "\" must be text");
    return value.asString();
}

double requireNumber(const Json::Value& object, const char* key)
{
    const Json::Value& value = requireMember(object, key);
    if (!value.isNumeric())
        throw std::runtime_error(std::string("\"") + key + "\" must be a number");
    return value.asDouble();
}

int requireInt(const Json::Value& object, const char* key)
{
    const Json::Value& value = requireMember(object, key);
    // jsoncpp also accepts a real number with a whole value here, so 3.0 passes, while 3.5 or a
    // value beyond int throws.
    if (!value.isInt())
        throw std::runtime_error(std::string("\"") + key + "\" must be an integer");
    return value.asInt();
}

double numberOr(const Json::Value& object, const char* key, double fallback)
{
    // The fallback stands in for an absent key only; a key that is present with the wrong type,
    // null included, still throws.
    return object.isMember(key) ? requireNumber(object, key) : fallback;
}

std::string stringOr(const Json::Value& object, const char* key, const std::string& fallback)
{
    return object.isMember(key) ? requireString(object, key) : fallback;
}

void requireSize(const Json::Value& object, const char* key, int& width, int& height)
{
    const Json::Value& value = requireMember(object, key);
    // Both values are checked before either is assigned, so width and height keep their old values
    // when this throws. [512, 0] is refused, which lets callers divide by the results.
    if (!value.isArray() || value.size() != 2 || !value[0].isInt() || !value[1].isInt() || value[0].asInt() <= 0 ||
        value[1].asInt() <= 0)
        throw std::runtime_error(std::string("\"") + key + "\" must be [width, height] in whole pixels");
    width = value[0].asInt();
    height = value[1].asInt();
}

Color parseColor(const std::string& text)
{
    // Must run only after the checks below, since std::stoi would also take signs or spaces and
    // throws its own error on text without digits.
    auto hex = [&](size_t at) { return std::stoi(text.substr(at, 2), nullptr, 16) / 255.0; };
    if (text.size() != 7 && text.size() != 9)
        throw std::runtime_error("colour \"" + text + "\" must be #rrggbb or #rrggbbaa");
    if (text[0] != '#' || text.find_first_not_of("0123456789abcdefABCDEF", 1) != std::string::npos)
        throw std::runtime_error("colour \"" + text + "\" must be #rrggbb or #rrggbbaa");
    // Two digits per channel, scaled to 0..1: "#ff8000" gives 255 / 255 = 1, 128 / 255 = about
    // 0.502, and 0, with alpha 1.
    Color color{hex(1), hex(3), hex(5), 1.0};
    if (text.size() == 9)
        color.a = hex(7);
    return color;
}

Params readParams(const Json::Value& object, const Params& base)
{
    // Starts from a copy, so the entry's values replace base values of the same name, the others
    // remain, and the caller's base is untouched.
    Params params = base;
    if (!object.isMember("params"))
        return params;
    const Json::Value& list = object["params"];
    if (!list.isObject())
        throw std::runtime_error("\"params\" must be an object");
    for (const std::string& name : list.getMemberNames()) {
        const Json::Value& value = list[name];
        if (value.isNumeric())
            params[name] = value.asDouble();
        else if (value.isString())
            params[name] = value.asString();
        else
            throw std::runtime_error("parameter \"" + name + "\" must be a number or a text");
    }
    return params;
}

std::string jsonText(const Json::Value& value)
{
    Json::StreamWriterBuilder builder;
    builder["indentation"] = "  ";
    builder["commentStyle"] = "None";
    // Eight significant digits: one third is written as 0.33333333.
    builder["precision"] = 8;
    return Json::writeString(builder, value) + "\n";
}

} // namespace datatool
