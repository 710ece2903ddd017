// Stands in for the main window: 37 fields and the command-line box.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "core/line/parameter_set.h"

namespace tolvane3::testing {

// With `echo` the fake behaves like a real text field that reports a program
// write as a change of its own; without it, it only shows what it is told.
class FakeFields : public ParameterSetObserver {
public:
    explicit FakeFields(bool echo = false) : echo_(echo) {
        for (int i = 0; i < ParameterCount; ++i) fields[i] = set.Value(i);
    }

    // The user changes field `index` to `text` (typing, deleting, pasting).
    void Type(int index, const std::string& text) {
        fields[index] = text;
        set.SetText(index, fields[index]);
    }

    void OnValueStored(int index, const std::string& value) override {
        if (fields[index] == value) return;
        fields[index] = value;
        if (echo_) set.SetText(index, fields[index]);
    }
    void OnCommandLineBuilt(const std::string& line) override {
        box = line;
        ++builds;
    }

    void ExpectFieldsAgreeWithValues() const {
        for (int i = 0; i < ParameterCount; ++i) EXPECT_EQ(fields[i], set.Value(i)) << "field " << i;
    }

    ParameterSet set{this};
    std::array<std::string, ParameterCount> fields;
    std::string box = "untouched";
    int builds = 0;

private:
    bool echo_;
};

}  // namespace tolvane3::testing
