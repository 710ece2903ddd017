// The core against its floors: importing against one pass that finds the
// first "]" and counts the commas; building against joining the same strings.
#include <algorithm>
#include <string>

#include "bench/floor_pairs.h"
#include "core/line/command_line.h"
#include "core/line/command_line_import.h"
#include "core/sequence/sequence_overview.h"

namespace tolvane3::bench {

namespace {

// A line of about `bytes` bytes with `items` items of equal length, made
// with the letter `fill` so that two lines differ in every value.
std::string Line(std::size_t bytes, int items, char fill) {
    const std::size_t itemLength = std::max<std::size_t>(1, bytes / items);
    std::string line = "[";
    for (int i = 0; i < items; ++i) {
        if (i > 0) line += ',';
        line.append(itemLength - 1, fill);
    }
    line += "] exec \"Tolvane3.sqs\"";
    return line;
}

// One pass over the text: up to the first "]", counting the commas.
std::size_t FloorPass(const std::string& text) {
    std::size_t commas = 0;
    for (const char ch : text) {
        if (ch == ']') break;
        commas += ch == ',';
    }
    return commas;
}

void RegisterImport(const std::string& name, std::size_t bytes, int items) {
    // Two lines in turn, so that every import really changes every value.
    const std::array<std::string, 2> lines{Line(bytes, items, 'a'), Line(bytes, items, 'b')};
    RegisterPair(
        "Import/" + name, {3.0},
        [lines](benchmark::State& state) {
            ParameterSet set;
            std::size_t turn = 0;
            for (auto _ : state) benchmark::DoNotOptimize(ImportCommandLine(set, lines[++turn % 2], {}));
            state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(lines[0].size()));
        },
        [lines](benchmark::State& state) {
            std::size_t turn = 0;
            for (auto _ : state) benchmark::DoNotOptimize(FloorPass(lines[++turn % 2]));
            state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(lines[0].size()));
        });
}

void RegisterBuild(const std::string& name, const ParameterValues& values) {
    RegisterPair(
        "Build/" + name, {2.0},
        [values](benchmark::State& state) {
            ParameterSet set;
            std::array<std::string_view, ParameterCount> texts;
            std::copy(values.begin(), values.end(), texts.begin());
            set.SetAllTexts(texts);
            for (auto _ : state) benchmark::DoNotOptimize(set.BuildCommandLine());
        },
        [values](benchmark::State& state) {
            for (auto _ : state) {
                std::size_t length = 0;
                for (const auto& value : values) length += value.size() + 1;
                std::string joined;
                joined.reserve(length);
                for (const auto& value : values) {
                    joined += value;
                    joined += ',';
                }
                benchmark::DoNotOptimize(joined);
            }
        });
}

}  // namespace

void RegisterCoreBenchmarks() {
    RegisterImport("1KiB-37-long", 1024, 37);
    RegisterImport("1MiB-37-long", 1 << 20, 37);
    RegisterImport("10MiB-37-long", 10 << 20, 37);
    RegisterImport("1MiB-many-commas", 1 << 20, 1 << 18);
    RegisterImport("10MiB-many-commas", 10 << 20, 10 << 18);

    ParameterValues defaults;
    for (int i = 0; i < ParameterCount; ++i) defaults[i] = ParameterTable[i].startDefault;
    RegisterBuild("start-defaults", defaults);
    ParameterValues long_values;
    long_values.fill(std::string(1024, 'x'));
    RegisterBuild("37x1KiB", long_values);

    // The overview's analysis of the 37 values, which runs with every rebuilt
    // line while the overview is open, against building that line. A ratio
    // of 1000 keeps it near 0.1 ms, well under a millisecond.
    RegisterPair(
        "Analysis/start-defaults", {1000.0},
        [defaults](benchmark::State& state) {
            for (auto _ : state) benchmark::DoNotOptimize(AnalyseSequence(defaults));
        },
        [defaults](benchmark::State& state) {
            for (auto _ : state) benchmark::DoNotOptimize(ComposeCommandLine(defaults));
        });
}

}  // namespace tolvane3::bench
