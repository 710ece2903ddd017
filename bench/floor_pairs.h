// Every case is registered twice, as "<case>/project" and "<case>/floor";
// the report pairs them and prints the ratio against the case's target.
#pragma once

#include <benchmark/benchmark.h>

#include <functional>
#include <string>

namespace tolvane3::bench {

struct Target {
    double maxRatio;  // project time / floor time must not exceed this
};

void RegisterPair(const std::string& name, Target target, std::function<void(benchmark::State&)> project,
                  std::function<void(benchmark::State&)> floor);

void RegisterCoreBenchmarks();
void RegisterWindowBenchmarks();
void RegisterMissionBenchmarks();

}  // namespace tolvane3::bench
