#pragma once
// Music or a long sound described by a .sound file, decoded from disk as it plays, on one channel at a time
// (playing it again starts it over), looping forever when its "Settings" say "Loop": true. A resource like
// Sound: ResourceManager::get<Stream>(fileName).

#include <string>

#include "engine/sound/Sound.h"

namespace DEVizedu2 {

class Stream : public Sound {
public:
    // Only while the sound system runs: reads the description with "Loop" and opens the stream. A stream
    // made while the sound system is down keeps its defaults and never plays.
    explicit Stream(const std::string& fileName);

    bool loop = false; // plays until stopped

protected:
    void readMeta(Serializer& serializer) override;
};

} // namespace DEVizedu2
