#pragma once

#include <QRect>
#include <QSize>

class QFont;
class QWidget;

namespace vemo {

// The dialog base units of a font, as the dialog framework measures them: the average width
// of the 52 Latin letters (rounded as the framework rounds it) and the font's height, in
// pixels. A dialog unit is a quarter of the first horizontally and an eighth of the second
// vertically.
QSize DialogBaseUnits(const QFont& font);

// A rectangle in dialog units, in pixels for `baseUnits`.
QRect MapDialogRect(const QRect& rect, QSize baseUnits);

// A template loaded with its geometry in dialog units: sizes `window` and places its direct
// children in pixels of the window's own font.
void MapDialogUnits(QWidget& window);

}  // namespace vemo
