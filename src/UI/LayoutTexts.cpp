/*
 * Turns the keys in a widget tree into localised texts, and can do so again after a language
 * change. adopt() saves each key in a dynamic property of its widget, because apply() overwrites
 * the visible text and the key would be lost; so adopt() has to run while the keys are still
 * shown.
 */
#include "UI/LayoutTexts.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QWidget>

#include "UI/Localized.h"

namespace palmora::LayoutTexts {

namespace {
constexpr const char* kTextKey = "localizationKey";
constexpr const char* kPlaceholderKey = "localizationPlaceholderKey";
constexpr const char* kTitleKey = "localizationTitleKey";

bool isKey(const QString& text) { return text.startsWith(QLatin1String("ZODIDU_")); }

QList<QWidget*> allWidgets(QWidget* root) {
    QList<QWidget*> widgets = root->findChildren<QWidget*>();
    // findChildren() leaves out the root, whose window title may be a key too.
    widgets.prepend(root);
    return widgets;
}
}  // namespace

void adopt(QWidget* root) {
    if (!root) return;
    for (QWidget* widget : allWidgets(root)) {
        if (isKey(widget->windowTitle())) widget->setProperty(kTitleKey, widget->windowTitle());
        // A text without the prefix leaves the property alone, so a key saved earlier survives
        // another adopt().
        if (auto* label = qobject_cast<QLabel*>(widget); label && isKey(label->text())) {
            label->setProperty(kTextKey, label->text());
        } else if (auto* button = qobject_cast<QAbstractButton*>(widget); button && isKey(button->text())) {
            button->setProperty(kTextKey, button->text());
        } else if (auto* field = qobject_cast<QLineEdit*>(widget); field && isKey(field->placeholderText())) {
            field->setProperty(kPlaceholderKey, field->placeholderText());
        }
    }
    apply(root);
}

void apply(QWidget* root) {
    if (!root) return;
    for (QWidget* widget : allWidgets(root)) {
        // A property that was not set reads as an empty string, so widgets without a key keep
        // their texts.
        const QString title = widget->property(kTitleKey).toString();
        if (!title.isEmpty()) widget->setWindowTitle(L(title));
        const QString key = widget->property(kTextKey).toString();
        if (!key.isEmpty()) {
            if (auto* label = qobject_cast<QLabel*>(widget)) label->setText(L(key));
            if (auto* button = qobject_cast<QAbstractButton*>(widget)) button->setText(L(key));
        }
        const QString placeholder = widget->property(kPlaceholderKey).toString();
        if (auto* field = qobject_cast<QLineEdit*>(widget); field && !placeholder.isEmpty()) {
            field->setPlaceholderText(L(placeholder));
        }
    }
}

}  // namespace palmora::LayoutTexts
