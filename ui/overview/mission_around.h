// The open mission as the overview shows it: the thing the target names,
// the mission's things around it, and the findings on the target. The
// things of each scene are put in their grid once, when first shown.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "core/sequence/world_around.h"
#include "ui/mission/mission_targets.h"
#include "ui/overview/world_look.h"

namespace tolvane3::ui {

class MissionAround {
public:
    // A mission anew: its grids are made again when needed.
    void Set(ShownMission mission);
    bool Open() const { return mission_.targets != nullptr; }

    // The mission's things around the thing that `target` names; none when
    // it names none.
    std::optional<ShownWorld> Around(std::string_view target);
    // The findings on the target, added to the overview's.
    void AddFindings(std::vector<Finding>& findings, std::string_view target) const;

private:
    static constexpr std::size_t SceneCount = static_cast<std::size_t>(WorldScene::Other) + 1;
    struct Scene {
        std::shared_ptr<const ThingGrid> grid;
        std::shared_ptr<const ThingTexts> texts;
        std::vector<std::size_t> worldIndex;  // of each of the grid's things, ascending
    };
    const Scene& SceneOf(WorldScene scene);

    ShownMission mission_;
    std::array<std::optional<Scene>, SceneCount> scenes_;
};

}  // namespace tolvane3::ui
