// Feeds arbitrary bytes to the import and checks what it leaves behind
// against a plain, slow reading of the import rules.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "core/line/command_line_import.h"
#include "core/line/text_rules.h"

using namespace tolvane3;

namespace {

void Check(bool condition) {
    if (!condition) __builtin_trap();
}

struct Counter : ParameterSetObserver {
    int builds = 0;
    void OnValueStored(int, const std::string&) override {}
    void OnCommandLineBuilt(const std::string&) override { ++builds; }
};

// The rules step by step, with positions and erasing from the front, as a
// person would carry them out by hand.
struct Reference {
    ImportOutcome outcome = ImportOutcome::NoList;
    std::vector<std::string> values;
};

Reference ReadByHand(const std::string& input) {
    Reference result;
    const std::size_t o = input.find('[') == std::string::npos ? 0 : input.find('[') + 1;  // positions from 1
    const std::size_t c = input.find(']') == std::string::npos ? 0 : input.find(']') + 1;
    if (c == 0 || (o != 0 && c < o)) return result;
    std::string work = (o == 0 ? input.substr(0, c - 1) : input.substr(o, c - o - 1)) + ",";

    std::size_t items = 0;
    for (const char ch : work) items += ch == ',';
    result.outcome = items == 37 ? ImportOutcome::Exact : items < 37 ? ImportOutcome::TooFew : ImportOutcome::TooMany;

    for (int i = 0; i < ParameterCount; ++i) {
        const auto comma = work.find(',');
        std::string item = "0";
        if (comma != std::string::npos) {
            item = std::string(Trim(std::string_view(work).substr(0, comma)));
            work.erase(0, comma + 1);
        }
        result.values.push_back(item);
    }
    if (result.values[StartZoomIndex] == "0") result.values[StartZoomIndex] = "0.700";
    return result;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    Counter counter;
    ParameterSet set(&counter);
    const ParameterValues before = set.Values();

    int notices = 0;
    const ImportOutcome outcome = ImportCommandLine(set, input, [&](ImportOutcome) { ++notices; });

    const Reference expected = ReadByHand(input);
    Check(outcome == expected.outcome);
    Check(notices == (outcome == ImportOutcome::Exact ? 0 : 1));
    if (outcome == ImportOutcome::NoList) {
        Check(set.Values() == before);
        Check(counter.builds == 0);
        return 0;
    }
    Check(counter.builds == 1);
    bool listCharacters = false;
    for (int i = 0; i < ParameterCount; ++i) {
        const std::string& value = set.Value(i);
        Check(value == expected.values[i]);
        Check(value.empty() || (value.front() != ' ' && value.back() != ' '));
        listCharacters |= value.find_first_of(",[]") != std::string::npos;
    }
    Check(set.Value(StartZoomIndex) != "0");

    // A built line reads back to the same values unless they hold list characters.
    if (!listCharacters) {
        ParameterSet again;
        Check(ImportCommandLine(again, set.BuildCommandLine(), {}) == ImportOutcome::Exact);
        Check(again.Values() == set.Values());
    }
    return 0;
}
