// How the pictures show a mission's things: a colour for each side and
// kind, and the words a thing is labelled with.
#pragma once

#include <QColor>
#include <QPainter>
#include <QStaticText>
#include <QString>
#include <QStringList>
#include <array>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "core/sequence/world_around.h"
#include "core/sequence/world_thing.h"
#include "ui/overview/mark_copy.h"

namespace tolvane3::ui {

// A unit in its side's colour; objects, markers, triggers and waypoints
// each in a colour of their kind.
QColor ThingColour(ThingKind kind, ThingSide side);

// A unit or an object by its name, a marker or trigger by its text (else
// its name), cut to a length that fits beside a mark; empty for a thing
// that has neither, and for waypoints.
QString ThingLabel(const WorldThing& thing);

// The name the thing is known by in the mission, as "Im Bild:" lists it.
QString ThingName(const WorldThing& thing);

// The marks of things in the plan, each centred on its place: a round
// mark for a unit, a square for an object, a diamond for a marker, a ring
// for a waypoint; each look drawn once per scale and then copied. Made for
// one painting of the plan, whose hundreds of marks ask for few looks and
// mostly land on the plan's plain `ground`; the painter's clip, transform
// and composition stay as they were while it draws.
class ThingMarks {
public:
    ThingMarks(QPainter& painter, const QColor& ground);
    void Draw(QPointF at, ThingKind kind, const QColor& colour);

private:
    struct Kept;
    static Kept& LookOf(ThingKind kind, const QColor& colour, qreal ratio);
    static constexpr std::size_t KindCount = static_cast<std::size_t>(ThingKind::Waypoint) + 1;

    QPainter& painter_;
    qreal ratio_;
    QRgb ground_;
    // At one pixel per unit, where marks on the plain ground are copied.
    std::optional<PlainImage> plain_;
    // The look last drawn of each kind: most kinds come in one colour.
    std::array<std::pair<QRgb, Kept*>, KindCount> last_{};
};

// A text laid out once for the painter's font and kept, drawn from its
// glyphs each time: the same titles, letters and labels come back on every
// key and frame, and laying text out costs far more than drawing it.
const QStaticText& LaidOutText(QPainter& painter, const QString& text);

// The most labels a picture writes; beyond, the nearer ones are enough.
inline constexpr int MostLabels = 12;

// Each thing's label and name, worked out once for a world, and which of
// them are not empty: a search that meets hundreds of things asks the few
// bits, not each text where it lies.
struct ThingTexts {
    QStringList labels, names;
    std::vector<bool> labelled, named;
};
std::shared_ptr<const ThingTexts> TextsOf(const std::vector<WorldThing>& things);

// A world as the pictures show it: its things around the target, with
// their texts.
struct ShownWorld {
    WorldAround around;
    std::shared_ptr<const ThingTexts> texts;

    const WorldThing& Thing(std::size_t thing) const { return around.things->Things()[thing]; }
    const QString& Label(std::size_t thing) const { return texts->labels[static_cast<qsizetype>(thing)]; }
    const QString& Name(std::size_t thing) const { return texts->names[static_cast<qsizetype>(thing)]; }
    bool Labelled(std::size_t thing) const { return texts->labelled[thing]; }
    bool Named(std::size_t thing) const { return texts->named[thing]; }
    bool operator==(const ShownWorld& other) const { return around == other.around && texts == other.texts; }
};

// Names as a line tells them: the first few, and how many more ("Wache1,
// Jeep1 und 3 weitere"); "nichts" for none.
// `things` index `texts`, each with a text that is not empty; only the first
// few are read, for a line of a thousand things comes with every key.
QString NamesInLine(const QStringList& texts, const std::vector<std::size_t>& things);

}  // namespace tolvane3::ui
