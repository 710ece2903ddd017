// The fixed description of the 37 parameters of Tolvane3.sqs: their order,
// groups, German texts and start defaults. Nothing here changes at run time.
#pragma once

#include <array>
#include <string_view>

namespace tolvane3 {

inline constexpr int ParameterCount = 37;
inline constexpr int GroupCount = 9;

struct ParameterGroup {
    std::string_view heading;  // completes the first row's description on screen
    int first;
    int last;
};

struct ParameterEntry {
    int group;
    std::string_view nameLabel;
    std::string_view description;
    std::string_view startDefault;
    bool basic;  // name label drawn in blue
};

// clang-format off
inline constexpr std::array<ParameterGroup, GroupCount> ParameterGroups{{
    {"Grundeinstellungen", 0, 4},
    {"Abstandsänderung 1", 5, 8},
    {"Abstandsänderung 2", 9, 12},
    {"Drehungsänderung 1", 13, 16},
    {"Drehungsänderung 2", 17, 20},
    {"Höhenänderung 1", 21, 24},
    {"Höhenänderung 2", 25, 28},
    {" Zoom 1", 29, 32},
    {" Zoom 2", 33, 36},
}};

// Descriptions and labels are fixed per row, typos included ("Drehungänderung",
// "Zeitintervals"): they are what users of the script know.
inline constexpr std::array<ParameterEntry, ParameterCount> ParameterTable{{
    {0, "Ziel-Objekt:", "Das von der Kamera anvisierte Ziel", "Jeep", true},
    {0, "Abstand vom Objekt (in m):", "Der Abstand der Kamera vom Ziel (x-y-Ebene)", "20", true},
    {0, "Höhe (in m):", "Höhe der Kamera relativ zur x-y-Ebene des Ziels (Höhe null)", "1.5", true},
    {0, "Winkel (in Grad):", "Perspektiven-Winkel der Kamera (absolut! - null: Norden)", "-30", true},
    {0, "Länge der Sequenz (in sek):", "Insgesamte Dauer der Sequenz", "30", true},

    {1, "Anfang des Zeitintervals (in sek):", "Zeitpunkt des Beginns der", "0", false},
    {1, "Ende des Zeitintervals (in sek):", "Zeitpunkt des Endes der Abstandsänderung 1", "10", false},
    {1, "Anfangs-Geschwindigkeit (in m/s):", "Geschwindigkeit zu Beginn der Abstandsänderung 1 und der Sequenz!", "0", true},
    {1, "End-Geschwindigkeit (in m/s):", "Geschwindigkeit am Ende der Abstandsänderung 1", "3", false},

    {2, "Anfang des Zeitintervals (in sek):", "Zeitpunkt des Beginns der", "15", false},
    {2, "Ende des Zeitintervals (in sek):", "Zeitpunkt des Endes der Abstandsänderung 2", "20", false},
    {2, "Anfangs-Geschwindigkeit (in m/s):", "Geschwindigkeit zu Beginn der Abstandsänderung 2", "3", false},
    {2, "End-Geschwindigkeit (in m/s):", "Geschwindigkeit am Ende der Abstandsänderung 2", "0", false},

    {3, "Anfang des Zeitintervals (in sek):", "Zeitpunkt des Beginns der", "5", false},
    {3, "Ende des Zeitintervals (in sek):", "Zeitpunkt des Endes der Drehungsänderung 1", "15", false},
    {3, "A-Winkelgeschwindigkeit (in °/s):", "Winkelgeschwindigkeit zu Beginn der Drehungänderung 1 und der Sequenz!", "-15", true},
    {3, "E-Winkelgeschwindigkeit (in °/s):", "Winkelgeschwindigkeit am Ende der Drehungänderung 1", "20", false},

    {4, "Anfang des Zeitintervals (in sek):", "Zeitpunkt des Beginns der", "15", false},
    {4, "Ende des Zeitintervals (in sek):", "Zeitpunkt des Endes der Drehungsänderung 2", "25", false},
    {4, "A-Winkelgeschwindigkeit (in °/s):", "Winkelgeschwindigkeit zu Beginn der Drehungänderung 2", "20", false},
    {4, "E-Winkelgeschwindigkeit (in °/s):", "Winkelgeschwindigkeit am Ende der Drehungänderung 2", "0", false},

    {5, "Anfang des Zeitintervals (in sek):", "Zeitpunkt des Beginns der", "20", false},
    {5, "Ende des Zeitintervals (in sek):", "Zeitpunkt des Endes der Höhenänderung 1", "25", false},
    {5, "Anfangs-Geschwindigkeit (in m/s):", "Geschwindigkeit zu Beginn der Höhenänderung 1 und der Sequenz!", "0", true},
    {5, "End-Geschwindigkeit (in m/s):", "Geschwindigkeit am Ende der Höhenänderung 1", "0.5", false},

    {6, "Anfang des Zeitintervals (in sek):", "Zeitpunkt des Beginns der", "25", false},
    {6, "Ende des Zeitintervals (in sek):", "Zeitpunkt des Endes der Höhenänderung 2", "30", false},
    {6, "Anfangs-Geschwindigkeit (in m/s):", "Geschwindigkeit zu Beginn der Höhenänderung 2", "0.5", false},
    {6, "End-Geschwindigkeit (in m/s):", "Geschwindigkeit am Ende der Höhenänderung 2", "1.2", false},

    {7, "Anfang des Zeitintervals (in sek):", "Zeitpunkt des Beginns des", "20", false},
    {7, "Ende des Zeitintervals (in sek):", "Zeitpunkt des Endes des Zoom 1", "30", false},
    {7, "Anfangs-Zoom-Stufe (1):", "Zoom-Stufe zu Beginn des Intervals 1 und der Sequenz!", "0.700", true},
    {7, "End-Zoom-Stufe (1):", "Zoom-Stufe am Ende des Intervals 1", "0.300", false},

    {8, "Anfang des Zeitintervals (in sek):", "Zeitpunkt des Beginns des", "0", false},
    {8, "Ende des Zeitintervals (in sek):", "Zeitpunkt des Endes des Zoom 2", "0", false},
    {8, "Anfangs-Zoom-Stufe (2):", "Zoom-Stufe zu Beginn des Intervals 2", "0.300", false},
    {8, "End-Zoom-Stufe (2):", "Zoom-Stufe am Ende des Intervals 2", "1.000", false},
}};
// clang-format on

// Index of the target object, the one parameter that is not a number.
inline constexpr int TargetIndex = 0;
// Indexes of where the camera starts: its distance from the target, its
// height and its angle.
inline constexpr int StartDistanceIndex = 1;
inline constexpr int StartHeightIndex = 2;
inline constexpr int StartAngleIndex = 3;
// Index of the length of the sequence in seconds.
inline constexpr int DurationIndex = 4;
// Index of the start zoom level, the one parameter with a rule for "0".
inline constexpr int StartZoomIndex = 31;

}  // namespace tolvane3
