#pragma once
// Runs a member object of the Core (the game-state manager, the object factory) as a system of type Virtual.

#include "engine/core/ISystem.h"

namespace DEVizedu2 {

class IVirtualSystem : public ISystem {
public:
    IVirtualSystem() : ISystem(SystemType::Virtual) {}
};

template <typename T, void (T::*Update)(float), void (T::*Shutdown)()>
class VirtualSystem : public IVirtualSystem {
public:
    explicit VirtualSystem(T* target) : target(target) {}

    void initialize() override {}
    void update(float dt) override { (target->*Update)(dt); }
    void shutdown() override { (target->*Shutdown)(); }
    void addComponent(IComponent*) override {}
    void removeComponent(IComponent*) override {}

    T* target; // not owned
};

} // namespace DEVizedu2
