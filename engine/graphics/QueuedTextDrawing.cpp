// Extends DX9Renderer (DX9Renderer.h).
// Texts queued with drawText, drawn over the finished frame with the renderer's bitmap text font: each letter
// is the font's unit quad, placed in client pixels over the whole window and drawn with the default shader.

#include "engine/graphics/DX9Renderer.h"
#include "engine/graphics/Font.h"
#include "engine/graphics/Mesh.h"
#include "engine/graphics/Shader.h"
#include "engine/graphics/Texture.h"
#include "engine/resources/ResourceManager.h"

namespace DEVizedu2 {

namespace {

// A letter with no glyph in the font takes the width of this much of the line height, as a space does.
constexpr float MissingLetterWidth = 0.3f;

} // namespace

// Loaded at the first queued text: its letters are a hundred device meshes that a program without texts
// never needs.
void DX9Renderer::loadTextFont()
{
    textFont = ResourceManager::get<Font>(TextFontFile);
    textFontTexture = textFont ? ResourceManager::get<Texture>(textFont->imageFile) : nullptr;
}

void DX9Renderer::drawQueuedTexts()
{
    platform::DrawDevice* drawDevice = this->drawDevice();
    DX9Shader* shader = deviceShader(defaultShader.get());
    const Vec2 client = getClientSize();
    if (!textFont && !textQueue.empty()) {
        loadTextFont();
    }
    if (!drawDevice || !shader || !shader->effect || !textFont || textQueue.empty()) {
        textQueue.clear();
        return;
    }
    // Texts are placed on the window, not on the letterboxed view.
    drawDevice->setViewport({0, 0, static_cast<int>(client.x), static_cast<int>(client.y)});
    const int passes = drawDevice->beginEffect(shader->effect, ObjectTechnique);
    shader->passCount = passes > 0 ? static_cast<unsigned>(passes) : 0u;
    const DX9Texture* texture = deviceTexture(textFontTexture.get());
    const float white[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    const float noOffset[2] = {0.0f, 0.0f};
    drawDevice->setTexture(shader->effect, "texture0", texture ? texture->texture : platform::TextureId{});
    drawDevice->setFloats(shader->effect, "uv", noOffset);
    drawDevice->setFloats(shader->effect, "color", white);
    drawDevice->setFloats(shader->effect, "ambientLight", white);
    for (const QueuedText& queued : textQueue) {
        float left = static_cast<float>(queued.x);
        const float top = static_cast<float>(queued.y);
        for (const char letter : queued.text) {
            const Glyph* glyph = textFont->findGlyph(letter);
            if (!glyph || !glyph->mesh) {
                left += MissingLetterWidth * TextLineHeight;
                continue;
            }
            left += drawLetter(*glyph, *shader, left, top, client.x, client.y);
        }
    }
    drawDevice->endEffect();
    textQueue.clear();
}

float DX9Renderer::drawLetter(const Glyph& glyph, const DX9Shader& shader, float left, float top, float clientWidth,
                              float clientHeight)
{
    platform::DrawDevice& drawDevice = *this->drawDevice();
    if (!glyph.mesh->handle) {
        createMesh(*glyph.mesh);
    }
    const float width = glyph.width * TextLineHeight;
    const DX9Mesh* mesh = deviceMesh(glyph.mesh.get());
    if (width <= 0.0f || !mesh || !mesh->buffers) {
        return width;
    }
    // The unit quad centred on the origin, scaled to the letter and moved to its centre, straight into clip
    // space: x from -1 at the window's left, y from +1 at its top.
    Matrix4 place = Matrix4::identity();
    place.at(0, 0) = 2.0f * width / clientWidth;
    place.at(1, 1) = 2.0f * TextLineHeight / clientHeight;
    place.at(3, 0) = 2.0f * (left + 0.5f * width) / clientWidth - 1.0f;
    place.at(3, 1) = 1.0f - 2.0f * (top + 0.5f * TextLineHeight) / clientHeight;
    drawDevice.setMatrix(shader.effect, "WorldViewProj", place.m);
    drawDevice.setMatrix(shader.effect, "worldMat", place.m);
    drawDevice.commitChanges(shader.effect);
    for (unsigned pass = 0; pass < shader.passCount; ++pass) {
        drawDevice.beginPass(static_cast<int>(pass));
        drawDevice.drawMesh(mesh->buffers);
        drawDevice.endPass();
    }
    return width;
}

} // namespace DEVizedu2
