/*
 * Reads a level's background layers from its file and moves them with the camera. load builds one
 * heap-allocated Parallax per usable entry and keeps it in layers; update then places each node
 * from the camera, and clear deletes them all. The class owns the raw pointers, so load and the
 * destructor both go through clear.
 */
#include "game/flow/level/LevelParallax.h"

#include <string>

#include "engine/core/Core.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/GraphicsSystem.h"
#include "engine/graphics/Parallax.h"
#include "engine/objects/TransformComponent.h"
#include "engine/serialization/Serializer.h"
#include "engine/serialization/Vec2Json.h"
#include "game/flow/level/LevelFile.h"

namespace ZarkinVask {

using namespace DEVizedu2;

namespace {

constexpr const char* ParallaxSection = "Parallax";
constexpr const char* LayerObject = "ParallaxObject";

// One "ParallaxObject"; the reader stands on it.
Parallax* readLayer(Serializer& s)
{
    VirtualReader& reader = *s.reader;
    std::string texture;
    reader.read("Texture", texture);
    auto* layer = new Parallax(texture);
    readVec2(reader, "Position", layer->position);
    readVec2(reader, "Offset", layer->offset);
    readVec2(reader, "Scale", layer->size);
    reader.read("ZOrder", layer->zOrder);
    // Only scale and depth are copied to the node here; its position is written by update, so a
    // layer is not at its place until update has run once.
    if (layer->transform) {
        layer->transform->scale = layer->size;
        layer->transform->zOrder = layer->zOrder;
    }
    requestDrawSort();
    return layer;
}

} // namespace

LevelParallax::~LevelParallax()
{
    clear();
}

void LevelParallax::load(Serializer& s)
{
    // Clearing comes before the section check, so a document without "Parallax" leaves no layers
    // from the previous load.
    clear();
    VirtualReader* reader = s.reader.get();
    if (!reader || !reader->hasKey(ParallaxSection) || !reader->enter(ParallaxSection, VirtualReader::KindArray)) {
        return;
    }
    const unsigned count = reader->size();
    for (unsigned i = 0; i < count; ++i) {
        // An entry that is not an object was never entered, so it is skipped without a leave; each
        // successful enter has its own leave.
        if (!reader->enterIndex(i, VirtualReader::KindObject)) {
            continue;
        }
        if (reader->enter(LayerObject, VirtualReader::KindObject)) {
            layers.push_back(readLayer(s));
            reader->leave();
        }
        reader->leave();
    }
    reader->leave();
}

void LevelParallax::update()
{
    GraphicsSystem* graphics = Core::system<GraphicsSystem>();
    if (!graphics || !graphics->camera) {
        return;
    }
    const Camera& camera = *graphics->camera;
    for (Parallax* layer : layers) {
        if (layer->transform) {
            // With the camera at x 200, offset 0.5 and position 30 the node stands at 130. Offset
            // 1 moves a layer exactly with the camera, offset 0 pins it in the world.
            layer->transform->position = {camera.x * layer->offset.x + layer->position.x,
                                          camera.y * layer->offset.y + layer->position.y};
        }
    }
}

void LevelParallax::clear()
{
    for (Parallax* layer : layers) {
        delete layer;
    }
    layers.clear();
}

} // namespace ZarkinVask
