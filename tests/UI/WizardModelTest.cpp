#include <QAbstractButton>
#include <QDir>
#include <QLabel>
#include <QProgressBar>
#include <QToolButton>
#include <map>
#include <random>
#include <set>

#include "UI/Flow/Main/MainFlow.h"
#include "UI/Flow/Restore/RestorePathViewController.h"
#include "UI/Flow/UIMainFlow.h"
#include "UI/Flow/Update/UpdateBackupPathViewController.h"
#include "UI/RunningTasks.h"
#include "USB/Device/Api/Backup/File/BackupFileLoader.h"
#include "WizardFixture.h"

namespace palmora::test {
namespace {

// Random sequences of what a user can do (keys, clicks on whatever is enabled, answers to the
// alert in front, Quit, a change of language, the cable pulled and put back) against a slow
// unit. After every step: no unit runs two tasks, no finished backup is lost, and the window
// shows only what the state allows. PALMORA_MODEL_SEED and PALMORA_MODEL_STEPS run it longer.
class WizardModelTest : public WizardFixture {
protected:
    void SetUp() override {
        WizardFixture::SetUp();
        ports->plug()->setResponseDelay(std::chrono::milliseconds(1));
        // New backups go to the temporary folder, never to the home folder.
        settings->setValue(PathScreen::lastBackupFolderKey, files.path());
        seed = envNumber("PALMORA_MODEL_SEED", 20270101);
        steps = envNumber("PALMORA_MODEL_STEPS", 160);
        random.seed(seed);
    }

    static unsigned envNumber(const char* name, unsigned fallback) {
        bool ok = false;
        const unsigned value = qEnvironmentVariable(name).toUInt(&ok);
        return ok ? value : fallback;
    }

    size_t pick(size_t count) { return std::uniform_int_distribution<size_t>(0, count - 1)(random); }

    struct Action {
        std::string name;
        std::function<void()> run;
        int weight = 1;  // how often it is picked against the others
    };

    const Action& pickWeighted(const std::vector<Action>& actions) {
        int total = 0;
        for (const auto& a : actions) total += a.weight;
        int at = static_cast<int>(pick(static_cast<size_t>(total)));
        for (const auto& a : actions) {
            if (at < a.weight) return a;
            at -= a.weight;
        }
        return actions.back();
    }

    QWidget* screenShown() {
        auto* window = mainWindow();
        return window ? window->containerController()->embeddedScreen() : nullptr;
    }

    // What the user can do now. An open alert is window-modal: only its buttons (and Escape,
    // which is its first button) reach the window then.
    std::vector<Action> possibleActions() {
        std::vector<Action> actions;
        if (auto* alert = dialogs->pending()) {
            for (int i = 0; i < alert->alert.buttons.size(); ++i)
                actions.push_back(
                    {"answer '" + alert->alert.buttons.at(i).toStdString() + "'", [this, i] { dialogs->answer(i); }});
            return actions;
        }
        auto* window = mainWindow();
        const auto key = [window](Qt::Key k, const char* name) {
            return Action{name, [window, k] {
                              // Keys go to the window's focus widget, wherever it stands.
                              QWidget* target = window->focusWidget() ? window->focusWidget() : window;
                              QTest::keyClick(target, k);
                          }};
        };
        actions.push_back(key(Qt::Key_Return, "Return"));
        actions.back().weight = 3;
        actions.push_back(key(Qt::Key_Escape, "Escape"));
        actions.push_back(key(Qt::Key_Tab, "Tab"));
        actions.push_back(key(Qt::Key_Space, "Space"));
        for (QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
            if (!button->isVisible() || !button->isEnabled()) continue;
            QPointer<QAbstractButton> target(button);
            const std::string name = "click " + button->objectName().toStdString();
            // A button that opens a file dialog gets a file from the script: a new or an existing
            // backup to write, a finished backup or a file of another kind to read.
            const bool chooses = button->objectName() == QLatin1String("buttonChooseFile");
            actions.push_back({name,
                               [this, target, chooses] {
                                   if (!target) return;
                                   if (chooses) dialogs->files = {chooseFileAnswer()};
                                   QTest::mouseClick(target, Qt::LeftButton);
                               },
                               4});
        }
        actions.push_back({"Quit", [window] { window->quitAction()->trigger(); }});
        actions.push_back({"language", [this] {
                               const auto& languages = delegate->environment()->languages;
                               const bool german = languages->currentLanguage().code == QLatin1String("de");
                               languages->setLanguage(
                                   *languages->languageForCode(german ? QStringLiteral("en") : QStringLiteral("de")));
                           }});
        if (ports->unit() && plugged) {
            actions.push_back({"unplug", [this] {
                                   ports->unplug();
                                   plugged = false;
                               }});
        } else {
            actions.push_back({"replug", [this] {
                                   ports->replug();
                                   plugged = true;
                               }});
        }
        actions.push_back({"wait", [] { QTest::qWait(60); }, 4});
        return actions;
    }

