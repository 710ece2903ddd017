#include "core/line/parameter_set.h"

#include "core/line/command_line.h"

#include "core/line/text_rules.h"

namespace tolvane3 {

namespace {
constexpr std::string_view TargetFiller = "Vehicle";
constexpr std::string_view NumberFiller = "0";
constexpr std::string_view StartZoomFallback = "0.700";
}  // namespace

ParameterSet::ParameterSet(ParameterSetObserver* observer) : observer_(observer) {
    for (int i = 0; i < ParameterCount; ++i) values_[i] = ParameterTable[i].startDefault;
}

void ParameterSet::LoadStartDefaults() {
    for (int i = 0; i < ParameterCount; ++i) Store(i, ParameterTable[i].startDefault);
}

void ParameterSet::SetText(int index, std::string_view text) {
    if (Write(index, text)) RebuildCommandLine();
}

bool ParameterSet::Write(int index, std::string_view text) {
    if (text == values_[index]) return false;
    Store(index, Trim(text));
    return true;
}

void ParameterSet::Store(int index, std::string_view trimmed) {
    values_[index].assign(trimmed);
    // Stored before telling the owner: if the owner's echo leads to a nested
    // write of this index (the start-zoom rule), that later write wins.
    if (observer_ != nullptr) observer_->OnValueStored(index, values_[index]);
}

void ParameterSet::FillEmptyFields() {
    bool filled = false;
    for (int i = 0; i < ParameterCount; ++i) {
        if (IsBlankOnly(values_[i])) filled |= Write(i, i == TargetIndex ? TargetFiller : NumberFiller);
    }
    if (filled) RebuildCommandLine();
}

void ParameterSet::ResetParameters() {
    for (int i = 0; i < ParameterCount; ++i) {
        const auto text = i == TargetIndex ? TargetFiller : i == StartZoomIndex ? StartZoomFallback : NumberFiller;
        Write(i, text);
    }
    RebuildCommandLine();
}

void ParameterSet::SetAllTexts(const std::array<std::string_view, ParameterCount>& texts) {
    for (int i = 0; i < ParameterCount; ++i) Write(i, texts[i]);
    RebuildCommandLine();
}

void ParameterSet::PutBack(const std::vector<StoredValue>& values) {
    for (const StoredValue& value : values)
        if (value.index >= 0 && value.index < ParameterCount && values_[value.index] != value.text)
            Store(value.index, value.text);
    RebuildCommandLine();
}

std::string ParameterSet::BuildCommandLine() {
    if (values_[StartZoomIndex] == NumberFiller) Write(StartZoomIndex, StartZoomFallback);
    return ComposeCommandLine(values_);
}

void ParameterSet::RebuildCommandLine() {
    const std::string line = BuildCommandLine();
    if (observer_ != nullptr) observer_->OnCommandLineBuilt(line);
}

}  // namespace tolvane3
