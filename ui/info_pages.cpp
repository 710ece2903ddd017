// The texts and layout of the four help windows, as the user sees them.
// Typos and runs of blanks are part of the texts.
#include "ui/info_window.h"

namespace tolvane3::ui {

// clang-format off
const InfoPage& frmInfoPage() {
    static const InfoPage page{
        "frmInfo", "Info - Programm", 6255, 5775, 7650, 660,
        {
            {"Frame1", "Verwenden des Programms", 120, 120, 6015, 5535},
        },
        {
            {"lblInfo", 0, 120, 240, 5775, 615,
             "Dieses Programm schafft eine gute Übersicht für die OFP-Kamera-Sequenz \"Tolvane3.sqs\", die durch geschickte Eingabe von Parametern zum Erstellen professioneller Szenen geeignet ist.",
             false},
            {"Label(0)", 0, 120, 960, 5775, 255,
             "Es gibt eine Vielzahl von Möglichkeiten dieses Script zu nutzen:",
             true},
            {"Label(1)", 0, 240, 1200, 5655, 495,
             "1. Die Kamera folgt einem Ziel für eine bestimmte Zeit. (Hierbei sind eigentlich nur die ersten sechs Parameter relevant. Der Rest bleibt auf null.)",
             true},
            {"Label(2)", 0, 240, 1680, 5655, 615,
             "2. Die Kamera ändert ihre relative Position (sei es in der x-y-Ebene oder in der Höhe) zum Ziel in einer beschleunigten Bewegung, die auf ein konkretes Zeitinterval beschränkt bleibt.",
             true},
            {"Label(3)", 0, 240, 2400, 5655, 855,
             "3. Die Kamera führt eine Drehbewegung um das Objekt aus, wobei auch hier exakt das Zeitinterval der Beschleunigung (also auch Abbremsung = neg. Beschleunigung), die Anfangs- und Endwinkelgeschwindigkeiten festgelegt werden können.",
             true},
            {"Label(4)", 0, 240, 3240, 5655, 495,
             "4. Die Kamera zoomt in einem bestimmten Zeitinterval von einer Anfangszoom- stufe auf eine finale Zoom-Stufe. Hierbei führt sie eine lineare Bewegung aus.",
             true},
            {"Label(5)", 0, 120, 3840, 5775, 495,
             "Natürlich kann man diese Bewegungen auch beliebig kombinieren und somit einen sehr flüssigen und natürlich wirkenden Ablauf programmieren.",
             true},
            {"Label(8)", 0, 120, 4320, 5775, 615,
             "Kopiere einfach die obige Programmzeile in das 'OnActivation'-Feld eines Triggers oder in die Init-Zeile eines Objektes oder füge sie ein geeigneter Stelle in ein Script ein, um die Sequenz zu starten.",
             true, InfoTextStyle::Red},
            {"Label(6)", 0, 120, 5160, 2895, 255,
             "Viel Spass beim Probieren!",
             true},
            {"Label(7)", 0, 5160, 5160, 615, 255,
             "Wendix",
             true, InfoTextStyle::Signature},
        },
        {
        },
    };
    return page;
}

const InfoPage& frmParaPage() {
    static const InfoPage page{
        "frmPara", "Info - Probleme", 6255, 5175, 8040, 1065,
        {
            {"Frame1", "Problembehandlung - Eingabe von Parametern", 120, 120, 6015, 1335},
            {"Frame2", "Definitionen", 120, 1560, 6015, 3495},
        },
        {
            {"Label(0)", 0, 120, 240, 5775, 495,
             "Sollte es Probleme mit der Verwendung der Programmzeile in dem Spiel geben, prüfe, ob du Folgendes berücksichtigt hast:",
             true},
            {"Label(1)", 0, 120, 720, 5775, 255,
             "a) Das Ziel-Objekt ist ein Fahrzeug, eine Person oder ein Objekt in Deiner Mission.",
             true},
            {"Label(2)", 0, 120, 960, 5775, 255,
             "b) Dezimalzahlen hast Du mit Punkten statt Kommas eingegeben.",
             true},
            {"Label(3)", 1, 120, 240, 5775, 495,
             "Der Programmierung der \"Tolvane3.sqs\" habe ich folgende Definition zugrunde gelegt:",
             true},
            {"Label(4)", 1, 240, 720, 5535, 495,
             "1. Bewegungen auf das Ziel zu werden stets mit positiver Geschwindigkeit           ausgedrückt.",
             true},
            {"Label(5)", 1, 240, 1200, 5535, 495,
             "2. Drehbewegungen werden bei positver Winkelgeschwindigkeit im                      Uhrzeigersinn ausgeführt.",
             true},
            {"Label(6)", 1, 240, 1680, 5655, 495,
             "3. Höhenänderungen werden bei positiver Geschwindigkeit noch oben                   ausgeführt.",
             true},
            {"Label(7)", 1, 120, 2160, 5775, 975,
             "Auch wenn Du beispielsweise das Drehinterval 1 auf null-null gesetzt hast, kann die Kamera eine konstante Drehgeschwindigkeit besitzen, da die Anfangsgeschwindigkeit des ersten Intervals einer jeden (!) Bewegung als Starteinstellung übernommen wird. Wenn also die Kamera jene Bewegung nicht ausführen soll, so setze auch die Anfangsgeschwindigkeit auf null.",
             true, InfoTextStyle::Blue},
            {"Label(8)", 1, 5160, 3120, 615, 255,
             "Wendix",
             true, InfoTextStyle::Signature},
        },
        {
        },
    };
    return page;
}

const InfoPage& frmImpPage() {
    static const InfoPage page{
        "frmImp", "Info - Import", 6255, 3390, 8445, 1470,
        {
            {"Frame1", "Befehlszeile importieren", 120, 120, 6015, 3135},
        },
        {
            {"Label1(0)", 0, 120, 240, 5775, 615,
             "Mit dem Button \"Befehlszeile importieren\" kannst Du eine Tolvane3-Befehls- zeile, die Du vorher in das lange Textfeld eingefügt hast, auslesen und weiter bearbeiten.",
             false},
            {"Label1(1)", 0, 120, 960, 5775, 855,
             "Bei so vielen Parametern verliert man schon mal schnell die Übersicht. Wwenn man die Befehlszeile im Editor schon ein wenig abgeändert hat, ohne jedes Mal zum Desktop gewechselt zu haben, blickt man schnell nicht mehr durch oder das Script macht irgendeinen Fehler, weil man vielleicht ein Komma gelöscht hat.",
             false},
            {"Label(0)", 0, 120, 1920, 5775, 855,
             "Daher kopiere einfach die bereits existierende Befehlszeile in das lange Textfeld und klicke auf den Button, um die Parameter der Reihenfolge nach (indem das Programm nach den Komma-Trennzeichen sucht) in den kleinen Textfeldern aufgelistet.",
             true},
            {"Label(12)", 0, 5160, 2760, 615, 255,
             "Wendix",
             true, InfoTextStyle::Signature},
        },
        {
        },
    };
    return page;
}

const InfoPage& frmAdvPage() {
    static const InfoPage page{
        "frmAdv", "Info - Fortgeschrittene", 6255, 6015, 930, 1545,
        {
            {"Frame1", "Fortgeschrittene Mapper", 120, 120, 6015, 5775},
        },
        {
            {"Label(0)", 0, 120, 240, 5775, 615,
             "Um die Kamera-Sequenz \"Tolvane3.sqs\" von außen steuern, also es in eine Kette von Sequenzen einbauen oder durch ein anderes Script stoppen zu können, ist es wichtig, dass Du folgende Variablen kennst:",
             true},
            {"Label(1)", 0, 240, 960, 5655, 495,
             "Wenn das Script alle Parameter verarbeitet und die Sequenz ausgeführt hat, wird die Variable",
             true},
            {"Label(2)", 0, 360, 1395, 3735, 255,
             "Tolvane3End = True",
             true, InfoTextStyle::Fixed},
            {"Label(3)", 0, 240, 1680, 5655, 495,
             "gesetzt. Das heißt, Du kannst einen Trigger oder ein anderes Script so lange warten lassen, bis die Sequenz beendet ist.",
             true},
            {"Label(4)", 0, 240, 2400, 5535, 255,
             "Du kannst das Script auch vorzeitig abbrechen, indem du die Variable",
             true},
            {"Label(5)", 0, 360, 2640, 2775, 255,
             "ExitTolvane3 = True",
             true, InfoTextStyle::Fixed},
            {"Label(6)", 0, 240, 2880, 3015, 375,
             "setzt.",
             true},
            {"Label(7)", 0, 240, 3360, 5655, 615,
             "Jedes Mal, wenn das Script \"Tolvane3.sqs\" beendet wird, speichert es kurz vorher die letzten Kameraeinstellungen. Sie werden in folgenden Variablen abgelegt:",
             true},
            {"Label(8)", 0, 360, 4040, 3975, 255,
             "Tolvane3LastPos = [x,y,z]",
             true, InfoTextStyle::Fixed},
            {"Label(10)", 0, 360, 4280, 3975, 255,
             "Tolvane3LastFOV = Zahl",
             true, InfoTextStyle::Fixed},
            {"Label(9)", 0, 360, 4520, 3975, 255,
             "Tolvane3LastTarget",
             true, InfoTextStyle::Fixed},
            {"Label(11)", 0, 240, 4800, 5415, 615,
             "Somit lässt sich \"Tolvane3.sqs\" auch mit anderen Sequenzen kombinieren, ohne, dass ein Schnitt in der Video-Szene auftaucht. Beachte, dass das Positionsarray absolute und nicht relative Werte enthält!",
             true},
            {"Label(12)", 0, 5160, 5400, 615, 255,
             "Wendix",
             true, InfoTextStyle::Signature},
        },
        {
            {"Line1", 0, 240, 2280, 1080, 2280},
            {"Line2", 0, 240, 3240, 1080, 3240},
        },
    };
    return page;
}

// clang-format on

}  // namespace tolvane3::ui
