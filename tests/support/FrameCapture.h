#pragma once
// A draw device that passes everything to the real one and keeps a copy of each frame, read back through the
// device just before it is shown.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/DrawDevice.h"

namespace testsupport {

class FrameCapture : public platform::DrawDevice {
public:
    // Wraps the device, whose frames are width × height pixels.
    FrameCapture(std::unique_ptr<platform::DrawDevice> device, int width, int height);

    bool init(const platform::PresentSettings& settings) override;
    [[nodiscard]] std::string lastError() const override;
    void reset(const platform::PresentSettings& settings) override;
    platform::MeshId createMesh(std::span<const platform::DrawVertex> vertices,
                                std::span<const std::uint16_t> indices) override;
    void destroyMesh(platform::MeshId mesh) override;
    platform::TextureLoad createTexture(const std::string& path) override;
    void destroyTexture(platform::TextureId texture) override;
    [[nodiscard]] bool opaqueTexels(platform::TextureId texture, const platform::Rect& area) override;
    [[nodiscard]] bool knowsTexels() const override;
    platform::EffectLoad createEffect(const std::string& path) override;
    void destroyEffect(platform::EffectId effect) override;
    int beginEffect(platform::EffectId effect, std::string_view technique) override;
    void beginPass(int pass) override;
    void endPass() override;
    void endEffect() override;
    void setMatrix(platform::EffectId effect, std::string_view name, std::span<const float, 16> values) override;
    void setFloats(platform::EffectId effect, std::string_view name, std::span<const float> values) override;
    void setTexture(platform::EffectId effect, std::string_view name, platform::TextureId texture) override;
    void commitChanges(platform::EffectId effect) override;
    void clear(platform::Argb color) override;
    void setViewport(const platform::Rect& viewport) override;
    void clipTo(const platform::Rect& area) override;
    void stopClipping() override;
    void drawMesh(platform::MeshId mesh) override;
    void drawLines(std::span<const platform::LineVertex> vertices) override;
    void setWireframe(bool on) override;
    // Reads the frame back, then presents it.
    void present() override;
    [[nodiscard]] std::vector<std::uint8_t> readPixels(const platform::Rect& area) override;

    [[nodiscard]] bool hasFrame() const { return !frame.empty(); }
    // Red, green and blue of the pixel (x, y) from the top left of the last frame; all -1 before any frame.
    [[nodiscard]] std::array<int, 3> pixel(int x, int y) const;
    // The last frame as a PNG file; false when there is none or it cannot be written.
    bool savePng(const std::string& path) const;
    // How often the last frame's draws were clipped.
    [[nodiscard]] int clips() const { return frameClips; }

    const int width;
    const int height;

private:
    std::unique_ptr<platform::DrawDevice> device;
    std::vector<std::uint8_t> frame; // RGBA rows, the top row first
    int drawingClips = 0;            // clipTo calls of the frame being drawn
    int frameClips = 0;              // and of the last frame
};

} // namespace testsupport
