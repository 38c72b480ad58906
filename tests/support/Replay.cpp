/*
 * Reads a script of key commands and plays it against a running level, frame by frame, recording
 * what happened. parseReplay turns text into commands and stops at the first bad line; playReplay
 * resolves each key name through the player's current controls, presses and releases keys through
 * the target, and counts each frame. The current game state is checked throughout, because the
 * script ends as soon as it is no longer a level. After the script, keys still down are released
 * and settling frames run, then the outcome tells whether a loading screen took over.
 */
#include "tests/support/Replay.h"

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <sstream>

#include "engine/behavior/StateMachine.h"
#include "engine/core/Core.h"
#include "engine/objects/TransformComponent.h"
#include "engine/objects/ObjectFactory.h"
#include "game/flow/LoadingScreen.h"
#include "game/flow/level/Level.h"
#include "game/objects/Shrine.h"
#include "game/objects/SuperShrine.h"
#include "game/player/hero/Zarkin.h"
#include "game/player/hero/states/ZarkinStateMachine.h"
#include "tests/support/LevelSession.h"

namespace testsupport {

namespace {

// One tap is 3 + 5 = 8 frames, so a tap repeated twice takes 16 unless the level ends first.
constexpr int TapDownFrames = 3;
constexpr int TapUpFrames = 5;

// Takes a whole number from 0 to 1000000 and leaves count alone otherwise. The end pointer must
// reach the end of the word, which refuses "12x"; a number too long for strtol is clamped to the
// largest long and fails the range check.
bool readCount(std::istringstream& words, int& count)
{
    std::string word;
    if (!(words >> word)) {
        return false;
    }
    char* end = nullptr;
    const long value = std::strtol(word.c_str(), &end, 10);
    if (*end != '\0' || value < 0 || value > 1000000) {
        return false;
    }
    count = static_cast<int>(value);
    return true;
}

// Whether a shrine's seal has broken, and whether the final shrine's ending has begun.
void lookAtShrines(DEVizedu2::Core& core, ReplayOutcome& outcome)
{
    // The flags are only ever set here, so a shrine deleted later does not undo what was seen.
    for (const auto& [id, object] : core.objectFactory.objects) {
        if (const auto* shrine = dynamic_cast<const ZarkinVask::Shrine*>(object); shrine && shrine->broken) {
            outcome.sealBroken = true;
        }
        if (const auto* shrine = dynamic_cast<const ZarkinVask::SuperShrine*>(object)) {
            outcome.sealBroken = outcome.sealBroken || shrine->broken;
            outcome.endingBegan = outcome.endingBegan || shrine->endingStarted;
        }
    }
}

// The names of the player's states, for the trace.
std::string stateName(const DEVizedu2::State* state)
{
    using Machine = ZarkinVask::ZarkinStateMachine;
    static const std::map<const DEVizedu2::State*, std::string> names = {
        {Machine::Idle, "idle"},         {Machine::CuteIdle, "cute idle"},   {Machine::Moving, "moving"},
        {Machine::Jumping, "jumping"},   {Machine::Jumped, "jumped"},        {Machine::Falling, "falling"},
        {Machine::Vaskming, "vask"},     {Machine::MovingVaskming, "vask"},  {Machine::UseGhost, "use"},
        {Machine::Stuck, "stuck"},       {Machine::BalloonMovement, "balloon"},
        {Machine::RocketMovement, "rocket"}};
    const auto found = names.find(state);
    return found != names.end() ? found->second : "other";
}

} // namespace

// The map is built on each call, so it follows a change of the controls; an unknown name gives -1,
// which playReplay reports as an error.
int bindingKey(const std::string& name)
{
    const ZarkinVask::ZarkinControls& c = ZarkinVask::Zarkin::controls;
    const std::map<std::string, int> keys = {
        {"Up", c.up},           {"Down", c.down},           {"Left", c.left},         {"Right", c.right},
        {"Jump1", c.jump1},     {"Jump2", c.jump2},         {"Ghost1", c.ghost[0]},   {"Ghost2", c.ghost[1]},
        {"Ghost3", c.ghost[2]}, {"Ghost4", c.ghost[3]},     {"Ghost5", c.ghost[4]},   {"VaskLeft", c.vaskLeft},
        {"VaskRight", c.vaskRight}, {"VaskBoth", c.vaskBoth}, {"SwitchLeft", c.switchLeft},
        {"SwitchRight", c.switchRight}, {"TabRight", c.tabRight}, {"UseGhost", c.useGhost}};
    const auto found = keys.find(name);
    return found != keys.end() ? found->second : -1;
}

ReplayScript parseReplay(const std::string& text)
{
    ReplayScript script;
    std::istringstream lines(text);
    std::string line;
    // The number counts blank and comment lines too, so an error points at the real line of the
    // script.
    for (int number = 1; std::getline(lines, line); ++number) {
        if (const auto hash = line.find('#'); hash != std::string::npos) {
            line.erase(hash);
        }
        std::istringstream words(line);
        std::string verb;
        if (!(words >> verb)) {
            continue;
        }
        ReplayCommand command;
        command.line = number;
        bool ok = true;
        if (verb == "press" || verb == "release") {
            command.kind = verb == "press" ? ReplayCommand::Kind::Press : ReplayCommand::Kind::Release;
            ok = static_cast<bool>(words >> command.key);
        } else if (verb == "wait") {
            command.kind = ReplayCommand::Kind::Wait;
            ok = readCount(words, command.frames);
        } else if (verb == "hold") {
            command.kind = ReplayCommand::Kind::Hold;
            ok = static_cast<bool>(words >> command.key) && readCount(words, command.frames);
        } else if (verb == "tap") {
            command.kind = ReplayCommand::Kind::Tap;
            ok = static_cast<bool>(words >> command.key);
            command.frames = 1;
            // Skipping the blanks first lets a tap with trailing spaces still count as having no
            // number, so it stays at one tap.
            words >> std::ws;
            if (ok && !words.eof()) {
                ok = readCount(words, command.frames);
            }
        } else {
            ok = false;
        }
        std::string extra;
        // A word left over makes the line an error: "wait 10 20" is refused. The commands before
        // it stay in the script.
        if (!ok || (words >> extra)) {
            script.error = "line " + std::to_string(number) + ": cannot read \"" + line + "\"";
            return script;
        }
        script.commands.push_back(std::move(command));
    }
    return script;
}

ReplayScript loadReplay(const std::string& path)
{
    std::ifstream file(path);
    if (!file) {
        ReplayScript script;
        script.error = "cannot open " + path;
        return script;
    }
    std::stringstream text;
    text << file.rdbuf();
    return parseReplay(text.str());
}

ReplayOutcome playReplay(LevelSession& session, const ReplayScript& script, int settleFrames)
{
    // The lambdas hold the session by reference; the target is used only during this call.
    const ReplayTarget target{session.game.core(), [&](int code) { session.game.pressKey(code); },
                              [&](int code) { session.game.releaseKey(code); }, [&] { session.frames(1); }};
    return playReplay(target, script, settleFrames);
}

ReplayOutcome playReplay(const ReplayTarget& target, const ReplayScript& script, int settleFrames)
{
    ReplayOutcome outcome;
    // Being set is enough; the value is not looked at.
    const bool trace = std::getenv("ZV_REPLAY_TRACE") != nullptr;
    std::set<int> down;
    // Null once the current state is something other than a level, which is how the loops below
    // notice the end.
    const auto level = [&] {
        return dynamic_cast<ZarkinVask::Levels::Level*>(target.core.gameStateManager.currentState);
    };
    const auto frame = [&] {
        target.frame();
        ++outcome.frames;
        lookAtShrines(target.core, outcome);
    };
    // Stops early when the level ends, so "wait 600" may add fewer than 600 frames.
    const auto wait = [&](int frames) {
        for (int i = 0; i < frames && level(); ++i) {
            frame();
        }
    };
    const auto key = [&](const std::string& name, bool press) {
        const int code = bindingKey(name);
        if (code < 0) {
            outcome.error = "no binding named " + name;
            return false;
        }
        if (press) {
            target.press(code);
            // Tracks codes rather than names, so two bindings on the same key share one entry.
            down.insert(code);
        } else {
            target.release(code);
            down.erase(code);
        }
        return true;
    };

    for (const ReplayCommand& command : script.commands) {
        if (!level()) {
            break; // the level has ended
        }
        bool ok = true;
        switch (command.kind) {
        case ReplayCommand::Kind::Press: ok = key(command.key, true); break;
        case ReplayCommand::Kind::Release: ok = key(command.key, false); break;
        case ReplayCommand::Kind::Wait: wait(command.frames); break;
        case ReplayCommand::Kind::Hold:
            ok = key(command.key, true);
            wait(command.frames);
            // The release also happens if the level ended during the wait, so the key does not
            // stay down.
            ok = ok && key(command.key, false);
            break;
        case ReplayCommand::Kind::Tap:
            for (int i = 0; ok && i < command.frames; ++i) {
                ok = key(command.key, true);
                wait(TapDownFrames);
                ok = ok && key(command.key, false);
                wait(TapUpFrames);
            }
            break;
        }
        if (!ok) {
            break;
        }
        // Without a hero the last known position is kept.
        if (const auto* hero = ZarkinVask::Zarkin::instance) {
            outcome.lastHeroPosition = hero->getComponent<DEVizedu2::TransformComponent>()->position;
        }
        if (trace && ZarkinVask::Zarkin::instance) {
            std::cerr << "line " << command.line << " frame " << outcome.frames << ": hero at ("
                      << outcome.lastHeroPosition.x << ", " << outcome.lastHeroPosition.y << ") "
                      << stateName(ZarkinVask::Zarkin::instance->stateMachine->currentState) << " slots "
                      << ZarkinVask::Zarkin::instance->slotCount << "\n";
        }
    }
    // Covers keys a script never let go of and those held when it broke off, before the settling
    // frames run.
    for (const int code : down) {
        target.release(code);
    }
    for (int i = 0; i < settleFrames && level(); ++i) {
        frame();
    }
    outcome.endBegan = level() == nullptr && dynamic_cast<ZarkinVask::Levels::LoadingScreen*>(
                                                  target.core.gameStateManager.currentState) != nullptr;
    return outcome;
}

} // namespace testsupport
