#pragma once
// A line of bitmap-font text: one small unmanaged textured node per character, each with its own action
// component (game code runs actions on the characters), laid out left, right or centre aligned around a
// position. The label owns its characters; once they are children of its parent object, the parent deletes
// them with itself and the label lets go of them at its end.

#include <list>
#include <memory>
#include <string>

#include "engine/math/Color.h"
#include "engine/math/Vec2.h"

namespace DEVizedu2 {

class Font;
class Mesh;
class GameObject;

enum class LabelAlignment : int {
    Left = 0,   // the text starts at the position
    Right = 1,  // the text ends at the position
    Center = 2, // the text is centred on the position
};

struct LabelCharacter {
    char letter = ' ';           // the key of the glyph the character shows
    std::unique_ptr<GameObject> node; // its textured node
};

class Label {
public:
    // The font of that file, white, scale (1, 1), centred at (0, 0), visible, in the world; then the text.
    Label(const std::string& fontFile, const std::string& text);
    Label(const Label&) = delete;
    Label& operator=(const Label&) = delete;
    // Deletes the characters unless the label has a parent, whose children they are.
    virtual ~Label();

    // A different text rebuilds the characters, scales and lays them out; the same text changes nothing. A
    // letter the font lacks shows the space; with no space either it is left out.
    void setText(const std::string& text);
    // Each character is its glyph's size times (x, y): the text is y high. Lays the characters out again.
    void setScale(float x, float y);
    void setDepth(float z);
    void setColor(float r, float g, float b, float a);
    // Every character leaves its parent and becomes a child of `parent`.
    void attachToParent();
    // The characters become HUD drawables, now and after every later setText.
    void moveToHud();
    // Places the characters side by side on `position` by `alignment`.
    void updateLayout();

    std::shared_ptr<Font> font; // empty when the font file does not open
    Color color{1.0f, 1.0f, 1.0f, 1.0f};
    Vec2 position; // in the characters' space: the world, HUD units, or the parent's
    Vec2 scale{1.0f, 1.0f};
    float depth = 0.0f; // the last value given to setDepth
    bool visible = true;
    bool hud = false;
    LabelAlignment alignment = LabelAlignment::Center;
    GameObject* parent = nullptr; // set by the owner before attachToParent
    std::string text;
    std::list<LabelCharacter> characters; // in text order

private:
    void deleteCharacters();
    void rebuildCharacters();
    void setUpCharacter(GameObject& node, Mesh* glyphMesh);
};

} // namespace DEVizedu2
