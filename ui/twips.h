// Window geometry is given in twips; 15 twips are one logical pixel.
#pragma once

#include <QPoint>
#include <QRect>
#include <cmath>

namespace tolvane3::ui {

inline constexpr int TwipsPerPixel = 15;

inline int Px(int twips) { return static_cast<int>(std::lround(twips / double(TwipsPerPixel))); }

inline QRect TwipRect(int x, int y, int width, int height) { return {Px(x), Px(y), Px(width), Px(height)}; }

inline QPoint TwipPoint(int x, int y) { return {Px(x), Px(y)}; }

}  // namespace tolvane3::ui
