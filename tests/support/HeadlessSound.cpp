/*
 * Runs the sound system alone on a manual clock. Time moves and the system updates together in
 * runTo, which advance also uses, so a test can step to chosen moments.
 */
#include "tests/support/HeadlessSound.h"

#include "engine/resources/ResourceManager.h"

namespace testsupport {

StartedSoundSystem::StartedSoundSystem(platform::Bundle& bundle, int maxChannels) : installed(&bundle)
{
    system.maxChannels = maxChannels;
    system.initialize();
}

StartedSoundSystem::~StartedSoundSystem()
{
    DEVizedu2::ResourceManager::unloadAll();
    DEVizedu2::ResourceManager::destroyBuckets();
    system.shutdown();
}

HeadlessSound::HeadlessSound(int maxChannels)
    : bundle(std::make_unique<platform::headless::HeadlessBundle>()),
      started(std::make_unique<StartedSoundSystem>(*bundle, maxChannels))
{
}

platform::AudioGroup HeadlessSound::group(int index) const
{
    return DEVizedu2::SoundSystem::channelGroups[static_cast<std::size_t>(index)];
}

void HeadlessSound::advance(double seconds)
{
    runTo(elapsed + seconds);
}

void HeadlessSound::runTo(double seconds)
{
    // At 2 s, runTo(5) moves the clock by 3 s. Moving clock() directly is not counted in elapsed.
    clock().advance(seconds - elapsed);
    elapsed = seconds;
    system().update(0.0f);
}

} // namespace testsupport
