#include "core/mission/chain_play.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "core/line/parameter_table.h"
#include "tests/core/mission/village_chains.h"

using namespace tolvane3;
using namespace tolvane3::testing;

namespace {

ChainedScript Intro() { return Chained(VillageFile("scripts/intro.sqs")); }

void ExpectNear(const std::optional<Vec3>& got, const Vec3& expected, const char* what) {
    ASSERT_TRUE(got.has_value()) << what;
    EXPECT_NEAR(got->x, expected.x, 1e-6) << what;
    EXPECT_NEAR(got->y, expected.y, 1e-6) << what;
    EXPECT_NEAR(got->z, expected.z, 1e-6) << what;
}

// The village's intro played around its second call's target, the officer
// (4000, 5000, 25.5 m): the guard stands at (4010, 4995, 25 m), the jeep at
// (3990, 4990, 24 m). Call 2 circles the officer at 20 m, 2 m up, from
// north towards east over 30 s, but call 3 takes over after 10 s of it,
// 10 m north of the guard, 2 m up; call 4 takes over where call 3 ends,
// with another zoom.
TEST(PlayChain, PlacesTheIntroAroundTheChosenCall) {
    const ChainedScript intro = Intro();
    const std::optional<ChainToPlay> chain = ChainOfCall(intro.text, intro.chains, 1, Village());
    ASSERT_TRUE(chain.has_value());
    EXPECT_EQ(chain->chosen, 1u);
    EXPECT_EQ(chain->place, (ChainPlace{1, 2, 4}));

    const ChainPlay play = PlayChain(*chain, intro.text.calls[1].values, Village());
    EXPECT_EQ(play.time.starts, (std::vector<double>{0, 10, 20, 28}));
    EXPECT_EQ(play.time.length, 48);
    ASSERT_EQ(play.targets.size(), 4u);
    ExpectNear(play.targets[0], {0, 0, 0}, "call 1, the same officer");
    ExpectNear(play.targets[1], {0, 0, 0}, "call 2, chosen");
    ExpectNear(play.targets[2], {10, -5, -0.5}, "call 3, the guard");
    ExpectNear(play.targets[3], {-10, -10, -1.5}, "call 4, the jeep");

    ASSERT_EQ(play.cuts.size(), 2u) << "call 1 to 2 has none";
    EXPECT_EQ(play.cuts[0].after, 1u);
    const Vec3 left = play.cuts[0].from;
    EXPECT_NEAR(std::hypot(left.x, left.y), 20, 1e-6) << "call 2, on its circle";
    EXPECT_NEAR(left.z, 2, 1e-6);
    EXPECT_GT(left.x, 1) << "past north";
    EXPECT_GT(left.y, 1) << "not yet east: where call 2 is after 10 s, not its end";
    ExpectNear(play.cuts[0].to, {10, 5, 1.5}, "call 3 starts");
    EXPECT_EQ(play.cuts[1].after, 2u) << "the zoom jumps";
    EXPECT_NEAR(play.cuts[1].from.y, 5, 1e-6);
}

// The chosen call plays as the fields hold it now: a shorter length moves
// what waits for its end, a new target moves the others around it, and a
// target that is not known leaves only those of its own name placed.
TEST(PlayChain, FollowsTheChosenCallsValues) {
    const ChainedScript intro = Intro();
    const std::optional<ChainToPlay> chain = ChainOfCall(intro.text, intro.chains, 2, Village());
    ASSERT_TRUE(chain.has_value());
    ParameterValues third = intro.text.calls[2].values;

    third[DurationIndex] = "3";
    EXPECT_EQ(PlayChain(*chain, third, Village()).time.starts, (std::vector<double>{0, 10, 20, 23}));

    ExpectNear(PlayChain(*chain, third, Village()).targets[0], {-10, 5, 0.5}, "the officer around the guard");

    third[TargetIndex] = "offizier";
    const ChainPlay same = PlayChain(*chain, third, Village());
    ExpectNear(same.targets[0], {0, 0, 0}, "a name in another case is the same");

    third[TargetIndex] = "Niemand";
    const ChainPlay unknown = PlayChain(*chain, third, Village());
    EXPECT_EQ(unknown.placed, (std::vector<bool>{true, true, false, true}));
    EXPECT_FALSE(unknown.targets[0].has_value());
    EXPECT_FALSE(unknown.targets[3].has_value());
    ExpectNear(unknown.targets[2], {0, 0, 0}, "the chosen call itself");
    EXPECT_TRUE(unknown.cuts.empty());

    third[DurationIndex] = "lang";
    EXPECT_EQ(PlayChain(*chain, third, Village()).time.starts, (std::vector<double>{0, 10, 20, 20}))
        << "a length that is no number is none";
}

TEST(ChainOfCall, IsNoneOutsideAChain) {
    const std::string bytes = "[Offizier,20,2,0,10] exec \"Tolvane3.sqs\"\n";
    const MissionText text = ReadMissionText(bytes, MissionFileKind::Sqs);
    const ScriptChains chains = FindChains(bytes, MissionFileKind::Sqs, text);
    EXPECT_FALSE(ChainOfCall(text, chains, 0, Village()).has_value());
    EXPECT_FALSE(ChainOfCall(text, chains, 7, Village()).has_value());
    const ChainedScript intro = Intro();
    EXPECT_FALSE(ChainOfCall(intro.text, intro.chains, 4, Village()).has_value());
}

}  // namespace