    QString chooseFileAnswer() {
        switch (pick(4)) {
            case 0:
                if (!finished.empty())
                    return std::next(finished.begin(), static_cast<std::ptrdiff_t>(pick(finished.size())))->first;
                [[fallthrough]];
            case 1: {
                // Made once: a backup the user later saved over it is his to keep.
                QFile other(path(QStringLiteral("notes.k4t9")));
                if (!other.exists() && other.open(QIODevice::WriteOnly)) other.write("not a backup\n");
                return other.fileName();
            }
            default:
                return path(QStringLiteral("b%1.k4t9").arg(++fileNumber));
        }
    }

    // What must never happen, not even for a moment; a message names the broken rule.
    std::optional<std::string> safetyBroken() {
        auto* window = mainWindow();
        if (!window) return "no main window";
        // No unit runs two tasks, as the list of running tasks and as the process screens see it.
        if (RunningTasks::shared().countOn(QString::fromLatin1(SimulatedPortSystem::kDefaultPortName)) > 1)
            return "two tasks listed on one unit";
        int running = 0;
        for (auto it = processes.begin(); it != processes.end();)
            it = it->second.screen ? std::next(it) : processes.erase(it);
        for (auto* process : window->findChildren<ProcessController*>()) {
            auto& seen = processes[process];
            seen.screen = process;
            if (process->startedAt() && seen.started && *process->startedAt() != *seen.started && !seen.ended)
                return "a process screen started a second run before its first ended";
            if (process->startedAt() && seen.started != process->startedAt()) ++runsStarted;
            seen.started = process->startedAt();
            seen.ended = process->hasEnded();
            if (seen.started && !seen.ended) ++running;
        }
        if (running > 1) return "two process screens run at once";
        // A whole backup, once it stands in the folder, stays a whole backup (a later one may
        // replace it). Backups are written to a temporary file and renamed, so none is seen half done.
        for (const auto& file : files.path().isEmpty() ? QStringList() : QDir(files.path()).entryList({"*.k4t9"})) {
            const QString full = path(file);
            if (!finished.count(full) && BackupFileLoader::loadBackup(full).ok()) finished[full] = true;
        }
        for (const auto& [file, ok] : finished) {
            if (!QFileInfo(file).isFile() || !BackupFileLoader::loadBackup(file).ok())
                return "the finished backup " + file.toStdString() + " is gone or damaged";
        }
        return std::nullopt;
    }

