// A text for one field, by the field's index: one that is to pass through
// the change rule, or one that was stored and is to be put back as it was.
#pragma once

#include <string>

namespace tolvane3 {

// A text offered to a field; the change rule trims and stores it.
struct FieldText {
    int index;
    std::string text;

    bool operator==(const FieldText&) const = default;
};

// A value as it was stored at one moment, to be put back later as it was.
struct StoredValue {
    int index;
    std::string text;

    bool operator==(const StoredValue&) const = default;
};

}  // namespace tolvane3
