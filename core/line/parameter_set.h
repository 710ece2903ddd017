// The 37 current values and the rules every change of a value passes through.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "core/line/field_text.h"
#include "core/line/parameter_table.h"
#include "core/line/parameter_values.h"

namespace tolvane3 {

// The owner of a ParameterSet (the main window) learns of every stored value,
// so that field i shows exactly value i, and of every rebuilt command line.
class ParameterSetObserver {
public:
    virtual void OnValueStored(int index, const std::string& value) = 0;
    virtual void OnCommandLineBuilt(const std::string& line) = 0;

protected:
    ~ParameterSetObserver() = default;
};

class ParameterSet {
public:
    // Starts with the start defaults, without telling anyone.
    explicit ParameterSet(ParameterSetObserver* observer = nullptr);

    // Every value back to its start default; reported, but no line is built.
    void LoadStartDefaults();

    // The change rule for a new text of field `index`: trim blanks, store,
    // rebuild the line. A text equal to the stored value is no change.
    // The owner may write the stored value back into its field and call
    // SetText again from that notification: the nested call is no change.
    void SetText(int index, std::string_view text);

    const std::string& Value(int index) const { return values_[index]; }
    const ParameterValues& Values() const { return values_; }

    // A blank-only field gets "Vehicle" (target) or "0"; the line is rebuilt
    // only when a field was filled, so a click changes nothing otherwise.
    void FillEmptyFields();

    // "Vehicle", "0" everywhere, "0.700" as start zoom; then the line.
    void ResetParameters();

    // Writes all 37 values, each through the change rule, then builds the
    // line once. `texts` must not point into this set's own values.
    void SetAllTexts(const std::array<std::string_view, ParameterCount>& texts);

    // Puts back values exactly as they were stored before (undo and redo),
    // reporting each one that differs, then builds the line once.
    void PutBack(const std::vector<StoredValue>& values);

    // Applies the start-zoom rule (a start zoom of exactly "0" becomes
    // "0.700") and returns the line of the current values.
    std::string BuildCommandLine();

private:
    // One program write into a field; false when the field already held it.
    bool Write(int index, std::string_view text);
    void Store(int index, std::string_view trimmed);
    void RebuildCommandLine();

    ParameterValues values_;
    ParameterSetObserver* observer_;
};

}  // namespace tolvane3
