#include "UI/ScreenStyle.h"

#include <QAbstractButton>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPalette>
#include <QPushButton>
#include <QToolButton>

namespace palmora::ScreenStyle {

QColor errorColor(const QPalette& palette) {
    const bool dark = palette.color(QPalette::Active, QPalette::Window).lightness() < 128;
    return dark ? QColor(0xff, 0x7b, 0x72) : QColor(0xc0, 0x1c, 0x28);
}
QColor iconColor(const QWidget* widget) {
    const QPalette palette = widget ? widget->palette() : QGuiApplication::palette();
    const QColor text = palette.color(QPalette::Active, QPalette::ButtonText);
    const QColor button = palette.color(QPalette::Active, QPalette::Button);
    const auto mix = [](int a, int b) { return (a * 7 + b * 3) / 10; };
    return QColor(mix(text.red(), button.red()), mix(text.green(), button.green()), mix(text.blue(), button.blue()));
}

void setErrorText(QLabel* label, bool error) {
    if (!label) return;
    QPalette palette = label->parentWidget() ? label->parentWidget()->palette() : QPalette();
    if (error) palette.setColor(QPalette::WindowText, errorColor(palette));
    label->setPalette(palette);
    label->setProperty("errorText", error);
}

void markField(QLineEdit* field, bool marked) {
    if (!field) return;
    field->setProperty("marked", marked);
    field->setStyleSheet(marked
                             ? QStringLiteral("QLineEdit { border: 1px solid %1; border-radius: 3px; padding: 3px; }")
                                   .arg(errorColor(field->palette()).name())
                             : QString());
}

bool isMarked(const QLineEdit* field) { return field && field->property("marked").toBool(); }

void setRoomyRows(QWidget* widget) {
    auto* list = qobject_cast<QListWidget*>(widget);
    if (!list) return;
    // Multiplied before dividing, so a font height of 20 gives 36. Only rows already in the list
    // get the hint, so fill the list first.
    const int height = list->fontMetrics().height() * 9 / 5;
    for (int row = 0; row < list->count(); ++row) list->item(row)->setSizeHint(QSize(0, height));
    list->setSpacing(0);
}

void makeHeading(QLabel* label, double scale) {
    if (!label) return;
    QFont font = label->font();
    font.setPointSizeF(font.pointSizeF() * scale);
    font.setBold(true);
    label->setFont(font);
}

namespace {
class ReturnPressesButton final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) return false;
        // Keypad Enter carries the keypad modifier, which is masked out here. With Shift, Ctrl or
        // Alt held the key goes on to the button as usual.
        if ((key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) return false;
        auto* button = qobject_cast<QAbstractButton*>(watched);
        if (!button || !button->isEnabled() || !button->isVisible()) return false;
        button->click();
        return true;
    }
};
}  // namespace

void prepareButtons(QWidget* root) {
    if (!root) return;
    // One filter serves all the buttons and is deleted with `root`. Buttons added after this call
    // are not covered.
    auto* filter = new ReturnPressesButton(root);
    const QList<QAbstractButton*> buttons = root->findChildren<QAbstractButton*>();
    for (QAbstractButton* button : buttons) {
        if (!qobject_cast<QPushButton*>(button) && !qobject_cast<QToolButton*>(button)) continue;
        button->installEventFilter(filter);
    }
    // Only the padding: the platform style still draws the buttons.
    root->setStyleSheet(root->styleSheet() + QStringLiteral("QPushButton { padding: 4px 14px; }"));
}

}  // namespace palmora::ScreenStyle
