// Plays the first level on the headless core for twenty minutes of game time (72,000 frames of 1/60 s) with
// random keys held and released, and prints the resident memory at the start, after one minute of game time
// and at the end. Built with the sanitizers it also shows that a long session leaks nothing and trips no
// check. An argument sets other minutes of game time.

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <string>

#include "tests/support/LevelSession.h"

namespace {

constexpr int FramesPerMinute = 60 * 60;
constexpr const char* LevelFile = "Resources/Levels/level1.qfl";

// The keys the game plays with: the arrows, Space and Z (jump), A, S and D (the Vask), Q and E (ghost slots).
constexpr int Keys[] = {0x25, 0x27, 0x26, 0x28, 0x20, 0x5A, 0x41, 0x53, 0x44, 0x51, 0x45};

double residentMegabytes()
{
    std::ifstream statm("/proc/self/statm");
    long pages = 0;
    long resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

void report(const char* when, int frame)
{
    std::printf("%-22s game time %6.1f s   resident %8.1f MB\n", when, frame / 60.0, residentMegabytes());
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv)
{
    const int minutes = argc > 1 ? std::atoi(argv[1]) : 20;
    if (minutes < 1) {
        std::fprintf(stderr, "usage: %s [minutes of game time, at least 1]\n", argv[0]);
        return 2;
    }
    const int frames = minutes * FramesPerMinute;

    testsupport::LevelSession session;
    session.enterLevel(LevelFile);
    report("start", 0);

    // A fixed seed, so a run that finds something can be repeated.
    std::mt19937 random(20261219);
    std::uniform_int_distribution<int> pickKey(0, static_cast<int>(std::size(Keys)) - 1);
    std::uniform_int_distribution<int> holdFrames(1, 40);
    bool held[std::size(Keys)] = {};
    int nextChange = 0;
    for (int frame = 1; frame <= frames; ++frame) {
        if (frame >= nextChange) {
            const int key = pickKey(random);
            held[key] = !held[key];
            if (held[key]) {
                session.game.pressKey(Keys[key]);
            } else {
                session.game.releaseKey(Keys[key]);
            }
            nextChange = frame + holdFrames(random);
        }
        session.frames(1);
        // Whatever ended the level (the shrine reached, the hero lost), play it again from the start.
        if (!session.level()) {
            session.enterLevel(LevelFile);
        }
        if (frame == FramesPerMinute) {
            report("after a minute", frame);
        }
    }
    report("end", frames);
    return 0;
}
