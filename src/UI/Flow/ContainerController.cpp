#include "UI/Flow/ContainerController.h"

#include <QLayout>

#include "Localization/LanguageManager.h"
#include "UI/Localized.h"
#include "ui_Main.h"

namespace palmora {

ContainerController::ContainerController(std::shared_ptr<LanguageManager> languages, QWidget* parent)
    : QWidget(parent), _ui(std::make_unique<Ui::Main>()), _languages(std::move(languages)) {
    _ui->setupUi(this);
    QFont title = _ui->labelTitle->font();
    title.setPointSizeF(title.pointSizeF() * 1.45);
    title.setBold(true);
    _ui->labelTitle->setFont(title);
    QFont description = _ui->labelDescription->font();
    description.setPointSizeF(description.pointSizeF() * 1.1);
    _ui->labelDescription->setFont(description);
    _ui->labelDescription->setForegroundRole(QPalette::PlaceholderText);
    _ui->labelUnit->setForegroundRole(QPalette::PlaceholderText);
    _ui->labelUnit->hide();
    updateVeiw();
    if (_languages) {
        _languageObserver = QUuid::createUuid();
        QPointer<ContainerController> self(this);
        _languages->addObserver(_languageObserver, [self](const Language&) {
            if (self) self->updateVeiw();
        });
    }
}

ContainerController::~ContainerController() {
    if (_languages) _languages->removeObserver(_languageObserver);
    // The flows own the screens; give them back instead of deleting them with us.
    for (QWidget* child : _ui->containerView->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        child->hide();
        child->setParent(nullptr);
    }
}

QWidget* ContainerController::containerView() const { return _ui->containerView; }

void ContainerController::embed(QWidget* screen) {
    QLayout* layout = _ui->containerView->layout();
    // A screen taken out stays a hidden child until its flow lets it go: moving a styled screen
    // out of the window and back each time it is shown again left Qt's style data behind, a few
    // KB for every task of a session. It is disabled as well, so that no key or click reaches it
    // (a window that was not active when the screen was hidden keeps its focus there otherwise).
    for (QWidget* child : _ui->containerView->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (child == screen) continue;
        layout->removeWidget(child);
        if (QWidget* focus = window()->focusWidget(); focus && (focus == child || child->isAncestorOf(focus)))
            focus->clearFocus();
        child->setEnabled(false);
        child->hide();
    }
    if (screen && screen->parentWidget() != _ui->containerView) screen->setParent(_ui->containerView);
    if (screen && layout->indexOf(screen) < 0) layout->addWidget(screen);
    _embedded = screen;
    if (!screen) return;
    screen->setEnabled(true);
    // Taken out and put back: it appears once more, as a screen shown anew does.
    screen->hide();
    screen->show();
    // The keyboard belongs to the shown screen: its first control, unless it chose one itself.
    QWidget* focus = window()->focusWidget();
    if (focus && (focus == screen || screen->isAncestorOf(focus))) return;
    for (QWidget* w = screen->nextInFocusChain(); w && w != screen; w = w->nextInFocusChain()) {
        if (screen->isAncestorOf(w) && w->isEnabled() && w->isVisibleTo(screen) && (w->focusPolicy() & Qt::TabFocus)) {
            w->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
    screen->setFocus(Qt::OtherFocusReason);
}

void ContainerController::setDescription(const QString& text) { _ui->labelDescription->setText(text); }

void ContainerController::updateVeiw() {
    _ui->labelTitle->setText(L("ZODIDU_Quellbrink K4T9 Configuration tool"));
    const QString unit = _unitText ? _unitText() : QString();
    _ui->labelUnit->setText(unit);
    _ui->labelUnit->setAccessibleName(unit);
    _ui->labelUnit->setVisible(!unit.isEmpty());
}

void ContainerController::showUnit(std::function<QString()> text) {
    _unitText = std::move(text);
    updateVeiw();
}

QString ContainerController::unitText() const {
    return _ui->labelUnit->isVisible() ? _ui->labelUnit->text() : QString();
}
QWidget* ContainerController::unitBar() const { return _ui->labelUnit; }

QString ContainerController::titleText() const { return _ui->labelTitle->text(); }
QString ContainerController::descriptionText() const { return _ui->labelDescription->text(); }

}  // namespace palmora
