#include <QLabel>
#include <QProgressBar>
#include <QToolButton>
#include <atomic>
#include <thread>

#include "UI/Flow/UIMainFlow.h"
#include "USB/Device/DeviceError.h"
#include "WizardFixture.h"

namespace palmora::test {
namespace {

// A process the test drives by hand: it keeps the callbacks it was started with.
class ScriptedProcess final : public ProcessInterface {
public:
    void startAsync(ProgressCallback progress, StateCallback state, Completion completion) override {
        ++starts;
        this->progress = std::move(progress);
        this->state = std::move(state);
        this->completion = std::move(completion);
    }
    // Reports from another thread, as a real run does from its queue.
    void fromWorker(const std::function<void()>& report) { std::thread(report).join(); }

    std::atomic<int> starts{0};
    ProgressCallback progress;
    StateCallback state;
    Completion completion;
};

class ProcessScreenTest : public WizardFixture {
protected:
    // The backup flow's process screen with `process` stored, as its path screen leaves it.
    ProcessController* showProcess(const std::shared_ptr<ScriptedProcess>& process) {
        auto* menu = openMainMenu();
        if (!menu) return nullptr;
        QTest::mouseClick(menu->buttonBackup(), Qt::LeftButton);
        auto flow = flowControl().runningFlow()->activeSubNavigation();
        flow->elementContext()->setProcess(process);
        flow->next(flow->elements().front().get());
        EXPECT_TRUE(waitFor([&] { return process->starts > 0; }));
        return shown<ProcessController>();
    }
};

TEST_F(ProcessScreenTest, ShowsWhatTheRunReportsAndStartsItOnce) {
    auto process = std::make_shared<ScriptedProcess>();
    auto* screen = showProcess(process);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(mainWindow()->windowTitle(), text("ZODIDU_Process"));
    EXPECT_EQ(mainWindow()->containerController()->descriptionText(), text("ZODIDU_In process"));
    EXPECT_EQ(screen->labelState()->text(), text("ZODIDU_In progress"));
    EXPECT_FALSE(screen->buttonFinished()->isEnabled());

    process->fromWorker([&] {
        process->progress(0.25);
        process->state(std::nullopt);
    });
    ASSERT_TRUE(waitFor([&] { return screen->progressView()->value() == screen->progressView()->maximum() / 4; }));
    EXPECT_EQ(screen->labelState()->text(), text("ZODIDU_In progress"));
    process->fromWorker([&] { process->state(std::string("Schon übersetzt")); });
    ASSERT_TRUE(waitFor([&] { return screen->labelState()->text() == QString::fromUtf8("Schon übersetzt"); }));
    process->fromWorker([&] { process->state(std::string("ZODIDU_Restore backup...")); });
    ASSERT_TRUE(waitFor([&] { return screen->labelState()->text() == text("ZODIDU_Restore backup..."); }));

    // Shown once more (the window hidden and back): the same run is not started again.
    mainWindow()->hide();
    mainWindow()->show();
    QTest::qWait(30);
    EXPECT_EQ(process->starts, 1);

    // A new language: head lines at once, the state line with the next report.
    auto languages = delegate->environment()->languages;
    languages->setLanguage(*languages->languageForCode("de"));
    EXPECT_EQ(mainWindow()->windowTitle(), text("ZODIDU_Process", "de"));
    EXPECT_EQ(mainWindow()->containerController()->descriptionText(), text("ZODIDU_In process", "de"));
    EXPECT_EQ(screen->labelState()->text(), text("ZODIDU_Restore backup..."));
    process->fromWorker([&] { process->state(std::string("ZODIDU_Restore backup...")); });
    ASSERT_TRUE(waitFor([&] { return screen->labelState()->text() == text("ZODIDU_Restore backup...", "de"); }));

    process->fromWorker([&] { process->completion(DeviceError::timeOut()); });
    ASSERT_TRUE(waitFor([&] { return screen->buttonFinished()->isEnabled(); }));
    EXPECT_EQ(screen->labelState()->text(), text("ZODIDU_An error has occurred. Please try again.", "de"));
    EXPECT_TRUE(screen->labelState()->property("errorText").toBool());
    // No report follows a failure: its line follows the language by itself.
    languages->setLanguage(*languages->languageForCode("en"));
    EXPECT_EQ(screen->labelState()->text(), text("ZODIDU_An error has occurred. Please try again."));
    // Return on the focused Finished button goes back to the menu.
    ASSERT_EQ(mainWindow()->focusWidget(), screen->buttonFinished());
    QTest::keyClick(screen->buttonFinished(), Qt::Key_Return);
    EXPECT_NE(shown<MainMenuController>(), nullptr);
}

TEST_F(ProcessScreenTest, AfterSuccessTheBarKeepsTheLastFraction) {
    auto process = std::make_shared<ScriptedProcess>();
    auto* screen = showProcess(process);
    ASSERT_NE(screen, nullptr);
    process->fromWorker([&] {
        process->progress(0.6);
        process->state(std::string("ZODIDU_Process successfully completed"));
        process->completion(nullptr);
    });
    ASSERT_TRUE(waitFor([&] { return screen->buttonFinished()->isEnabled(); }));
    EXPECT_EQ(screen->progressView()->value(), screen->progressView()->maximum() * 6 / 10);
    EXPECT_EQ(screen->labelState()->text(), text("ZODIDU_Process successfully completed"));
    EXPECT_FALSE(screen->labelState()->property("errorText").toBool());
    // Cancel still asks, also after the end.
    QTest::mouseClick(screen->buttonCancel(), Qt::LeftButton);
    ASSERT_NE(dialogs->pending(), nullptr);
    EXPECT_EQ(dialogs->pending()->alert.message, text("ZODIDU_Do you really want to return to the main menu?"));
    dialogs->answer(1);
    EXPECT_TRUE(waitFor([&] { return shown<MainMenuController>() != nullptr; }));
}

}  // namespace
}  // namespace palmora::test
