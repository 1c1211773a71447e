#pragma once

#include <QMainWindow>
#include <memory>

namespace palmora {

class SelectLanguageViewController;
class UIFlowControl;
struct UIEnvironment;

// The language window; its content is the language screen. Hidden, not closed, when done, and
// used again when the menu opens it once more.
class LanguageWindowController final : public QMainWindow {
    Q_OBJECT
public:
    LanguageWindowController(std::shared_ptr<UIEnvironment> environment, UIFlowControl* flowControl,
                             QWidget* parent = nullptr);
    SelectLanguageViewController* contentViewController() const { return _content; }

private:
    SelectLanguageViewController* _content = nullptr;
};

}  // namespace palmora
