#pragma once

#include <optional>

#include "Experimentel/ExperimentelOptions.h"
#include "UI/Flow/PathScreen.h"

namespace Ui {
class UpdateBackupPath;
}

namespace palmora {

// Where the backup made before the update goes: checks the target, prepares the update process.
class UpdateBackupPathViewController final : public PathScreen {
    Q_OBJECT
public:
    static std::shared_ptr<UpdateBackupPathViewController> create(std::shared_ptr<UIFlowContext> context,
                                                                  std::shared_ptr<UIFlowElementContext> elementContext);
    ~UpdateBackupPathViewController() override;

    bool validatePath(const QString& path) override;
    // The stored options; absent when they can not be read.
    std::optional<ExperimentelOptions> experimentelOptions() const;

public slots:
    void onChooseFilePath() { chooseFile(); }
    void onNextClickWithSender() { nextClick(); }
    void onBackClickWithSender() { backClick(); }
    void onCancelClickWithSender() { cancelClick(); }

protected:
    Texts texts() const override;
    void continueWithPath(const QString& path) override;
    TaskRun::Setup runSetup(const QString& path) const override;
    DialogPresenterInterface::FileRequest fileRequest() const override;
    bool writesBackup() const override { return true; }

private:
    QString targetVersion() const;
    mutable QString _targetVersion;
    explicit UpdateBackupPathViewController(QWidget* parent = nullptr);
    std::unique_ptr<Ui::UpdateBackupPath> _ui;
};

}  // namespace palmora
