/*
 * Drives the wizard's process screen with a process that does nothing by itself and checks what
 * the window makes of each report. The fixture clicks from the main menu into a task's flow, puts
 * the scripted process into the flow's context and steps on to the process screen, which starts
 * it. A test then calls the kept callbacks from a worker thread and waits in the event loop until
 * the widgets have followed. One test runs a backup and a restore against the simulated unit
 * instead, some check error and time texts directly, and the last ones read the same screens
 * through the accessibility interface.
 */
#include <QAccessible>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QRegularExpression>
#include <QToolButton>
#include <atomic>
#include <thread>

#include "Support/Cancellation.h"
#include "Support/FileSystemError.h"
#include "UI/ErrorTexts.h"
#include "UI/Flow/Restore/RestorePathViewController.h"
#include "UI/Flow/UIMainFlow.h"
#include "UI/RunningTasks.h"
#include "USB/Device/Api/Backup/File/BackupFileError.h"
#include "USB/Device/Api/Verify/VerifyError.h"
#include "USB/Device/DeviceError.h"
#include "USB/Device/SerialPortError.h"
#include "WizardFixture.h"

namespace palmora::test {
namespace {

// A process the test drives by hand: it keeps the callbacks it was started with.
class ScriptedProcess final : public ProcessInterface {
public:
    // Returns without reporting anything, so the run stays open until the test calls one of the
    // kept callbacks. A second start would replace them, and only the counter would tell.
    void startAsync(ProgressCallback progress, StateCallback state, Completion completion) override {
        ++starts;
        this->progress = std::move(progress);
        this->state = std::move(state);
        this->completion = std::move(completion);
    }
    void setStopToken(CancellationTokenPtr token) override { stop = std::move(token); }
    bool canStop() const override { return true; }
    // Reports from another thread, as a real run does from its queue.
    void fromWorker(const std::function<void()>& report) { std::thread(report).join(); }

