/*
 * Turns a JSON description into named frames, a texture and one quad. The sheet's size is read
 * first, because the frames' offsets and the quad's texture span are fractions of it. The quad is
 * built last, from the source size the frames leave behind, and starts at the sheet's top left
 * corner; a frame's u and v are the shift from there.
 */
#include "engine/graphics/SpriteSheet.h"

#include "engine/graphics/GraphicsSystem.h"
#include "engine/graphics/Texture.h"
#include "engine/resources/ResourceManager.h"
#include "engine/serialization/JsonFile.h"
#include "engine/serialization/Serializer.h"

namespace DEVizedu2 {

SpriteSheet::SpriteSheet(const std::string& path) : mesh(std::make_unique<Mesh>())
{
    // When the file does not open, the mesh stays without triangles and there are no frames to
    // find.
    JsonFile file(path);
    if (file.opened()) {
        read(file.serializer());
    }
}

SpriteSheet::~SpriteSheet() = default;

// Compares names exactly, one by one. The result points into the frames, so adding to them can
// invalidate it.
const SpriteSheetFrame* SpriteSheet::findFrame(const std::string& name) const
{
    for (const SpriteSheetFrame& frame : frames) {
        if (frame.filename == name) {
            return &frame;
        }
    }
    return nullptr;
}

void SpriteSheet::read(Serializer& serializer)
{
    VirtualReader& reader = *serializer.reader;
    int width = 0;
    int height = 0;
    if (reader.enter("meta", VirtualReader::KindObject)) {
        reader.read("image", image);
        texture = ResourceManager::get<Texture>(image);
        if (reader.enter("size", VirtualReader::KindObject)) {
            reader.read("w", width);
            reader.read("h", height);
            reader.leave();
        }
        reader.leave();
    }
    sheetWidth = static_cast<float>(width);
    sheetHeight = static_cast<float>(height);

    if (reader.enter("frames", VirtualReader::KindArray)) {
        // A value missing from a frame keeps the previous frame's.
        SpriteSheetFrame frame;
        int sourceWidth = 0;
        int sourceHeight = 0;
        for (unsigned i = 0; i < reader.size(); ++i) {
            // An element that is not an object is skipped without a leave, so later frames sit at
            // lower indices than in the file.
            if (!reader.enterIndex(i, VirtualReader::KindObject)) {
                continue;
            }
            reader.read("filename", frame.filename);
            if (reader.enter("frame", VirtualReader::KindObject)) {
                reader.read("x", frame.x);
                reader.read("y", frame.y);
                reader.read("w", frame.w);
                reader.read("h", frame.h);
                reader.leave();
            }
            if (reader.enter("sourceSize", VirtualReader::KindObject)) {
                reader.read("w", sourceWidth);
                reader.read("h", sourceHeight);
                reader.leave();
            }
            // The frame's corner as a fraction of the sheet: x 128 on a sheet 512 wide gives u
            // 0.25.
            frame.u = static_cast<float>(frame.x) / sheetWidth;
            frame.v = static_cast<float>(frame.y) / sheetHeight;
            frame.sheetWidth = width;
            frame.sheetHeight = height;
            frames.push_back(frame);
            frameWidth = static_cast<float>(sourceWidth);
            frameHeight = static_cast<float>(sourceHeight);
            reader.leave();
        }
        reader.leave();
    }
    buildQuad();
}

void SpriteSheet::buildQuad()
{
    // A frame 64 wide on that sheet spans 0.125, so with the offset 0.25 it shows u from 0.25 to
    // 0.375.
    const float fw = frameWidth / sheetWidth;
    const float fh = frameHeight / sheetHeight;
    mesh->addTriangle(-0.5f, 0.5f, 0.0f, 0.0f, 0.0f, //
                      0.5f, 0.5f, 0.0f, fw, 0.0f,    //
                      0.5f, -0.5f, 0.0f, fw, fh);
    mesh->addTriangle(-0.5f, 0.5f, 0.0f, 0.0f, 0.0f, //
                      -0.5f, -0.5f, 0.0f, 0.0f, fh,  //
                      0.5f, -0.5f, 0.0f, fw, fh);
    // The device mesh is made only now, when both triangles are in place.
    if (mesh->graphicsSystem && mesh->graphicsSystem->renderer) {
        mesh->graphicsSystem->renderer->createMesh(*mesh);
    }
}

} // namespace DEVizedu2
