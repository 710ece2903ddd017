// The list of calls in the mission window as a model over the files read.
// A row's texts are made only when the view shows it, and the list sorts
// and filters itself by an order worked out once per change, touching a
// call only where the order needs it: a mission of hundreds of thousands
// of calls is listed at once.
#pragma once

#include <QAbstractTableModel>
#include <QBrush>
#include <cstdint>
#include <vector>

#include "ui/mission/mission_files.h"

namespace tolvane3::ui {

class MissionCallList : public QAbstractTableModel {
    Q_OBJECT

public:
    enum Column {
        FileColumn,
        LineColumn,
        OwnerColumn,
        TargetColumn,
        LengthColumn,
        FindingsColumn,
        ChainColumn,
        ColumnCount
    };

    // A call, or a file that could not be read (call -1).
    struct Place {
        int file = -1, call = -1;
    };

    // `commented`: the colour of calls that stand in a comment.
    MissionCallList(const QBrush& commented, QObject* parent);

    // Lists `files`, which stay as they are until the next SetFiles.
    void SetFiles(const std::vector<MissionFile>& files);
    // "nur mit Befunden": only the calls with findings, those that cannot be
    // read, and the files that cannot be read.
    void ShowOnlyFindings(bool only);

    Place PlaceOf(int row) const;
    // The row of a place; -1 when it is not listed.
    int RowOf(Place place) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    // Sorted by number where a column holds numbers, texts in the user's
    // order; rows alike in a column keep the order of their files and lines.
    void sort(int column, Qt::SortOrder order) override;

private:
    const MissionFile* FileOf(Place place) const;
    const MissionCall* CallOf(Place place) const;
    QString Text(int column, Place place) const;
    bool HasFindings(Place place) const;
    // Lists the places in the order sorted by, as far as the filter lets.
    void Arrange();
    std::vector<std::uint32_t> ByFile() const;
    std::vector<std::uint32_t> ByColumn() const;

    QBrush commented_;
    const std::vector<MissionFile>* files_ = nullptr;
    int sortColumn_ = -1;  // none: the order of the files and their calls
    Qt::SortOrder sortOrder_ = Qt::AscendingOrder;
    bool onlyFindings_ = false;
    // Every place in the order of the files and their calls: a place's index
    // there is its file's first index and its call.
    std::vector<Place> places_;
    std::vector<std::uint32_t> firstIndex_;
    std::vector<Place> rows_;           // as listed
    std::vector<std::uint32_t> rowAt_;  // by a place's index: its row, or NotListed
    static constexpr std::uint32_t NotListed = UINT32_MAX;
};

}  // namespace tolvane3::ui
