#pragma once
// The ready-made animated quad.

#include <string>

#include "engine/objects/GameObject.h"

namespace DEVizedu2::Objects {

class Sprite : public GameObject {
public:
    // A managed width x height quad playing the animation; its texture and mesh come from the animation's
    // sprite sheet at its first update. With an animation file that does not open it shows nothing. Null
    // without an object factory.
    static Sprite* create(const std::string& animationFile, float width, float height);
};

} // namespace DEVizedu2::Objects
