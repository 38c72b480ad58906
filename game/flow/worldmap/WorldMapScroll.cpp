// Extends WorldMap (WorldMap.h).
// The scroll at the top of the world map: two rolls either side of a strip of paper that stretches between
// them, unrolling on the selected level's picture and rolling up again while the avatar walks.

#include "engine/actions/Easing.h"
#include "engine/actions/GraphicsActions.h"
#include "engine/actions/ScriptActions.h"
#include "engine/actions/TransformActions.h"
#include "engine/core/Delegate.h"
#include "engine/graphics/TexturedNode.h"
#include "engine/objects/TransformComponent.h"
#include "engine/sound/Sound.h"
#include "game/flow/level/HudLayer.h"
#include "game/flow/worldmap/WorldMap.h"
#include "game/flow/worldmap/WorldMapObjects.h"

namespace ZarkinVask {

using namespace DEVizedu2;
using Objects::TexturedNode;

namespace {

constexpr const char* ScrollSideTexture = "Resources/Textures/Scroll_SideWorldMap.png";
constexpr const char* ScrollMiddleTexture = "Resources/Textures/Scroll_MiddleWorldMap.png";
constexpr float ScrollSideWidth = 29.0f;
constexpr float ScrollSideHeight = 116.0f;
constexpr float ScrollMiddleWidth = 256.0f;
constexpr float ScrollMiddleHeight = 64.0f;
constexpr float ScrollY = 300.0f;
constexpr float ScrollClosedRollX = 8.0f; // each roll this far from the centre when closed
constexpr float ScrollRollMargin = 16.0f; // each roll this far past the picture's edge when open
constexpr float ScrollMiddleDepth = -1.0f;
constexpr float ScrollTime = 0.7f;
constexpr float ScrollEaseRate = 2.0f;

constexpr int MainLane = 0;

} // namespace

void WorldMap::buildScroll()
{
    scrollLeft = TexturedNode::create(ScrollSideTexture, ScrollSideWidth, ScrollSideHeight, true);
    scrollRight = TexturedNode::create(ScrollSideTexture, ScrollSideWidth, ScrollSideHeight, true);
    scrollMiddle = TexturedNode::create(ScrollMiddleTexture, ScrollMiddleWidth, ScrollMiddleHeight, true);
    for (TexturedNode* part : {scrollLeft, scrollRight, scrollMiddle}) {
        moveToHud(part);
        attachActions(part);
    }
    place(scrollLeft, {-ScrollClosedRollX, ScrollY});
    place(scrollRight, {ScrollClosedRollX, ScrollY});
    place(scrollMiddle, {0.0f, ScrollY});
    // Closed means a paper of width 0 at full height: openScroll and closeScroll read the height
    // back from this scale and animate the width only.
    if (TransformComponent* middle = transformOf(scrollMiddle)) {
        middle->scale = {0.0f, ScrollMiddleHeight};
        middle->zOrder = ScrollMiddleDepth;
    }
}

// Reads selectedNode when the queued call runs, not when openScroll queues it, so the picture
// shown is that of the node selected at that moment.
void WorldMap::showLevelPicture()
{
    setVisible(pictureOf(selectedNode), true);
}

// Works on previousNode, so that node must be set by the time the paper has rolled up. While it is
// null, pictureOf gives null and nothing changes.
void WorldMap::hideLevelPicture()
{
    setVisible(pictureOf(previousNode), false);
}

void WorldMap::openScroll()
{
    // The picture's scale is taken as its size in units. Without a picture the width is 0 and the
    // scroll still opens, to a paper of 2 * 16 = 32 units.
    const TransformComponent* picture = transformOf(pictureOf(selectedNode));
    const float width = picture ? picture->scale.x : 0.0f;
    const TransformComponent* middle = transformOf(scrollMiddle);
    const float height = middle ? middle->scale.y : 0.0f;

    // Done at once rather than queued, so the paper can be seen while it widens; closeScroll
    // changes its visibility after narrowing it.
    setVisible(scrollMiddle, true);
    // For a picture 200 units wide the rolls go to -116 and 116 and the paper to a width of 232,
    // so its edges end at the rolls' positions.
    const float rollX = width / 2.0f + ScrollRollMargin;
    addAction(scrollLeft, new EaseInOut(new MoveTo(scrollLeft, ScrollTime, -rollX, ScrollY, false), ScrollEaseRate),
              MainLane);
    addAction(scrollRight, new EaseInOut(new MoveTo(scrollRight, ScrollTime, rollX, ScrollY, false), ScrollEaseRate),
              MainLane);
    addAction(scrollMiddle,
              new EaseInOut(new ScaleTo(scrollMiddle, ScrollTime, width + 2.0f * ScrollRollMargin, height, true),
                            ScrollEaseRate),
              MainLane);
    // The paper's ScaleTo is blocking, so this call waits on the same lane until the paper is
    // fully spread after 0.7 s. The rolls move meanwhile on their own lists.
    addAction(scrollMiddle, new CallFunc(Delegate<void()>(this, &WorldMap::showLevelPicture)), MainLane);
    playSound(scrollOpenSound);
}

void WorldMap::closeScroll()
{
    const TransformComponent* middle = transformOf(scrollMiddle);
    const float height = middle ? middle->scale.y : 0.0f;

    addAction(scrollLeft,
              new EaseInOut(new MoveTo(scrollLeft, ScrollTime, -ScrollClosedRollX, ScrollY, false), ScrollEaseRate),
              MainLane);
    addAction(scrollRight,
              new EaseInOut(new MoveTo(scrollRight, ScrollTime, ScrollClosedRollX, ScrollY, false), ScrollEaseRate),
              MainLane);
    addAction(scrollMiddle, new EaseInOut(new ScaleTo(scrollMiddle, ScrollTime, 0.0f, height, true), ScrollEaseRate),
              MainLane);
    // Queued behind the blocking ScaleTo, so the picture stays up until the paper has narrowed to
    // nothing.
    addAction(scrollMiddle, new ToggleVisible(scrollMiddle, false), MainLane);
    addAction(scrollMiddle, new CallFunc(Delegate<void()>(this, &WorldMap::hideLevelPicture)), MainLane);
    playSound(scrollCloseSound);
}


// Relies on pictures having the same order as nodes. For null or an unknown node, nodeIndex gives
// nodes.size() + 1, which the bounds check turns into null.
TexturedNode* WorldMap::pictureOf(const WorldMapNode* node) const
{
    const unsigned index = nodeIndex(node);
    return index < pictures.size() ? pictures[index] : nullptr;
}

} // namespace ZarkinVask
