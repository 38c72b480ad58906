/*
 * Fills an animation from its JSON file while it is being constructed: the constructor's load
 * opens the file, and read takes the name, the sheet and then the frames, which need the sheet to
 * look up their images.
 */
#include "engine/graphics/Animation.h"

#include "engine/graphics/SpriteSheet.h"
#include "engine/resources/ResourceManager.h"
#include "engine/serialization/JsonFile.h"
#include "engine/serialization/Serializer.h"

namespace DEVizedu2 {

Animation::Animation(const std::string& path) : path(path)
{
    load();
}

Animation::~Animation() = default;

void Animation::load()
{
    JsonFile file(path);
    if (file.opened()) {
        read(file.serializer());
    }
}

void Animation::read(Serializer& serializer)
{
    VirtualReader& reader = *serializer.reader;
    std::string sheetName;
    if (reader.enter("meta", VirtualReader::KindObject)) {
        reader.read("name", name);
        reader.read("spritesheet", sheetName);
        reader.leave();
    }
    sheet = ResourceManager::get<SpriteSheet>(sheetName);
    if (!sheet || !reader.enter("frames", VirtualReader::KindArray)) {
        return;
    }
    // A frame without "delay" keeps the previous frame's; one without "name" has the empty name.
    float delay = 0.0f;
    for (unsigned i = 0; i < reader.size(); ++i) {
        if (!reader.enterIndex(i, VirtualReader::KindObject)) {
            continue;
        }
        std::string frameName;
        reader.read("name", frameName);
        reader.read("delay", delay);
        reader.leave();
        // The pointer leads into the sheet, which the `sheet` handle keeps alive. With delays 0.1,
        // absent and 0.3 the frames get 0.1, 0.1 and 0.3.
        frames.push_back({delay, sheet->findFrame(frameName)});
    }
    reader.leave();
}

} // namespace DEVizedu2
