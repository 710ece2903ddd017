// One undo history for the 37 values, on Qt's own undo framework. Every
// operation of the user is one step that keeps the values it changed, before
// and after: a run of typing in one field, a paste, an import, a reset, the
// filling of empty fields on a click. Writes of the program inside an
// operation (the start-zoom rule, the fields echoing their values) belong to
// the step of that operation.
#pragma once

#include <QObject>
#include <QString>
#include <QUndoStack>
#include <cstddef>
#include <functional>
#include <vector>

#include "core/line/parameter_set.h"

class QAction;

namespace tolvane3::ui {

class ValueStep;

class ValueHistory : public QObject {
    Q_OBJECT

public:
    enum class Kind {
        Typing,  // typing in one field: consecutive keys in it are one step
        Paste,   // a paste into one field: always a step of its own
        Handle,  // a handle of the overview dragged or keyed: one run is one step
        Import,
        Load,  // a call of a mission loaded: named by `name`
        Reset,
        Fill,
        Quiet,  // changes that are no step (the first line at the start)
    };

    // Puts back the given values; `field` is the one field the step concerns,
    // or -1.
    using PutBackValues = std::function<void(const std::vector<StoredValue>& values, int field)>;

    ValueHistory(const ParameterSet& values, PutBackValues putBack, QObject* parent = nullptr);
    ~ValueHistory() override;

    // One operation of the user, open while this object lives: what it
    // changes in the values is its step, taken when the object goes.
    class [[nodiscard]] OpenStep {
    public:
        ~OpenStep() { history_.End(); }
        OpenStep(const OpenStep&) = delete;
        OpenStep& operator=(const OpenStep&) = delete;

    private:
        friend class ValueHistory;
        explicit OpenStep(ValueHistory& history) : history_(history) {}
        ValueHistory& history_;
    };

    // Opens the step of one operation of the user; a step opened inside
    // another (a field echoing a program write) belongs to the outer one. A
    // handle's step is named by `name` ("Abstand 1, Ende"); consecutive moves
    // of one handle are one run.
    OpenStep Step(Kind kind, int field = -1, const QString& name = {});
    bool Recording() const { return depth_ > 0; }
    // The user left the field typed into, or let go of a handle: the next
    // key there, or the next move of it, starts a new run.
    void EndRun();

    QUndoStack& Stack() { return stack_; }

    // The actions that undo and redo a step, named after the step they take
    // back or bring again ("Rückgängig: Import"), on the keys Ctrl+Z, and
    // Ctrl+Y or Ctrl+Shift+Z; owned by `parent`.
    QAction* CreateUndoAction(QObject* parent);
    QAction* CreateRedoAction(QObject* parent);

    // The text the steps keep, before and after, at most this many bytes;
    // the oldest steps go first, from the next step on. The newest step is
    // always kept.
    static constexpr std::size_t DefaultBudget = std::size_t{64} << 20;
    void SetBudget(std::size_t bytes);
    std::size_t KeptBytes() const { return keptBytes_; }

private:
    friend class ValueStep;
    void Begin(Kind kind, int field, const QString& name);
    void End();
    // A step's contents, outside the stack.
    struct KeptStep;
    void SnapshotBefore();
    bool ContinuesOpenRun(Kind kind, int field, const QString& name) const;
    std::vector<KeptStep> TakeSteps(int from, int to);
    void HoldRedo();
    void PutBackRedo();
    void KeepWithinBudget();

    const ParameterSet& values_;
    PutBackValues putBack_;
    std::size_t budget_ = DefaultBudget;
    std::size_t keptBytes_ = 0;  // declared before the stack: its steps count down on deletion
    QUndoStack stack_;
    int depth_ = 0;
    Kind kind_ = Kind::Quiet;
    int field_ = -1;
    QString name_;
    std::vector<StoredValue> before_;
    // The typing (or handle) step that the next key in its field (or the
    // next move of its handle) continues, if any.
    const QUndoCommand* openRun_ = nullptr;
    // The steps that could be redone when the open run of a handle began:
    // they come back if the run comes to nothing (a drag cancelled, a
    // handle put back where it stood), and go when it ends.
    std::vector<KeptStep> heldRedo_;
    bool rebuilding_ = false;
};

}  // namespace tolvane3::ui
