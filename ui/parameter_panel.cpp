#include "ui/parameter_panel.h"

#include <QApplication>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QWheelEvent>
#include <algorithm>

#include "core/line/text_rules.h"
#include "ui/fonts.h"
#include "ui/twips.h"
#include "ui/window_parts.h"

namespace tolvane3::ui {

namespace {

// Geometry in twips.
constexpr int OutFrameWidth = 11175, OutFrameHeight = 7515;
constexpr int InFrameLeft = 120, InFrameTop = -600, InFrameWidth = 10575, InFrameHeight = 11655;
constexpr int ScrollMaximum = 50;

constexpr int RowHeight = 255;
constexpr int FieldLeft = 2760, FieldWidth = 855, FieldHeight = 285;
constexpr int DescriptionLeft = 3840;
constexpr int HeadingLeft = 5760, HeadingWidth = 2415;
constexpr int ColumnRuleLeft = 3720;
constexpr int PanelRightEdge = 11160;

const QColor BasicSettingBlue(0, 0, 255);

int RowTop(int index) {
    if (index < 5) return 720 + 240 * index;
    const int group = (index - 5) / 4 + 1;
    const int place = (index - 5) % 4;
    return 2160 + 1200 * (group - 1) + 240 * place;
}

int DescriptionWidth(int index) {
    constexpr std::array widerRows{7, 11, 16, 20, 23, 27, 31, 32, 35, 36};
    if (index == 15) return 6255;
    if (index == 19) return 5175;
    if (std::find(widerRows.begin(), widerRows.end(), index) != widerRows.end()) return 5055;
    return 4935;
}

QString Indexed(const char* name, int index) { return QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(index); }

// What the eye reads around field i, for screen readers: the name label with
// the group heading ("Anfangs-Zoom-Stufe (1): Zoom 1") as its name, and the
// description, completed by the heading on a group's first row, as its
// description.
void DescribeForScreenReaders(QWidget* field, int index) {
    const ParameterEntry& entry = ParameterTable[index];
    const ParameterGroup& group = ParameterGroups[entry.group];
    const QString heading = ToQString(Trim(group.heading));
    field->setAccessibleName(ToQString(entry.nameLabel) + ' ' + heading);
    const bool headingCompletesDescription = entry.group > 0 && index == group.first;
    field->setAccessibleDescription(ToQString(entry.description) +
                                    (headingCompletesDescription ? ' ' + heading : QString()));
}

}  // namespace

ParameterPanel::ParameterPanel(QWidget* parent)
    : QFrame(parent),
      InFrame_(new QWidget(this)),
      vSB_(new QScrollBar(Qt::Vertical, this)),
      Picture1_(new QLabel(this)) {
    setObjectName("OutFrame");
    setFrameShape(QFrame::NoFrame);
    resize(Px(OutFrameWidth), Px(OutFrameHeight));

    InFrame_->setObjectName("InFrame");
    InFrame_->setGeometry(TwipRect(InFrameLeft, InFrameTop, InFrameWidth, InFrameHeight));
    BuildLines();
    BuildRows();

    vSB_->setObjectName("vSB");
    // The classic Windows scroll bar of the original, drawn whole by Qt: the
    // native Windows style leaves its track to the desktop's visual theme,
    // and a theme without track pictures (Wine's) shows arrows and thumb alone.
    vSB_->setStyle(ClassicWindowsStyle());
    vSB_->setGeometry(TwipRect(10800, 0, 255, 7455));
    vSB_->setRange(0, ScrollMaximum);
    vSB_->setSingleStep(1);
    vSB_->setPageStep(1);
    vSB_->setFocusPolicy(Qt::StrongFocus);
    vSB_->setAccessibleName("Parameterliste blättern");
    connect(vSB_, &QScrollBar::valueChanged, this, &ParameterPanel::vSB_Change);
    connect(vSB_, &QScrollBar::sliderMoved, this, &ParameterPanel::vSB_Scroll);

    Picture1_->setObjectName("Picture1");
    Picture1_->setGeometry(TwipRect(9360, 6960, 1335, 375));
    Picture1_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Through QIcon, which takes signature@2x.png on scaled screens: drawn
    // unscaled at the top left, and sharp at any scale. Looked up once a run.
    static const QIcon signature(":/tolvane3/signature.png");
    Picture1_->setPixmap(signature.pixmap(QSize(83, 18), devicePixelRatioF()));
    Picture1_->raise();

    // The wheel anywhere over the panel turns the scroll bar, which alone
    // moves the rows; a field under the pointer does not take the wheel.
    installEventFilter(this);
    for (QWidget* child : findChildren<QWidget*>())
        if (child != vSB_) child->installEventFilter(this);
}

void ParameterPanel::BuildLines() {
    // Lines first, so that rows and fields are drawn over them.
    AddLine(InFrame_, "ColumnRule", TwipPoint(ColumnRuleLeft, 0), TwipPoint(ColumnRuleLeft, 11640));
    AddLine(InFrame_, "GroupRule(0)", TwipPoint(0, 600), TwipPoint(PanelRightEdge, 600));
    for (int group = 1; group < GroupCount; ++group) {
        const int y = RowTop(ParameterGroups[group].first) - 120;
        AddLine(InFrame_, Indexed("GroupRule", group), TwipPoint(0, y), TwipPoint(PanelRightEdge, y));
    }
}

void ParameterPanel::BuildRows() {
    // Created in index order: a field overlaps the one above it by 3 pixels
    // and must lie on top of it, like every later element.
    const QFont fixedFont = FixedFont();
    for (int i = 0; i < ParameterCount; ++i) {
        const ParameterEntry& entry = ParameterTable[i];
        const int top = RowTop(i);
        const QRect nameBox = i < 5 ? TwipRect(600, top, 2055, RowHeight) : TwipRect(120, top, 2535, RowHeight);
        QLabel* name = AddLabel(InFrame_, Indexed("Label", i), ToQString(entry.nameLabel), nameBox, Qt::AlignRight);
        if (entry.basic) SetTextColor(name, BasicSettingBlue);

        AddLabel(InFrame_, Indexed("Description", i), ToQString(entry.description),
                 TwipRect(DescriptionLeft, top, DescriptionWidth(i), RowHeight));

        QLineEdit* field = AddTextField(InFrame_, Indexed("Text", i), TwipRect(FieldLeft, top, FieldWidth, FieldHeight),
                                        fixedFont, ToQString(entry.startDefault));
        DescribeForScreenReaders(field, i);
        fields_[i] = field;
    }

    // Headings complete the first row's description and lie above it.
    QLabel* basics = AddHeading(InFrame_, "Label(38)", ToQString(ParameterGroups[0].heading),
                                TwipRect(6360, 720, 1815, RowHeight), Qt::AlignHCenter);
    SetTextColor(basics, BasicSettingBlue);
    for (int group = 1; group < GroupCount; ++group) {
        AddHeading(InFrame_, Indexed("Label1", group - 1), ToQString(ParameterGroups[group].heading),
                   TwipRect(HeadingLeft, RowTop(ParameterGroups[group].first), HeadingWidth, RowHeight));
    }
}

void ParameterPanel::vSB_Change(int value) { MoveRows(value); }
void ParameterPanel::vSB_Scroll(int value) { MoveRows(value); }

void ParameterPanel::MoveRows(int value) { InFrame_->move(InFrame_->x(), InFrameTopFor(value)); }

int ParameterPanel::InFrameTopFor(int value) const {
    // Single precision and this order of steps, so that every value puts the
    // rows on the same pixel as the original did: -40 px at 0, -276 px at 50.
    const float inHeight = float(InFrame_->height() * TwipsPerPixel);
    const float outHeight = float(height() * TwipsPerPixel);
    const float top = float(InFrameTop) - ((inHeight - outHeight - 600.0f) / float(vSB_->maximum())) * float(value);
    return static_cast<int>(std::lround(top / TwipsPerPixel));
}

void ParameterPanel::ScrollIntoView(int index) {
    const QRect field = fields_[index]->geometry();
    auto inView = [&](int value) {
        const int top = InFrameTopFor(value) + field.top();
        return top >= 0 && top + field.height() <= height();
    };
    const int current = vSB_->value();
    for (int distance = 0; distance <= vSB_->maximum(); ++distance) {
        for (int value : {current - distance, current + distance}) {
            if (value >= vSB_->minimum() && value <= vSB_->maximum() && inView(value)) {
                vSB_->setValue(value);
                return;
            }
        }
    }
}

bool ParameterPanel::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Wheel) {
        QApplication::sendEvent(vSB_, event);
        return true;
    }
    return QFrame::eventFilter(watched, event);
}

}  // namespace tolvane3::ui
