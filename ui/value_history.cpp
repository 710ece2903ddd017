#include "ui/value_history.h"

#include <QAction>
#include <QUndoCommand>
#include <algorithm>
#include <utility>

namespace tolvane3::ui {

namespace {

constexpr int RunId = 1;

// Typing and handles leave a run open that the next key or move continues.
bool MakesRuns(ValueHistory::Kind kind) {
    return kind == ValueHistory::Kind::Typing || kind == ValueHistory::Kind::Handle;
}

struct Change {
    int index;
    std::string before, after;
};

// Names `action` "verb: step", or "verb" alone with no step, in place of
// Qt's own naming, not after it: the stack names the step on every key of a
// run, and two names in turn would change the action twice (one name alone
// changes nothing: QAction ignores an unchanged text).
void NameAfterStep(QUndoStack& stack, void (QUndoStack::*stepChanged)(const QString&), QAction* action,
                   const QString& verb, const QString& step) {
    const auto name = [action, verb](const QString& text) {
        action->setText(text.isEmpty() ? verb : verb + ": " + text);
    };
    QObject::disconnect(&stack, stepChanged, action, nullptr);
    QObject::connect(&stack, stepChanged, action, name);
    name(step);
}

QString StepText(ValueHistory::Kind kind, int field, const QString& name) {
    switch (kind) {
        case ValueHistory::Kind::Handle:
        case ValueHistory::Kind::Load: return name;
        case ValueHistory::Kind::Typing:
        case ValueHistory::Kind::Paste: return QStringLiteral("Eingabe in Feld %1").arg(field);
        case ValueHistory::Kind::Import: return QStringLiteral("Import");
        case ValueHistory::Kind::Reset: return QStringLiteral("Zurücksetzen");
        case ValueHistory::Kind::Fill: return QStringLiteral("Leere Felder gefüllt");
        case ValueHistory::Kind::Quiet: break;
    }
    return {};
}

}  // namespace

struct ValueHistory::KeptStep {
    Kind kind;
    int field;
    QString name;
    std::vector<Change> changes;
};

// One step: the values it changed, before and after. It is pushed after its
// operation has run, so its first redo has nothing to do.
class ValueStep : public QUndoCommand {
public:
    // `named`: a step that goes into the open run needs no name of its own.
    ValueStep(ValueHistory& history, ValueHistory::Kind kind, int field, QString name, std::vector<Change> changes,
              bool named = true)
        : QUndoCommand(named ? StepText(kind, field, name) : QString()),
          history_(history),
          kind_(kind),
          field_(field),
          name_(std::move(name)),
          changes_(std::move(changes)) {
        Count();
    }
    ~ValueStep() override { history_.keptBytes_ -= bytes_; }
    ValueStep(const ValueStep&) = delete;
    ValueStep& operator=(const ValueStep&) = delete;

    int id() const override { return MakesRuns(kind_) ? RunId : -1; }

    // A key continues the open run of typing in the same field; a move of a
    // handle the open run of the same handle.
    bool mergeWith(const QUndoCommand* other) override {
        const auto* next = static_cast<const ValueStep*>(other);
        if (history_.rebuilding_ || history_.openRun_ != this ||
            !history_.ContinuesOpenRun(next->kind_, next->field_, next->name_))
            return false;
        for (const Change& change : next->changes_) {
            auto mine = std::find_if(changes_.begin(), changes_.end(),
                                     [&](const Change& c) { return c.index == change.index; });
            if (mine == changes_.end())
                changes_.push_back(change);
            else
                mine->after = change.after;
        }
        std::erase_if(changes_, [](const Change& c) { return c.before == c.after; });
        Count();
        // Typed and taken back: the run changed nothing and goes.
        setObsolete(changes_.empty());
        return true;
    }

    void undo() override {
        if (history_.rebuilding_) return;  // redo steps put back: the values stand as they are
        Apply(&Change::before);
    }
    void redo() override {
        if (std::exchange(pushed_, false)) return;
        Apply(&Change::after);
    }

    std::size_t Bytes() const { return bytes_; }
    ValueHistory::Kind Kind() const { return kind_; }
    int Field() const { return field_; }
    const QString& Name() const { return name_; }
    // Hands over the values, for a copy of this step on a rebuilt stack.
    std::vector<Change> TakeChanges() {
        history_.keptBytes_ -= bytes_;
        bytes_ = 0;
        return std::move(changes_);
    }

private:
    void Apply(std::string Change::*side) {
        // Within Qt's undo or redo: the budget waits for the next step.
        history_.openRun_ = nullptr;
        history_.heldRedo_.clear();
        std::vector<StoredValue> values;
        values.reserve(changes_.size());
        for (const Change& change : changes_) values.push_back({change.index, change.*side});
        history_.depth_++;
        history_.putBack_(values, field_);
        history_.depth_--;
    }

    void Count() {
        history_.keptBytes_ -= bytes_;
        bytes_ = sizeof(*this);
        for (const Change& change : changes_) bytes_ += sizeof(Change) + change.before.size() + change.after.size();
        history_.keptBytes_ += bytes_;
    }

