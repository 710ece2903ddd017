/*
 * Finds the thing a target names and pairs its place with the grid and texts of its scene. Around
 * looks the thing up, then SceneOf builds that scene's grid on first use and keeps it for later
 * calls. Set drops the kept grids when the mission comes with other targets.
 */
#include "ui/overview/mission_around.h"

#include <algorithm>

#include "core/mission/mission_findings.h"

namespace tolvane3::ui {

void MissionAround::Set(ShownMission mission) {
    // Compared before the move overwrites the old mission; a new site with the same targets keeps
    // the grids.
    if (mission.targets != mission_.targets) scenes_ = {};
    mission_ = std::move(mission);
}

const MissionAround::Scene& MissionAround::SceneOf(WorldScene scene) {
    std::optional<Scene>& kept = scenes_[static_cast<std::size_t>(scene)];
    if (!kept) {
        const MissionWorld& world = *mission_.targets->World();
        std::vector<WorldThing> things;
        std::vector<std::size_t> index;
        for (std::size_t i = 0; i < world.things.size(); ++i) {
            if (world.things[i].scene != scene) continue;
            things.push_back(world.Drawn(i));
            index.push_back(i);
        }
        // Must read the things before they are moved into the grid.
        auto texts = TextsOf(things);
        kept = Scene{std::make_shared<const ThingGrid>(std::move(things)), std::move(texts), std::move(index)};
    }
    return *kept;
}

std::optional<ShownWorld> MissionAround::Around(std::string_view target) {
    if (!Open() || mission_.targets->World() == nullptr) return std::nullopt;
    const std::size_t found = mission_.targets->Find(target, mission_.site);
    if (found == NoThing) return std::nullopt;
    const MissionThing& thing = mission_.targets->World()->things[found];
    const Scene& scene = SceneOf(thing.scene);
    // The thing is in its own scene's list, so the search hits it: 5 in {2, 5, 9} gives position
    // 1.
    const auto at = std::lower_bound(scene.worldIndex.begin(), scene.worldIndex.end(), found);
    return ShownWorld{{scene.grid, thing.place, static_cast<std::size_t>(at - scene.worldIndex.begin())}, scene.texts};
}

void MissionAround::AddFindings(std::vector<Finding>& findings, std::string_view target) const {
    if (Open()) AddTargetFindings(findings, *mission_.targets, target, mission_.site);
}

}  // namespace tolvane3::ui
