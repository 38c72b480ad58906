// The game itself, started on a level that takes long to load, is sent SIGTERM while the load runs: it must
// end with status 0 within a second of the load's end.

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/TempFolder.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

constexpr int Collectables = 1500;
// The first object's archetype does not exist: the game names it on standard error as the objects start to
// load. The level places no player, which the game tells once the whole level has loaded.
constexpr const char* LoadStartsMarker = "LoadStarts.qfo";
constexpr const char* LoadEndedMarker = "places no player";

// A map of four stone cells: the load is long for its objects alone, and the end after it stays short
// whatever size the game's own levels grow to.
constexpr const char* SmallMap =
    R"({"Name": "small", "TileSet": "Resources/Levels/Tiles/terrain_tileset.json",
        "Dimensions": {"Width": 2, "Height": 2, "LayerCount": 1},
        "Data": {"Layers": [{"ZOrder": 0, "LayerData": [3, 3, 3, 3]}]}})";

std::string bigLevel(const std::string& mapFile)
{
    std::string text = R"({"Objects": [{"Type": "Resources/Objects/LoadStarts.qfo", "Instances": [{}]},)";
    text += R"({"Type": "Resources/Ghosts/CollectableGhost.qfo", "Instances": [)";
    for (int i = 0; i < Collectables; ++i) {
        text += (i ? "," : "") + std::string(R"({"Transform": {"Position": {"x": )") + std::to_string(i * 40) +
                R"(, "y": -600}}})";
    }
    text += R"(]}], "TileMap": {"File": ")" + mapFile + R"(", "Position": {"x": 0, "y": 0},
                "Scale": {"x": 64, "y": 64}}})";
    return text;
}

// The game running with its standard error read line by line.
class RunningGame {
public:
    RunningGame(const std::string& level, const std::string& home)
    {
        int fds[2];
        if (pipe2(fds, O_CLOEXEC) != 0) {
            return;
        }
        readEnd = fds[0];
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, fds[1], STDERR_FILENO);
        std::vector<std::string> environment = {"SDL_VIDEODRIVER=offscreen", "SDL_AUDIODRIVER=dummy",
                                                "ASAN_OPTIONS=detect_leaks=0", "HOME=" + home};
        for (char** entry = environ; *entry; ++entry) {
            const std::string value = *entry;
            if (value.rfind("SDL_", 0) != 0 && value.rfind("ASAN_OPTIONS=", 0) != 0 && value.rfind("HOME=", 0) != 0) {
                environment.push_back(value);
            }
        }
        std::vector<char*> envp;
        for (std::string& value : environment) {
            envp.push_back(value.data());
        }
        envp.push_back(nullptr);
        std::string program = ZV_GAME_PROGRAM;
        std::string argument = level;
        char* argv[] = {program.data(), argument.data(), nullptr};
        spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, envp.data()) == 0;
        posix_spawn_file_actions_destroy(&actions);
        close(fds[1]);
    }

    ~RunningGame()
    {
        if (spawned && !status) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
        if (readEnd >= 0) {
            close(readEnd);
        }
    }

    // Waits up to timeout for a line of standard error holding text; false when none came.
    bool waitForLine(const std::string& text, std::chrono::seconds timeout)
    {
        const Clock::time_point until = Clock::now() + timeout;
        while (Clock::now() < until) {
            if (const std::size_t at = pending.find(text); at != std::string::npos) {
                pending.erase(0, at + text.size());
                return true;
            }
            pollfd wait{readEnd, POLLIN, 0};
            if (poll(&wait, 1, 50) > 0) {
                char buffer[4096];
                const ssize_t got = read(readEnd, buffer, sizeof buffer);
                if (got <= 0) {
                    return false;
                }
                pending.append(buffer, static_cast<std::size_t>(got));
            }
        }
        return false;
    }

    // The exit status once the game has ended, waiting up to timeout.
    std::optional<int> waitForExit(std::chrono::seconds timeout)
    {
        const Clock::time_point until = Clock::now() + timeout;
        while (!status && Clock::now() < until) {
            int raw = 0;
            if (waitpid(pid, &raw, WNOHANG) == pid) {
                status = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
            } else {
                usleep(10000);
            }
        }
        return status;
    }

    bool spawned = false;
    pid_t pid = -1;

private:
    int readEnd = -1;
    std::string pending;
    std::optional<int> status;
};

TEST(QuitDuringLoadTest, SigtermDuringALongLoadEndsTheGameWithStatusZeroSoonAfterTheLoad)
{
    testsupport::TempFolder folder;
    const std::string level = folder.write("big.qfl", bigLevel(folder.write("small_map.json", SmallMap)));
    RunningGame game(level, folder.file(""));
    ASSERT_TRUE(game.spawned);

    ASSERT_TRUE(game.waitForLine(LoadStartsMarker, std::chrono::seconds(60)));
    ASSERT_EQ(kill(game.pid, SIGTERM), 0);
    ASSERT_TRUE(game.waitForLine(LoadEndedMarker, std::chrono::seconds(120)));
    const Clock::time_point loaded = Clock::now();

    const std::optional<int> status = game.waitForExit(std::chrono::seconds(30));
    ASSERT_TRUE(status);
    EXPECT_EQ(*status, 0);
    EXPECT_LT(std::chrono::duration<double>(Clock::now() - loaded).count(), 1.0);
}

} // namespace
