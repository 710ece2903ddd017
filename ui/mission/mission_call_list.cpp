/*
 * Turns a list of mission files into a table with one row per call, or a single row for a file
 * with a problem. Loading lays all calls out in file order as places, and Arrange then derives
 * from them the listed rows, sorted and perhaps filtered, plus the way back from place to row.
 * Sorting and filtering thus never touch the places, and the views' questions go from row to place
 * to the call itself. The files are only pointed to, so their owner must keep them alive and load
 * them again after changing them.
 */
#include "ui/mission/mission_call_list.h"

#include <QDir>
#include <QHash>
#include <algorithm>
#include <array>
#include <numeric>

#include "core/line/parameter_table.h"
#include "ui/window_parts.h"

namespace tolvane3::ui {

namespace {

// A field without an owner yields nothing. Both texts go into one arg call, so a "%2" inside the
// owner's text is not taken for a placeholder.
QString OwnerText(const MissionCall& call) {
    if (call.owner.empty()) return {};
    return call.field.empty() ? ToQString(call.owner)
                              : QStringLiteral("%1 (%2)").arg(ToQString(call.owner), ToQString(call.field));
}

// What a row is sorted by in one column: a number of its own where the
// column has one, else its text, a number where it reads as one; rows
// alike in that keep the order of their files and lines.
struct SortKey {
    // Two rows are compared by number only where both have that kind of number; otherwise the next
    // criterion decides.
    bool hasOwnNumber = false, hasTextNumber = false;
    double ownNumber = 0, textNumber = 0;
    int text = 0;  // the text's place among the column's texts
    int file = 0;
    std::size_t line = 0;
};

// "9" comes before "10" because both read as numbers. "2" and "2.0" are equal as numbers, so their
// text places decide, and after those file and line.
bool SortsBefore(const SortKey& a, const SortKey& b) {
    if (a.hasOwnNumber && b.hasOwnNumber && a.ownNumber != b.ownNumber) return a.ownNumber < b.ownNumber;
    if (a.hasTextNumber && b.hasTextNumber && a.textNumber != b.textNumber) return a.textNumber < b.textNumber;
    if (a.text != b.text) return a.text < b.text;
    return std::pair(a.file, a.line) < std::pair(b.file, b.line);
}

// The column's texts in the user's order, texts the locale sorts alike at
// one place.
class TextPlaces {
public:
    // Returns the same id for the same text. The next free id serves as the default of the lookup,
    // and as no stored text can have it yet, getting it back means the text is new.
    int Add(const QString& text) {
        const int next = static_cast<int>(texts_.size());
        const int id = ids_.value(text, next);
        if (id == next) {
            ids_.insert(text, id);
            texts_.push_back(text);
        }
        return id;
    }
    // The place of every text added, by the id Add gave it.
    std::vector<int> Places() const {
        // Sorts the ids, then numbers them along that order: "b", "a", "c" with ids 0, 1, 2 give
        // the order 1, 0, 2 and the places 1, 0, 2. The locale comparison thus runs over distinct
        // texts, not over all rows.
        std::vector<int> order(texts_.size());
        std::iota(order.begin(), order.end(), 0);
        std::stable_sort(order.begin(), order.end(),
                         [&](int a, int b) { return texts_[a].localeAwareCompare(texts_[b]) < 0; });
        std::vector<int> places(texts_.size());
        int place = 0;
        for (std::size_t i = 0; i < order.size(); ++i) {
            if (i > 0 && texts_[order[i - 1]].localeAwareCompare(texts_[order[i]]) != 0) ++place;
            places[order[i]] = place;
        }
        return places;
    }
    const QString& TextOf(int id) const { return texts_[static_cast<std::size_t>(id)]; }

private:
    QHash<QString, int> ids_;
    std::vector<QString> texts_;
};

}  // namespace

MissionCallList::MissionCallList(const QBrush& commented, QObject* parent)
    : QAbstractTableModel(parent), commented_(commented) {}

// Keeps the address of `files`, not a copy. The sort column and the filter stay as they were and
// are applied to the new files.
void MissionCallList::SetFiles(const std::vector<MissionFile>& files) {
    beginResetModel();
    files_ = &files;
    std::size_t count = 0;
    for (const MissionFile& file : files) count += file.problem.isEmpty() ? file.text.calls.size() : 1;
    places_.clear();
    places_.reserve(count);
    firstIndex_.clear();
    firstIndex_.reserve(files.size());
    for (int f = 0; f < static_cast<int>(files.size()); ++f) {
        // Where the file's places begin. Files with 3 calls, a problem and 2 calls give 0, 3, 4
        // and six places; a readable file without calls adds no place and shares its start with
        // the next file.
        firstIndex_.push_back(static_cast<std::uint32_t>(places_.size()));
        const MissionFile& file = files[f];
        if (!file.problem.isEmpty()) {
            // Call -1 stands for the file itself, so that its problem still gets a row.
            places_.push_back({f, -1});
            continue;
        }
        for (int c = 0; c < static_cast<int>(file.text.calls.size()); ++c) places_.push_back({f, c});
    }
    Arrange();
    endResetModel();
}

void MissionCallList::ShowOnlyFindings(bool only) {
    if (only == onlyFindings_) return;
    // Rows appear or vanish here, so the model is reset, which drops the views' selection; an
    // unchanged filter returns before that.
    beginResetModel();
    onlyFindings_ = only;
    Arrange();
    endResetModel();
}

void MissionCallList::sort(int column, Qt::SortOrder order) {
    // Column -1 is allowed and means unsorted: the places in their file order.
    if (column < -1 || column >= ColumnCount) return;
    // Must come before the persistent indexes are read, as views may still create some in answer
    // to this signal.
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    const QModelIndexList before = persistentIndexList();
    std::vector<Place> kept;
    kept.reserve(static_cast<std::size_t>(before.size()));
    // An index knows only its row number, which Arrange gives out anew, so the place behind it is
    // noted first and looked up again afterwards.
    for (const QModelIndex& index : before) kept.push_back(PlaceOf(index.row()));
    sortColumn_ = column;
    sortOrder_ = order;
    Arrange();
    QModelIndexList after;
    after.reserve(before.size());
    // The filter has not changed, so a place that was listed is found again, in the same column.
    for (qsizetype i = 0; i < before.size(); ++i) after << index(RowOf(kept[i]), before[i].column());
    changePersistentIndexList(before, after);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

void MissionCallList::Arrange() {
    std::vector<std::uint32_t> order;
    if (sortColumn_ == FileColumn) {
        order = ByFile();
    } else if (sortColumn_ >= 0) {
        order = ByColumn();
    } else {
        order.resize(places_.size());
        std::iota(order.begin(), order.end(), 0U);
    }
    rows_.clear();
    rows_.reserve(order.size());
    // Every place starts as not listed; those the filter lets through get their row number below.
    rowAt_.assign(places_.size(), NotListed);
    for (const std::uint32_t index : order) {
        if (onlyFindings_ && !HasFindings(places_[index])) continue;
        rowAt_[index] = static_cast<std::uint32_t>(rows_.size());
        rows_.push_back(places_[index]);
    }
}

// By file and line: the files in the order of their names, and in each its
// calls, which mostly come by line already.
std::vector<std::uint32_t> MissionCallList::ByFile() const {
    const std::size_t fileCount = firstIndex_.size();
    TextPlaces names;
    std::vector<int> nameOf(fileCount);
    // Files listed under the same name share one id.
    for (std::size_t f = 0; f < fileCount; ++f) nameOf[f] = names.Add(ListedName((*files_)[f]));
    const std::vector<int> namePlaces = names.Places();
    std::vector<std::uint32_t> files(fileCount);
    std::iota(files.begin(), files.end(), 0U);
    const bool ascending = sortOrder_ == Qt::AscendingOrder;
    // Descending swaps the comparison instead of reversing the result, so files of the same name
    // keep their given order both ways.
    std::stable_sort(files.begin(), files.end(), [&](std::uint32_t a, std::uint32_t b) {
        return ascending ? namePlaces[nameOf[a]] < namePlaces[nameOf[b]]
                         : namePlaces[nameOf[b]] < namePlaces[nameOf[a]];
    });
    std::vector<std::uint32_t> order;
    order.reserve(places_.size());
    const auto lineOf = [&](std::uint32_t index) {
        const MissionCall* call = CallOf(places_[index]);
        return call != nullptr ? call->line : 0;
    };
    for (const std::uint32_t f : files) {
        // Kept as an offset, since push_back invalidates the end iterator.
        const auto begin = order.end() - order.begin();
        // A file's places end where the next file's begin, the last file's at the end of all
        // places.
        const std::uint32_t end = f + 1 < fileCount ? firstIndex_[f + 1] : static_cast<std::uint32_t>(places_.size());
        for (std::uint32_t index = firstIndex_[f]; index < end; ++index) order.push_back(index);
        if (!(*files_)[f].callsByLine)
            std::stable_sort(order.begin() + begin, order.end(),
                             [&](std::uint32_t a, std::uint32_t b) { return lineOf(a) < lineOf(b); });
        // Descending, equal lines keep their order, as a stable sort would.
        if (!ascending) {
            std::reverse(order.begin() + begin, order.end());
            for (auto run = order.begin() + begin; run != order.end();) {
                const auto next =
                    std::find_if(run, order.end(), [&](std::uint32_t index) { return lineOf(index) != lineOf(*run); });
                std::reverse(run, next);
                run = next;
            }
        }
    }
    return order;
}

// By any column, as ByFile does for the file.
std::vector<std::uint32_t> MissionCallList::ByColumn() const {
    std::vector<SortKey> keys(places_.size());
    TextPlaces texts;
    for (std::size_t index = 0; index < places_.size(); ++index) {
        const Place place = places_[index];
        SortKey& key = keys[index];
        key.file = place.file;
        // For now this is the text's id; its place is known only once all texts have been added.
        key.text = texts.Add(Text(sortColumn_, place));
        const MissionCall* call = CallOf(place);
        if (call == nullptr) continue;
        key.line = call->line;
        if (sortColumn_ == LineColumn) {
            key.hasOwnNumber = true;
            key.ownNumber = static_cast<double>(call->line);
        } else if (sortColumn_ == FindingsColumn) {
            const FindingCounts& found = FileOf(place)->findings[place.call];
            key.hasOwnNumber = true;
            // Errors outweigh hints as long as there are fewer than a million hints: 2 errors and
            // 3 hints give 2000003. Calls that are not readable get -1 and so rank below a
            // readable call without findings, which has 0.
            key.ownNumber = call->state == CallState::Readable ? found.Errors() * 1e6 + found.Hints() : -1.0;
        }
    }
    const std::vector<int> textPlaces = texts.Places();
    std::vector<double> numbers(textPlaces.size());
    std::vector<char> isNumber(textPlaces.size());
    for (std::size_t id = 0; id < textPlaces.size(); ++id) {
        bool ok = false;
        numbers[id] = texts.TextOf(static_cast<int>(id)).toDouble(&ok);
        isNumber[id] = ok ? 1 : 0;
    }
    for (SortKey& key : keys) {
        key.hasTextNumber = isNumber[key.text] != 0;
        key.textNumber = numbers[key.text];
        // Must come last, as it overwrites the id that the two lines above look up by.
        key.text = textPlaces[key.text];
    }
    // Stable, also as the order of a column's mixed numbers and words need
    // not be consistent ("2" < "10" < "1a" < "2").
    std::vector<std::uint32_t> order(places_.size());
    std::iota(order.begin(), order.end(), 0U);
    const bool ascending = sortOrder_ == Qt::AscendingOrder;
    // Descending swaps the keys, which turns the tie-break by file and line round as well.
    std::stable_sort(order.begin(), order.end(), [&](std::uint32_t a, std::uint32_t b) {
        return ascending ? SortsBefore(keys[a], keys[b]) : SortsBefore(keys[b], keys[a]);
    });
    return order;
}

MissionCallList::Place MissionCallList::PlaceOf(int row) const {
    return row >= 0 && row < static_cast<int>(rows_.size()) ? rows_[row] : Place{};
}

// The inverse of PlaceOf; -1 for a place that is filtered out or does not exist.
int MissionCallList::RowOf(Place place) const {
    if (place.file < 0 || place.file >= static_cast<int>(firstIndex_.size())) return -1;
    // A file's own row, with call -1, lies at the file's first place.
    const std::size_t index = firstIndex_[place.file] + static_cast<std::size_t>(std::max(place.call, 0));
    if (index >= rowAt_.size() || rowAt_[index] == NotListed) return -1;
    const int row = static_cast<int>(rowAt_[index]);
    const Place found = PlaceOf(row);
    // A call number too large for its file lands among the next file's places: with starts 0 and
    // 3, call 4 of file 0 would hit call 1 of file 1. The comparison turns that into -1.
    return found.file == place.file && found.call == place.call ? row : -1;
}

const MissionFile* MissionCallList::FileOf(Place place) const {
    if (files_ == nullptr || place.file < 0 || place.file >= static_cast<int>(files_->size())) return nullptr;
    return &(*files_)[place.file];
}

// Null for a file's own row and also for a call without finding counts, so callers holding a call
// may index the file's findings without a check of their own.
const MissionCall* MissionCallList::CallOf(Place place) const {
    const MissionFile* file = FileOf(place);
    if (file == nullptr || place.call < 0 || place.call >= static_cast<int>(file->text.calls.size()) ||
        place.call >= static_cast<int>(file->findings.size()))
        return nullptr;
    return &file->text.calls[place.call];
}

bool MissionCallList::HasFindings(Place place) const {
    const MissionCall* call = CallOf(place);
    if (call == nullptr) return true;  // a file that could not be read
    const FindingCounts& found = FileOf(place)->findings[place.call];
    // An unreadable call passes the filter even if nothing was counted for it.
    return call->state == CallState::Unreadable || found.Errors() + found.Hints() > 0;
}

QString MissionCallList::Text(int column, Place place) const {
    const MissionFile* file = FileOf(place);
    if (file == nullptr) return {};
    // Answered before the call is looked up, so a file with a problem still shows its name.
    if (column == FileColumn) return ListedName(*file);
    const MissionCall* call = CallOf(place);
    if (call == nullptr) return column == FindingsColumn ? QStringLiteral("Datei nicht lesbar") : QString();
    // Target and length are taken from the values of readable calls only; for others the cells
    // stay empty.
    const bool readable = call->state == CallState::Readable;
    switch (column) {
        case LineColumn: return QString::number(call->line);
        case OwnerColumn: return OwnerText(*call);
        case TargetColumn: return readable ? ToQString(call->values[TargetIndex]) : QString();
        case LengthColumn: return readable ? ToQString(call->values[DurationIndex]) : QString();
        case ChainColumn: {
            const std::optional<ChainPlace> chain = file->chains.PlaceOf(static_cast<std::size_t>(place.call));
            // A call outside any chain leaves the cell empty; the first of three calls in chain 2
            // reads "Kette 2: 1 von 3".
            if (!chain) return {};
            return QStringLiteral("Kette %1: %2 von %3").arg(chain->chain).arg(chain->place).arg(chain->length);
        }
        case FindingsColumn: {
            const FindingCounts& found = file->findings[place.call];
            return ToQString(FindingSummary(*call, {{}, found.Errors(), found.Hints()}));
        }
        default: return {};
    }
}

int MissionCallList::rowCount(const QModelIndex& parent) const {
    // A table's cells have no children, hence no rows below a valid parent.
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int MissionCallList::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : ColumnCount; }

QVariant MissionCallList::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    const Place place = PlaceOf(index.row());
    switch (role) {
        case Qt::DisplayRole: return Text(index.column(), place);
        case Qt::ToolTipRole: {
            const MissionFile* file = FileOf(place);
            if (index.column() != FileColumn || file == nullptr) return {};
            return QDir::toNativeSeparators(file->path);
        }
        case Qt::ForegroundRole: {
            const MissionCall* call = CallOf(place);
            // Checked first, so a commented call has its colour in every column, even where it has
            // errors. Otherwise only the findings cell is coloured, and hints alone leave it as it
            // is.
            if (call != nullptr && call->state == CallState::Commented) return commented_;
            if (index.column() != FindingsColumn) return {};
            if (call == nullptr || call->state == CallState::Unreadable ||
                FileOf(place)->findings[place.call].Errors() > 0)
                return QBrush(ErrorColour);
            return {};
        }
        default: return {};
    }
}

QVariant MissionCallList::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
    // Looked up by column number, so the titles must stand in the order of the column constants.
    static const std::array<QString, ColumnCount> titles{"Datei", "Zeile",   "Gehört zu", "Ziel",
                                                         "Länge", "Befunde", "Kette"};
    return section >= 0 && section < ColumnCount ? titles[section] : QVariant();
}

}  // namespace tolvane3::ui
