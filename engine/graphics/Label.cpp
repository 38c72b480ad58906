/*
 * Turns a string into a row of textured nodes and keeps their size, place, colour and depth in
 * step with the label's own fields. setText drives the whole path: it rebuilds the nodes from the
 * font's glyphs, scales them and lays them out. The setters store their value and apply it to the
 * present characters. Scale comes before layout, because a node's horizontal scale is the width
 * that the layout adds up. Drawing is left to the graphics system, which is told to sort again
 * when depths or HUD membership change.
 */
#include "engine/graphics/Label.h"

#include "engine/actions/ActionComponent.h"
#include "engine/core/Core.h"
#include "engine/graphics/Font.h"
#include "engine/graphics/GraphicsComponent.h"
#include "engine/graphics/GraphicsSystem.h"
#include "engine/graphics/TexturedNode.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/TransformComponent.h"
#include "engine/resources/ResourceManager.h"

namespace DEVizedu2 {
namespace {

// The glyph a letter that the font lacks is drawn with.
constexpr char MissingLetterStandIn = ' ';

// Leaving the drawables first is what addHudComponent asks for, as it appends without checking
// whether the component is already listed. Without a graphics system just the flag is set.
void showAsHud(GraphicsComponent& graphics)
{
    if (GraphicsSystem* system = Core::system<GraphicsSystem>()) {
        system->removeComponent(&graphics);
        system->addHudComponent(&graphics);
    } else {
        graphics.hud = true;
    }
}

void markSortPending()
{
    if (GraphicsSystem* system = Core::system<GraphicsSystem>()) {
        system->sortPending = true;
    }
}

} // namespace

// The stored text starts empty, so constructing with an empty string returns early from setText
// and leaves a label with no characters.
Label::Label(const std::string& fontFile, const std::string& text) : font(ResourceManager::get<Font>(fontFile))
{
    setText(text);
}

Label::~Label()
{
    if (parent) {
        // The parent's children: it deletes them with itself.
        for (LabelCharacter& character : characters) {
            // Giving up the pointer leaves the node alive for the parent. It has to happen before
            // deleteCharacters, which would otherwise destroy nodes the parent still lists.
            static_cast<void>(character.node.release());
        }
    }
    deleteCharacters();
}

void Label::setText(const std::string& text)
{
    if (text == this->text) {
        return;
    }
    this->text = text;
    rebuildCharacters();
    // New nodes start at the plain glyph size, so the stored scale is applied to them again.
    setScale(scale.x, scale.y);
    updateLayout();
    for (const LabelCharacter& character : characters) {
        if (auto* graphics = character.node->getComponent<GraphicsComponent>()) {
            graphics->visible = visible;
        }
    }
}

void Label::deleteCharacters()
{
    for (LabelCharacter& character : characters) {
        character.node.reset();
    }
    characters.clear();
}

// Characters can end up fewer than the letters of the text: a letter is skipped when neither it
// nor the space has a glyph, or when no node could be created. A position in the text is therefore
// not always a position in characters. Without a font the label is empty.
void Label::rebuildCharacters()
{
    deleteCharacters();
    if (!font) {
        return;
    }
    for (const char c : text) {
        const char letter = font->findGlyph(c) ? c : MissingLetterStandIn;
        const Glyph* glyph = font->findGlyph(letter);
        if (!glyph) {
            continue;
        }
        GameObject* node = Objects::TexturedNode::create(font->imageFile, glyph->width, glyph->height, false);
        if (!node) {
            continue;
        }
        node->addComponent(new ActionComponent);
        // The letter stored is the one actually drawn, the space for a missing glyph, so setScale
        // later finds the same glyph again.
        characters.push_back({letter, std::unique_ptr<GameObject>(node)});
        setUpCharacter(*node, glyph->mesh.get());
    }
}

void Label::setUpCharacter(GameObject& node, Mesh* glyphMesh)
{
    if (auto* graphics = node.getComponent<GraphicsComponent>()) {
        // The node's component shares its archetype's quad; the glyph's mesh belongs to the font.
        graphics->shareMesh(glyphMesh);
        if (hud) {
            showAsHud(*graphics);
        }
        graphics->visible = visible;
        graphics->color = color;
    }
    // A label that already has a parent hands it each new node here, so a later setText needs no
    // further attachToParent.
    if (parent) {
        parent->addChild(&node);
    }
}

void Label::setScale(float x, float y)
{
    scale = {x, y};
    for (const LabelCharacter& character : characters) {
        const Glyph* glyph = font ? font->findGlyph(character.letter) : nullptr;
        auto* transform = character.node->getComponent<TransformComponent>();
        if (glyph && transform) {
            // The size is worked out from the glyph each time, not from the current scale, so
            // repeated calls do not build up. A glyph 0.5 wide with x at 20 becomes 10 wide.
            transform->scale = {glyph->width * x, glyph->height * y};
        }
    }
    updateLayout();
}

// Sums the widths, shifts the start by the alignment, then walks along the row placing each node
// by its centre. Widths 10, 20 and 10 centred on x 100 give a total of 40 and a start offset of
// -20, so the centres land at 85, 100 and 115.
void Label::updateLayout()
{
    if (characters.empty()) {
        return;
    }
    float width = 0.0f;
    for (const LabelCharacter& character : characters) {
        if (const auto* transform = character.node->getComponent<TransformComponent>()) {
            width += transform->scale.x;
        }
    }
    float offset = 0.0f;
    switch (alignment) {
    case LabelAlignment::Right:
        offset = -width;
        break;
    case LabelAlignment::Center:
        offset = -width / 2.0f;
        break;
    case LabelAlignment::Left:
    default:
        break;
    }
    for (const LabelCharacter& character : characters) {
        auto* transform = character.node->getComponent<TransformComponent>();
        if (!transform) {
            continue;
        }
        const float characterWidth = transform->scale.x;
        transform->position = {position.x + offset + characterWidth / 2.0f, position.y};
        offset += characterWidth;
    }
}

void Label::setDepth(float z)
{
    depth = z;
    for (const LabelCharacter& character : characters) {
        if (auto* transform = character.node->getComponent<TransformComponent>()) {
            transform->zOrder = z;
        }
    }
    markSortPending();
}

void Label::setColor(float r, float g, float b, float a)
{
    color = {r, g, b, a};
    for (const LabelCharacter& character : characters) {
        if (auto* graphics = character.node->getComponent<GraphicsComponent>()) {
            graphics->color = color;
        }
    }
}

void Label::attachToParent()
{
    for (const LabelCharacter& character : characters) {
        // A node is taken from its old parent before it joins the new one, so two parents never
        // list it. With a null parent the nodes just end up detached, and the label deletes them
        // itself.
        if (character.node->parent) {
            character.node->parent->removeChild(character.node.get());
        }
        if (parent) {
            parent->addChild(character.node.get());
        }
    }
}

void Label::moveToHud()
{
    // Remembered so that setUpCharacter does the same for characters made later.
    hud = true;
    for (const LabelCharacter& character : characters) {
        if (auto* graphics = character.node->getComponent<GraphicsComponent>()) {
            showAsHud(*graphics);
        }
    }
    markSortPending();
}

} // namespace DEVizedu2
