/*
 * Puts shots on one clock and finds the one to follow at a given time. TimeOfChain derives each
 * start from the shot before, and ShotAtTime searches those starts, so both need the same list.
 * The search relies on starts that never decrease.
 */
#include "core/sequence/chain_time.h"

#include <algorithm>
#include <cmath>

namespace tolvane3 {

namespace {

// Negative, infinite and NaN values count as 0, which keeps the starts in ascending order.
double Length(double seconds) { return std::isfinite(seconds) ? std::max(0.0, seconds) : 0.0; }

}  // namespace

ChainTime TimeOfChain(const std::vector<ChainedShot>& shots) {
    ChainTime time;
    for (std::size_t i = 0; i < shots.size(); ++i) {
        double start = 0;
        if (i > 0) {
            const double before = time.starts[i - 1];
            switch (shots[i].start) {
                case ShotStart::AtOnce: start = before; break;
                case ShotStart::AfterTime: start = before + Length(shots[i].seconds); break;
                case ShotStart::AfterEnd: start = before + Length(shots[i - 1].duration); break;
            }
        }
        time.starts.push_back(start);
        // An earlier shot may outlast a later one: 5 s from 0 and 2 s from 1 give 5, not 3.
        time.length = std::max(time.length, start + Length(shots[i].duration));
    }
    return time;
}

ShotAt ShotAtTime(const ChainTime& time, const std::vector<ChainedShot>& shots, double t) {
    ShotAt at;
    if (time.starts.empty() || time.starts.size() != shots.size()) return at;
    // The newest started: of shots starting together, the later in the script.
    const auto after = std::upper_bound(time.starts.begin(), time.starts.end(), t);
    // With starts 0, 4, 4 and t = 4 this gives shot 2; a time before 0 gives shot 0.
    at.shot = after == time.starts.begin() ? 0 : static_cast<std::size_t>(after - time.starts.begin()) - 1;
    at.time = std::clamp(t - time.starts[at.shot], 0.0, Length(shots[at.shot].duration));
    return at;
}

}  // namespace tolvane3
