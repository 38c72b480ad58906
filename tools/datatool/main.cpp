// zv_datatool: makes the pictures, sprite sheets, fonts, tile sets, tile maps and sounds of Resources/ from
// the recipes under tools/recipes/ and the drawings under tools/art/.
//
//   zv_datatool --source ROOT [--output ROOT] (--recipe tools/recipes/FILE.json ... | --all)
//               [--stamp FILE --depfile FILE]
//
// The build runs it once per recipe file with a stamp and a dependency file (every file the recipe read and
// made), so a changed drawing re-runs its recipe only and a deleted output is made again.

#include <algorithm>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>
#include <vector>

#include "tools/datatool/Context.h"
#include "tools/datatool/Generators.h"

namespace {

using namespace datatool;

// A recipe's own "params" are the defaults of its pictures and sheets: each entry's "params" go over them.
void applyRecipeParams(Json::Value& recipe, const std::string& recipeFile)
{
    if (!recipe.isMember("params"))
        return;
    const Json::Value defaults = recipe["params"];
    if (!defaults.isObject())
        throw std::runtime_error(recipeFile + ": \"params\" must be an object");
    recipe.removeMember("params");
    for (const char* section : {"pictures", "sheets"}) {
        if (!recipe.isMember(section) || !recipe[section].isArray())
            continue;
        for (Json::Value& entry : recipe[section]) {
            if (entry.isMember("params") && !entry["params"].isObject())
                continue; // reported by the entry's own reader
            Json::Value merged = defaults;
            for (const std::string& name : entry.get("params", Json::Value(Json::objectValue)).getMemberNames())
                merged[name] = entry["params"][name];
            entry["params"] = merged;
        }
    }
}

void runRecipe(const std::string& recipeFile, Context& context)
{
    Json::Value recipe = context.readJsonSource(recipeFile);
    if (!recipe.isObject())
        throw std::runtime_error(recipeFile + ": a recipe file is one JSON object");
    applyRecipeParams(recipe, recipeFile);
    static const char* sections[] = {"pictures", "sheets", "fonts", "tilesets", "tilemaps", "sounds"};
    for (const std::string& key : recipe.getMemberNames()) {
        if (std::find(std::begin(sections), std::end(sections), key) == std::end(sections))
            throw std::runtime_error(recipeFile + ": unknown section \"" + key + "\"");
        if (!recipe[key].isArray())
            throw std::runtime_error(recipeFile + ": \"" + key + "\" must be a list");
    }
    try {
        generatePictures(recipe["pictures"], context);
        generateSpriteSheets(recipe["sheets"], context);
        generateFonts(recipe["fonts"], context);
        generateTileSets(recipe["tilesets"], context);
        generateTileMaps(recipe["tilemaps"], context);
        generateSounds(recipe["sounds"], context);
    } catch (const std::exception& error) {
        throw std::runtime_error(recipeFile + ": " + error.what());
    }
}

std::vector<std::string> allRecipes(const std::string& sourceRoot)
{
    std::vector<std::string> recipes;
    for (const auto& item : std::filesystem::recursive_directory_iterator(sourceRoot + "/tools/recipes"))
        if (item.is_regular_file() && item.path().extension() == ".json")
            recipes.push_back(std::filesystem::relative(item.path(), sourceRoot).string());
    std::sort(recipes.begin(), recipes.end());
    return recipes;
}

int usage()
{
    std::fprintf(stderr, "usage: zv_datatool --source ROOT [--output ROOT] (--recipe FILE ... | --all) "
                         "[--stamp FILE --depfile FILE]\n");
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    std::string sourceRoot, outputRoot, stamp, depfile;
    std::vector<std::string> recipes;
    bool all = false;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        auto value = [&]() -> std::string { return i + 1 < argc ? argv[++i] : ""; };
        if (arg == "--source")
            sourceRoot = value();
        else if (arg == "--output")
            outputRoot = value();
        else if (arg == "--recipe")
            recipes.push_back(value());
        else if (arg == "--all")
            all = true;
        else if (arg == "--stamp")
            stamp = value();
        else if (arg == "--depfile")
            depfile = value();
        else
            return usage();
    }
    if (sourceRoot.empty() || (recipes.empty() != all) || (stamp.empty() != depfile.empty()))
        return usage();
    if (outputRoot.empty())
        outputRoot = sourceRoot;

    try {
        if (all)
            recipes = allRecipes(sourceRoot);
        Context context(sourceRoot, outputRoot);
        for (const std::string& recipe : recipes)
            runRecipe(recipe, context);
        if (!stamp.empty()) {
            context.writeDependencyFile(depfile, stamp);
            context.writeStamp(stamp);
        }
        if (context.writtenCount() > 0)
            std::printf("zv_datatool: %d file(s) written, %d unchanged\n", context.writtenCount(),
                        context.unchangedCount());
    } catch (const std::exception& error) {
        std::fprintf(stderr, "zv_datatool: %s\n", error.what());
        return 1;
    }
    return 0;
}
