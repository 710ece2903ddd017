// The list of calls in the mission window as a model over the files read:
// a row's texts are made only when the view shows it, and the list sorts
// itself by an order worked out once per sorting, so that a mission of
// hundreds of thousands of calls is listed at once. The filter "nur mit
// Befunden" is a proxy over it.
#pragma once

#include <QAbstractTableModel>
#include <QBrush>
#include <QColor>
#include <QSortFilterProxyModel>
#include <cstdint>
#include <vector>

#include "mission_files.h"

namespace tolvane3::ui {

// Errors, and calls or files that cannot be read, in the lists of the window.
inline const QColor MissionErrorColour(170, 0, 0);

class MissionCallList : public QAbstractTableModel {
    Q_OBJECT

public:
    enum Column { FileColumn, LineColumn, OwnerColumn, TargetColumn, LengthColumn, FindingsColumn, ColumnCount };

    // A call, or a file that could not be read (call -1).
    struct Place {
        int file = -1, call = -1;
    };

    // `commented`: the colour of calls that stand in a comment.
    MissionCallList(const QBrush& commented, QObject* parent);

    // Lists `files`, which stay as they are until the next Show.
    void Show(const std::vector<MissionFile>& files);

    Place PlaceOf(int row) const;
    // The row of a place; -1 when it is not listed.
    int RowOf(Place place) const;
    // Whether the row passes "nur mit Befunden".
    bool HasFindings(int row) const;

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
    // Shows `places`, given in the order of the files and their calls, in
    // the order sorted by.
    void Arrange(std::vector<Place> places);
    std::vector<std::uint32_t> ByFile(const std::vector<Place>& places) const;
    std::vector<std::uint32_t> ByColumn(const std::vector<Place>& places) const;

    QBrush commented_;
    const std::vector<MissionFile>* files_ = nullptr;
    int sortColumn_ = -1;  // none: the order of the files and their calls
    Qt::SortOrder sortOrder_ = Qt::AscendingOrder;
    std::vector<Place> rows_;  // as shown
    // A place's index in the order of the files and their calls is its
    // file's first index and its call; rowAt_ holds the row shown there.
    std::vector<std::uint32_t> firstIndex_, rowAt_;
};

// The list as shown: all calls, or only those with findings. Sorting it
// sorts the list beneath.
class MissionCallOrder : public QSortFilterProxyModel {
    Q_OBJECT

public:
    explicit MissionCallOrder(MissionCallList* list);

    void SetOnlyFindings(bool only);
    void sort(int column, Qt::SortOrder order) override;

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;

private:
    MissionCallList* list_;
    bool onlyFindings_ = false;
};

}  // namespace tolvane3::ui
