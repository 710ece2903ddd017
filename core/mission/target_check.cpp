#include "core/mission/target_check.h"

#include <algorithm>

#include "core/mission/name_case.h"

namespace tolvane3 {

namespace {

constexpr int TargetField = 0;

bool LessIgnoringCase(std::string_view a, std::string_view b) {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                        [](char x, char y) { return LowerAscii(x) < LowerAscii(y); });
}

bool IsNameCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
           static_cast<unsigned char>(c) >= 0x80;
}

// A name the game could know an object by, rather than an expression
// ("leader gruppe1", "vehicle player") that only the game can work out.
bool IsName(std::string_view target) {
    return !target.empty() && !(target[0] >= '0' && target[0] <= '9') &&
           std::all_of(target.begin(), target.end(), IsNameCharacter);
}

bool IsScene(const CallSite& site) { return site.place && site.place->scene != WorldScene::Other; }

bool InInitLine(const CallSite& site) { return site.place && SameName(site.field, "init"); }

std::string_view SceneWords(WorldScene scene) {
    switch (scene) {
        case WorldScene::Mission: return "in der Mission";
        case WorldScene::Intro: return "im Intro";
        case WorldScene::OutroWin: return "im Outro (Sieg)";
        case WorldScene::OutroLoose: return "im Outro (Niederlage)";
        case WorldScene::Other: break;
    }
    return "außerhalb von Mission, Intro und Outro";
}

std::string Subject(std::string_view target) { return "Ziel: „" + std::string(target) + "“"; }

// The scenes are worlds of their own: a name of the mission is none of
// its intro.
std::string OnlyInAnotherScene(std::string_view target, WorldScene here, WorldScene there) {
    return Subject(target) + " gibt es " + std::string(SceneWords(here)) + " nicht, nur " +
           std::string(SceneWords(there)) + ".";
}

Finding Error(std::string text) { return {FindingKind::Error, {TargetField}, std::move(text)}; }
Finding Hint(std::string text) { return {FindingKind::Hint, {TargetField}, std::move(text)}; }

}  // namespace

CallSite SiteOfCall(const MissionText& text, std::size_t call) {
    CallSite site;
    if (text.world && call < text.world->calls.size()) site.place = text.world->calls[call];
    if (call < text.calls.size()) site.field = text.calls[call].field;
    return site;
}

MissionTargets::MissionTargets(std::shared_ptr<const MissionWorld> world) : world_(std::move(world)) {
    if (!world_) return;
    for (std::size_t i = 0; i < world_->things.size(); ++i) {
        const MissionThing& thing = world_->things[i];
        if (thing.kind != ThingKind::Unit && thing.kind != ThingKind::Object) continue;
        if (thing.name.size > 0) byName_.push_back({world_->Name(i), i});
        if (thing.player == PlayerRole::Player) players_.push_back(i);
        if (thing.player == PlayerRole::Playable) playables_.push_back(i);
    }
    std::stable_sort(byName_.begin(), byName_.end(),
                     [](const Named& a, const Named& b) { return LessIgnoringCase(a.name, b.name); });
}

void MissionTargets::AddAssignments(std::string_view file, const std::vector<AssignedName>& names) {
    for (const AssignedName& made : names)
        made_.try_emplace(FoldedName(made.name), NameMadeAt{std::string(file), made.line});
}

std::vector<std::size_t> MissionTargets::ThingsNamed(std::string_view name) const {
    const auto [first, last] =
        std::equal_range(byName_.begin(), byName_.end(), Named{name, NoThing},
                         [](const Named& a, const Named& b) { return LessIgnoringCase(a.name, b.name); });
    std::vector<std::size_t> things;
    for (auto named = first; named != last; ++named) things.push_back(named->thing);
    return things;
}

