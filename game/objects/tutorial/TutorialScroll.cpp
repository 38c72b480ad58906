/*
 * Builds a pop-up page out of managed HUD nodes and animates it by pushing actions onto their
 * lists. Loading parses the file, constructs the scroll, which creates its frame and picture, and
 * only then adds the extras. The steps are meant to run as appear, open, close and disappear,
 * because the moves are relative and each step starts from what the one before left behind. They
 * return before their animation has played, so the caller has to space them, whereas hiding and
 * showing the frame take effect at once. A page without a picture keeps a null content node, which
 * the helpers tolerate.
 */
#include "game/objects/tutorial/TutorialScroll.h"

#include "engine/actions/ActionComponent.h"
#include "engine/actions/Easing.h"
#include "engine/actions/GraphicsActions.h"
#include "engine/actions/ScriptActions.h"
#include "engine/actions/TransformActions.h"
#include "engine/graphics/GraphicsComponent.h"
#include "engine/graphics/Sprite.h"
#include "engine/graphics/TexturedNode.h"
#include "engine/objects/TransformComponent.h"
#include "engine/serialization/JsonFile.h"
#include "engine/serialization/Vec2Json.h"
#include "game/flow/level/HudLayer.h"

namespace ZarkinVask {

namespace {

using DEVizedu2::GameObject;
using DEVizedu2::GraphicsComponent;
using DEVizedu2::Vec2;
using DEVizedu2::VirtualReader;

constexpr float EaseRate = 2.0f;
constexpr int StepLane = 0;

// Null passes through here and through placeOf, so callers can hand over content without checking
// whether the page has a picture.
GraphicsComponent* lookOf(GameObject* node)
{
    return node ? node->getComponent<GraphicsComponent>() : nullptr;
}

DEVizedu2::TransformComponent* placeOf(GameObject* node)
{
    return node ? node->getComponent<DEVizedu2::TransformComponent>() : nullptr;
}

void setVisible(GameObject* node, bool visible)
{
    if (GraphicsComponent* look = lookOf(node)) {
        look->visible = visible;
    }
}

// The caller gives up the action: it goes to the node's list, or is deleted here when there is no
// node or no list. That lets callers build it inline, even around a null component. Using one lane
// lets a Wait hold back what is pushed after it.
void push(GameObject* node, DEVizedu2::Action* action)
{
    DEVizedu2::ActionComponent* actions = node ? node->getComponent<DEVizedu2::ActionComponent>() : nullptr;
    if (!actions) {
        delete action;
        return;
    }
    actions->addAction(action, StepLane);
}

void fadeIn(GameObject* node)
{
    push(node, new DEVizedu2::EaseOut(new DEVizedu2::FadeIn(lookOf(node), TutorialScroll::StepTime, false), EaseRate));
}

void fadeOut(GameObject* node)
{
    push(node, new DEVizedu2::EaseOut(new DEVizedu2::FadeOut(lookOf(node), TutorialScroll::StepTime, false), EaseRate));
}

void moveBy(GameObject* node, float dx)
{
    push(node, new DEVizedu2::EaseInOut(
                   new DEVizedu2::MoveBy(placeOf(node), TutorialScroll::StepTime, dx, 0.0f, false), EaseRate));
}

void setAlpha(GameObject* node, float alpha)
{
    if (GraphicsComponent* look = lookOf(node)) {
        look->color.a = alpha;
    }
}

// An optional {"x", "y"} member; (0, 0) when absent.
Vec2 readOptionalVec2(VirtualReader& reader, const char* key)
{
    Vec2 value;
    DEVizedu2::readVec2(reader, key, value);
    return value;
}

// Each element of the array key: its file under fileKey, its "Position" and its "Scale".
template <class Add>
void readExtras(VirtualReader& reader, const char* key, const char* fileKey, Add add)
{
    // A missing array simply means no extras. Only an enter that succeeds is paired with a leave,
    // so this return and the continue below skip it; an unpaired leave would put later reads at
    // the wrong level.
    if (!reader.enter(key, VirtualReader::KindArray)) {
        return;
    }
    const unsigned count = reader.size();
    for (unsigned i = 0; i < count; ++i) {
        if (!reader.enterIndex(i, VirtualReader::KindObject)) {
            continue;
        }
        std::string file;
        reader.read(fileKey, file);
        const Vec2 offset = readOptionalVec2(reader, "Position");
        const Vec2 size = readOptionalVec2(reader, "Scale");
        reader.leave();
        add(file, offset, size);
    }
    reader.leave();
}

} // namespace

std::unique_ptr<TutorialScroll> TutorialScroll::load(const std::string& path)
{
    DEVizedu2::JsonFile file(path, "the page shows its frame alone");
    TutorialScrollProperties properties;
    VirtualReader& reader = file.reader();
    const bool readable = file.opened() && reader.isObject();
    if (readable && reader.enter("Properties", VirtualReader::KindObject)) {
        properties.position = readOptionalVec2(reader, "Position");
        properties.contentSize = readOptionalVec2(reader, "Scale");
        reader.read("Image", properties.image);
        // "Images" and "Sprites" are looked up beside "Properties", not inside it, so its level
        // has to be left first.
        reader.leave();
    }
    // The scroll must exist with its final position before the extras are read, since placeExtra
    // adds each offset to that position.
    auto scroll = std::make_unique<TutorialScroll>(properties);
    if (readable) {
        TutorialScroll* page = scroll.get();
        readExtras(reader, "Images", "Image",
                   [page](const std::string& image, Vec2 offset, Vec2 size) { page->addImage(image, offset, size); });
        readExtras(reader, "Sprites", "Sprite", [page](const std::string& animation, Vec2 offset, Vec2 size) {
            page->addSprite(animation, offset, size);
        });
    }
    return scroll;
}

TutorialScroll::TutorialScroll(TutorialScrollProperties properties)
    : imagePath(std::move(properties.image)), position(properties.position), contentSize(properties.contentSize)
{
    build();
}

void TutorialScroll::build()
{
    using DEVizedu2::Objects::TexturedNode;
    leftRoller = TexturedNode::create(RollerTexture, RollerSize.x, RollerSize.y, true);
    rightRoller = TexturedNode::create(RollerTexture, RollerSize.x, RollerSize.y, true);
    paper = TexturedNode::create(PaperTexture, ClosedPaperSize.x, ClosedPaperSize.y, true);
    if (!imagePath.empty()) {
        content = TexturedNode::create(imagePath, contentSize.x, contentSize.y, true);
    }
    for (GameObject* node : allNodes()) {
        // Without an action list, push would delete every step meant for this node, and it would
        // never fade, move or be unveiled.
        attachActions(node);
        moveToHud(node);
    }
    setVisible(paper, true);
    setVisible(content, false);
    // For a width of 29 this gives 13.5. The roller centres then stand 27 apart, so the rollers
    // overlap by 2 and cover the closed paper, which is 8 wide and reaches only 4 to either side
    // of the centre.
    rollerOffset = RollerSize.x * 0.5f - 1.0f;
    const std::pair<GameObject*, Vec2> places[] = {
        {leftRoller, {position.x - rollerOffset, position.y}},
        {rightRoller, {position.x + rollerOffset, position.y}},
        {paper, position},
        {content, position},
    };
    for (const auto& [node, at] : places) {
        if (DEVizedu2::TransformComponent* place = placeOf(node)) {
            place->position = at;
        }
    }
    for (GameObject* roller : {static_cast<GameObject*>(leftRoller), static_cast<GameObject*>(rightRoller)}) {
        if (DEVizedu2::TransformComponent* place = placeOf(roller)) {
            place->zOrder = RollerDepth;
        }
    }
    if (DEVizedu2::TransformComponent* place = placeOf(content)) {
        place->zOrder = ContentDepth;
    }
}

// The offset counts from the scroll's centre: with the scroll at (100, 50), an offset of (20, -10)
// puts the extra at (120, 40). Its depth of 1.05 exceeds not only the page's 0.05 but also the
// rollers' 0.1.
void TutorialScroll::placeExtra(GameObject* node, Vec2 offset)
{
    moveToHud(node);
    setVisible(node, false);
    if (DEVizedu2::TransformComponent* place = placeOf(node)) {
        place->zOrder = ContentDepth + 1.0f;
        place->position = position + offset;
    }
    attachActions(node);
}

void TutorialScroll::addImage(const std::string& image, Vec2 offset, Vec2 size)
{
    DEVizedu2::Objects::TexturedNode* node = DEVizedu2::Objects::TexturedNode::create(image, size.x, size.y, true);
    if (!node) {
        return;
    }
    images.push_back(node);
    placeExtra(node, offset);
}

void TutorialScroll::addSprite(const std::string& animation, Vec2 offset, Vec2 size)
{
    DEVizedu2::Objects::Sprite* node = DEVizedu2::Objects::Sprite::create(animation, size.x, size.y);
    if (!node) {
        return;
    }
    sprites.push_back(node);
    placeExtra(node, offset);
}

std::vector<GameObject*> TutorialScroll::pageNodes() const
{
    std::vector<GameObject*> nodes;
    if (content) {
        nodes.push_back(content);
    }
    nodes.insert(nodes.end(), sprites.begin(), sprites.end());
    nodes.insert(nodes.end(), images.begin(), images.end());
    return nodes;
}

// Collected afresh on each call, so extras added after build are included. Null nodes are left
// out, and the loops over the result need no check.
std::vector<GameObject*> TutorialScroll::allNodes() const
{
    std::vector<GameObject*> nodes;
    for (GameObject* node : {static_cast<GameObject*>(leftRoller), static_cast<GameObject*>(rightRoller),
                             static_cast<GameObject*>(paper)}) {
        if (node) {
            nodes.push_back(node);
        }
    }
    const std::vector<GameObject*> page = pageNodes();
    nodes.insert(nodes.end(), page.begin(), page.end());
    return nodes;
}

// Bypasses the action lists and does not clear them, so a Show still queued on a node could reveal
// it again. Call it once the earlier steps have played out.
void TutorialScroll::hide()
{
    for (GameObject* node : allNodes()) {
        setVisible(node, false);
    }
}

void TutorialScroll::showFrame()
{
    setVisible(leftRoller, true);
    setVisible(rightRoller, true);
    setVisible(paper, true);
}

void TutorialScroll::appear()
{
    const GraphicsComponent* rollerLook = lookOf(leftRoller);
    // The frame and the picture all take the left roller's tint, with white as the fallback, and
    // start from alpha 0. The extras further down keep their own colours and only have their alpha
    // reset.
    const DEVizedu2::Color tint = rollerLook ? rollerLook->color : DEVizedu2::Color{1.0f, 1.0f, 1.0f, 1.0f};
    for (GameObject* node : {static_cast<GameObject*>(leftRoller), static_cast<GameObject*>(rightRoller),
                             static_cast<GameObject*>(paper), static_cast<GameObject*>(content)}) {
        if (GraphicsComponent* look = lookOf(node)) {
            look->color = {tint.r, tint.g, tint.b, 0.0f};
        }
    }
    showFrame();
    for (GameObject* node : {static_cast<GameObject*>(leftRoller), static_cast<GameObject*>(rightRoller),
                             static_cast<GameObject*>(paper), static_cast<GameObject*>(content)}) {
        if (node) {
            fadeIn(node);
        }
    }
    // The extras fade in while still invisible, as the picture does, so that they already have
    // their alpha when open shows them.
    const std::vector<GameObject*> page = pageNodes();
    for (GameObject* extra : page) {
        if (extra != content) {
            setAlpha(extra, 0.0f);
            fadeIn(extra);
        }
    }
}

void TutorialScroll::open()
{
    // For a page 400 wide, travel is 200 + 13.5 = 213.5, which takes each roller centre from 13.5
    // to 227 away from the middle. The paper is given 27 + 400 = 427 more width, twice the travel,
    // so its edges keep pace with the rollers.
    const float travel = contentSize.x * 0.5f + rollerOffset;
    moveBy(leftRoller, -travel);
    moveBy(rightRoller, travel);
    push(paper, new DEVizedu2::EaseInOut(
                    new DEVizedu2::ScaleBy(placeOf(paper), StepTime, 2.0f * rollerOffset + contentSize.x, 0.0f, false),
                    EaseRate));
    push(paper, new DEVizedu2::Show(lookOf(paper), false));
    for (GameObject* node : pageNodes()) {
        // The wait matches the rollers' travel time; without it the page would show over a scroll
        // that is still closed.
        push(node, new DEVizedu2::Wait(StepTime, true));
        push(node, new DEVizedu2::Show(lookOf(node), false));
    }
}

// Undoes open with the same amounts negated, so it relies on exactly one open before it and on
// contentSize and rollerOffset not changing in between. A second close in a row would push the
// rollers past each other.
void TutorialScroll::close()
{
    const float travel = contentSize.x * 0.5f + rollerOffset;
    moveBy(leftRoller, travel);
    moveBy(rightRoller, -travel);
    push(paper, new DEVizedu2::EaseInOut(new DEVizedu2::ScaleBy(placeOf(paper), StepTime,
                                                                -(2.0f * rollerOffset + contentSize.x), 0.0f, true),
                                         EaseRate));
    for (GameObject* node : pageNodes()) {
        push(node, new DEVizedu2::Hide(lookOf(node), false));
    }
}

void TutorialScroll::disappear()
{
    // The page nodes are included although close has hidden them, so the whole scroll ends at
    // alpha 0, and appear is needed before it can be seen again.
    for (GameObject* node : allNodes()) {
        fadeOut(node);
    }
}

} // namespace ZarkinVask
