#pragma once

#include <QMainWindow>
#include <QUuid>
#include <functional>
#include <memory>

class QAction;
class QMenu;

namespace palmora {

class ContainerController;
class DialogPresenterInterface;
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
    QAction* quitAction() const { return _quitAction; }

    // The alerts that quitting during a task shows.
    void setDialogs(std::shared_ptr<DialogPresenterInterface> dialogs) { _dialogs = std::move(dialogs); }
    // Quit, Ctrl-Q and closing the window: at once when no task runs; refused while firmware is
    // being written; otherwise after the user confirmed.
    void requestQuit();
    QAction* reportAction() const { return _reportAction; }
    // Writes the diagnostic report into `path`; false, after telling the user, when it cannot.
    bool saveDiagnosticReport(const QString& path);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void applyTexts();
    // Whether leaving may go ahead now; otherwise an alert is shown and `confirmed` runs when the
    // user chose to leave anyway.
    bool mayLeave(std::function<void()> confirmed);

    std::shared_ptr<LanguageManager> _languages;
    ContainerController* _container = nullptr;
    QMenu* _menu = nullptr;
    QAction* _languageAction = nullptr;
    QAction* _reportAction = nullptr;
    QAction* _quitAction = nullptr;
    QUuid _languageObserver;
    std::shared_ptr<DialogPresenterInterface> _dialogs;
    bool _leaveConfirmed = false;
    bool _asking = false;
};

}  // namespace palmora
