// Tile sets and tile maps. A tile set recipe lists its tiles in tile-id order (id 1 first): each has a
// drawing, a collision id, the tile it turns into when destroyed ("after", by name) and the character that
// stands for it in maps. The picture is the grid of drawings, exactly columns x tileSize by rows x tileSize
// pixels; the JSON gives the collision and replacement ids. An entry with "variants" (or "range") makes one
// tile set per parameter object, with "name", "image" and "json" as templates over it: one list of tiles
// drawn in several colour themes. A tile map recipe draws each layer as rows of
// those characters ('.' or ' ' for an empty cell) and becomes the map's "LayerData".

#include <map>
#include <stdexcept>

#include "tools/datatool/Canvas.h"
#include "tools/datatool/Generators.h"
#include "tools/datatool/ImageFile.h"
#include "tools/datatool/Layers.h"

namespace datatool {

namespace {

constexpr const char* RecipeFolder = "tools/recipes/";
constexpr int HighestCollisionId = 12;

struct TileIndex {
    std::string json;                // the tile set file the map names
    std::map<char, int> idByChar;    // map character -> tile id
};

// Reads a tile set entry into names and characters; throws on a repeated name or character.
TileIndex indexTiles(const Json::Value& entry, const std::string& json, std::map<std::string, int>* idByName)
{
    TileIndex index;
    index.json = json;
    std::map<std::string, int> names;
    const Json::Value& tiles = requireMember(entry, "tiles");
    if (!tiles.isArray())
        throw std::runtime_error("\"tiles\" must be a list");
    for (Json::ArrayIndex i = 0; i < tiles.size(); ++i) {
        int id = static_cast<int>(i) + 1;
        std::string name = requireString(tiles[i], "name");
        if (!names.emplace(name, id).second)
            throw std::runtime_error("two tiles are named " + name);
        if (tiles[i].isMember("char")) {
            std::string symbol = requireString(tiles[i], "char");
            if (symbol.size() != 1 || symbol == "." || symbol == " ")
                throw std::runtime_error("tile " + name + ": \"char\" must be one character other than '.' and ' '");
            if (!index.idByChar.emplace(symbol[0], id).second)
                throw std::runtime_error("two tiles use the character " + symbol);
        }
    }
    if (idByName)
        *idByName = names;
    return index;
}

// The tile set of one variant: its parameters are the base of every tile's own.
void makeTileSetVariant(const Json::Value& entry, const Params& base, Context& context)
{
    std::string image = expandTemplate(requireString(entry, "image"), base);
    std::string json = expandTemplate(requireString(entry, "json"), base);
    int tileSize = requireInt(entry, "tileSize");
    int columns = 0, rows = 0;
    requireSize(entry, "grid", columns, rows);
    std::map<std::string, int> idByName;
    indexTiles(entry, json, &idByName);
    const Json::Value& tiles = entry["tiles"];
    if (static_cast<int>(tiles.size()) > columns * rows)
        throw std::runtime_error("more tiles than cells in the grid");

    Canvas sheet(columns * tileSize, rows * tileSize);
    Json::Value collisionIds(Json::arrayValue), replacementIds(Json::arrayValue);
    for (Json::ArrayIndex i = 0; i < tiles.size(); ++i) {
        const Json::Value& tile = tiles[i];
        std::string name = tile["name"].asString();
        try {
            int collision = requireInt(tile, "collision");
            if (collision < 0 || collision > HighestCollisionId)
                throw std::runtime_error("\"collision\" must be 0 to 12");
            int replacement = 0;
            if (tile.isMember("after")) {
                auto found = idByName.find(requireString(tile, "after"));
                if (found == idByName.end())
                    throw std::runtime_error("\"after\" names no tile of this set");
                replacement = found->second;
            }
            collisionIds.append(collision);
            replacementIds.append(replacement);
            Canvas cell(tileSize, tileSize);
            paintLayers(cell, tile, readParams(tile, base), context, 0, 0, tileSize, tileSize);
            sheet.blit(cell, static_cast<int>(i % columns) * tileSize, static_cast<int>(i / columns) * tileSize);
        } catch (const std::exception& error) {
            throw std::runtime_error("tile " + name + ": " + error.what());
        }
    }
    // Cells without a tile are empty: id 0 in both arrays.
    for (int i = static_cast<int>(tiles.size()); i < columns * rows; ++i) {
        collisionIds.append(0);
        replacementIds.append(0);
    }

    Json::Value description;
    description["Name"] = expandTemplate(requireString(entry, "name"), base);
    description["Image"] = image;
    description["Dimensions"]["TileSize"] = tileSize;
    description["Dimensions"]["Width"] = columns;
    description["Dimensions"]["Height"] = rows;
    description["TileCollisionIDs"] = collisionIds;
    description["TileIDAfterDestruction"] = replacementIds;
    context.writeOutput(image, encodeImage(image, sheet.width(), sheet.height(), sheet.rgba()));
    context.writeOutput(json, jsonText(description));
}

void makeTileSet(const Json::Value& entry, Context& context)
{
    for (const Params& params : entryVariants(entry))
        makeTileSetVariant(entry, params, context);
}

TileIndex findTileSet(const std::string& recipeFile, const std::string& json, Context& context)
{
    Json::Value recipe = context.readJsonSource(RecipeFolder + recipeFile);
    for (const Json::Value& entry : recipe["tilesets"])
        for (const Params& params : entryVariants(entry))
            if (expandTemplate(requireString(entry, "json"), params) == json)
                return indexTiles(entry, json, nullptr);
    throw std::runtime_error(recipeFile + " makes no tile set " + json);
}

void makeTileMap(const Json::Value& entry, Context& context)
{
    std::string output = requireString(entry, "output");
    TileIndex tiles = findTileSet(requireString(entry, "tilesetRecipe"), requireString(entry, "tileset"), context);
    const Json::Value& layers = requireMember(entry, "layers");
    if (!layers.isArray() || layers.empty())
        throw std::runtime_error("\"layers\" must be a list of at least one layer");

    size_t width = 0, height = 0;
    Json::Value layerList(Json::arrayValue);
    for (Json::ArrayIndex l = 0; l < layers.size(); ++l) {
        const Json::Value& rows = requireMember(layers[l], "rows");
        if (!rows.isArray() || rows.empty())
            throw std::runtime_error("layer " + std::to_string(l) + ": \"rows\" must be a list of texts");
        if (l == 0) {
            width = rows[0].asString().size();
            height = rows.size();
        }
        if (rows.size() != height)
            throw std::runtime_error("layer " + std::to_string(l) + " has " + std::to_string(rows.size()) +
                                     " rows, layer 0 has " + std::to_string(height));
        Json::Value data(Json::arrayValue);
        for (Json::ArrayIndex r = 0; r < rows.size(); ++r) {
            std::string row = rows[r].asString();
            if (row.size() != width)
                throw std::runtime_error("layer " + std::to_string(l) + " row " + std::to_string(r) + " is " +
                                         std::to_string(row.size()) + " wide, not " + std::to_string(width));
            for (char symbol : row) {
                if (symbol == '.' || symbol == ' ') {
                    data.append(0);
                    continue;
                }
                auto found = tiles.idByChar.find(symbol);
                if (found == tiles.idByChar.end())
                    throw std::runtime_error(std::string("layer ") + std::to_string(l) + " row " + std::to_string(r) +
                                             ": no tile is drawn as '" + symbol + "'");
                data.append(found->second);
            }
        }
        Json::Value layer;
        layer["ZOrder"] = static_cast<int>(numberOr(layers[l], "zOrder", 0));
        layer["LayerData"] = data;
        layerList.append(layer);
    }

    Json::Value description;
    description["Name"] = requireString(entry, "name");
    description["TileSet"] = tiles.json;
    description["Dimensions"]["Width"] = static_cast<Json::UInt>(width);
    description["Dimensions"]["Height"] = static_cast<Json::UInt>(height);
    description["Dimensions"]["LayerCount"] = static_cast<Json::UInt>(layers.size());
    description["Data"]["Layers"] = layerList;
    context.writeOutput(output, jsonText(description));
}

} // namespace

void generateTileSets(const Json::Value& entries, Context& context)
{
    for (const Json::Value& entry : entries) {
        std::string json = requireString(entry, "json");
        try {
            makeTileSet(entry, context);
        } catch (const std::exception& error) {
            throw std::runtime_error(json + ": " + error.what());
        }
    }
}

void generateTileMaps(const Json::Value& entries, Context& context)
{
    for (const Json::Value& entry : entries) {
        std::string output = requireString(entry, "output");
        try {
            makeTileMap(entry, context);
        } catch (const std::exception& error) {
            throw std::runtime_error(output + ": " + error.what());
        }
    }
}

} // namespace datatool
