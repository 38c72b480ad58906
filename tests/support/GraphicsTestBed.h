#pragma once
// A started headless core for graphics tests: the graphics system, its renderer and the recording draw device
// at hand, frames stepped, and the draws of the last presented frame read back. Also a folder of fixture
// files (sprite sheets, animations, archetypes, pictures) made for one test and removed after it.

#include <string>
#include <vector>

#include "engine/graphics/TexturedNode.h"
#include "platform/headless/RecordingDrawDevice.h"
#include "tests/support/HeadlessCore.h"
#include "tests/support/TempFolder.h"

namespace DEVizedu2 {
class DX9Renderer;
class GraphicsSystem;
} // namespace DEVizedu2

namespace testsupport {

struct GraphicsTestBedOptions {
    int clientWidth = 1280; // the window starts windowed with this client area
    int clientHeight = 720;
};

class GraphicsTestBed {
public:
    explicit GraphicsTestBed(GraphicsTestBedOptions options = {});

    [[nodiscard]] DEVizedu2::GraphicsSystem& graphics();
    [[nodiscard]] DEVizedu2::DX9Renderer& renderer();
    [[nodiscard]] platform::headless::RecordingDrawDevice& recorder();

    // One frame of the core: the sub-steps, then the graphics system draws and presents.
    void frame(float dt = 1.0f / 60.0f);
    // The client area becomes width x height, as a size message would say.
    void resizeClient(int width, int height);

    // The mesh draws of the last presented frame, in drawing order; empty before the first frame.
    [[nodiscard]] std::vector<platform::headless::RecordedDraw> meshDraws();
    // The file of the texture a draw sampled ("" for none).
    [[nodiscard]] std::string texturePath(const platform::headless::RecordedDraw& draw);

    // A managed textured node showing a picture of its own, named after it (a copy of the error picture).
    DEVizedu2::Objects::TexturedNode* node(const std::string& name, float zOrder = 0.0f, float x = 0.0f,
                                           float y = 0.0f, float width = 100.0f, float height = 100.0f);
    // Takes the node's graphics out of the drawables and back in as a HUD drawable.
    void moveToHud(DEVizedu2::Objects::TexturedNode* node);
    // The names of the nodes drawn in the last frame, in drawing order.
    [[nodiscard]] std::vector<std::string> drawnNodes();
    // Copies a file (a picture of Resources/, say) into the test's folder; returns the copy's path.
    std::string copy(const std::string& source, const std::string& name);

    HeadlessCore game;
    TempFolder files;
};

// The clip-space x and y (after the divide by w) of a point drawn with the draw's "WorldViewProj".
[[nodiscard]] std::pair<float, float> clipPosition(const platform::headless::RecordedDraw& draw, float x, float y);

} // namespace testsupport
