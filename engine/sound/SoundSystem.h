#pragma once
// The sound system. Plays nothing yet.

#include "engine/core/ISystem.h"

namespace DEVizedu2 {

class SoundSystem : public ISystem {
public:
    SoundSystem() : ISystem(SystemType::Sound) {}

    void initialize() override {}
    void update(float) override {}
    void shutdown() override {}
    void addComponent(IComponent*) override {}
    void removeComponent(IComponent*) override {}

    int maxChannels = 0; // channels that may play at once
};

} // namespace DEVizedu2