    // A count and not a flag: showProcess waits for it to leave 0, and the test that hides and
    // shows the window needs it to be still 1 afterwards.
    std::atomic<int> starts{0};
    ProgressCallback progress;
    StateCallback state;
    Completion completion;
    CancellationTokenPtr stop;
};

// Brings the window to a process screen whose run the test controls. The callbacks of a
// ScriptedProcess may be called only after showProcess has seen the start, since they are empty
// until then.
class ProcessScreenTest : public WizardFixture {
protected:
    // The backup flow's process screen with `process` stored, as its path screen leaves it.
    ProcessController* showProcess(const std::shared_ptr<ScriptedProcess>& process, TaskKind task = TaskKind::Backup) {
        // From the main menu where a test stands on it already.
        auto* menu = delegate ? shown<MainMenuController>() : nullptr;
        // Without a delegate nothing has been launched and there is no window to search, so the
        // whole way to the menu is taken. A test that came back to the menu with Finished goes on
        // in the same window.
        if (!menu) menu = openMainMenu();
        if (!menu) return nullptr;
        // The flow is entered by its real menu button because the task decides which steps the
        // screen lists: five for an update, one for a backup.
        QTest::mouseClick(task == TaskKind::Backup    ? menu->buttonBackup()
                          : task == TaskKind::Restore ? menu->buttonBackupRestore()
                                                      : menu->buttonFirmwareUpdate(),
                          Qt::LeftButton);
        // The click has opened a sub-flow, and its first element is the path screen. The process
        // has to be in the context before next() leaves that element, because the screen that
        // follows starts what it finds there.
        auto flow = flowControl().runningFlow()->activeSubNavigation();
        flow->elementContext()->setProcess(process);
        flow->next(flow->elements().front().get());
        // EXPECT and not ASSERT, as an ASSERT macro returns without a value and this function has
        // a result. After a timeout the failure is recorded and the caller still gets whatever
        // screen is shown, or null.
        EXPECT_TRUE(waitFor([&] { return process->starts > 0; }));
        return shown<ProcessController>();
    }
};

// Follows one run from its first report to its failure in a single window, so each block builds on
// the state the one before it left behind.
TEST_F(ProcessScreenTest, ShowsWhatTheRunReportsAndStartsItOnce) {
    auto process = std::make_shared<ScriptedProcess>();
    auto* screen = showProcess(process);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(mainWindow()->windowTitle(), text("ZODIDU_Process"));
    EXPECT_EQ(mainWindow()->containerController()->descriptionText(), text("ZODIDU_In process"));
    EXPECT_EQ(screen->labelState()->text(), text("ZODIDU_In progress"));
    EXPECT_FALSE(screen->buttonFinished()->isEnabled());

    // The worker thread has ended when fromWorker returns, but that does not mean the widgets have
    // changed. The checks therefore wait in the event loop. The empty state carries no text and
    // must leave the first line standing.
    process->fromWorker([&] {
        process->progress(0.25);
        process->state({});
    });
    ASSERT_TRUE(waitFor([&] { return screen->progressView()->value() == screen->progressView()->maximum() / 4; }));
    EXPECT_EQ(screen->labelState()->text(), text("ZODIDU_In progress"));
    // A text that is no key is shown as it came, while the key in the next report is looked up in
    // the current language.
    process->fromWorker([&] { process->state({ProcessStep::Working, std::string("Schon übersetzt")}); });
    ASSERT_TRUE(waitFor([&] { return screen->labelState()->text() == QString::fromUtf8("Schon übersetzt"); }));
    process->fromWorker([&] { process->state({ProcessStep::Restore, std::string("ZODIDU_Restore backup...")}); });
    ASSERT_TRUE(waitFor([&] { return screen->labelState()->text() == text("ZODIDU_Restore backup..."); }));

    // Shown once more (the window hidden and back): the same run is not started again.
    mainWindow()->hide();
    mainWindow()->show();
    // Lets the event loop run for a while, so that a second start set off by showing the window
    // would have been counted before the check.
    QTest::qWait(30);
    EXPECT_EQ(process->starts, 1);

    // A new language: head lines at once, the state line with the next report.
    auto languages = delegate->environment()->languages;
    // No waiting here: the title and description must have changed by the time setLanguage
    // returns.
    languages->setLanguage(*languages->languageForCode("de"));
    EXPECT_EQ(mainWindow()->windowTitle(), text("ZODIDU_Process", "de"));
    EXPECT_EQ(mainWindow()->containerController()->descriptionText(), text("ZODIDU_In process", "de"));
    EXPECT_EQ(screen->labelState()->text(), text("ZODIDU_Restore backup..."));
    process->fromWorker([&] { process->state({ProcessStep::Restore, std::string("ZODIDU_Restore backup...")}); });
    ASSERT_TRUE(waitFor([&] { return screen->labelState()->text() == text("ZODIDU_Restore backup...", "de"); }));

    // A completion with an error ends the run, and Finished becomes enabled only through it. That
    // makes the button the signal to wait for in the tests below too.
    process->fromWorker([&] { process->completion(DeviceError::timeOut()); });
    ASSERT_TRUE(waitFor([&] { return screen->buttonFinished()->isEnabled(); }));
    EXPECT_EQ(screen->labelState()->text(), text("ZODIDU_An error has occurred. Please try again.", "de"));
    // This property tells an error line from an ordinary one. The test of a successful run expects
    // it to be false.
    EXPECT_TRUE(screen->labelState()->property("errorText").toBool());
    // No report follows a failure: its line follows the language by itself.
    languages->setLanguage(*languages->languageForCode("en"));
    EXPECT_EQ(screen->labelState()->text(), text("ZODIDU_An error has occurred. Please try again."));
    // Return on the focused Finished button goes back to the menu.
    ASSERT_EQ(mainWindow()->focusWidget(), screen->buttonFinished());
    QTest::keyClick(screen->buttonFinished(), Qt::Key_Return);
    EXPECT_NE(shown<MainMenuController>(), nullptr);
}

// The run ends at 0.6 without ever reporting 1.0, so a screen that filled the bar on completion
// would be noticed.
TEST_F(ProcessScreenTest, AfterSuccessTheBarKeepsTheLastFraction) {
    auto process = std::make_shared<ScriptedProcess>();
    auto* screen = showProcess(process);
    ASSERT_NE(screen, nullptr);
    process->fromWorker([&] {
        process->progress(0.6);
        process->state({ProcessStep::Completed, std::string("ZODIDU_Process successfully completed")});
        // A null error means success.
        process->completion(nullptr);
    });
    ASSERT_TRUE(waitFor([&] { return screen->buttonFinished()->isEnabled(); }));
    // Multiplied before dividing, as these are integers: with a maximum of 1000 this is 6000 / 10
    // = 600, whereas 6 / 10 taken first would give 0.
    EXPECT_EQ(screen->progressView()->value(), screen->progressView()->maximum() * 6 / 10);
    EXPECT_EQ(screen->labelState()->text(), text("ZODIDU_Process successfully completed"));
    EXPECT_FALSE(screen->labelState()->property("errorText").toBool());
    // Cancel still asks, also after the end.
    QTest::mouseClick(screen->buttonCancel(), Qt::LeftButton);
    ASSERT_NE(dialogs->pending(), nullptr);
    EXPECT_EQ(dialogs->pending()->alert.message, text("ZODIDU_Do you really want to return to the main menu?"));
    // Answers are button indexes. 1 is the second button, which confirms the return to the menu.
    dialogs->answer(1);
    EXPECT_TRUE(waitFor([&] { return shown<MainMenuController>() != nullptr; }));
}

// The wizard words an error's cause and advice in the chosen language; the cable is named only
// where it can be the cause.
TEST_F(ProcessScreenTest, ErrorsAreWordedInTheChosenLanguage) {
    // The table needs only the languages of a running application, not a process screen, so
    // nothing but the launch is done here.
    if (!delegate) launch();
    auto languages = delegate->environment()->languages;
    // Used as the inner error of an open error below. The words must come from this cause, with
    // its port name, and not from the outer message.
    const auto busy = SerialPortError::make(SerialPortError::Case::Busy, "/dev/ttyUSB0");
    const struct {
        const char* name;
        ErrorPtr error;
        // This and the German text are only parts of the expected wording, looked for with
        // contains, so the advice around them may change freely.
        const char* english;
        const char* german;
        // Whether the cable must be mentioned. It is compared for equality in both languages, so a
        // needless mention fails just as a missing one does. Only the unit that does not answer
        // expects it.
        bool cable;
    } cases[] = {
        {"no answer", DeviceError::timeOut(), "The Palmora stopped answering.", "Die Palmora antwortet nicht mehr.",
         true},
        {"busy port inside the open error",
         DeviceError::openError(DeviceError::OpenReason::PortRefused, "Device ttyUSB0 can not be open", busy),
         "The port /dev/ttyUSB0 is in use by another program.",
         "Die Schnittstelle /dev/ttyUSB0 wird von einem anderen Programm belegt.", false},
        {"permission", SerialPortError::make(SerialPortError::Case::PermissionDenied, "/dev/ttyUSB0"),
         "sudo usermod -aG dialout $USER", "sudo usermod -aG dialout $USER", false},
        // The unit's codes in words; the code itself only in the details.
        {"unit's code 9", DeviceError::communicationError(DeviceCommunicationError::WriteInvalidAdr),
         "The Palmora refused to write outside its memory.",
         "Die Palmora hat es abgelehnt, außerhalb ihres Speichers zu schreiben.", false},
        {"unit's code 0", DeviceError::communicationError(DeviceCommunicationError::Unknown),
         "The Palmora reported an error without naming it.",
         "Die Palmora hat einen Fehler gemeldet, ohne ihn näher anzugeben.", false},
        {"unit's code 3", DeviceError::communicationError(DeviceCommunicationError::WriteOldDataAvailable),
         "its memory was not erased first.", "Ihr Speicher wurde vorher nicht gelöscht.", false},
        {"full disk",
         FileSystemError::writeFailed("/home/a/b.k4t9", std::strerror(ENOSPC), FileSystemError::Cause::DiskFull),
         "The disk is full.", "Das Laufwerk ist voll.", false},
        {"damaged backup", BackupFileError::make(BackupFileError::Case::InvalidHash),
         "The backup is damaged: its check sum does not match its contents.",
         "Die Datensicherung ist beschädigt: Ihre Prüfsumme passt nicht zu ihrem Inhalt.", false},
        {"no backup", BackupFileError::make(BackupFileError::Case::InvalidData),
         "The backup was not recognized. Please use a different backup.", "Die Datensicherung wurde nicht erkannt.",
         false},
    };
    // The language is set before each forError call because the texts are worded in the language
    // current at that moment. A result already held as a string does not change afterwards.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        languages->setLanguage(*languages->languageForCode("en"));
        const QString english = ErrorTexts::forError(c.error).joined();
        EXPECT_TRUE(english.contains(QString::fromUtf8(c.english))) << english.toStdString();
        EXPECT_EQ(english.contains(QLatin1String("cable")), c.cable) << english.toStdString();
        languages->setLanguage(*languages->languageForCode("de"));
        const QString german = ErrorTexts::forError(c.error).joined();
        EXPECT_TRUE(german.contains(QString::fromUtf8(c.german))) << german.toStdString();
        EXPECT_EQ(german.contains(QLatin1String("Kabel")), c.cable) << german.toStdString();
        // No code in the words a person reads: "error 9 (WriteInvalidAdr)" belongs to the details.
        const QRegularExpression code(QStringLiteral("\\d+ \\(\\w+\\)"));
        // The pattern wants digits, a space and a word in brackets. "9 (WriteInvalidAdr)" matches,
        // while "/dev/ttyUSB0 is in use" does not, so port names may hold digits.
        EXPECT_FALSE(english.contains(code) || german.contains(code)) << english.toStdString();
    }
    // The loop ends in German, and the part below starts from English texts.
    languages->setLanguage(*languages->languageForCode("en"));

