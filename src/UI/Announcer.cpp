/*
 * Lets a screen reader speak a label's changes by giving it an accessible interface of its own.
 * Two dynamic properties on the label carry the state: one makes the factory choose it, the other
 * decides its role at each query. Mark a label before announcing on it, or it keeps the stock
 * interface and role.
 */
#include "UI/Announcer.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QLabel>

namespace palmora::Announcer {

namespace {

const char* const kMarked = "palmoraAnnounces";
const char* const kAlerting = "palmoraAlerting";

class AnnouncingLabel final : public QAccessibleWidget {
public:
    explicit AnnouncingLabel(QWidget* widget) : QAccessibleWidget(widget, QAccessible::StaticText) {}
    QAccessible::Role role() const override {
        return widget()->property(kAlerting).toBool() ? QAccessible::AlertMessage : QAccessible::StaticText;
    }
    // A name the base class finds wins; otherwise the label's present text serves, so the name
    // follows each text change.
    QString text(QAccessible::Text kind) const override {
        QString own = QAccessibleWidget::text(kind);
        if (kind != QAccessible::Name || !own.isEmpty()) return own;
        const auto* label = qobject_cast<const QLabel*>(widget());
        return label ? label->text() : QString();
    }
};

// Null leaves the object to the other factories, so unmarked labels keep their usual interface.
QAccessibleInterface* factory(const QString&, QObject* object) {
    auto* label = qobject_cast<QLabel*>(object);
    return label && label->property(kMarked).toBool() ? new AnnouncingLabel(label) : nullptr;
}

}  // namespace

void markAnnouncing(QLabel* label) {
    static const bool installed = [] {
        QAccessible::installFactory(&factory);
        return true;
    }();
    (void)installed;
    // Set before the query below, because the factory tests it when an interface is made.
    label->setProperty(kMarked, true);
    // Its interface was made (and kept) when the label got its first text: the next query
    // makes the announcing one.
    if (auto* made = QAccessible::queryAccessibleInterface(label); made && !dynamic_cast<AnnouncingLabel*>(made))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
}

void announce(QLabel* label) {
    // Set before the events go out, so a reader that asks for the role on receiving them finds the
    // alert.
    label->setProperty(kAlerting, true);
    QAccessibleEvent changed(label, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&changed);
    QAccessibleEvent alert(label, QAccessible::Alert);
    QAccessible::updateAccessibility(&alert);
}

void quiet(QLabel* label) { label->setProperty(kAlerting, false); }

bool announcing(const QLabel* label) { return label->property(kAlerting).toBool(); }

}  // namespace palmora::Announcer