    ValueHistory& history_;
    ValueHistory::Kind kind_;
    int field_;
    QString name_;
    std::vector<Change> changes_;
    std::size_t bytes_ = 0;
    bool pushed_ = true;
};

ValueHistory::ValueHistory(const ParameterSet& values, PutBackValues putBack, QObject* parent)
    : QObject(parent), values_(values), putBack_(std::move(putBack)) {
    stack_.setObjectName("Verlauf");
}

ValueHistory::~ValueHistory() { stack_.clear(); }

QAction* ValueHistory::CreateUndoAction(QObject* parent) {
    QAction* undo = stack_.createUndoAction(parent);
    undo->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    NameAfterStep(stack_, &QUndoStack::undoTextChanged, undo, QString::fromUtf8("Rückgängig"), stack_.undoText());
    return undo;
}

QAction* ValueHistory::CreateRedoAction(QObject* parent) {
    QAction* redo = stack_.createRedoAction(parent);
    redo->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
    NameAfterStep(stack_, &QUndoStack::redoTextChanged, redo, "Wiederherstellen", stack_.redoText());
    return redo;
}

void ValueHistory::SetBudget(std::size_t bytes) { budget_ = bytes; }

void ValueHistory::EndRun() {
    openRun_ = nullptr;
    if (heldRedo_.empty()) return;
    heldRedo_.clear();
    KeepWithinBudget();
}

// Typing can change its own field and, through the start-zoom rule, the
// start zoom; everything else any of the 37.
void ValueHistory::SnapshotBefore() {
    auto watch = [this](int index) { before_.push_back({index, values_.Value(index)}); };
    if (kind_ == Kind::Typing || kind_ == Kind::Paste) {
        watch(field_);
        if (field_ != StartZoomIndex) watch(StartZoomIndex);
        return;
    }
    for (int i = 0; i < ParameterCount; ++i) watch(i);
}

// A key in `field` goes into the open run of typing there, a move of a
// handle into the open run of that handle, if there is one.
bool ValueHistory::ContinuesOpenRun(Kind kind, int field, const QString& name) const {
    const auto* run = static_cast<const ValueStep*>(openRun_);
    return run != nullptr && run->Kind() == kind && run->Field() == field && run->Name() == name;
}

ValueHistory::OpenStep ValueHistory::Step(Kind kind, int field, const QString& name) {
    Begin(kind, field, name);
    return OpenStep(*this);
}

void ValueHistory::Begin(Kind kind, int field, const QString& name) {
    if (depth_++ > 0) return;
    kind_ = kind;
    field_ = field;
    name_ = name;
    before_.clear();
    if (kind == Kind::Quiet) return;
    SnapshotBefore();
}

void ValueHistory::End() {
    if (--depth_ > 0 || kind_ == Kind::Quiet) return;
    std::vector<Change> changes;
    for (StoredValue& value : before_) {
        const std::string& now = values_.Value(value.index);
        if (now != value.text) changes.push_back({value.index, std::move(value.text), now});
    }
    before_.clear();
    if (changes.empty()) return;  // nothing changed: no step

    const int top = stack_.index();
    const bool merged = MakesRuns(kind_) && ContinuesOpenRun(kind_, field_, name_);
    if (!merged) EndRun();
    if (kind_ == Kind::Handle && !merged) HoldRedo();
    stack_.push(new ValueStep(*this, kind_, field_, name_, std::move(changes), !merged));
    // Only typing and handles leave a run open: a new one, or the one it
    // continued; a run that came to nothing went with its step.
    const bool newRun = stack_.index() > top, runWent = stack_.index() < top;
    if (!MakesRuns(kind_) || runWent)
        openRun_ = nullptr;
    else if (newRun)
        openRun_ = stack_.command(stack_.index() - 1);
    if (runWent) PutBackRedo();
    // The budget waits while steps are held: a run that comes to nothing
    // leaves the history exactly as it was.
    if (heldRedo_.empty()) KeepWithinBudget();
}

// The steps from `from` up to `to`, their values handed over.
std::vector<ValueHistory::KeptStep> ValueHistory::TakeSteps(int from, int to) {
    std::vector<KeptStep> kept;
    for (int i = from; i < to; ++i) {
        auto* step = static_cast<ValueStep*>(const_cast<QUndoCommand*>(stack_.command(i)));
        kept.push_back({step->Kind(), step->Field(), step->Name(), step->TakeChanges()});
    }
    return kept;
}

// Qt's stack drops the steps that could be redone on the next push; a
// handle's run begins with that push and may yet come to nothing.
void ValueHistory::HoldRedo() { heldRedo_ = TakeSteps(stack_.index(), stack_.count()); }

// Pushed as they were and taken back without touching the values, which
// stand where those steps were undone.
void ValueHistory::PutBackRedo() {
    if (heldRedo_.empty()) return;
    const int at = stack_.index();
    rebuilding_ = true;
    for (KeptStep& step : heldRedo_)
        stack_.push(new ValueStep(*this, step.kind, step.field, step.name, std::move(step.changes)));
    stack_.setIndex(at);
    rebuilding_ = false;
    heldRedo_.clear();
}

// Qt's stack drops its oldest steps only by a count fixed while it is empty:
// the newest steps within the budget are taken out, the stack is cleared and
// they are put back. Called right after a push, when no step can be redone.
void ValueHistory::KeepWithinBudget() {
    if (keptBytes_ <= budget_ || stack_.count() <= 1 || stack_.index() != stack_.count()) return;
    const bool runOpen = openRun_ != nullptr && openRun_ == stack_.command(stack_.count() - 1);
    int first = stack_.count() - 1;
    std::size_t total = static_cast<const ValueStep*>(stack_.command(first))->Bytes();
    while (first > 0) {
        const std::size_t bytes = static_cast<const ValueStep*>(stack_.command(first - 1))->Bytes();
        if (total + bytes > budget_) break;
        total += bytes;
        --first;
    }
    std::vector<KeptStep> kept = TakeSteps(first, stack_.count());
    rebuilding_ = true;
    stack_.clear();
    for (KeptStep& step : kept)
        stack_.push(new ValueStep(*this, step.kind, step.field, step.name, std::move(step.changes)));
    rebuilding_ = false;
    openRun_ = runOpen ? stack_.command(stack_.count() - 1) : nullptr;
}

}  // namespace tolvane3::ui
