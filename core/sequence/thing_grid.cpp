#include "core/sequence/thing_grid.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace tolvane3 {

namespace {

// Cells are numbered within this many metres of the map's origin; a place
// beyond it (no map is that large) is kept with the large areas.
constexpr double GridLimit = 1e9;

bool OnGrid(double metres) { return std::abs(metres) <= GridLimit; }

std::int64_t CellOf(double metres) { return static_cast<std::int64_t>(std::floor(metres / ThingGrid::CellSize)); }

}  // namespace

double AreaReach(const WorldThing& thing) {
    if (thing.shape == ThingShape::Point) return 0;
    const double reach = std::hypot(thing.a, thing.b);
    return std::isfinite(reach) ? reach : std::numeric_limits<double>::infinity();
}

std::int64_t ThingGrid::Key(std::int64_t column, std::int64_t row) {
    // Cells stay within ±2^24 of the origin: both fit 32 bits each.
    return (column << 32) ^ (row & 0xFFFFFFFF);
}

ThingGrid::ThingGrid(std::vector<WorldThing> things) : things_(std::move(things)) {
    for (std::size_t i = 0; i < things_.size(); ++i) {
        const WorldThing& thing = things_[i];
        const ThingSpot entry{
            thing.place.east, thing.place.north, thing.place.height, AreaReach(thing), static_cast<std::uint32_t>(i),
            thing.kind,       thing.side,        thing.shape};
        if (entry.reach > CellSize || !OnGrid(entry.east) || !OnGrid(entry.north)) {
            large_.push_back(entry);
            continue;
        }
        const std::int64_t column = CellOf(entry.east), row = CellOf(entry.north);
        cells_[Key(column, row)].push_back(entry);
        if (lastColumn_ < firstColumn_) {
            firstColumn_ = lastColumn_ = column;
            firstRow_ = lastRow_ = row;
        }
        firstColumn_ = std::min(firstColumn_, column);
        lastColumn_ = std::max(lastColumn_, column);
        firstRow_ = std::min(firstRow_, row);
        lastRow_ = std::max(lastRow_, row);
    }
}

std::optional<ThingGrid::CellRange> ThingGrid::CellsFor(const MapBox& box) const {
    if (!(box.west <= box.east && box.south <= box.north)) return std::nullopt;
    // Small areas stand in the cell of their place and reach at most a cell
    // beyond it.
    const auto clampedCell = [](double metres, std::int64_t low, std::int64_t high) {
        return std::clamp(CellOf(std::clamp(metres, -GridLimit, GridLimit)), low, high);
    };
    CellRange range{clampedCell(box.west - CellSize, firstColumn_, lastColumn_ + 1),
                    clampedCell(box.east + CellSize, firstColumn_ - 1, lastColumn_),
                    clampedCell(box.south - CellSize, firstRow_, lastRow_ + 1),
                    clampedCell(box.north + CellSize, firstRow_ - 1, lastRow_), false};
    // A box over more cells than hold things: each cell that holds some.
    const double cells =
        static_cast<double>(range.east - range.west + 1) * static_cast<double>(range.north - range.south + 1);
    range.everyCell = cells > static_cast<double>(cells_.size());
    return range;
}

std::vector<ThingSpot> ThingGrid::Meeting(const MapBox& box) const {
    std::vector<ThingSpot> found;
    ForEachMeeting(box, [&found](const ThingSpot& spot) { found.push_back(spot); });
    return found;
}

}  // namespace tolvane3
