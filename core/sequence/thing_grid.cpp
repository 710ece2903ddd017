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

// At most this many cells for a few things, and four per thing beyond.
constexpr double FewestCellsAllowed = 1024;
constexpr double CellsPerThing = 4;

}  // namespace

double AreaReach(const WorldThing& thing) {
    if (thing.shape == ThingShape::Point) return 0;
    const double reach = std::hypot(thing.a, thing.b);
    return std::isfinite(reach) ? reach : std::numeric_limits<double>::infinity();
}

ThingGrid::ThingGrid(std::vector<WorldThing> things) : things_(std::move(things)) {
    std::vector<ThingSpot> onGrid;
    onGrid.reserve(things_.size());
    double east = -GridLimit, north = -GridLimit;
    west_ = south_ = GridLimit;
    for (std::size_t i = 0; i < things_.size(); ++i) {
        const WorldThing& thing = things_[i];
        const ThingSpot entry{
            thing.place.east, thing.place.north, thing.place.height, AreaReach(thing), static_cast<std::uint32_t>(i),
            thing.kind,       thing.side,        thing.shape};
        if (!OnGrid(entry.east) || !OnGrid(entry.north) || !std::isfinite(entry.reach)) {
            large_.push_back(entry);
            continue;
        }
        onGrid.push_back(entry);
        west_ = std::min(west_, entry.east);
        east = std::max(east, entry.east);
        south_ = std::min(south_, entry.north);
        north = std::max(north, entry.north);
    }
    if (onGrid.empty()) return;
    const double allowed = std::max(FewestCellsAllowed, CellsPerThing * static_cast<double>(onGrid.size()));
    const auto across = [&](double extent) { return std::floor(extent / cellSize_) + 1; };
    while (across(east - west_) * across(north - south_) > allowed) cellSize_ *= 2;
    columns_ = static_cast<std::int64_t>(across(east - west_));
    rows_ = static_cast<std::int64_t>(across(north - south_));

    // Spots sorted by their cell, row after row; areas larger than a cell
    // stand apart.
    const auto cellIndex = [&](const ThingSpot& spot) {
        return static_cast<std::size_t>(CellOf(spot.north, south_) * columns_ + CellOf(spot.east, west_));
    };
    cellStart_.assign(static_cast<std::size_t>(columns_ * rows_) + 1, 0);
    std::vector<ThingSpot> small;
    small.reserve(onGrid.size());
    for (const ThingSpot& spot : onGrid) {
        if (spot.reach > cellSize_) {
            large_.push_back(spot);
            continue;
        }
        small.push_back(spot);
        ++cellStart_[cellIndex(spot) + 1];
    }
    for (std::size_t cell = 1; cell < cellStart_.size(); ++cell) cellStart_[cell] += cellStart_[cell - 1];
    spots_.resize(small.size());
    std::vector<std::uint32_t> next(cellStart_.begin(), cellStart_.end() - 1);
    for (const ThingSpot& spot : small) spots_[next[cellIndex(spot)]++] = spot;
}

std::int64_t ThingGrid::CellOf(double metres, double origin) const {
    const double cell = std::floor((metres - origin) / cellSize_);
    // Beyond the cells on either side (a box may reach anywhere): one cell
    // past the edge, so that the range is empty or clamped.
    if (!(cell >= -1)) return -1;
    const double last = static_cast<double>(std::max(columns_, rows_));
    return cell > last ? static_cast<std::int64_t>(last) : static_cast<std::int64_t>(cell);
}

std::optional<ThingGrid::CellRange> ThingGrid::CellsFor(const MapBox& box) const {
    if (spots_.empty()) return std::nullopt;
    // Small areas stand in the cell of their place and reach at most a cell
    // beyond it.
    const CellRange range{std::max<std::int64_t>(CellOf(box.west - cellSize_, west_), 0),
                          std::min(CellOf(box.east + cellSize_, west_), columns_ - 1),
                          std::max<std::int64_t>(CellOf(box.south - cellSize_, south_), 0),
                          std::min(CellOf(box.north + cellSize_, south_), rows_ - 1)};
    if (range.west > range.east || range.south > range.north) return std::nullopt;
    return range;
}

std::vector<ThingSpot> ThingGrid::Meeting(const MapBox& box) const {
    std::vector<ThingSpot> found;
    ForEachMeeting(box, [&found](const ThingSpot& spot) { found.push_back(spot); });
    return found;
}

}  // namespace tolvane3
