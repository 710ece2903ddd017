#include "ui/findings_list.h"

#include <QHeaderView>
#include <QStyledItemDelegate>
#include <algorithm>

#include "ui/window_parts.h"

namespace tolvane3::ui {

namespace {

constexpr int FieldRole = Qt::UserRole;

// Every row is one line in the list's font, so one row's measure is every
// row's. Qt measures the first row's texts anew on every change of that
// row, and a key that changes a finding changes it several times; the list
// never sizes its columns by their contents.
class OneLineRows : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        if (!measured_ || measuredFont_ != option.font) {
            measured_ = QStyledItemDelegate::sizeHint(option, index);
            measuredFont_ = option.font;
        }
        return *measured_;
    }

private:
    mutable std::optional<QSize> measured_;
    mutable QFont measuredFont_;
};

}  // namespace

FindingsList::FindingsList(Lines lines, const QString& widestKind, QWidget* parent) : QTreeWidget(parent) {
    setColumnCount(2);
    setHeaderLabels({"Art", "Befund"});
    setRootIsDecorated(false);
    if (lines == Lines::One) {
        setUniformRowHeights(true);
        setItemDelegate(new OneLineRows(this));
    }
    setWordWrap(lines == Lines::Wrapped);
    header()->setStretchLastSection(true);
    // Sized once, not measured on every change of the list.
    header()->setSectionResizeMode(0, QHeaderView::Interactive);
    header()->resizeSection(0,
                            std::max(header()->sectionSizeHint(0), fontMetrics().horizontalAdvance(widestKind) + 16));
    setMinimumHeight(110);
    const auto choose = [this](const QTreeWidgetItem* item) {
        const QVariant field = item->data(0, FieldRole);
        if (field.isValid()) emit FieldChosen(field.toInt());
    };
    connect(this, &QTreeWidget::itemActivated, this, choose);
    connect(this, &QTreeWidget::itemClicked, this, choose);
}

void FindingsList::SetFindings(const std::vector<Finding>& findings, bool choosable) {
    if (findings.empty()) {
        SetOnlyRow(QString(), "Keine Auffälligkeiten.", false);
        return;
    }
    std::vector<Row> rows;
    rows.reserve(findings.size());
    for (const Finding& finding : findings) {
        const bool error = finding.kind == FindingKind::Error;
        std::optional<int> field;
        if (choosable && !finding.fields.empty()) field = finding.fields.front();
        rows.push_back({error ? "Fehler" : "Hinweis", ToQString(finding.text), error, field});
    }
    SetRows(rows);
}

void FindingsList::SetOnlyRow(const QString& kind, const QString& text, bool error) {
    SetRows({{kind, text, error, std::nullopt}});
}

void FindingsList::SetRows(const std::vector<Row>& rows) {
    // A chosen row now shows another finding: it is no longer chosen.
    clearSelection();
    const int count = static_cast<int>(rows.size());
    while (topLevelItemCount() > count) delete takeTopLevelItem(count);
    while (topLevelItemCount() < count) new QTreeWidgetItem(this);
    for (int i = 0; i < count; ++i) {
        // Each setting repaints the row, so only what differs is set.
        QTreeWidgetItem* item = topLevelItem(i);
        const Row& row = rows[i];
        const QVariant field = row.field ? QVariant(*row.field) : QVariant();
        const QBrush kindColour = row.error ? QBrush(ErrorColour) : QBrush();
        const Qt::ItemFlags flags = field.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::ItemIsEnabled;
        if (item->flags() != flags) item->setFlags(flags);
        if (item->text(0) != row.kind) item->setText(0, row.kind);
        if (item->text(1) != row.text) item->setText(1, row.text);
        if (item->data(0, FieldRole) != field) item->setData(0, FieldRole, field);
        if (item->foreground(0) != kindColour) item->setForeground(0, kindColour);
    }
}

}  // namespace tolvane3::ui
