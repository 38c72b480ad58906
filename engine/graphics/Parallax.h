#pragma once
// A background layer: one textured node the level moves each frame.

#include <string>

#include "engine/math/Vec2.h"

namespace DEVizedu2 {

class GraphicsComponent;
class TransformComponent;

namespace Objects {
class TexturedNode;
}

class Parallax {
public:
    static constexpr float DefaultDepth = -100.0f;

    // An unmanaged node showing the texture, the size of the screen, behind the world.
    explicit Parallax(const std::string& textureFile);
    Parallax(const Parallax&) = delete;
    Parallax& operator=(const Parallax&) = delete;
    // Deletes the node.
    virtual ~Parallax();

    Vec2 position;
    Vec2 offset;
    Vec2 size{1280.0f, 720.0f};
    float zOrder = DefaultDepth;
    Objects::TexturedNode* node = nullptr; // owned; null without an object factory
    TransformComponent* transform = nullptr; // the node's
    GraphicsComponent* graphics = nullptr;   // the node's
};

} // namespace DEVizedu2
