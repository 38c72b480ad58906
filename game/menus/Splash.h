#pragma once
// The two logo screens the game opens with. Larkmoor shows the school's logo over its notice line, with a
// short jingle followed by the intro music; Quillfen shows the studio's logo while the notice line fades away.
// Each fades its pictures by its own timer and then hands over: Larkmoor to Quillfen, Quillfen to the title.
// Any key skips the current screen; holding Escape, Space or Enter, or a mouse button, goes to the title.

#include <memory>

#include "engine/core/GameState.h"

namespace DEVizedu2 {
class Event;
class GraphicsComponent;
class Sound;
} // namespace DEVizedu2

namespace ZarkinVask::Splash {

// Each screen's timer is program-wide: it starts at 0 with the program and is never reset, as each screen is
// entered at most once per run.
[[nodiscard]] float& larkmoorTimer();
[[nodiscard]] float& quillfenTimer();

// What both logo screens have: a logo fading in and out by the screen's phase, and the notice line.
class LogoScreen : public DEVizedu2::GameState {
public:
    void free() override {}
    void unload() override {}

    int phase = 0; // 0 to 4
    DEVizedu2::GraphicsComponent* logoGraphics = nullptr;
    DEVizedu2::GraphicsComponent* noticeGraphics = nullptr;
};

class Larkmoor : public LogoScreen {
public:
    ~Larkmoor() override;

    // The key listener, the two pictures fetched once, the two sounds.
    void load() override;
    // The jingle, the pictures, the menu petals.
    void initialize() override;
    void update(float dt) override;

    // A key went down: the intro stops and the studio's screen follows.
    void onKeyPressed(const DEVizedu2::Event* event);

    std::shared_ptr<DEVizedu2::Sound> jingleSound;
    std::shared_ptr<DEVizedu2::Sound> introSound;
};

class Quillfen : public LogoScreen {
public:
    // The key listener and the logo fetched once.
    void load() override;
    // The logo, and the notice line at full opacity, continuing the first screen's.
    void initialize() override;
    void update(float dt) override;

    // A key went down: the intro stops and the title follows.
    void onKeyPressed(const DEVizedu2::Event* event);
};

// The skip to the title: Escape, Space or Enter held, or mouse button 0 or 1 down. When it applies the title
// is requested and the petals are run ahead so they are already spread over it.
bool skipToTitle();

} // namespace ZarkinVask::Splash