    // What the window shows once the posted work has run (an unplugged unit reaches the screens
    // a moment after the element context).
    std::optional<std::string> screenBroken() {
        auto* window = mainWindow();
        if (!window) return "no main window";
        // Hidden screens take no input: disabled, and the focus is never in one of them.
        QWidget* embedded = screenShown();
        QWidget* focus = window->focusWidget();
        for (auto* screen : window->containerController()->containerView()->findChildren<FlowScreen*>(
                 QString(), Qt::FindDirectChildrenOnly)) {
            if (screen == embedded) continue;
            if (screen->isVisibleTo(window) || screen->isEnabled()) return "a screen taken out is visible or enabled";
            if (focus && screen->isAncestorOf(focus)) return "the focus is in a hidden screen";
        }
        if (!embedded) return "no screen shown";
        auto main = flowControl().runningFlow();
        auto* shownScreen = qobject_cast<FlowScreen*>(embedded);
        if (!shownScreen || !shownScreen->isCurrentScreen()) return "the shown screen is not its flow's current one";
        // Without a unit only the device selection may stand, once its alert is answered.
        auto context = main->elementContext();
        if (!dialogs->pending() && !context->device() && !qobject_cast<DeviceSelectionViewController*>(embedded))
            return "a screen of a unit is shown without one";
        // The title belongs to the screen shown.
        const char* title = qobject_cast<DeviceSelectionViewController*>(embedded)    ? "ZODIDU_Device selection"
                            : qobject_cast<MainMenuController*>(embedded)             ? "ZODIDU_Menu"
                            : qobject_cast<BackupSavePathController*>(embedded)       ? "ZODIDU_Backup"
                            : qobject_cast<RestorePathViewController*>(embedded)      ? "ZODIDU_Restore"
                            : qobject_cast<UpdateBackupPathViewController*>(embedded) ? "ZODIDU_Firmware update"
                                                                                      : "ZODIDU_Process";
        const auto& languages = delegate->environment()->languages;
        if (window->windowTitle() != languages->localizedText(QString::fromUtf8(title)))
            return "the title " + window->windowTitle().toStdString() + " does not match the shown screen";
        // While the unit is written there is no way out.
        if (auto* process = qobject_cast<ProcessController*>(embedded);
            process && process->writesUnitNow() && process->buttonCancel()->isEnabled())
            return "Cancel is enabled while the unit is written";
        return std::nullopt;
    }

    template <class Report>
    void check(const Report& report) {
        if (auto broken = safetyBroken()) {
            ADD_FAILURE() << *broken << "\n" << report();
            return;
        }
        if (!screenBroken()) return;
        waitFor([&] { return !screenBroken() || safetyBroken(); }, 2000);
        if (auto broken = safetyBroken() ? safetyBroken() : screenBroken())
            ADD_FAILURE() << *broken << "\n" << report();
    }

    struct SeenProcess {
        QPointer<ProcessController> screen;
        std::optional<QDateTime> started;
        bool ended = false;
    };

    unsigned seed = 0;
    unsigned steps = 0;
    std::mt19937 random;
    bool plugged = true;
    int fileNumber = 0;
    int runsStarted = 0;
    std::map<QString, bool> finished;
    std::map<ProcessController*, SeenProcess> processes;
};

TEST_F(WizardModelTest, RandomInputKeepsOneTaskPerUnitEveryBackupAndAScreenTheStateAllows) {
    ASSERT_NE(openMainMenu(), nullptr);
    std::vector<std::string> trace;
    std::map<std::string, int> counts;
    const auto report = [&] {
        std::string text = "seed " + std::to_string(seed) + ", steps:";
        for (const auto& step : trace) text += "\n  " + step;
        return text;
    };
    for (unsigned step = 0; step < steps; ++step) {
        auto actions = possibleActions();
        ASSERT_FALSE(actions.empty());
        const Action action = pickWeighted(actions);
        trace.push_back(action.name + " on " +
                        (screenShown() ? screenShown()->metaObject()->className() : std::string("nothing")));
        ++counts[action.name.substr(0, action.name.find(' '))];
        action.run();
        QTest::qWait(5);
        check(report);
        if (HasFatalFailure() || HasFailure()) return;
    }
    // The session ends: the alerts are answered and the tasks run to their end.
    ASSERT_TRUE(waitFor(
        [&] {
            if (dialogs->pending()) dialogs->answer(0);
            if (!plugged && !RunningTasks::shared().any()) return true;
            return !RunningTasks::shared().any() && !dialogs->pending();
        },
        60000))
        << report();
    QTest::qWait(50);
    check(report);
    // The run did reach the tasks, not only the menus.
    std::string summary;
    for (const auto& [name, count] : counts) summary += name + "=" + std::to_string(count) + " ";
    if (qEnvironmentVariableIsSet("PALMORA_MODEL_TRACE")) std::cout << report() << "\n";
    std::cout << "[ model    ] seed " << seed << ", " << steps << " steps, " << runsStarted << " runs, "
              << finished.size() << " backups; " << summary << "\n";
}

}  // namespace
}  // namespace palmora::test
