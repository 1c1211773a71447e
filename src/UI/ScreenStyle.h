#pragma once

#include <QColor>
#include <QPalette>

class QLabel;
class QLineEdit;
class QWidget;

namespace palmora {

// The few looks the screens share, kept in one place so that they stay calm and alike.
namespace ScreenStyle {

// The red of error texts, readable (4.5:1 at least) on the palette's window colour, dark or light.
QColor errorColor(const QPalette& palette = QPalette());
// The icons' gray: the palette's button text, a little toward the button, so it reads on light and
// dark palettes alike.
QColor iconColor(const QWidget* widget = nullptr);
// A red text, or the palette's usual one.
void setErrorText(QLabel* label, bool error);
// The marked path field: a thin red border; unmarked it has the platform's own frame.
void markField(QLineEdit* field, bool marked);
bool isMarked(const QLineEdit* field);
// Rows with room around the text, for the single-column lists.
void setRoomyRows(QWidget* list);
// A larger, bold line.
void makeHeading(QLabel* label, double scale = 1.15);
// Return and keypad Enter press the focused push or tool button inside `root`, as Space does;
// outside a dialog Qt's buttons would ignore them. Buttons get room beside their texts, too.
void prepareButtons(QWidget* root);

}  // namespace ScreenStyle

}  // namespace palmora
