// The list of findings in the overview and in the mission window: a kind
// and a text in each row, under "Art" and "Befund"; an error's kind in the
// error colour.
#pragma once

#include <QString>
#include <QTreeWidget>
#include <optional>
#include <vector>

#include "core/sequence/sequence_overview.h"

namespace tolvane3::ui {

class FindingsList : public QTreeWidget {
    Q_OBJECT

public:
    // Every row on one line (short findings; one row's measure is then every
    // row's), or rows whose text wraps.
    enum class Lines { One, Wrapped };

    // `widestKind`: the widest text the kind column is to hold.
    FindingsList(Lines lines, const QString& widestKind, QWidget* parent);

    // Each finding as "Fehler" or "Hinweis" and its text, or the one row
    // "Keine Auffälligkeiten."; with `choosable`, choosing a row shows its
    // finding's first field.
    void SetFindings(const std::vector<Finding>& findings, bool choosable);
    // The one row `kind` `text`, which cannot be chosen; `error` colours its
    // kind.
    void SetOnlyRow(const QString& kind, const QString& text, bool error);

signals:
    void FieldChosen(int field);

private:
    struct Row {
        QString kind, text;
        bool error;
        // The field that choosing the row shows; a row without one cannot be
        // chosen.
        std::optional<int> field;
    };

    // Shows `rows` in the rows there are, changing only what differs:
    // clearing the list would lay out all rows and the header anew.
    void SetRows(const std::vector<Row>& rows);
};

}  // namespace tolvane3::ui
