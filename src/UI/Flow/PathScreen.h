#pragma once

#include <QString>
#include <memory>

#include "Tasks/TaskRun.h"
#include "UI/Dialogs/DialogPresenterInterface.h"
#include "UI/Flow/FlowScreen.h"
#include "USB/Device/Api/ProcessInterface.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace palmora {

// What the three path screens share: the path field with its choose button and red error line,
// Next, Back and Cancel, the texts, and the file checks on which Backup and Update agree.
class PathScreen : public FlowScreen {
    Q_OBJECT
public:
    QLabel* labelDescription() const { return _labelDescription; }
    QLabel* labelError() const { return _labelError; }
    QLineEdit* textFieldStoragePath() const { return _textFieldStoragePath; }
    QToolButton* buttonChooseFile() const { return _buttonChooseFile; }
    QPushButton* buttonNext() const { return _buttonNext; }
    QPushButton* buttonBack() const { return _buttonBack; }
    QPushButton* buttonCancel() const { return _buttonCancel; }

    // The path as the screen uses it: "~" expanded, redundant parts removed, and a relative path
    // taken from the home folder, where the file dialogs start too.
    static QString standardPath(const QString& text);
    // "triPalm_" with the local date and time as ddMMyyyy_HHmmss: a second backup within a minute
    // gets a name of its own.
    static QString proposedBackupName();

    // Checks the path; on failure marks the field and shows the error line.
    virtual bool validatePath(const QString& path) = 0;

    // The settings key of the folder that took the last backup.
    static const QString lastBackupFolderKey;
    // Where a new backup goes unless the user names another place: the proposed name with its
    // extension, in the folder of the last backup (the home folder at first).
    QString suggestedPath() const;

public slots:
    // Re-applies the texts.
    void updateVeiw();

protected:
    struct Texts {
        const char* title;
        const char* description;
        QString labelDescription;  // localised already
        const char* placeholder;
    };

    explicit PathScreen(QWidget* parent = nullptr);

    template <class Form>
    void bindOutlets(Form* ui) {
        bindOutlets(ui->labelDescription, ui->labelError, ui->textFieldStoragePath, ui->buttonChooseFile,
                    ui->buttonNext, ui->buttonBack, ui->buttonCancel);
    }
    void bindOutlets(QLabel* description, QLabel* error, QLineEdit* field, QToolButton* choose, QPushButton* next,
                     QPushButton* back, QPushButton* cancel);

    virtual Texts texts() const = 0;
    // Runs after the path was checked and found good.
    virtual void continueWithPath(const QString& path) = 0;
    virtual DialogPresenterInterface::FileRequest fileRequest() const = 0;
    // Whether the screen names a backup to write (Backup, Update) rather than one to read.
    virtual bool writesBackup() const { return false; }

    // `argument` stands for the key's %@.
    void showError(const char* key, const QString& argument = {});
    // A path whose folder does not exist: says so, naming the folder.
    bool refuseMissingFolder(const QString& path);
    void clearError();
    // The check both Backup and Update make; `folderKey` is the text for a folder. A good path
    // makes the screen's run (runSetup) and claims its backup target.
    bool validateTargetPath(const QString& path, const char* folderKey);
    // What the screen's run of `path` is made from: the file, the resources, the wizard's language.
    virtual TaskRun::Setup runSetup(const QString& path) const;
    // The run the last good check made; nullptr when there is none for this path.
    TaskRunPtr claimedRun(const QString& path) const;
    // Stores the path as FilePath, and hands the flow the run of the path, which holds its target.
    void storeFilePath(const QString& path);
    // Prepares the run and attaches the chosen unit; the run, or the error that stopped it.
    Result<TaskRunPtr> prepareRun(const TaskRunPtr& run);
    // Hands the prepared run to the flow and its process to the process screen, and goes on.
    void startRun(const TaskRunPtr& run);
    // The process's state texts, in the language the wizard shows.
    ProcessInterface::TextFunction processText() const;
    // The alert of the restore screen's failures; `detail` (the cause in words) goes under the key's text.
    void showErrorAlert(const char* key, std::function<void()> closed = nullptr, const QString& detail = {});
    // Says what the task is about to do and goes on only when the user agrees, the screen still
    // stands and the unit is still the chosen one. Cancel is the default answer.
    // With `preview` (the run's setup) it also offers "What will change": a dry run of the same
    // task on the same unit, whose changes then stand in the same question.
    void confirmTask(const QString& message, const QString& goButton, std::function<void()> proceed,
                     std::optional<TaskRun::Setup> preview = std::nullopt);
    // Gives up the target claimed by the last good check: a declined task leaves no empty file.
    void releaseClaim();
    // Whether the screen reads the unit itself now (a dry run): Next waits until it is free.
    virtual bool readingUnit() const { return _dryRun != nullptr; }
    // The screen's own read of the unit has ended: a Next that waited goes on.
    void unitFreed();

    // The actions; each screen connects them under its own names.
    void chooseFile();
    void nextClick();
    void backClick();
    void cancelClick();

    void viewWillAppear() override;
    void viewWillDisappear() override;
    void languageDidChange() override { updateVeiw(); }
    // Escape is Back, as in a dialog.
    void keyPressEvent(QKeyEvent* event) override;

private:
    QLabel* _labelDescription = nullptr;
    QLabel* _labelError = nullptr;
    QLineEdit* _textFieldStoragePath = nullptr;
    QToolButton* _buttonChooseFile = nullptr;
    QPushButton* _buttonNext = nullptr;
    QPushButton* _buttonBack = nullptr;
    QPushButton* _buttonCancel = nullptr;
    // The key of the error line while it is shown, so that it follows a change of language.
    QString _errorKey;
    QString _errorArgument;
    QString errorText() const;
    // The run (with its target) the last good check claimed.
    TaskRunPtr _claimedRun;
    // An existing file the user agreed to replace (in the save dialog or when asked).
    QString _replaceApproved;

    void checkAndContinue(const QString& path);
    // Runs the dry run of `preview` and asks again with what it found.
    void confirmWithChanges(const QString& message, const QString& goButton, std::function<void()> proceed,
                            TaskRun::Setup preview);
    // A dry run whose answer the screen still waits for.
    TaskRunPtr _dryRun;
    // Next was pressed while the screen read the unit.
    bool _nextWhenFree = false;
    // A confirmed task that waits for the screen's own read of the unit to end.
    std::function<void()> _proceedWhenFree;
};

}  // namespace palmora