    // On the process screen the cause stands under the red line and follows the language.
    auto process = std::make_shared<ScriptedProcess>();
    auto* screen = showProcess(process);
    ASSERT_NE(screen, nullptr);
    process->fromWorker([&] { process->completion(DeviceError::timeOut()); });
    ASSERT_TRUE(waitFor([&] { return screen->buttonFinished()->isEnabled(); }));
    EXPECT_TRUE(screen->labelNote()->isVisible());
    // The expected text is made anew in the current language, so this also shows that the screen
    // and ErrorTexts word the same error alike.
    EXPECT_EQ(screen->labelNote()->text(), ErrorTexts::forError(DeviceError::timeOut()).joined());
    languages->setLanguage(*languages->languageForCode("de"));
    EXPECT_TRUE(screen->labelNote()->text().startsWith(QString::fromUtf8("Die Palmora antwortet nicht mehr.")));
    languages->setLanguage(*languages->languageForCode("en"));
}

// Sends an update's reports one by one and checks the marked step, the bar and the firmware flag
// after each. The rows depend on their order, since a report without a state belongs to the step
// reached before it.
TEST_F(ProcessScreenTest, AnUpdateShowsItsStepsEachWithItsOwnBarAndSaysWhenItHasEnded) {
    auto process = std::make_shared<ScriptedProcess>();
    auto* screen = showProcess(process, TaskKind::Update);
    ASSERT_NE(screen, nullptr);
    using S = ProcessController::Step;
    // The order matters: the step numbers in the table below are indexes into this list, so 1 is
    // Firmware and 4 is Verify.
    EXPECT_EQ(screen->steps(), (std::vector<S>{S::Backup, S::Firmware, S::Restore, S::Clock, S::Verify}));
    EXPECT_TRUE(screen->labelWarning()->isVisible());
    EXPECT_EQ(screen->labelWarning()->text(), text("ZODIDU_Do not unplug the unit while it is being written."));
    struct Report {
        // Empty where the row reports progress only.
        std::optional<ProcessState> state;
        // Negative where the row reports a state only. The bar must then have been reset by the
        // new step alone.
        double fraction;
        int step;      // the step marked after the report
        int barValue;  // of 1000
    };
    // The typed phase marks the step, whatever language its text is in.
    const std::vector<Report> reports = {
        {ProcessState{ProcessStep::Backup, std::string("ZODIDU_Create the data backup...")}, 0.5, 0, 500},
        {std::nullopt, 1.0, 0, 1000},
        {ProcessState{ProcessStep::Firmware, text("ZODIDU_Firmware is being updated...", "de").toStdString()}, -1, 1,
         0},                        // no full bar left over
        {std::nullopt, 1.0, 1, 0},  // the switch into the boot loader is no firmware written
        {std::nullopt, 0.25, 1, 250},
        {ProcessState{ProcessStep::Restore, std::string("ZODIDU_Data backup is being restored...")}, -1, 2, 0},
        {std::nullopt, 1.0, 2, 0},  // the restart before the writing
        {std::nullopt, 0.5, 2, 500},
        {std::nullopt, 1.0, 3, 0},  // written: the restart and the clock follow
        {ProcessState{ProcessStep::Verify, std::string("ZODIDU_Verify the written data...")}, 0.5, 4, 500},
    };
    // The same 1.0 has different results by what came before it. In Backup it fills the bar to
    // 1000. As the first fraction of Restore it leaves the bar at 0, and after 0.5 it moves on to
    // step 3, the clock, for which no state is ever sent.
    for (const auto& r : reports) {
        process->fromWorker([&] {
            // The state goes first so that the fraction counts for the step it opens: Verify with
            // 0.5 must give step 4 and 500.
            if (r.state) process->state(*r.state);
            if (r.fraction >= 0) process->progress(r.fraction);
        });
        ASSERT_TRUE(waitFor([&] { return screen->currentStep() == r.step; })) << r.step;
        // Where the step stays the same, as from 0.5 to 1.0 in Backup, the wait above is over at
        // once. This pause lets the new fraction reach the bar before it is read.
        QTest::qWait(10);
        EXPECT_EQ(screen->progressView()->value(), r.barValue) << r.step;
        // Quitting is refused exactly while the firmware is written, whatever language its text is in.
        EXPECT_EQ(RunningTasks::shared().writingFirmware(), r.step == 1) << r.step;
    }
    // Steps count from 0 inside and from 1 on the screen: index 4 reads as step 5 of 5. Only the
    // start is compared, so more text may follow.
    EXPECT_TRUE(screen->labelStep()->text().startsWith(
        text("ZODIDU_Step %1 of %2: %3").arg(5).arg(5).arg(text("ZODIDU_Verify step"))));
    // Bold type marks the current step in the list. After the completion no step is current, so
    // the mark has to be gone.
    EXPECT_TRUE(screen->labelSteps()->text().contains("<b>"));
    EXPECT_EQ(mainWindow()->containerController()->descriptionText(), text("ZODIDU_In process"));

    process->fromWorker([&] { process->completion(nullptr); });
    ASSERT_TRUE(waitFor([&] { return screen->buttonFinished()->isEnabled(); }));
    EXPECT_EQ(mainWindow()->containerController()->descriptionText(), text("ZODIDU_Completed"));
    EXPECT_FALSE(screen->labelWarning()->isVisible());
    EXPECT_FALSE(screen->labelSteps()->text().contains("<b>"));
}

// The same error is reported in three tasks, so what differs between the notes comes from the task
// and the step reached and not from the error.
TEST_F(ProcessScreenTest, AFailureShowsTheUnitsLikelyStateAndTheDetailsWithTheLog) {
    struct Case {
        TaskKind task;
        ProcessStep step;      // the step the run fails in
        const char* stateKey;  // its text
        // Also decides how the note is checked: with a key its text must be contained, with null
        // the note must be a single line.
        const char* unitKey;   // what the screen says of the unit; null: nothing was written
    };
    const Case cases[] = {
        {TaskKind::Backup, ProcessStep::Backup, "ZODIDU_Create the data backup...", nullptr},
        {TaskKind::Restore, ProcessStep::Restore, "ZODIDU_Restore backup...",
         "ZODIDU_The unit's configuration may be partly written. Restore this backup again before you use the unit."},
        {TaskKind::Update, ProcessStep::Firmware, "ZODIDU_Firmware is being updated...",
         "ZODIDU_The unit is probably in its boot loader with partly written firmware. Run the update again to finish "
         "it."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stateKey);
        // The previous round leaves its window on the failed process screen. Dropping the delegate
        // makes showProcess launch anew and start from a fresh main menu.
        delegate.reset();
        auto process = std::make_shared<ScriptedProcess>();
        auto* screen = showProcess(process, c.task);
        ASSERT_NE(screen, nullptr);
        // Logged while the run is open, so it has to turn up in the details collected for the
        // failure.
        LOG_INFO("a line of the run before it failed");
        process->fromWorker([&] {
            // The state comes before the completion because the step reached at the end decides
            // what is said of the unit.
            process->state({c.step, std::string(c.stateKey)});
            process->progress(0.4);
            process->completion(DeviceError::timeOut());
        });
        ASSERT_TRUE(waitFor([&] { return screen->buttonFinished()->isEnabled(); }));
        EXPECT_EQ(mainWindow()->containerController()->descriptionText(), text("ZODIDU_Not completed"));
        EXPECT_EQ(screen->labelState()->text(), text("ZODIDU_An error has occurred. Please try again."));
        const QString note = screen->labelNote()->text();
        EXPECT_TRUE(note.contains(ErrorTexts::forError(DeviceError::timeOut()).cause));
        if (c.unitKey) {
            EXPECT_TRUE(note.contains(text(c.unitKey))) << note.toStdString();
        } else {
            // What is said of the unit would stand on a line of its own, so a note without a line
            // break has nothing added to the error's own words.
            EXPECT_EQ(note.count('\n'), 0) << note.toStdString();
        }

        // The details stay folded until asked for; they carry the technical text and the log.
        EXPECT_TRUE(screen->buttonDetails()->isVisible());
        EXPECT_FALSE(screen->textDetails()->isVisible());
        QTest::mouseClick(screen->buttonDetails(), Qt::LeftButton);
        EXPECT_TRUE(screen->textDetails()->isVisible());
        const QString details = screen->textDetails()->toPlainText();
        // The details begin with the technical description of the error, not with the translated
        // wording of the note above them.
        EXPECT_TRUE(details.startsWith(QString::fromStdString(describe(DeviceError::timeOut()))));
        EXPECT_TRUE(details.contains("a line of the run before it failed"));
        // The report the main window's menu saves is offered beside them.
        EXPECT_TRUE(screen->buttonSaveReport()->isVisible());
    }
}

// A unit that takes the restore's writes but keeps its memory: the read-back is its own cause,
// naming the settings that differ, in either language.
TEST_F(ProcessScreenTest, AFailedReadBackNamesTheSettingsThatDiffer) {
    // No scripted process here: a real backup is made, the unit is changed behind its back, and
    // the restore's own read-back has to find the difference.
    const QString backup = path("unit.k4t9");
    auto* process = runBackup(backup);
    ASSERT_NE(process, nullptr);
    QTest::mouseClick(process->buttonFinished(), Qt::LeftButton);
    auto unit = ports->unit();
    // Flipping all bits makes each of the four bytes differ from the backup whatever it held: 0x00
    // becomes 0xFF, 0x5A becomes 0xA5. Without a difference the swallowed writes would leave
    // nothing for the read-back to find.
    Bytes changed = unit->readMemory(0x200, 4);
    for (auto& byte : changed) byte ^= 0xFF;
    unit->writeMemory(0x200, changed);
    unit->addFault(
        {.kind = VirtualUnit::Fault::Kind::SwallowWrite, .modId = VirtualUnit::ModId::MemoryWrite, .count = 0});
    auto* menu = shown<MainMenuController>();
    ASSERT_NE(menu, nullptr);
    QTest::mouseClick(menu->buttonBackupRestore(), Qt::LeftButton);
    startTask<RestorePathViewController>(backup);
    process = waitForEnd();
    ASSERT_NE(process, nullptr);
    const QString note = process->labelNote()->text();
    ASSERT_TRUE(process->labelState()->property("errorText").toBool()) << process->labelState()->text().toStdString();
    EXPECT_TRUE(note.startsWith(text("ZODIDU_Reading back found other data in the unit than was written.")))
        << note.toStdString();
    // Filling the placeholder with an empty string leaves just the fixed words before the list,
    // which can be searched for without knowing the names that follow.
    const QString listed = text("ZODIDU_Settings that differ: %1").arg(QString());
    ASSERT_TRUE(note.contains(listed)) << note.toStdString();
    EXPECT_TRUE(note.contains(QLatin1String("Settings.0.Flags.0"))) << note.toStdString();
    EXPECT_TRUE(note.contains(text(
        "ZODIDU_The unit's configuration may be partly written. Restore this backup again before you use the unit.")));
    auto languages = delegate->environment()->languages;
    languages->setLanguage(*languages->languageForCode("de"));
    EXPECT_TRUE(process->labelNote()->text().contains(text("ZODIDU_Settings that differ: %1", "de").arg(QString())));
    languages->setLanguage(*languages->languageForCode("en"));

    // Many settings: the first are named, the rest counted; a cell no setting names is counted too.
    MemoryDifferences many;
    // Two neighbouring cells share each name: i = 1 gives addresses 2 and 3, both "Item.1". If
    // five settings were listed, this would make 8 settings in 16 cells, with Item.0 to Item.4
    // named and Item.5 to Item.7 left over.
    for (int i = 0; i < ErrorTexts::kListedSettings + 3; ++i)
        for (int cell = 0; cell < 2; ++cell)  // a two-byte setting is named once
            many.push_back({static_cast<uint64_t>(2 * i + cell), 0, 1, "Item." + std::to_string(i)});
    // Has no name, so it must not add to the settings left over but appear in a count of its own.
    many.push_back({0x9000, 0, std::nullopt, {}});
    const QString words = ErrorTexts::forError(VerifyError::differences(many)).cause;
    EXPECT_EQ(words.count(QLatin1String("Item.0")), 1);
    EXPECT_TRUE(words.contains(QStringLiteral("Item.%1").arg(ErrorTexts::kListedSettings - 1)));
    EXPECT_FALSE(words.contains(QStringLiteral("Item.%1").arg(ErrorTexts::kListedSettings)));
    // Three settings are left over, though they cover six cells: the rest is counted by setting.
    EXPECT_TRUE(words.contains(text("ZODIDU_… and %1 more").arg(3)));
    EXPECT_TRUE(words.contains(text("ZODIDU_Differing cells that no setting names: %1").arg(1)));
}

// The time is rounded up, not to the nearest value: 0.2 s gives 5 and never 0, and 11 s gives 15.
// 59.5 s still reads as 60 seconds, while 61 s is already 2 minutes. No window is needed, as
// timeLeftText is static.
TEST(ProcessScreenTimeLeft, RoundsToFiveSecondsThenToMinutes) {
    const struct {
        double seconds;
        const char* key;
        int value;
    } cases[] = {{0.2, "ZODIDU_about %1 s left", 5},
                 {11, "ZODIDU_about %1 s left", 15},
                 {59.5, "ZODIDU_about %1 s left", 60},
                 {61, "ZODIDU_about %1 min left", 2},
                 {600, "ZODIDU_about %1 min left", 10}};
    for (const auto& c : cases)
        EXPECT_EQ(ProcessController::timeLeftText(c.seconds), localizedText(QString::fromUtf8(c.key)).arg(c.value))
            << c.seconds;
}

}  // namespace

}  // namespace palmora::test

