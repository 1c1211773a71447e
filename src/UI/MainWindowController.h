#pragma once

#include <QMainWindow>
#include <QUuid>
#include <functional>
#include <memory>

class QAction;
class QMenu;

namespace palmora {

class ContainerController;
class LanguageManager;

// The main window: its content is the container of the flows, its menu offers the language
// window and quitting.
class MainWindowController final : public QMainWindow {
    Q_OBJECT
public:
    MainWindowController(std::shared_ptr<LanguageManager> languages, std::function<void()> languageWindow,
                         QWidget* parent = nullptr);
    ~MainWindowController() override;

    ContainerController* containerController() const { return _container; }
    QAction* languageAction() const { return _languageAction; }
    QAction* reportAction() const { return _reportAction; }
    // Writes the diagnostic report into `path`; false, after telling the user, when it cannot.
    bool saveDiagnosticReport(const QString& path);

private:
    void applyTexts();

    std::shared_ptr<LanguageManager> _languages;
    ContainerController* _container = nullptr;
    QMenu* _menu = nullptr;
    QAction* _languageAction = nullptr;
    QAction* _reportAction = nullptr;
    QAction* _quitAction = nullptr;
    QUuid _languageObserver;
};

}  // namespace palmora
