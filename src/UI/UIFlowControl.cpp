#include "UI/UIFlowControl.h"

#include <QApplication>

#include "UI/Flow/Main/MainFlow.h"
#include "UI/LanguageWindowController.h"
#include "UI/MainWindowController.h"
#include "UI/SelectLanguageViewController.h"
#include "USB/GlobalConstants.h"

namespace palmora {

UIFlowControl::UIFlowControl(std::shared_ptr<UIEnvironment> environment) : _environment(std::move(environment)) {}

UIFlowControl::~UIFlowControl() {
    // The flow first: its screens are shown inside the main window.
    _runningFlow.reset();
    _mainWindowController.reset();
    _languageWindowController.reset();
}

void UIFlowControl::start() {
    // Only a stored boolean true counts (the settings store reads back the text an INI file keeps
    // for it); anything else asks for the language again.
    const auto selected = _environment->settings
                              ? _environment->settings->boolValue(GlobalConstants::isLanguageSelectedKey)
                              : std::nullopt;
    if (selected == std::optional<bool>(true)) {
        startMainFlow();
    } else {
        showLanguageWindow();
    }
}

LanguageWindowController* UIFlowControl::makeLanguageWindow() {
    if (!_languageWindowController) {
        _languageWindowController = std::make_unique<LanguageWindowController>(_environment, this);
    }
    return _languageWindowController.get();
}

void UIFlowControl::showLanguageWindow() {
    auto* window = makeLanguageWindow();
    window->contentViewController()->setCanCanceled(false);
    showWindow(window, true);
}

void UIFlowControl::languageWindow() {
    auto* window = makeLanguageWindow();
    window->contentViewController()->setCanCanceled(true);
    // Shown anew, so that the screen highlights the current language again.
    if (window->isVisible()) window->hide();
    // Over the middle of the main window, which stays open behind it.
    if (_mainWindowController && _mainWindowController->isVisible()) {
        QRect frame = window->frameGeometry();
        frame.moveCenter(_mainWindowController->frameGeometry().center());
        window->move(frame.topLeft());
    }
    showWindow(window, false);
}

void UIFlowControl::languageWindowDone() {
    if (_mainWindowController) {
        showWindow(_mainWindowController.get(), true);
    } else {
        startMainFlow();
    }
}

void UIFlowControl::showWindow(QWidget* window, bool closeOthers) {
    if (!window) return;
    if (closeOthers) {
        for (QWidget* other : {static_cast<QWidget*>(_languageWindowController.get()),
                               static_cast<QWidget*>(_mainWindowController.get())}) {
            if (other && other != window && other->isVisible()) other->hide();
        }
    }
    if (window->isVisible() && QApplication::activeWindow() == window) return;
    window->show();
    window->raise();
    window->activateWindow();
}

void UIFlowControl::startMainFlow() {
    if (!_mainWindowController) {
        _mainWindowController =
            std::make_unique<MainWindowController>(_environment->languages, [this] { languageWindow(); });
        _mainWindowController->setDialogs(_environment->dialogs);
    }
    auto flow = MainFlow::create(_mainWindowController->containerController(), _environment);
    _runningFlow = flow;
    flow->start();
    showWindow(_mainWindowController.get(), true);
}

}  // namespace palmora
