#include "engine/graphics/OpaqueCover.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/graphics/DX9Handles.h"
#include "engine/graphics/GraphicsComponent.h"
#include "engine/graphics/Mesh.h"

namespace DEVizedu2 {

namespace {

// How far inside a cell's edge a pixel centre must lie to count as covered: the device snaps vertices to a
// fraction of a pixel, so a centre closer to the edge than this may fall either way.
constexpr float EdgeMargin = 1.0f / 32.0f;
// How far apart, in pixels, the edges of neighbouring cells may be and still meet: each cell is placed by its
// own matrix, so a shared edge comes out a rounding error apart, far below the device's vertex snapping.
constexpr float SeamTolerance = 1.0f / 256.0f;

// True when the mesh is the quad from (-0.5, -0.5) to (0.5, 0.5) at one depth, as tile cells are.
bool unitQuad(const Mesh& mesh)
{
    if (mesh.vertices.size() != 4 || mesh.triangles.size() != 2) {
        return false;
    }
    int corners = 0;
    for (const MeshVertex& vertex : mesh.vertices) {
        if (std::fabs(vertex.x) != 0.5f || std::fabs(vertex.y) != 0.5f || vertex.z != mesh.vertices[0].z) {
            return false;
        }
        corners |= 1 << ((vertex.x > 0.0f ? 1 : 0) + (vertex.y > 0.0f ? 2 : 0));
    }
    return corners == 0xF;
}

// The texels linear filtering reads for texture coordinates from low to high over `size` texels, clamped
// to the edge as the samplers are: [first, last].
std::array<int, 2> texelsReached(float low, float high, int size)
{
    const double first = std::floor(static_cast<double>(low) * size - 0.5);
    const double last = std::floor(static_cast<double>(high) * size - 0.5) + 1.0;
    return {static_cast<int>(std::clamp(first, 0.0, size - 1.0)), static_cast<int>(std::clamp(last, 0.0, size - 1.0))};
}

// Whether the mesh, drawn with the texture, writes only opaque texels; worked out once per mesh and texture.
bool meshCovers(const Mesh& mesh, DX9Mesh& deviceMesh, const DX9Texture& texture, platform::DrawDevice& device)
{
    if (deviceMesh.coverTexture == texture.texture) {
        return deviceMesh.covers;
    }
    deviceMesh.coverTexture = texture.texture;
    deviceMesh.covers = false;
    if (!unitQuad(mesh) || texture.width <= 0 || texture.height <= 0) {
        return false;
    }
    float uLow = mesh.vertices[0].u;
    float uHigh = uLow;
    float vLow = mesh.vertices[0].v;
    float vHigh = vLow;
    for (const MeshVertex& vertex : mesh.vertices) {
        uLow = std::min(uLow, vertex.u);
        uHigh = std::max(uHigh, vertex.u);
        vLow = std::min(vLow, vertex.v);
        vHigh = std::max(vHigh, vertex.v);
    }
    const std::array<int, 2> columns = texelsReached(uLow, uHigh, texture.width);
    const std::array<int, 2> rows = texelsReached(vLow, vHigh, texture.height);
    deviceMesh.covers = device.opaqueTexels(
        texture.texture, {columns[0], rows[0], columns[1] - columns[0] + 1, rows[1] - rows[0] + 1});
    return deviceMesh.covers;
}

} // namespace

void OpaqueCover::build(const MemberList<GraphicsComponent>& drawables, const Shader* tileShader,
                        const Matrix4& viewProjection, const platform::Rect& viewport, platform::DrawDevice& device,
                        const Drawn& drawn)
{
    cells.clear();
    clips.clear();
    if (!tileShader || viewport.width <= 0 || viewport.height <= 0) {
        return;
    }
    std::size_t place = 0;
    for (GraphicsComponent* drawable : drawables) {
        const std::size_t here = place++;
        if (drawable->shader.get() != tileShader || !drawable->visible || drawable->hud) {
            continue;
        }
        if (std::optional<Cell> cell = cellOf(*drawable, viewProjection, viewport, device, drawn)) {
            cell->place = here;
            cells.push_back(*cell);
        }
    }
    // One depth's cells together, each row of cells together, left to right.
    std::sort(cells.begin(), cells.end(), [](const Cell& a, const Cell& b) {
        if (a.depth != b.depth) {
            return a.depth < b.depth;
        }
        if (a.top != b.top) {
            return a.top < b.top;
        }
        if (a.bottom != b.bottom) {
            return a.bottom < b.bottom;
        }
        return a.left < b.left;
    });
    for (std::size_t first = 0; first < cells.size();) {
        std::size_t last = first;
        std::size_t firstPlace = cells[first].place;
        while (last < cells.size() && cells[last].depth == cells[first].depth) {
            firstPlace = std::min(firstPlace, cells[last].place);
            ++last;
        }
        if (std::optional<platform::Rect> area = uncoveredRows(first, last, viewport)) {
            clips.push_back({firstPlace, *area});
        }
        first = last;
    }
    // Later clips narrow earlier ones: a draw before both is hidden wherever either covers.
    std::sort(clips.begin(), clips.end(), [](const Clip& a, const Clip& b) { return a.firstPlace < b.firstPlace; });
    for (std::size_t i = clips.size(); i-- > 1;) {
        platform::Rect& earlier = clips[i - 1].area;
        const platform::Rect& later = clips[i].area;
        const int top = std::max(earlier.y, later.y);
        const int bottom = std::min(earlier.y + earlier.height, later.y + later.height);
        earlier.y = top;
        earlier.height = std::max(bottom - top, 0);
    }
}

std::optional<platform::Rect> OpaqueCover::clipBefore(std::size_t place) const
{
    auto after = std::lower_bound(clips.begin(), clips.end(), place,
                                  [](const Clip& clip, std::size_t wanted) { return clip.firstPlace < wanted; });
    if (after == clips.end()) {
        return std::nullopt;
    }
    return after->area;
}

std::optional<OpaqueCover::Cell> OpaqueCover::cellOf(GraphicsComponent& drawable, const Matrix4& viewProjection,
                                                     const platform::Rect& viewport, platform::DrawDevice& device,
                                                     const Drawn& drawn) const
{
    const Mesh* mesh = drawable.getMesh();
    DX9Mesh* meshOnDevice = deviceMesh(mesh);
    const DX9Texture* texture = deviceTexture(drawable.texture.get());
    if (!mesh || !meshOnDevice || !meshOnDevice->buffers || !texture || !texture->texture || drawable.color.a < 1.0f ||
        drawable.uvOffset.x != 0.0f || drawable.uvOffset.y != 0.0f ||
        !meshCovers(*mesh, *meshOnDevice, *texture, device) || !drawn(drawable)) {
        return std::nullopt;
    }
    // The quad's corners as the device places them; only a quad that stays upright and unskewed on the
    // screen, with one w for all of it, is a rectangle of pixels.
    const Matrix4 placed = drawable.worldMatrix() * viewProjection;
    if (placed.at(0, 1) != 0.0f || placed.at(1, 0) != 0.0f || placed.at(0, 3) != 0.0f || placed.at(1, 3) != 0.0f) {
        return std::nullopt;
    }
    const float z = mesh->vertices[0].z;
    const std::array<float, 4> low = std::array<float, 4>{-0.5f, -0.5f, z, 1.0f} * placed;
    const std::array<float, 4> high = std::array<float, 4>{0.5f, 0.5f, z, 1.0f} * placed;
    if (!(low[3] > 0.0f) || !(high[3] > 0.0f)) {
        return std::nullopt;
    }
    const auto pixelX = [&](const std::array<float, 4>& clip) {
        return static_cast<float>(viewport.x) + (clip[0] / clip[3] + 1.0f) * 0.5f * static_cast<float>(viewport.width);
    };
    const auto pixelY = [&](const std::array<float, 4>& clip) {
        return static_cast<float>(viewport.y) + (1.0f - clip[1] / clip[3]) * 0.5f * static_cast<float>(viewport.height);
    };
    Cell cell;
    cell.depth = drawable.depth;
    cell.left = std::min(pixelX(low), pixelX(high));
    cell.right = std::max(pixelX(low), pixelX(high));
    cell.top = std::min(pixelY(low), pixelY(high));
    cell.bottom = std::max(pixelY(low), pixelY(high));
    // Only numbers sort: a cell anywhere else hides nothing.
    if (!std::isfinite(cell.depth) || !std::isfinite(cell.left) || !std::isfinite(cell.right) ||
        !std::isfinite(cell.top) || !std::isfinite(cell.bottom)) {
        return std::nullopt;
    }
    return cell;
}

std::optional<platform::Rect> OpaqueCover::uncoveredRows(std::size_t first, std::size_t last,
                                                         const platform::Rect& viewport)
{
    const float viewLeft = static_cast<float>(viewport.x) + 0.5f - EdgeMargin;
    const float viewRight = static_cast<float>(viewport.x + viewport.width) - 0.5f + EdgeMargin;
    // The spans of cell rows that reach across the viewport, top to bottom (the cells are sorted so).
    bands.clear();
    for (std::size_t row = first; row < last;) {
        std::size_t end = row;
        float reach = cells[row].left;
        bool joined = cells[row].left <= viewLeft;
        while (end < last && cells[end].top == cells[row].top && cells[end].bottom == cells[row].bottom) {
            joined = joined && cells[end].left <= reach + SeamTolerance;
            reach = std::max(reach, cells[end].right);
            ++end;
        }
        if (joined && reach >= viewRight) {
            if (!bands.empty() && cells[row].top <= bands.back().second + SeamTolerance) {
                bands.back().second = std::max(bands.back().second, cells[row].bottom);
            } else {
                bands.emplace_back(cells[row].top, cells[row].bottom);
            }
        }
        row = end;
    }
    if (bands.empty()) {
        return std::nullopt;
    }
    // Pixel rows whose centres lie inside a band, by the margin.
    rowCovered.assign(static_cast<std::size_t>(viewport.height), 0);
    for (const auto& [bandTop, bandBottom] : bands) {
        const double top = static_cast<double>(bandTop) + EdgeMargin - viewport.y;
        const double bottom = static_cast<double>(bandBottom) - EdgeMargin - viewport.y;
        const double from = std::max(std::ceil(top - 0.5), 0.0);
        const double to = std::min(std::floor(bottom - 0.5), viewport.height - 1.0);
        for (double pixelRow = from; pixelRow <= to; ++pixelRow) {
            rowCovered[static_cast<std::size_t>(pixelRow)] = 1;
        }
    }
    const auto firstOpen = std::find(rowCovered.begin(), rowCovered.end(), 0);
    if (firstOpen == rowCovered.end()) {
        return platform::Rect{viewport.x, viewport.y, viewport.width, 0};
    }
    const auto lastOpen = std::find(rowCovered.rbegin(), rowCovered.rend(), 0);
    const int top = static_cast<int>(firstOpen - rowCovered.begin());
    const int bottom = static_cast<int>(rowCovered.rend() - lastOpen); // one past the last open row
    if (top == 0 && bottom == viewport.height) {
        return std::nullopt; // covered rows only in the middle: the clip would keep every row
    }
    return platform::Rect{viewport.x, viewport.y + top, viewport.width, bottom - top};
}

} // namespace DEVizedu2
