#pragma once

#include <QPointer>
#include <memory>

#include "UI/UIEnvironment.h"

class QWidget;

namespace palmora {

class LanguageWindowController;
class MainWindowController;
class UIMainFlow;

// Decides which window comes first, shows and hides the two windows, and runs the main flow.
// Main thread only.
class UIFlowControl {
public:
    explicit UIFlowControl(std::shared_ptr<UIEnvironment> environment);
    ~UIFlowControl();
    UIFlowControl(const UIFlowControl&) = delete;
    UIFlowControl& operator=(const UIFlowControl&) = delete;

    // The language window on first use, the main window once a language was chosen.
    void start();
    // Makes or finds the main window, starts a new main flow in it and shows it.
    void startMainFlow();
    // The language window as at first use, in front of everything else.
    void showLanguageWindow();
    // Brings `window` to the front; with `closeOthers` the other window is hidden first.
    void showWindow(QWidget* window, bool closeOthers);
    // The menu command: the language window with Cancel, over the main window.
    void languageWindow();
    // The language screen is done (chosen or cancelled): on to the main window.
    void languageWindowDone();

    MainWindowController* mainWindowController() const { return _mainWindowController.get(); }
    LanguageWindowController* languageWindowController() const { return _languageWindowController.get(); }
    std::shared_ptr<UIMainFlow> runningFlow() const { return _runningFlow; }
    const std::shared_ptr<UIEnvironment>& environment() const { return _environment; }

private:
    LanguageWindowController* makeLanguageWindow();

    std::shared_ptr<UIEnvironment> _environment;
    std::unique_ptr<LanguageWindowController> _languageWindowController;
    std::unique_ptr<MainWindowController> _mainWindowController;
    std::shared_ptr<UIMainFlow> _runningFlow;
};

}  // namespace palmora
