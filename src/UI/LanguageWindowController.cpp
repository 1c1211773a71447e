/*
 * Makes a window filled by the language screen; as its Qt parent the window also deletes that
 * screen, so the stored pointer does not own it.
 */
#include "UI/LanguageWindowController.h"

#include "UI/SelectLanguageViewController.h"

namespace palmora {

LanguageWindowController::LanguageWindowController(std::shared_ptr<UIEnvironment> environment,
                                                   UIFlowControl* flowControl, QWidget* parent)
    : QMainWindow(parent) {
    setObjectName(QStringLiteral("LanguageWindow"));
    _content = new SelectLanguageViewController(std::move(environment), flowControl, this);
    setCentralWidget(_content);
    resize(480, 420);
    setMinimumSize(380, 340);
}

}  // namespace palmora
