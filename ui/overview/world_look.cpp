#include "ui/overview/world_look.h"

namespace tolvane3::ui {

namespace {

constexpr qsizetype LongestLabel = 24;

QColor SideColour(ThingSide side) {
    switch (side) {
        case ThingSide::West: return {20, 80, 200};
        case ThingSide::East: return {200, 30, 30};
        case ThingSide::Resistance: return {20, 140, 40};
        case ThingSide::Civilian: return {140, 40, 170};
        case ThingSide::Logic:
        case ThingSide::Empty:
        case ThingSide::Unknown: break;
    }
    return {100, 100, 100};
}

}  // namespace

QColor ThingColour(const WorldThing& thing) {
    switch (thing.kind) {
        case ThingKind::Unit: return SideColour(thing.side);
        case ThingKind::Object:
            return thing.side == ThingSide::Empty || thing.side == ThingSide::Unknown ? QColor(120, 105, 80)
                                                                                      : SideColour(thing.side);
        case ThingKind::Marker: return {170, 40, 60};
        case ThingKind::Trigger: return {220, 130, 0};
        case ThingKind::Waypoint: return {0, 110, 150};
    }
    return Qt::gray;
}

QString ThingLabel(const WorldThing& thing) {
    QString label;
    switch (thing.kind) {
        case ThingKind::Unit:
        case ThingKind::Object: label = QString::fromStdString(thing.name); break;
        case ThingKind::Marker:
        case ThingKind::Trigger: label = QString::fromStdString(thing.text.empty() ? thing.name : thing.text); break;
        case ThingKind::Waypoint: break;
    }
    label = label.simplified();
    if (label.size() > LongestLabel) label = label.left(LongestLabel - 1) + QChar(0x2026);
    return label;
}

QString ThingName(const WorldThing& thing) {
    return QString::fromStdString(thing.name.empty() ? thing.text : thing.name).simplified();
}

QString NamesInLine(const QStringList& names) {
    constexpr qsizetype MostNamed = 8;
    QStringList once;
    for (const QString& name : names)
        if (!name.isEmpty() && !once.contains(name)) once << name;
    if (once.isEmpty()) return QStringLiteral("nichts");
    if (once.size() <= MostNamed) return once.join(", ");
    return QStringLiteral("%1 und %2 weitere").arg(once.mid(0, MostNamed).join(", ")).arg(once.size() - MostNamed);
}

}  // namespace tolvane3::ui
