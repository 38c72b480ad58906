/*
 * Runs a windowed headless core and judges drawing by the draw calls the recording device kept.
 * The constructor starts the core, so nodes can be made at once; after a frame, meshDraws picks
 * the mesh draws out of the last recorded one. drawnNodes then traces each draw back to a node
 * through its texture's file name, which works because node gives each sprite a picture file of
 * its own.
 */
#include "tests/support/GraphicsTestBed.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/Win32.h"
#include "engine/graphics/DX9Renderer.h"
#include "engine/graphics/GraphicsComponent.h"
#include "engine/graphics/GraphicsSystem.h"
#include "engine/graphics/TexturedNode.h"
#include "engine/objects/TransformComponent.h"

namespace testsupport {
namespace {

HeadlessCoreOptions windowedCore(const GraphicsTestBedOptions& options)
{
    HeadlessCoreOptions core;
    // HeadlessCoreOptions starts in full screen, so it has to be turned off for a windowed core.
    core.fullScreen = false;
    core.width = options.clientWidth;
    core.height = options.clientHeight;
    return core;
}

} // namespace

std::string GraphicsTestBed::copy(const std::string& source, const std::string& name)
{
    // Binary mode keeps the copy byte for byte; text mode on Windows would translate line endings
    // and spoil a picture.
    std::ifstream in(source, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return files.write(name, bytes.str());
}

GraphicsTestBed::GraphicsTestBed(GraphicsTestBedOptions options) : game(windowedCore(options))
{
    game.start();
}

DEVizedu2::GraphicsSystem& GraphicsTestBed::graphics()
{
    // The cast is unchecked and relies on the system registered under Graphics being a
    // GraphicsSystem.
    return *static_cast<DEVizedu2::GraphicsSystem*>(game.core().getSystem(DEVizedu2::SystemType::Graphics));
}

DEVizedu2::DX9Renderer& GraphicsTestBed::renderer()
{
    return *static_cast<DEVizedu2::DX9Renderer*>(graphics().renderer);
}

platform::headless::RecordingDrawDevice& GraphicsTestBed::recorder()
{
    return game.bundle().recorder();
}

void GraphicsTestBed::frame(float dt)
{
    game.step(dt);
}

void GraphicsTestBed::resizeClient(int width, int height)
{
    const platform::Rect rect = game.window().windowRect();
    game.window().setRect(rect.x, rect.y, width, height);
    // The window keeps its position and takes the new size; the flag is raised by hand because no
    // size message is sent here.
    game.win32().resized = true;
}

std::vector<platform::headless::RecordedDraw> GraphicsTestBed::meshDraws()
{
    std::vector<platform::headless::RecordedDraw> draws;
    if (recorder().frames().empty()) {
        return draws;
    }
    for (const auto& draw : recorder().frames().back().draws) {
        if (draw.kind == platform::headless::RecordedDraw::Kind::Mesh) {
            draws.push_back(draw);
        }
    }
    return draws;
}

std::string GraphicsTestBed::texturePath(const platform::headless::RecordedDraw& draw)
{
    // A draw without this parameter and a texture the recorder does not know both give an empty
    // path.
    const platform::EffectValue* value = draw.parameter("texture0");
    if (!value) {
        return "";
    }
    const platform::headless::RecordedTexture* texture = recorder().texture(value->texture);
    return texture ? texture->path : "";
}

DEVizedu2::Objects::TexturedNode* GraphicsTestBed::node(const std::string& name, float zOrder, float x, float y,
                                                        float width, float height)
{
    // The file name carries the node's name, so two nodes given the same name cannot be told apart
    // in drawnNodes.
    auto* made = DEVizedu2::Objects::TexturedNode::create(copy("Resources/error.png", name + ".png"), width,
                                                          height, true);
    auto* transform = made->getComponent<DEVizedu2::TransformComponent>();
    transform->zOrder = zOrder;
    transform->position = {x, y};
    return made;
}

void GraphicsTestBed::moveToHud(DEVizedu2::Objects::TexturedNode* node)
{
    auto* component = node->getComponent<DEVizedu2::GraphicsComponent>();
    // Removed first, so the component is not registered in both places and drawn twice.
    graphics().removeComponent(component);
    graphics().addHudComponent(component);
}

std::vector<std::string> GraphicsTestBed::drawnNodes()
{
    std::vector<std::string> names;
    for (const auto& draw : meshDraws()) {
        // A path ending in ghost.png gives "ghost". An untextured draw gives an empty name, so the
        // list still has one entry per mesh draw.
        names.push_back(std::filesystem::path(texturePath(draw)).stem().string());
    }
    return names;
}

std::pair<float, float> clipPosition(const platform::headless::RecordedDraw& draw, float x, float y)
{
    const platform::EffectValue* matrix = draw.parameter("WorldViewProj");
    // Without the matrix the result is (0, 0), which is also the centre of clip space.
    if (!matrix) {
        return {0.0f, 0.0f};
    }
    const auto& m = matrix->floats;
    // A row vector (x, y, 0, 1) times the row-major matrix.
    const float clipX = x * m[0] + y * m[4] + m[12];
    // The third row of the matrix, m[8] to m[11], is left out because z is 0.
    const float clipY = x * m[1] + y * m[5] + m[13];
    const float clipW = x * m[3] + y * m[7] + m[15];
    // With m[0] = 2 / 1280, m[12] = 0 and w = 1, an x of 320 comes out as 0.5, halfway from the
    // centre to the right edge.
    return {clipX / clipW, clipY / clipW};
}

} // namespace testsupport
