// Extends WorldMap (WorldMap.h).
// The dotted paths between world-map nodes: a row of pieces every 16 units from one node toward the other,
// wandering at random between the middle line and a high or a low line, plain at both ends.

#include <cmath>

#include "engine/actions/ActionComponent.h"
#include "engine/actions/GraphicsActions.h"
#include "engine/actions/ScriptActions.h"
#include "engine/graphics/GraphicsComponent.h"
#include "engine/graphics/TexturedNode.h"
#include "engine/math/Vec2.h"
#include "engine/objects/TransformComponent.h"
#include "game/flow/level/HudLayer.h"
#include "game/flow/worldmap/WorldMap.h"
#include "engine/math/Random.h"

namespace ZarkinVask {

using namespace DEVizedu2;
using Objects::TexturedNode;

namespace {

// Rows are looked up by the enum's numeric value, so their order must follow PathPieceKind, and a
// new kind needs both a row here and a higher PathPieceKindCount.
struct PieceLook {
    const char* texture;
    float height; // every piece is PathPieceLength wide
};
// By PathPieceKind.
constexpr PieceLook PieceLooks[PathPieceKindCount] = {
    {"Resources/worldmap/edgem.png", 16.0f},    {"Resources/worldmap/edgemtoh.png", 32.0f},
    {"Resources/worldmap/edgeh.png", 32.0f},    {"Resources/worldmap/edgehtom.png", 32.0f},
    {"Resources/worldmap/edgemtol.png", 32.0f}, {"Resources/worldmap/edgel.png", 32.0f},
    {"Resources/worldmap/edgeltom.png", 32.0f},
};

constexpr float PieceDepth = -1.0f;
constexpr float PieceShowInterval = 0.1f; // an animated path grows by a piece every this many seconds
constexpr int MainLane = 0;

TexturedNode* makePiece(PathPieceKind kind)
{
    const PieceLook& look = PieceLooks[static_cast<int>(kind)];
    TexturedNode* piece = TexturedNode::create(look.texture, PathPieceLength, look.height, true);
    attachActions(piece);
    return piece;
}

// Chooses the piece that brings the line back to the middle: a line that ended high comes down,
// one that ended low goes up, and one that already ended on the middle, as after HighToMiddle,
// continues plain.
PathPieceKind closingKind(PathPieceKind kind)
{
    switch (kind) {
    case PathPieceKind::MiddleToHigh:
    case PathPieceKind::High:
        return PathPieceKind::HighToMiddle;
    case PathPieceKind::MiddleToLow:
    case PathPieceKind::Low:
        return PathPieceKind::LowToMiddle;
    default:
        return PathPieceKind::Plain;
    }
}

// Picks at random among the pieces that start where the given one ends, so neighbours join up.
// From the middle there are three choices, from the high or the low line two: stay or return. The
// line cannot jump from high to low without passing the middle.
PathPieceKind wanderingKind(PathPieceKind kind)
{
    switch (kind) {
    case PathPieceKind::Plain:
    case PathPieceKind::HighToMiddle:
    case PathPieceKind::LowToMiddle: {
        constexpr PathPieceKind fromMiddle[] = {PathPieceKind::Plain, PathPieceKind::MiddleToHigh,
                                                PathPieceKind::MiddleToLow};
        return fromMiddle[DEVizedu2::randomBelow(3)];
    }
    case PathPieceKind::MiddleToHigh:
    case PathPieceKind::High:
        return DEVizedu2::randomBelow(2) == 0 ? PathPieceKind::High : PathPieceKind::HighToMiddle;
    case PathPieceKind::MiddleToLow:
    case PathPieceKind::Low:
        return DEVizedu2::randomBelow(2) == 0 ? PathPieceKind::Low : PathPieceKind::LowToMiddle;
    default:
        return PathPieceKind::Plain;
    }
}

} // namespace

TexturedNode* WorldMap::nextPathPiece(PathPieceKind& kind, bool closing)
{
    kind = closing ? closingKind(kind) : wanderingKind(kind);
    return makePiece(kind);
}

void WorldMap::buildPath(WorldMapNode* from, WorldMapNode* to, bool animate)
{
    const Vec2 start{from->x, from->y};
    const Vec2 gap = Vec2{to->x, to->y} - start;
    const float length = gap.length();
    // Nodes at the same place would divide by zero; the zero gap is kept instead, and pieces is
    // then 0.
    const Vec2 along = length != 0.0f ? gap / length : gap;
    // Whole pieces only: a gap of 100 gives 100 / 16 = 6 pieces and leaves the last 4 units bare,
    // and nodes closer than 16 units get no path.
    const int pieces = static_cast<int>(length) / static_cast<int>(PathPieceLength);
    const float angle = std::atan2(to->y - from->y, to->x - from->x);

    PathPieceKind kind = PathPieceKind::Plain;
    for (int i = 0; i < pieces; ++i) {
        TexturedNode* piece = nullptr;
        // Of 6 pieces, 0 and 5 are plain, 1 to 3 wander and 4 closes, so the last one joins on the
        // middle line. kind starts as Plain to match piece 0.
        if (i == 0 || i == pieces - 1) {
            piece = makePiece(PathPieceKind::Plain);
        } else if (i == pieces - 2) {
            piece = nextPathPiece(kind, true);
        } else {
            piece = nextPathPiece(kind, false);
        }
        if (!piece) {
            continue;
        }
        if (auto* transform = piece->getComponent<TransformComponent>()) {
            // Half a piece in, then one piece per step: 8, 24, 40 units from the start.
            transform->position =
                start + along * (PathPieceLength / 2.0f) + along * (PathPieceLength * static_cast<float>(i));
            transform->rotation = angle;
            transform->zOrder = PieceDepth;
        }
        if (animate) {
            if (auto* graphics = piece->getComponent<GraphicsComponent>()) {
                graphics->visible = false;
            }
            auto* actions = piece->getComponent<ActionComponent>();
            // The pieces' lists run side by side, so each waits in proportion to its index: piece
            // 3 appears after 0.3 s. The wait blocks the lane; otherwise Show would run at once.
            actions->addAction(new Wait(PieceShowInterval * static_cast<float>(i), true), MainLane);
            actions->addAction(new Show(piece, false), MainLane);
        }
    }
}

} // namespace ZarkinVask
