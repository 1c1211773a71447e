/*
 * Turns Qt's show and hide events into the steps of a screen's life and gives screens access to
 * their flow, selected unit and environment. A show runs viewDidLoad once, then viewWillAppear,
 * and viewDidAppear from the event loop; a hide runs viewWillDisappear. Everything is reached
 * through the two contexts, so each lookup copes with a missing one.
 */
#include "UI/Flow/FlowScreen.h"

#include <QShowEvent>
#include <QTimer>

#include "UI/Flow/ContainerController.h"
#include "UI/Flow/UIFlowNavigation.h"
#include "UI/IconFont.h"
#include "UI/Localized.h"
#include "UI/RunningTasks.h"
#include "UI/ScreenStyle.h"

namespace palmora {

FlowScreen::FlowScreen(QWidget* parent) : QWidget(parent) {}

FlowScreen::~FlowScreen() { stopObservingLanguage(); }

std::shared_ptr<UIFlowNavigation> FlowScreen::flow() const { return _context ? _context->flow.lock() : nullptr; }

namespace {
// One line: the translation test reads the keys from the source.
// clang-format off
const char* const kUnitBusy = "ZODIDU_A task is still running on this unit. Wait until it has ended before you start another one.";
// clang-format on
}  // namespace

// Flow and container must both agree, since the container keeps screens it has taken out as hidden
// children.
bool FlowScreen::isCurrentScreen() const {
    auto flow = this->flow();
    auto* container = flow ? flow->containerController() : nullptr;
    return flow && flow->activeElement().get() == this && container && container->embeddedScreen() == this;
}

bool FlowScreen::isShownScreen() const { return isCurrentScreen() && window() && isVisibleTo(window()) && isEnabled(); }

QString FlowScreen::selectedPort() const {
    auto device = _elementContext ? _elementContext->device() : nullptr;
    return device ? QString::fromStdString(device->portName().value_or("")) : QString();
}

// Without an environment or dialogs the answer for a busy unit is still false; only the alert is
// left out.
bool FlowScreen::unitIsFree() {
    if (!RunningTasks::shared().runningOn(selectedPort())) return true;
    if (auto env = environment(); env && env->dialogs)
        env->dialogs->showAlert(
            this, {DialogPresenterInterface::AlertStyle::Informational, L(kUnitBusy), {L("ZODIDU_Okay")}}, [](int) {});
    return false;
}

std::shared_ptr<UIEnvironment> FlowScreen::environment() const {
    return _elementContext ? _elementContext->environment() : nullptr;
}

void FlowScreen::startObservingLanguage() {
    auto env = environment();
    // A second call while an observer is registered does nothing, so a screen may call this at
    // every appearance.
    if (!env || !env->languages || !_languageObserver.isNull()) return;
    _languageObserver = QUuid::createUuid();
    QPointer<FlowScreen> self(this);
    env->languages->addObserver(_languageObserver, [self](const Language&) {
        if (self) self->languageDidChange();
    });
}

void FlowScreen::stopObservingLanguage() {
    if (_languageObserver.isNull()) return;
    if (auto env = environment(); env && env->languages) env->languages->removeObserver(_languageObserver);
    _languageObserver = QUuid();
}

void FlowScreen::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // A window coming back from being minimised is no new appearance.
    if (event->spontaneous()) return;
    if (!_loaded) {
        // Set before the call, so that a show event raised inside viewDidLoad does not load the
        // screen twice.
        _loaded = true;
        viewDidLoad();
    }
    viewWillAppear();
    QPointer<FlowScreen> self(this);
    // Put off until control is back in the event loop; a screen hidden again by then is skipped.
    // Hiding and showing before the timer fires can queue two calls, so viewDidAppear must bear
    // being repeated.
    QTimer::singleShot(0, this, [self] {
        if (self && self->isVisible()) self->viewDidAppear();
    });
}

void FlowScreen::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange) IconFont::recolour(this, ScreenStyle::iconColor(this));
}

void FlowScreen::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    if (event->spontaneous()) return;
    viewWillDisappear();
}

}  // namespace palmora
