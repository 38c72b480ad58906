/*
 * Drives the shared mixer from a silent sink by skipping the frames that come due, and closes it
 * before the sink member is destroyed.
 */
#include "platform/headless/SilentAudio.h"

namespace platform::headless {

SilentAudio::~SilentAudio()
{
    close();
}

void SilentAudio::startOutput()
{
    sink.start();
}

void SilentAudio::advanceOutput()
{
    skip(sink.framesDue());
}

} // namespace platform::headless
