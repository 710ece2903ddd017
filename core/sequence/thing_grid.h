// The things of one world found by place: each thing stands in the square
// cell of the map that holds its place, so a part of the map is searched by
// the cells it covers, not by walking every thing. An area (a trigger's, a
// marker's) larger than a cell is kept apart and tested by its bounds.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "core/sequence/world_thing.h"

namespace tolvane3 {

// A part of the map: metres east and north, the edges included.
struct MapBox {
    double west = 0, south = 0, east = 0, north = 0;
};

// How far an area reaches from its place in any direction: the half
// diagonal of its outline, whatever its turn; 0 for a point.
double AreaReach(const WorldThing& thing);

// What a search finds of a thing: where it stands and what it is, kept
// together in its cell. The things themselves, with their texts, are far
// larger and lie scattered in memory; most searches need no more than this.
struct ThingSpot {
    double east = 0, north = 0, height = 0;
    double reach = 0;  // AreaReach
    std::uint32_t thing = 0;
    ThingKind kind = ThingKind::Object;
    ThingSide side = ThingSide::Unknown;
    ThingShape shape = ThingShape::Point;

    WorldPlace Place() const { return {east, north, height}; }
    bool Meets(const MapBox& box) const {
        return east + reach >= box.west && east - reach <= box.east && north + reach >= box.south &&
               north - reach <= box.north;
    }
};

class ThingGrid {
public:
    // The finest cell; a map spread far wider than its things is cut into
    // coarser cells, so that the cells stay few beside the things.
    static constexpr double CellSize = 64;  // m

    ThingGrid() = default;
    explicit ThingGrid(std::vector<WorldThing> things);

    const std::vector<WorldThing>& Things() const { return things_; }

    // Every thing whose place lies in `box`, and every area that may reach
    // into it, each once, in no particular order.
    std::vector<ThingSpot> Meeting(const MapBox& box) const;
    // Calls `visit(spot)` with each of them, in the same order: a search
    // that keeps few of them, or more than a spot of each, makes no list of
    // all first.
    template <class Visit>
    void ForEachMeeting(const MapBox& box, Visit visit) const;

private:
    // The rows of cells a search of `box` asks, and in each the columns,
    // its edges included; none for a box turned inside out or beside all
    // cells.
    struct CellRange {
        std::int64_t west, east, south, north;
    };
    std::optional<CellRange> CellsFor(const MapBox& box) const;
    std::int64_t CellOf(double metres, double origin) const;

    std::vector<WorldThing> things_;
    // The spots of the cells, row after row and in each row cell after
    // cell: a search reads each row of its cells as one run.
    std::vector<ThingSpot> spots_;
    std::vector<std::uint32_t> cellStart_;  // per cell its first spot; one more at the end
    std::vector<ThingSpot> large_;          // areas reaching beyond a cell, and places too far out for a cell
    double cellSize_ = CellSize, west_ = 0, south_ = 0;
    std::int64_t columns_ = 0, rows_ = 0;
};

template <class Visit>
void ThingGrid::ForEachMeeting(const MapBox& box, Visit visit) const {
    if (!(box.west <= box.east && box.south <= box.north)) return;
    for (const ThingSpot& entry : large_)
        if (entry.Meets(box)) visit(entry);
    const std::optional<CellRange> cells = CellsFor(box);
    if (!cells) return;
    for (std::int64_t row = cells->south; row <= cells->north; ++row) {
        const auto first = static_cast<std::size_t>(row * columns_ + cells->west);
        const auto last = static_cast<std::size_t>(row * columns_ + cells->east + 1);
        for (std::size_t i = cellStart_[first]; i < cellStart_[last]; ++i)
            if (spots_[i].Meets(box)) visit(spots_[i]);
    }
}

}  // namespace tolvane3
