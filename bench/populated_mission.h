// A mission.sqm whose things are spread evenly over a square around the
// thing named "Ziel" in its middle: units of two sides in groups with
// waypoints, empty vehicles, markers and triggers, most of them named.
#pragma once

#include <cmath>
#include <string>

namespace tolvane3::bench {

inline constexpr const char* PopulatedTarget = "Ziel";

// The benchmarks' mission: 10,000 things reaching 2 km from the target on
// every side. On the key that moves the start distance between 20 and
// 205 m, the plan holds none of them and about 150 in turn.
inline constexpr int PopulatedThings = 10000;
inline constexpr double PopulatedSide = 4000;  // m

inline std::string PopulatedMission(int things = PopulatedThings, double side = PopulatedSide) {
    const int across = static_cast<int>(std::ceil(std::sqrt(things)));
    const double spacing = side / across;
    const int middle = across / 2 * across + across / 2;
    const auto position = [&](int i) {
        const double east = 5000 + (i % across - across / 2) * spacing;
        const double north = 5000 + (i / across - across / 2) * spacing;
        return "position[]={" + std::to_string(east) + "," + std::to_string(20 + (i % 7)) + "," +
               std::to_string(north) + "};\r\n";
    };
    std::string groups, vehicles, markers, sensors;
    int groupCount = 0, vehicleCount = 0, markerCount = 0, sensorCount = 0;
    std::string units, waypoints;
    int unitCount = 0, waypointCount = 0;
    const auto closeGroup = [&] {
        if (unitCount == 0 && waypointCount == 0) return;
        const std::string number = std::to_string(groupCount), groupSide = groupCount % 2 ? "EAST" : "WEST";
        ++groupCount;
        groups += "\t\tclass Item" + number + "\r\n\t\t{\r\n\t\t\tside=\"" + groupSide +
                  "\";\r\n\t\t\tclass Vehicles\r\n\t\t\t{\r\n\t\t\t\titems=" + std::to_string(unitCount) + ";\r\n" +
                  units + "\t\t\t};\r\n\t\t\tclass Waypoints\r\n\t\t\t{\r\n" + waypoints + "\t\t\t};\r\n\t\t};\r\n";
        units.clear();
        waypoints.clear();
        unitCount = waypointCount = 0;
    };
    for (int i = 0; i < things; ++i) {
        const std::string n = std::to_string(i);
        const int kind = i == middle ? 0 : i % 10;
        if (kind <= 5) {
            units += "\t\t\t\tclass Item" + std::to_string(unitCount++) + "\r\n\t\t\t\t{\r\n\t\t\t\t\t" + position(i) +
                     "\t\t\t\t\tazimut=90;\r\n\t\t\t\t\tside=\"" + (groupCount % 2 ? "EAST" : "WEST") +
                     "\";\r\n\t\t\t\t\tvehicle=\"SoldierWB\";\r\n\t\t\t\t\tskill=0.6;\r\n\t\t\t\t\ttext=\"" +
                     (i == middle ? std::string(PopulatedTarget) : "e" + n) + "\";\r\n\t\t\t\t};\r\n";
        } else if (kind <= 7) {
            vehicles += "\t\tclass Item" + std::to_string(vehicleCount++) + "\r\n\t\t{\r\n\t\t\t" + position(i) +
                        "\t\t\tside=\"EMPTY\";\r\n\t\t\tvehicle=\"Jeep\";\r\n\t\t\ttext=\"v" + n + "\";\r\n\t\t};\r\n";
        } else if (kind == 8) {
            markers += "\t\tclass Item" + std::to_string(markerCount++) + "\r\n\t\t{\r\n\t\t\t" + position(i) +
                       "\t\t\tname=\"m" + n + "\";\r\n\t\t\ttext=\"Markierung " + n +
                       "\";\r\n\t\t\ttype=\"Flag\";\r\n\t\t};\r\n";
        } else if (i % 20 == 9) {
            sensors += "\t\tclass Item" + std::to_string(sensorCount++) + "\r\n\t\t{\r\n\t\t\t" + position(i) +
                       "\t\t\ta=8;\r\n\t\t\tb=5;\r\n\t\t\tangle=30;\r\n\t\t\trectangular=1;\r\n\t\t\tname=\"t" + n +
                       "\";\r\n\t\t\ttext=\"Auslöser " + n + "\";\r\n\t\t};\r\n";
        } else {
            waypoints += "\t\t\t\tclass Item" + std::to_string(waypointCount++) + "\r\n\t\t\t\t{\r\n\t\t\t\t\t" +
                         position(i) + "\t\t\t\t\ttype=\"MOVE\";\r\n\t\t\t\t};\r\n";
        }
        if (unitCount == 8) closeGroup();
    }
    closeGroup();
    return "version=11;\r\nclass Mission\r\n{\r\n\tclass Groups\r\n\t{\r\n" + groups +
           "\t};\r\n\tclass Vehicles\r\n\t{\r\n" + vehicles + "\t};\r\n\tclass Markers\r\n\t{\r\n" + markers +
           "\t};\r\n\tclass Sensors\r\n\t{\r\n" + sensors + "\t};\r\n};\r\n";
}

}  // namespace tolvane3::bench
