#pragma once
// Input scripts for playing a level from its start: a text timeline of key presses and releases, replayed on
// a LevelSession frame by frame. One command a line, '#' starts a comment:
//   press KEY          the key goes down (it stays down until released)
//   release KEY        the key comes up
//   wait FRAMES        that many frames of 1/60 s pass
//   hold KEY FRAMES    press, wait, release
//   tap KEY [COUNT]    COUNT quick presses (3 frames down, 5 up), one when COUNT is left out
// KEY names a binding of the "Controls_" settings without its prefix (Left, Right, Jump1, VaskLeft,
// UseGhost, SwitchRight, ...). With ZV_REPLAY_TRACE set in the environment, the replay prints the hero's
// position and state after every command, which is how a script is written: a line at a time.

#include <functional>
#include <string>
#include <vector>

#include "engine/math/Vec2.h"

namespace DEVizedu2 {
class Core;
}

namespace testsupport {

class LevelSession;

struct ReplayCommand {
    enum class Kind { Press, Release, Wait, Hold, Tap };
    Kind kind = Kind::Wait;
    std::string key; // the binding's name
    int frames = 0;  // Wait and Hold: frames; Tap: how many taps
    int line = 0;    // in the script, for messages
};

struct ReplayScript {
    std::vector<ReplayCommand> commands;
    std::string error; // the first line that does not read, empty when all do
};

[[nodiscard]] ReplayScript parseReplay(const std::string& text);
// The script file read and parsed; an unreadable file gives an error.
[[nodiscard]] ReplayScript loadReplay(const std::string& path);

// The virtual-key code of a binding name, -1 for a name that is not a binding.
[[nodiscard]] int bindingKey(const std::string& name);

struct ReplayOutcome {
    bool sealBroken = false;  // the shrine's seal broke during the replay
    bool endBegan = false;    // afterwards the level gave way to the loading screen before the world map
    bool endingBegan = false; // the final shrine broke and the game's ending began
    int frames = 0;           // frames played
    DEVizedu2::Vec2 lastHeroPosition;
    std::string error;        // a key name the bindings do not know
};

// What a replay plays on: a core whose current state is the level, the keys going down and up by their
// virtual-key codes, and one frame of 1/60 s.
struct ReplayTarget {
    DEVizedu2::Core& core;
    std::function<void(int)> press;
    std::function<void(int)> release;
    std::function<void()> frame;
};

// Plays the script on the running level, then lets up to `settleFrames` more frames pass for the end of
// the level to begin. Every key still down is released at the end.
ReplayOutcome playReplay(const ReplayTarget& target, const ReplayScript& script, int settleFrames = 600);
// The same on the running level of a headless session.
ReplayOutcome playReplay(LevelSession& session, const ReplayScript& script, int settleFrames = 600);

} // namespace testsupport
