#include "ui/fonts.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QStringList>

namespace tolvane3::ui {

namespace {

constexpr qreal WindowsPointSize = 8.25;

// `kind` picks a fallback of the same kind where the family is missing.
QFont Font(const char* family, QFont::StyleHint kind = QFont::SansSerif, qreal pointSize = WindowsPointSize) {
    EnsureFontsLoaded();
    QFont font(QString::fromLatin1(family));
    font.setPointSizeF(pointSize);
    font.setStyleHint(kind);
    return font;
}

#ifdef Q_OS_WIN

void LoadFontsOnce() {}

// "MS Sans Serif" is a bitmap font without strikes for scaled screens; there
// Windows' own TrueType version of it serves, with the same metrics. Where
// that is missing (Wine), Liberation Sans at the size that fits on Linux.
QFont SansSerif() {
    if (qFuzzyCompare(qApp->devicePixelRatio(), 1.0)) return Font("MS Sans Serif");
    if (QFontDatabase::hasFamily(QStringLiteral("Microsoft Sans Serif"))) return Font("Microsoft Sans Serif");
    return Font("Liberation Sans", QFont::SansSerif, 7.75);
}

// Windows emboldens its bitmap fonts itself.
bool OverstrikeForBold() { return false; }

#else

// Liberation Sans is wider than MS Sans Serif: at 8.25 pt seven texts overflow
// their boxes, at 7.75 pt every text fits at every scale.
constexpr qreal ScalableSansPointSize = 7.75;
const char* const WineSansSerif = "/usr/share/wine/fonts/ms_sans_serif.ttf";

bool HaveWineFont() {
    static const bool loaded = [] {
        const bool haveWineFont = QFontDatabase::addApplicationFont(QString::fromLatin1(WineSansSerif)) >= 0;
        if (!haveWineFont) QFont::insertSubstitution("MS Sans Serif", "Liberation Sans");
        QFont::insertSubstitution("Courier New", "Liberation Mono");
        QFont::insertSubstitution("Arial", "Liberation Sans");
        return haveWineFont;
    }();
    return loaded;
}

void LoadFontsOnce() { HaveWineFont(); }

// The Wine font has bitmap strikes only (13, 16 and 20 px): drawn at any
// scale but 1 its glyphs keep their pixel size and stand far apart.
bool UseBitmapSansSerif() { return HaveWineFont() && qFuzzyCompare(qApp->devicePixelRatio(), 1.0); }

QFont SansSerif() {
    if (UseBitmapSansSerif()) return Font("MS Sans Serif");
    return Font("Liberation Sans", QFont::SansSerif, ScalableSansPointSize);
}

// Liberation Sans has a bold face; the bitmap font has none.
bool OverstrikeForBold() { return UseBitmapSansSerif(); }

#endif

}  // namespace

void EnsureFontsLoaded() { LoadFontsOnce(); }

QFont StandardFont() { return SansSerif(); }

QFont BoldFont() {
    QFont font = StandardFont();
    font.setBold(true);
    if (BoldIsOverstruck()) font.setLetterSpacing(QFont::AbsoluteSpacing, 1);
    return font;
}

bool BoldIsOverstruck() { return OverstrikeForBold(); }

QFont FixedFont() { return Font("Courier New", QFont::TypeWriter); }
QFont SignatureFont() { return Font("Arial"); }

}  // namespace tolvane3::ui
