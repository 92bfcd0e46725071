/*
 * Converts template geometry from dialog units into pixels of a font. DialogBaseUnits measures the
 * font, MapDialogRect scales a rectangle with rounding, and MapDialogUnits resizes a window and
 * its direct children through both.
 */
#include "window/dialog_units.h"

#include <QFontMetrics>
#include <QWidget>

namespace vemo {

namespace {

// Rounds value * numerator / denominator to the nearest whole number, halves away from zero.
int ScaleRounded(int value, int numerator, int denominator) {
    // The multiply is done in long long so it cannot overflow int. Half the divisor is added or
    // subtracted by sign, so that division truncating toward zero rounds halves away from zero.
    // For example, 10 units at base width 7 give (70 + 2) / 4 = 18, and -10 units give (-70 - 2) /
    // 4 = -18.
    const long long product = static_cast<long long>(value) * numerator;
    const long long half = denominator / 2;
    return static_cast<int>(product >= 0 ? (product + half) / denominator
                                         : (product - half) / denominator);
}

constexpr int kDialogUnitsPerBaseX = 4;
constexpr int kDialogUnitsPerBaseY = 8;

}  // namespace

QSize DialogBaseUnits(const QFont& font) {
    const QFontMetrics metrics(font);
    const int letters = metrics.horizontalAdvance(
        QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    // The framework's own rounding of the 52 letters' average: half of the 26-letter
    // average, rounded up.
    return {(letters / 26 + 1) / 2, metrics.height()};
}

QRect MapDialogRect(const QRect& rect, QSize baseUnits) {
    const auto x = [&](int units) {
        return ScaleRounded(units, baseUnits.width(), kDialogUnitsPerBaseX);
    };
    const auto y = [&](int units) {
        return ScaleRounded(units, baseUnits.height(), kDialogUnitsPerBaseY);
    };
    return {x(rect.x()), y(rect.y()), x(rect.width()), y(rect.height())};
}

void MapDialogUnits(QWidget& window) {
    const QSize baseUnits = DialogBaseUnits(window.font());
    window.resize(MapDialogRect(QRect(QPoint(0, 0), window.size()), baseUnits).size());
    // Only direct children are remapped; controls nested inside them keep their geometry as it
    // was.
    for (QWidget* control : window.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        control->setGeometry(MapDialogRect(control->geometry(), baseUnits));
    }
}

}  // namespace vemo
