/*
 * Adapts the shared path screen to backups: the slots only forward to the base class, while the
 * overrides supply the texts, the save dialog, the path check and the kind of run.
 */
#pragma once

#include "UI/Flow/PathScreen.h"

namespace Ui {
class BackupSavePath;
}

namespace palmora {

// Where the backup goes: checks the target, prepares the backup process.
class BackupSavePathController final : public PathScreen {
    Q_OBJECT
public:
    static std::shared_ptr<BackupSavePathController> create(std::shared_ptr<UIFlowContext> context,
                                                            std::shared_ptr<UIFlowElementContext> elementContext);
    // Defined in the .cpp, because the unique_ptr can delete the form only where
    // Ui::BackupSavePath is a complete type.
    ~BackupSavePathController() override;

    bool validatePath(const QString& path) override;

public slots:
    void onChooseSavePath() { chooseFile(); }
    void onNextClick() { nextClick(); }
    void onBackClick() { backClick(); }
    void onCancelClick() { cancelClick(); }

protected:
    Texts texts() const override;
    void continueWithPath(const QString& path) override;
    TaskRun::Setup runSetup(const QString& path) const override;
    DialogPresenterInterface::FileRequest fileRequest() const override;
    bool writesBackup() const override { return true; }

private:
    explicit BackupSavePathController(QWidget* parent = nullptr);
    std::unique_ptr<Ui::BackupSavePath> _ui;
};

}  // namespace palmora
