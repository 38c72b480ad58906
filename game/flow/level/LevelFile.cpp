/*
 * Reads the "LevelConstants" section, once for the constants and once for the music. Both readers
 * enter the section themselves and leave it again, so neither depends on the other having run. The
 * zoom and the next level's name go into the caller's struct, the ambient colour goes straight to
 * the renderer, and the sounds come from the resource manager.
 */
#include "game/flow/level/LevelFile.h"

#include "engine/core/Core.h"
#include "engine/graphics/GraphicsSystem.h"
#include "engine/math/Color.h"
#include "engine/resources/ResourceManager.h"
#include "engine/resources/UnreadableFile.h"
#include "engine/serialization/Serializer.h"
#include "engine/sound/Sound.h"
#include "engine/sound/Stream.h"

namespace ZarkinVask {

using namespace DEVizedu2;

void readLevelConstants(Serializer& s, LevelConstants& constants)
{
    constants.zoom = DefaultLevelZoom;
    VirtualReader* reader = s.reader.get();
    if (!reader || !reader->hasKey(LevelConstantsSection) ||
        !reader->enter(LevelConstantsSection, VirtualReader::KindObject)) {
        return;
    }
    reader->read("LevelZoom", constants.zoom);
    if (reader->hasKey("LevelAmbientColor")) {
        // A channel the file leaves out stays at full light.
        Color ambient{1.0f, 1.0f, 1.0f, 1.0f};
        readColor(ambient, "LevelAmbientColor", s);
        if (GraphicsSystem* graphics = Core::system<GraphicsSystem>()) {
            graphics->renderer->setAmbientLight(ambient);
        }
    }
    reader->read("LevelNext", constants.next);
    // Balances the successful enter above, so the next reader starts from the same place in the
    // file; the early return has entered nothing.
    reader->leave();
}

void readLevelAudio(LevelAudio& audio, Serializer& s)
{
    audio.enabled = true;
    VirtualReader* reader = s.reader.get();
    if (reader && reader->hasKey(LevelConstantsSection) &&
        reader->enter(LevelConstantsSection, VirtualReader::KindObject)) {
        if (reader->hasKey("LevelMusic")) {
            std::string musicFile;
            reader->read("LevelMusic", musicFile);
            if (fileOpens(musicFile)) {
                audio.music = ResourceManager::get<Stream>(musicFile);
            }
        }
        reader->leave();
    }
    // Outside the section's block, so a level without "LevelConstants" still gets its jingle.
    if (fileOpens(WinJingleFile)) {
        audio.winJingle = ResourceManager::get<Sound>(WinJingleFile);
    }
}

} // namespace ZarkinVask
