#pragma once
// A started headless core for the menus and screens: a save state in a temporary documents folder, frames of
// a chosen length on the manual clock (the audio follows it, so sounds end on time), keys held and released
// across frames, and lookups of the running state and of managed objects by class.

#include <memory>
#include <string>

#include "engine/core/Core.h"
#include "tests/support/HeadlessCore.h"
#include "tests/support/TempFolder.h"

namespace ZarkinVask {
class SaveState;
}

namespace testsupport {

inline constexpr float OneSubStepFrame = 1.0f / 60.0f; // every frame one fixed sub-step
inline constexpr float TwoSubStepFrame = 1.0f / 30.0f; // every frame two fixed sub-steps

struct MenuSessionOptions {
    float frameTime = OneSubStepFrame;
    bool tutorialComplete = false;
    bool gameCompleted = false;
    bool fullScreen = true;
    DEVizedu2::GameState* firstState = nullptr; // entered by the first frame when given
};

class MenuSession {
public:
    explicit MenuSession(MenuSessionOptions options = {});
    ~MenuSession();

    // The state becomes the next state and the frame that enters it runs.
    void enter(DEVizedu2::GameState* state);
    // A level of the file, entered directly.
    void enterLevel(const std::string& levelFile);
    void frames(int count);
    // Frames until the predicate holds, at most limit; true when it held.
    template <class Predicate>
    bool runUntil(Predicate predicate, int limit)
    {
        for (int i = 0; i < limit; ++i) {
            if (predicate()) {
                return true;
            }
            frames(1);
        }
        return predicate();
    }
    // The key is held for holdFrames frames, then released, then gapFrames frames pass.
    void tap(int virtualKey, int holdFrames = 3, int gapFrames = 3);
    void hold(int virtualKey);
    void release(int virtualKey);

    template <class T>
    [[nodiscard]] T* current()
    {
        return dynamic_cast<T*>(game.core().gameStateManager.currentState);
    }
    template <class T>
    [[nodiscard]] T* pending()
    {
        return dynamic_cast<T*>(game.core().gameStateManager.nextState);
    }
    // The first managed object of class T, or null.
    template <class T>
    [[nodiscard]] T* find()
    {
        for (const auto& [id, object] : game.core().objectFactory.objects) {
            if (auto* found = dynamic_cast<T*>(object)) {
                return found;
            }
        }
        return nullptr;
    }

    [[nodiscard]] float groupVolume(int group) const;
    [[nodiscard]] bool systemSuspended(DEVizedu2::SystemType type);
    [[nodiscard]] ZarkinVask::SaveState& save() { return *saveState; }
    [[nodiscard]] std::string saveFile() const;

    TempFolder documents;
    HeadlessCore game;
    const float frameTime;
    int framesRun = 0; // frames stepped since the session began

private:
    std::unique_ptr<ZarkinVask::SaveState> saveState;
};

} // namespace testsupport