std::size_t MissionTargets::InScene(const std::vector<std::size_t>& candidates, const CallSite& site) const {
    const auto in = [&](WorldScene scene) {
        const auto found = std::find_if(candidates.begin(), candidates.end(),
                                        [&](std::size_t thing) { return world_->things[thing].scene == scene; });
        return found == candidates.end() ? NoThing : *found;
    };
    if (IsScene(site)) return in(site.place->scene);
    if (const std::size_t inMission = in(WorldScene::Mission); inMission != NoThing) return inMission;
    return candidates.empty() ? NoThing : candidates.front();
}

std::size_t MissionTargets::Find(std::string_view target, const CallSite& site) const {
    if (!world_) return NoThing;
    if (SameName(target, "this")) return InInitLine(site) ? site.place->owner : NoThing;
    if (SameName(target, "player")) return InScene(players_, site);
    return InScene(ThingsNamed(target), site);
}

std::vector<Finding> MissionTargets::Check(std::string_view target, const CallSite& site) const {
    // An empty target, or one that breaks the line, has its finding already.
    if (!world_ || target.empty() || !CharacterErrors(TargetField, target).empty()) return {};
    if (SameName(target, "this")) return CheckThis(target, site);
    if (SameName(target, "player")) return CheckPlayer(target, site);
    return CheckName(target, site);
}

std::vector<Finding> MissionTargets::CheckThis(std::string_view target, const CallSite& site) const {
    if (InInitLine(site) && site.place->owner != NoThing) return {};
    if (InInitLine(site) && site.place->ownerLeftOut)
        return {Hint(Subject(target) + " ist das Objekt dieser Init-Zeile, doch seine Position in mission.sqm ist "
                                       "nicht lesbar.")};
    return {Hint(Subject(target) +
                 " steht nur in der Init-Zeile eines Objekts für das Objekt – hier nennt es keins, das sich in der "
                 "Mission finden lässt.")};
}

std::vector<Finding> MissionTargets::CheckPlayer(std::string_view target, const CallSite& site) const {
    if (InScene(players_, site) != NoThing) return {};
    if (!players_.empty())
        return {Error(OnlyInAnotherScene(target, site.place->scene, world_->things[players_.front()].scene))};
    if (InScene(playables_, site) != NoThing)
        return {Hint(Subject(target) +
                     ": keine Einheit dieser Mission ist der Spieler, nur spielbare – welche es ist, entscheidet "
                     "erst das Spiel.")};
    return {Error(Subject(target) + ": keine Einheit dieser Mission ist der Spieler.")};
}

// Found in the call's scene; else made by the code (which may make it in
// any scene); else another scene's; else it names nothing the tool knows.
std::vector<Finding> MissionTargets::CheckName(std::string_view target, const CallSite& site) const {
    const std::vector<std::size_t> named = ThingsNamed(target);
    if (InScene(named, site) != NoThing) return {};
    if (const auto made = made_.find(FoldedName(target)); made != made_.end())
        return {Hint(Subject(target) + " wird erst in „" + made->second.file + "“, Zeile " +
                     std::to_string(made->second.line) + " angelegt.")};
    if (!named.empty())
        return {Error(OnlyInAnotherScene(target, site.place->scene, world_->things[named.front()].scene))};
    if (std::any_of(world_->namesWithoutPlace.begin(), world_->namesWithoutPlace.end(),
                    [target](const std::string& name) { return SameName(name, target); }))
        return {Hint(Subject(target) + " steht in mission.sqm, doch seine Position ist dort nicht lesbar.")};
    if (target.starts_with('_'))
        return {Hint(Subject(target) + " ist eine lokale Variable – welches Objekt sie hält, zeigt erst das Spiel.")};
    if (!IsName(target))
        return {Hint(Subject(target) + " ist kein Name, sondern ein Ausdruck – welches Objekt er meint, zeigt erst "
                                       "das Spiel.")};
    return {Error(Subject(target) + " gibt es in dieser Mission nicht.")};
}

}  // namespace tolvane3
