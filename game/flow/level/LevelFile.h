#pragma once
// What a level reads from its own sections of the level file ("LevelConstants" and the music under it), and
// the {"x", "y"} reader the level and the player's settings share.

#include <memory>
#include <string>

#include "engine/math/Vec2.h"

namespace DEVizedu2 {
class Serializer;
class Sound;
class Stream;
} // namespace DEVizedu2

namespace ZarkinVask {

inline constexpr const char* LevelConstantsSection = "LevelConstants";
inline constexpr float DefaultLevelZoom = 0.8f;
inline constexpr const char* WinJingleFile = "Resources/Sounds/Music/Bg_Win.sound";

// The level's constants, owned by the level.
struct LevelConstants {
    virtual ~LevelConstants() = default;

    float zoom = DefaultLevelZoom; // "LevelZoom": the zoom while the player moves
    std::string next;              // "LevelNext": stored, never used
};

// The level's sounds, owned by the level.
struct LevelAudio {
    virtual ~LevelAudio() = default;

    bool enabled = true;                       // always true
    std::shared_ptr<DEVizedu2::Stream> music;  // "LevelMusic"; empty when absent or its file does not open
    std::shared_ptr<DEVizedu2::Sound> winJingle; // the end sequence's jingle; empty when its file does not open
};

// The zoom (reset to the default first), the ambient colour (handed to the renderer at once) and the next
// level's name from "LevelConstants".
void readLevelConstants(DEVizedu2::Serializer& s, LevelConstants& constants);
// The level's music from "LevelConstants"."LevelMusic" and the win jingle.
void readLevelAudio(LevelAudio& audio, DEVizedu2::Serializer& s);

} // namespace ZarkinVask
