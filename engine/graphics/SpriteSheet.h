#pragma once
// A packed image of animation frames, read from its JSON description: the frame rectangles by name, the
// sheet's texture, and one quad mesh the size of a frame in texture space. A frame's place in the sheet is
// applied through the graphics component's texture offset.

#include <memory>
#include <string>
#include <vector>

#include "engine/graphics/Mesh.h"

namespace DEVizedu2 {

class Serializer;
class Texture;

struct SpriteSheetFrame {
    std::string filename; // the frame's name, looked up by animations
    float u = 0.0f;       // x / sheet width
    float v = 0.0f;       // y / sheet height
    int x = 0;            // the frame rectangle in pixels, from the top left
    int y = 0;
    int w = 0;
    int h = 0;
    int sheetWidth = 0;
    int sheetHeight = 0;
};

class SpriteSheet {
public:
    // Reads the description when the file opens.
    explicit SpriteSheet(const std::string& path);
    SpriteSheet(const SpriteSheet&) = delete;
    SpriteSheet& operator=(const SpriteSheet&) = delete;
    ~SpriteSheet();

    // The first frame of that name; null when there is none.
    [[nodiscard]] const SpriteSheetFrame* findFrame(const std::string& name) const;

    std::string image;        // the image file of the sheet's texture
    float frameWidth = 0.0f;  // the source size of the last frame read (all frames are one size)
    float frameHeight = 0.0f;
    float sheetWidth = 0.0f;  // "meta" "size"
    float sheetHeight = 0.0f;
    std::vector<SpriteSheetFrame> frames; // in file order
    std::unique_ptr<Mesh> mesh;           // the frame quad; shared by the graphics components that show the sheet
    std::shared_ptr<Texture> texture;

private:
    void read(Serializer& serializer);
    void buildQuad();
};

} // namespace DEVizedu2
