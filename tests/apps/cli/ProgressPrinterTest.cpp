/*
 * Checks what the progress printer writes, call by call, without a real terminal or a real clock.
 * Each test builds a printer whose output callback appends to one string and whose clock returns a
 * time point the test moves by hand, then feeds it states, progress fractions and a finish. For a
 * terminal, that string is cut back into the successive versions of the redrawn line; without one,
 * it is compared as it stands.
 */
#include <gtest/gtest.h>

#include <QStringList>

#include "Localization/LanguageManager.h"
#include "ProgressPrinter.h"
#include "Settings/MemorySettingsStore.h"

using namespace palmora;
using namespace palmora::cli;

namespace {

// The printer on a terminal, its output kept and its clock in the test's hand.
class ProgressPrinterTest : public ::testing::Test {
protected:
    // English is forced through the settings, because the tests compare whole translated texts.
    // The manager is shared by the process, so TearDown takes it away again.
    void SetUp() override {
        auto settings = std::make_shared<MemorySettingsStore>();
        settings->setValue(LanguageManager::AppleLanguageKey, QStringList{"en"});
        LanguageManager::setShared(std::make_shared<LanguageManager>(PALMORA_TEST_RESOURCES, settings));
    }
    void TearDown() override { LanguageManager::setShared(nullptr); }
    // Both callbacks capture this: adding to now is all it takes to let time pass, and the printer
    // must not outlive the fixture.
    std::unique_ptr<ProgressPrinter> printer(TaskKind task, bool terminal = true) {
        return std::make_unique<ProgressPrinter>(
            terminal, task, [this] { return now; }, [this](std::string_view text) { written += text; });
    }
    // Each state of the line as drawn, in order.
    std::vector<std::string> drawn() const {
        std::vector<std::string> lines;
        size_t at = 0;
        // A redraw begins with a carriage return and the erase-line sequence, four characters in
        // all (CR, ESC, [, K), hence the step of 4.
        while ((at = written.find("\r\033[K", at)) != std::string::npos) {
            at += 4;
            // With no further carriage return, find gives npos, which min turns into the end of
            // the string.
            size_t end = std::min(written.find('\r', at), written.size());
            if (end > at && written[end - 1] == '\n') --end;
            // An erase with no text behind it is not counted as a drawn state.
            if (end > at) lines.push_back(written.substr(at, end - at));
        }
        return lines;
    }
    std::chrono::steady_clock::time_point now{};
    std::string written;
};

TEST_F(ProgressPrinterTest, EachStepOfAnUpdateHasItsOwnBarFromEmptyAndTheRunEndsOnTheFinishedBar) {
    auto update = printer(TaskKind::Update);
    update->state({ProcessStep::Backup, localizedText(std::string("ZODIDU_Create the data backup..."))});
    update->progress(0.5);
    update->progress(1.0);
    update->progress(0.0);  // the next phase's start, before its text: the finished bar stays
    update->state({ProcessStep::Firmware, localizedText(std::string("ZODIDU_Firmware is being updated..."))});
    update->progress(1.0);  // the unit's switch into its boot loader, before any record
    update->progress(0.02);
    update->state({ProcessStep::Restore, localizedText(std::string("ZODIDU_Data backup is being restored..."))});
    update->progress(0.5);
    // No full Restore bar is expected here: this report moves the line on to step 4 at 0%, still
    // with the restore's text until the next state arrives.
    update->progress(1.0);  // the writing is done: the clock follows
    update->state({ProcessStep::Completed, localizedText(std::string("ZODIDU_Process successfully completed"))});
    update->finish(true);
    // The bar has 30 cells: 0.5 fills 15 of them, and 0.02 comes to 0.6 of a cell, which shows as
    // one.
    const std::vector<std::string> expected{
        "Step 1 of 5: Backup [..............................]   0% Creating the data backup...",
        "Step 1 of 5: Backup [###############...............]  50% Creating the data backup...",
        "Step 1 of 5: Backup [##############################] 100% Creating the data backup...",
        "Step 2 of 5: Firmware [..............................]   0% The firmware is being updated...",
        "Step 2 of 5: Firmware [#.............................]   2% The firmware is being updated...",
        "Step 3 of 5: Restore [..............................]   0% The data backup is being restored...",
        "Step 3 of 5: Restore [###############...............]  50% The data backup is being restored...",
        "Step 4 of 5: Clock [..............................]   0% The data backup is being restored...",
        "Step 4 of 5: Clock [..............................]   0% Process successfully completed",
        "Step 5 of 5: Verify [##############################] 100% Process successfully completed",
    };
    EXPECT_EQ(drawn(), expected) << written;
    EXPECT_EQ(written.back(), '\n');
}

TEST_F(ProgressPrinterTest, TheTimeLeftComesOnceAFewCommandsAndASecondHavePassed) {
    auto backup = printer(TaskKind::Backup);
    backup->state({ProcessStep::Backup, localizedText(std::string("ZODIDU_Create the data backup..."))});
    for (int i = 1; i <= 4; ++i) {
        // Four reports take 1.6 s, so the second has already passed and only the number of reports
        // holds the estimate back.
        now += std::chrono::milliseconds(400);
        backup->progress(i * 0.05);
    }
    EXPECT_EQ(drawn().back().find("left"), std::string::npos) << "four reports are too few";
    now += std::chrono::milliseconds(400);
    backup->progress(0.25);  // 2 s for a quarter: 6 s to go
    EXPECT_NE(drawn().back().find("(about 10 s left)"), std::string::npos) << drawn().back();
    backup->finish(false);
    EXPECT_NE(drawn().back().find(" 25% "), std::string::npos) << "a failed task keeps the bar where it stopped";
}

TEST_F(ProgressPrinterTest, WithoutATerminalEachStateIsALineAndNoteLinesStandApart) {
    auto backup = printer(TaskKind::Backup, false);
    backup->state({ProcessStep::Backup, localizedText(std::string("ZODIDU_Create the data backup..."))});
    backup->progress(0.5);
    backup->note("palmora: stopping after the current command");
    backup->finish(true);
    // The 0.5 and the successful finish add nothing here, and no erase sequence may reach a pipe
    // or a log.
    EXPECT_EQ(written, "Creating the data backup...\npalmora: stopping after the current command\n");
}

}  // namespace
