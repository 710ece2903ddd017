// How the pictures show a mission's things: a colour for each side and
// kind, and the words a thing is labelled with.
#pragma once

#include <QColor>
#include <QString>
#include <QStringList>

#include "core/sequence/world_thing.h"

namespace tolvane3::ui {

// A unit in its side's colour; objects, markers, triggers and waypoints
// each in a colour of their kind.
QColor ThingColour(const WorldThing& thing);

// A unit or an object by its name, a marker or trigger by its text (else
// its name), cut to a length that fits beside a mark; empty for a thing
// that has neither, and for waypoints.
QString ThingLabel(const WorldThing& thing);

// The name the thing is known by in the mission, as "Im Bild:" lists it.
QString ThingName(const WorldThing& thing);

// Names as a line tells them: each once, the first few, and how many more
// ("Wache1, Jeep1 und 3 weitere"); "nichts" for none.
QString NamesInLine(const QStringList& names);

}  // namespace tolvane3::ui