namespace palmora::test {
namespace {

// What a screen reader meets: the empty list's hint, the bar named by the step and its text,
// and each outcome exposed as an alert. (The alert event itself reaches only a platform with an
// active accessibility bridge, which the offscreen one never is.)
class AccessibilityTest : public ProcessScreenTest {
protected:
    // Gives an empty string for a widget without an accessible interface as well as for one
    // without the text, so an expected empty result means something only after a filled one was
    // seen on the same widget.
    static QString accessible(QWidget* widget, QAccessible::Text kind) {
        auto* iface = QAccessible::queryAccessibleInterface(widget);
        return iface ? iface->text(kind) : QString();
    }
};

// Starts without a unit plugged in, since the hint belongs to the empty list.
TEST_F(AccessibilityTest, TheEmptyListSaysWhatToDoAndStopsSayingItOnceAUnitIsListed) {
    launch();
    ASSERT_TRUE(waitFor([&] { return shown<DeviceSelectionViewController>() != nullptr; }));
    auto* selection = shown<DeviceSelectionViewController>();
    EXPECT_EQ(accessible(selection->tableView(), QAccessible::Description), selection->labelEmptyHint()->text());
    // Without this check the comparison above would also pass if both the hint and the description
    // were empty.
    EXPECT_FALSE(selection->labelEmptyHint()->text().isEmpty());
    ports->plug();
    // Select becomes enabled once a unit can be chosen, which shows that the list is no longer
    // empty.
    ASSERT_TRUE(waitFor([&] { return selection->buttonSelect()->isEnabled(); }));
    EXPECT_EQ(accessible(selection->tableView(), QAccessible::Description), QString());
}

// Goes through success, failure and a stop in the same window. Each round must end on the main
// menu, because showProcess begins the next one there.
TEST_F(AccessibilityTest, TheBarIsNamedByTheStepAndItsTextAndEachOutcomeIsAnAlert) {
    struct Case {
        const char* name;
        ErrorPtr error;
        const char* headKey;
    };
    // A stop arrives as an error of its own type. It shares the failure's head line but must be
    // announced as an outcome all the same.
    const std::vector<Case> cases{{"done", nullptr, "ZODIDU_Completed"},
                                  {"failed", DeviceError::timeOut(), "ZODIDU_Not completed"},
                                  {"stopped", std::make_shared<CancellationError>(), "ZODIDU_Not completed"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new process for each round, since showProcess waits for the count to leave 0 and a
        // used one would pass at once.
        auto process = std::make_shared<ScriptedProcess>();
        auto* screen = showProcess(process);
        ASSERT_NE(screen, nullptr);
        auto* bar = screen->progressView();
        auto* state = screen->labelState();
        process->fromWorker([&] {
            process->state({ProcessStep::Backup, std::string("ZODIDU_Create the data backup...")});
        });
        ASSERT_TRUE(waitFor([&] { return state->text() == text("ZODIDU_Create the data backup..."); }));
        EXPECT_EQ(accessible(bar, QAccessible::Name),
                  text("ZODIDU_Step %1 of %2: %3").arg(1).arg(1).arg(text("ZODIDU_Backup step")) +
                      QStringLiteral(" — ") + state->text());
        // The role is checked before the end too, so that the alert role below is known to come
        // from the outcome and not to have been there from the start.
        EXPECT_EQ(QAccessible::queryAccessibleInterface(state)->role(), QAccessible::StaticText);

        process->fromWorker([&] {
            // Only a successful run reports a last state of its own. After a failure or a stop the
            // screen has to find the words from the error alone.
            if (!c.error)
                process->state({ProcessStep::Completed, std::string("ZODIDU_Process successfully completed")});
            process->completion(c.error);
        });
        ASSERT_TRUE(waitFor([&] { return screen->buttonFinished()->isEnabled(); }));
        EXPECT_EQ(QAccessible::queryAccessibleInterface(state)->role(), QAccessible::AlertMessage);
        EXPECT_EQ(accessible(state, QAccessible::Name), state->text());
        // With the run over, the head line takes the place of the step in the bar's name, while
        // the state text still follows the dash.
        EXPECT_EQ(accessible(bar, QAccessible::Name), text(c.headKey) + QStringLiteral(" — ") + state->text());
        if (c.error) {
            EXPECT_EQ(accessible(state, QAccessible::Description), screen->labelNote()->text());
        }
        // Finished leads back to the menu after each of the three outcomes, and the wait makes
        // sure it is shown before the next round looks for it.
        QTest::mouseClick(screen->buttonFinished(), Qt::LeftButton);
        ASSERT_TRUE(waitFor([&] { return shown<MainMenuController>() != nullptr; }));
    }
}

}  // namespace
}  // namespace palmora::test
