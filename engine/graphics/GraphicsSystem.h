#pragma once
// The graphics system; owns the renderer. Draws nothing yet.

#include "engine/core/ISystem.h"

namespace DEVizedu2 {

class DX9Renderer;

class GraphicsSystem : public ISystem {
public:
    explicit GraphicsSystem(DX9Renderer* renderer);
    GraphicsSystem(const GraphicsSystem&) = delete;
    GraphicsSystem& operator=(const GraphicsSystem&) = delete;
    ~GraphicsSystem() override;

    void initialize() override {}
    void update(float) override {}
    void shutdown() override {}
    void addComponent(IComponent*) override {}
    void removeComponent(IComponent*) override {}

    DX9Renderer* renderer; // owned
};

} // namespace DEVizedu2
