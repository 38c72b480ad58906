/*
 * Runs the description loading from its own constructor, where the virtual readMeta resolves to
 * this class, so loop is known before createStream needs it.
 */
#include "engine/sound/Stream.h"

#include "engine/serialization/Serializer.h"
#include "engine/sound/SoundSystem.h"

namespace DEVizedu2 {

Stream::Stream(const std::string& fileName)
{
    if (!SoundSystem::fmodSystem) {
        return;
    }
    loadMetaFile(fileName);
    sound = SoundSystem::fmodSystem->createStream(soundFile, loop);
}

void Stream::readMeta(Serializer& serializer)
{
    Sound::readMeta(serializer);
    VirtualReader& reader = *serializer.reader;
    // Entered again because the base read has already left it.
    if (reader.enter("Settings", VirtualReader::KindObject)) {
        reader.read("Loop", loop);
        reader.leave();
    }
}

} // namespace DEVizedu2
