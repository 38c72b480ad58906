#pragma once
// The rows of a viewport that opaque tile cells hide from everything drawn before them. The tile shader's
// alpha is the texture's times the colour's, so a cell whose texels (as far as filtering reaches) and colour
// are all opaque replaces every pixel it draws: whatever was drawn there earlier cannot show. The renderer
// clips the earlier draws to the rows left uncovered, so they do not fill pixels that are painted over in
// the same frame; the frame's pixels stay the same. Only whole rows count: rows in which the cells of one
// depth reach across the viewport's full width without a gap.

#include <cstddef>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "engine/core/ListPlace.h"
#include "engine/math/Matrix4.h"
#include "platform/DrawDevice.h"

namespace DEVizedu2 {

class GraphicsComponent;
class Shader;

class OpaqueCover {
public:
    // Whether a drawable is drawn this frame (the renderer's culling).
    using Drawn = std::function<bool(GraphicsComponent&)>;

    // Finds the cover of the drawables, walked in draw order, inside the viewport (back-buffer pixels,
    // origin top left) under the view projection. Cells are the drawables drawn with the tile shader.
    void build(const MemberList<GraphicsComponent>& drawables, const Shader* tileShader, const Matrix4& viewProjection,
               const platform::Rect& viewport, platform::DrawDevice& device, const Drawn& drawn);
    // No cover: nothing is clipped.
    void clear() { clips.clear(); }

    // The area a draw may be clipped to when it is made before the drawable at this place of the walk
    // (counting every drawable of the list, shown or not); nullopt: not clipped. A drawable's own draw comes
    // before the place after its own.
    [[nodiscard]] std::optional<platform::Rect> clipBefore(std::size_t place) const;

private:
    struct Cell {
        float depth = 0.0f;
        std::size_t place = 0; // in the walk
        float left = 0.0f;     // back-buffer pixels, origin top left
        float right = 0.0f;
        float top = 0.0f;
        float bottom = 0.0f;
    };
    // From the first place of a depth's cells on, this area holds every row those and all later depths' cells
    // leave uncovered.
    struct Clip {
        std::size_t firstPlace = 0;
        platform::Rect area;
    };

    // The drawable as a cell of cover: a unit quad of opaque texels and colour, drawn, upright on the screen.
    [[nodiscard]] std::optional<Cell> cellOf(GraphicsComponent& drawable, const Matrix4& viewProjection,
                                             const platform::Rect& viewport, platform::DrawDevice& device,
                                             const Drawn& drawn) const;
    // The rows the cells [first, last) of one depth leave uncovered; nullopt when they cover none.
    [[nodiscard]] std::optional<platform::Rect> uncoveredRows(std::size_t first, std::size_t last,
                                                              const platform::Rect& viewport);

    std::vector<Cell> cells;      // this frame's, reused
    std::vector<std::pair<float, float>> bands; // covered spans of rows, top and bottom, reused
    std::vector<char> rowCovered; // one a viewport row, reused
    std::vector<Clip> clips;      // by first place, each narrowed by every later one
};

} // namespace DEVizedu2
