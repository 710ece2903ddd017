// The time of a chain of shots played one after another: where each shot
// starts on the chain's clock, how long the chain runs, and which shot the
// camera follows at a moment of it. A shot starts when the script lets it:
// after the one before has ended, after a time, or at once; from its start
// on, the camera is the newest shot's, and after its end it stays where
// that shot left it until the next one starts.
#pragma once

#include <cstddef>
#include <vector>

namespace tolvane3 {

// How a shot follows the one before it on the chain's clock.
enum class ShotStart {
    AtOnce,     // with the one before
    AfterTime,  // `seconds` after the one before started
    AfterEnd,   // when the one before has ended
};

struct ChainedShot {
    double duration = 0;  // its length in seconds; 0 or more
    ShotStart start = ShotStart::AfterEnd;
    double seconds = 0;  // AfterTime
};

struct ChainTime {
    std::vector<double> starts;  // of each shot, the first at 0
    double length = 0;           // until the last shot has ended
};

// The clock of shots played in order; how the first starts is not asked.
ChainTime TimeOfChain(const std::vector<ChainedShot>& shots);

// The shot the camera follows at `t` on the chain's clock, and the time of
// that shot: the newest started, at most at its end.
struct ShotAt {
    std::size_t shot = 0;
    double time = 0;
};
ShotAt ShotAtTime(const ChainTime& time, const std::vector<ChainedShot>& shots, double t);

}  // namespace tolvane3
