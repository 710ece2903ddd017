#include "core/sequence/chain_time.h"

#include <gtest/gtest.h>

#include <limits>

using namespace tolvane3;

namespace {

// Four shots: 10 s; 20 s after the end; 8 s starting 5 s after the second
// started (an overlap); 6 s at once with the third.
const std::vector<ChainedShot> Shots{
    {10, ShotStart::AfterEnd, 0},
    {20, ShotStart::AfterEnd, 0},
    {8, ShotStart::AfterTime, 5},
    {6, ShotStart::AtOnce, 0},
};

TEST(ChainTime, StartsEachShotWhenTheScriptLetsIt) {
    const ChainTime time = TimeOfChain(Shots);
    EXPECT_EQ(time.starts, (std::vector<double>{0, 10, 15, 15}));
    EXPECT_DOUBLE_EQ(time.length, 30);  // the second ends last
    EXPECT_TRUE(TimeOfChain({}).starts.empty());
}

struct MomentCase {
    double t;
    std::size_t shot;
    double time;
};

class ChainMoments : public ::testing::TestWithParam<MomentCase> {};

TEST_P(ChainMoments, FollowTheNewestShotStarted) {
    const ChainTime time = TimeOfChain(Shots);
    const ShotAt at = ShotAtTime(time, Shots, GetParam().t);
    EXPECT_EQ(at.shot, GetParam().shot);
    EXPECT_DOUBLE_EQ(at.time, GetParam().time);
}

INSTANTIATE_TEST_SUITE_P(Table, ChainMoments,
                         ::testing::Values(MomentCase{-1, 0, 0}, MomentCase{0, 0, 0}, MomentCase{9.5, 0, 9.5},
                                           MomentCase{10, 1, 0}, MomentCase{14, 1, 4},
                                           MomentCase{15, 3, 0},  // the fourth starts with the third
                                           MomentCase{20, 3, 5}, MomentCase{25, 3, 6},  // stays at its end
                                           MomentCase{100, 3, 6}));

TEST(ChainTime, ReadsNoNumberAsNoTime) {
    const std::vector<ChainedShot> shots{{-5, ShotStart::AfterEnd, 0},
                                         {std::numeric_limits<double>::infinity(), ShotStart::AfterTime, -3}};
    const ChainTime time = TimeOfChain(shots);
    EXPECT_EQ(time.starts, (std::vector<double>{0, 0}));
    EXPECT_DOUBLE_EQ(time.length, 0);
}

}  // namespace
