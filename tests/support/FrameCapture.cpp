/*
 * Forwards the draw device calls to the wrapped device, which it owns, and adds work of its own in
 * two places: clipTo counts, and present copies the finished picture and closes the count. pixel
 * and savePng read only that copy, so they answer for the last presented frame and never touch the
 * device. Draws made since then show up in them after the next present.
 */
#include "tests/support/FrameCapture.h"

#include <filesystem>

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace testsupport {

// The size is fixed here. reset passes new settings on without changing width and height, so the
// read-back and the indexing in pixel keep this size.
FrameCapture::FrameCapture(std::unique_ptr<platform::DrawDevice> device, int width, int height)
    : width(width), height(height), device(std::move(device))
{
}

bool FrameCapture::init(const platform::PresentSettings& settings) { return device->init(settings); }
std::string FrameCapture::lastError() const { return device->lastError(); }
void FrameCapture::reset(const platform::PresentSettings& settings) { device->reset(settings); }
platform::MeshId FrameCapture::createMesh(std::span<const platform::DrawVertex> vertices,
                                          std::span<const std::uint16_t> indices)
{
    return device->createMesh(vertices, indices);
}
void FrameCapture::destroyMesh(platform::MeshId mesh) { device->destroyMesh(mesh); }
platform::TextureLoad FrameCapture::createTexture(const std::string& path) { return device->createTexture(path); }
void FrameCapture::destroyTexture(platform::TextureId texture) { device->destroyTexture(texture); }
bool FrameCapture::opaqueTexels(platform::TextureId texture, const platform::Rect& area)
{
    return device->opaqueTexels(texture, area);
}
bool FrameCapture::knowsTexels() const { return device->knowsTexels(); }
platform::EffectLoad FrameCapture::createEffect(const std::string& path) { return device->createEffect(path); }
void FrameCapture::destroyEffect(platform::EffectId effect) { device->destroyEffect(effect); }
int FrameCapture::beginEffect(platform::EffectId effect, std::string_view technique)
{
    return device->beginEffect(effect, technique);
}
void FrameCapture::beginPass(int pass) { device->beginPass(pass); }
void FrameCapture::endPass() { device->endPass(); }
void FrameCapture::endEffect() { device->endEffect(); }
void FrameCapture::setMatrix(platform::EffectId effect, std::string_view name, std::span<const float, 16> values)
{
    device->setMatrix(effect, name, values);
}
void FrameCapture::setFloats(platform::EffectId effect, std::string_view name, std::span<const float> values)
{
    device->setFloats(effect, name, values);
}
void FrameCapture::setTexture(platform::EffectId effect, std::string_view name, platform::TextureId texture)
{
    device->setTexture(effect, name, texture);
}
void FrameCapture::commitChanges(platform::EffectId effect) { device->commitChanges(effect); }
void FrameCapture::clear(platform::Argb color) { device->clear(color); }
void FrameCapture::setViewport(const platform::Rect& viewport) { device->setViewport(viewport); }
void FrameCapture::clipTo(const platform::Rect& area)
{
    ++drawingClips;
    device->clipTo(area);
}
void FrameCapture::stopClipping() { device->stopClipping(); }
void FrameCapture::drawMesh(platform::MeshId mesh) { device->drawMesh(mesh); }
void FrameCapture::drawLines(std::span<const platform::LineVertex> vertices) { device->drawLines(vertices); }
void FrameCapture::setWireframe(bool on) { device->setWireframe(on); }

void FrameCapture::present()
{
    // Read before presenting, because a back buffer need not keep its contents once it has been
    // shown.
    frame = device->readPixels({0, 0, width, height});
    // The count is handed over together with the picture, so clips and pixel describe the same
    // frame, and the next frame counts from zero.
    frameClips = drawingClips;
    drawingClips = 0;
    device->present();
}

// Unlike pixel, this asks the device at the time of the call and leaves the stored frame alone.
std::vector<std::uint8_t> FrameCapture::readPixels(const platform::Rect& area) { return device->readPixels(area); }

std::array<int, 3> FrameCapture::pixel(int x, int y) const
{
    // Colour bytes run from 0 to 255, so -1 cannot be mistaken for a colour.
    if (frame.empty() || x < 0 || y < 0 || x >= width || y >= height) {
        return {-1, -1, -1};
    }
    // Four bytes a pixel, rows packed without padding: at width 100, pixel (3, 2) starts at (2 *
    // 100 + 3) * 4 = 812.
    const auto at = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4;
    return {frame[at], frame[at + 1], frame[at + 2]};
}

bool FrameCapture::savePng(const std::string& path) const
{
    if (frame.empty()) {
        return false;
    }
    std::error_code ignored;
    // An error here is not reported by itself; if the folder is really missing, the write below
    // fails and returns false.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ignored);
    // Alpha is the fourth byte of each pixel and is forced to 255 so the picture shows opaque
    // whatever the draws left there. This is done on a copy, as the stored frame must stay as it
    // was read.
    std::vector<unsigned char> opaque = frame;
    for (std::size_t i = 3; i < opaque.size(); i += 4) {
        opaque[i] = 255;
    }
    return stbi_write_png(path.c_str(), width, height, 4, opaque.data(), width * 4) != 0;
}

} // namespace testsupport
