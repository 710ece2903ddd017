// Runs every benchmark, then prints each case beside its floor with the ratio.
#include <QApplication>
#include <cstdio>
#include <map>
#include <vector>

#include "bench/floor_pairs.h"

namespace tolvane3::bench {

namespace {

std::map<std::string, Target>& Targets() {
    static std::map<std::string, Target> targets;
    return targets;
}

class PairingReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Aggregate || run.aggregate_name != "median") continue;
            const std::string name = run.run_name.function_name;
            seconds_[name] = run.real_accumulated_time / double(run.iterations);
        }
        ConsoleReporter::ReportRuns(runs);
    }

    // Prints the table and returns how many targets were missed.
    int PrintPairs() const {
        int missed = 0;
        std::printf("\n%-28s %14s %14s %8s %8s\n", "case", "project", "floor", "ratio", "target");
        for (const auto& [name, target] : Targets()) {
            const auto project = seconds_.find(name + "/project");
            const auto floor = seconds_.find(name + "/floor");
            if (project == seconds_.end() && floor == seconds_.end()) continue;  // not asked for
            if (project == seconds_.end() || floor == seconds_.end()) {
                // A side that stopped with an error has no time: the pair is not met.
                ++missed;
                std::printf("%-28s %45s %7s%.1f  MISSED\n", name.c_str(), "no time for one side (see ERROR)",
                            "<= ", target.maxRatio);
                continue;
            }
            const double ratio = project->second / floor->second;
            const bool met = ratio <= target.maxRatio;
            missed += met ? 0 : 1;
            std::printf("%-28s %12.3f us %12.3f us %8.2f %7s%.1f%s\n", name.c_str(), project->second * 1e6,
                        floor->second * 1e6, ratio, "<= ", target.maxRatio, met ? "" : "  MISSED");
        }
        const auto small = seconds_.find("Import/1MiB-37-long/project");
        const auto large = seconds_.find("Import/10MiB-37-long/project");
        if (small != seconds_.end() && large != seconds_.end()) {
            const double growth = large->second / small->second;
            const bool linear = growth >= 8.0 && growth <= 12.0;
            missed += linear ? 0 : 1;
            std::printf("%-28s %45.2f %7s%s\n", "Import 10 MiB / 1 MiB", growth, "8..12", linear ? "" : "  MISSED");
        }
        return missed;
    }

private:
    std::map<std::string, double> seconds_;
};

}  // namespace

void RegisterPair(const std::string& name, Target target, std::function<void(benchmark::State&)> project,
                  std::function<void(benchmark::State&)> floor) {
    Targets()[name] = target;
    for (auto& [suffix, body] : {std::pair{"/project", project}, std::pair{"/floor", floor}}) {
        benchmark::RegisterBenchmark((name + suffix).c_str(), body)
            ->Repetitions(5)
            ->ReportAggregatesOnly(true)
            ->Unit(benchmark::kMicrosecond);
    }
}

}  // namespace tolvane3::bench

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    tolvane3::bench::RegisterCoreBenchmarks();
    tolvane3::bench::RegisterWindowBenchmarks();
    tolvane3::bench::RegisterMissionBenchmarks();
    tolvane3::bench::PairingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const int missed = reporter.PrintPairs();
    benchmark::Shutdown();
    std::printf("%s\n", missed == 0 ? "every target holds" : "some targets missed (see MISSED)");
    return 0;
}
