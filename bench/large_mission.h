// A mission.sqm as the editor writes it, of about `bytes` bytes, with
// `calls` of its objects calling the camera script in their init lines.
#pragma once

#include <cstddef>
#include <string>

namespace tolvane3::bench {

inline std::string LargeMission(std::size_t bytes, int calls) {
    const std::string call =
        "[this,20,1.5,-30,30,0,10,0,3,15,20,3,0,5,15,-15,20,15,25,20,0,20,25,0,0.5,25,30,0.5,1.2,20,30,0.700,0.300,0,"
        "0,0.300,1.000] exec \"\"Tolvane3.sqs\"\"";
    std::string object;
    std::string text = "version=11;\r\nclass Mission\r\n{\r\n\trandomSeed=4931587;\r\n\tclass Vehicles\r\n\t{\r\n";
    const auto item = [&](std::size_t n, bool withCall) {
        const std::string number = std::to_string(n);
        object =
            "\t\tclass Item" + number + "\r\n\t\t{\r\n\t\t\tposition[]={" + number + ".250000,12.500000," + number +
            ".625000};\r\n\t\t\tazimut=90.000000;\r\n\t\t\tid=" + number +
            ";\r\n\t\t\tside=\"EMPTY\";\r\n\t\t\tvehicle=\"Jeep\";\r\n\t\t\tskill=0.600000;\r\n\t\t\tinit=\"this "
            "setFuel 0.5; this lock true; " +
            (withCall ? call : std::string("this setDammage 0")) + "\";\r\n\t\t\ttext=\"objekt" + number +
            "\";\r\n\t\t\tdescription=\"Ein Fahrzeug neben der Strasse, die zum Lager hinauf fuehrt\";\r\n\t\t};\r\n";
        text += object;
    };
    item(0, false);
    const std::size_t perObject = object.size();
    const std::size_t objects = std::max<std::size_t>(bytes / perObject, static_cast<std::size_t>(calls));
    const std::size_t every = objects / static_cast<std::size_t>(calls);
    text.reserve(objects * (perObject + call.size()) + 64);
    for (std::size_t n = 1; n < objects; ++n) item(n, n % every == 0 && n / every <= static_cast<std::size_t>(calls));
    text += "\t};\r\n};\r\n";
    return text;
}

}  // namespace tolvane3::bench
