#pragma once

class QListWidget;

#include "Tasks/DryRunProcess.h"
#include "UI/Flow/PathScreen.h"

namespace Ui {
class RestorePath;
}

namespace palmora {

// Which backup to restore: loads and checks it, prepares the restore process.
class RestorePathViewController final : public PathScreen {
    Q_OBJECT
public:
    static std::shared_ptr<RestorePathViewController> create(std::shared_ptr<UIFlowContext> context,
                                                             std::shared_ptr<UIFlowElementContext> elementContext);
    ~RestorePathViewController() override;

    bool validatePath(const QString& path) override;

    // The newest backups of the catalogue whose files are still as written; a click takes one.
    QListWidget* listRecentBackups() const { return _recent; }
    QLabel* labelRecentBackups() const { return _recentTitle; }
    // Under the list: how many settings of the selected backup differ from the unit.
    QLabel* labelSelectionInfo() const { return _selectionInfo; }
    static constexpr int kRecentBackups = 5;

public slots:
    void onChooseFilePath() { chooseFile(); }
    void onNextClickWithSender() { nextClick(); }
    void onBackClickWithSender() { backClick(); }
    void onCancelClickWithSender() { cancelClick(); }

protected:
    Texts texts() const override;
    void continueWithPath(const QString& path) override;
    DialogPresenterInterface::FileRequest fileRequest() const override;

    void viewWillAppear() override;
    void languageDidChange() override {
        PathScreen::languageDidChange();
        loadRecentBackups();
    }

    bool readingUnit() const override { return PathScreen::readingUnit() || _comparing != nullptr; }

private:
    void loadRecentBackups();
    // Says how many settings of the backup differ from the unit: read once per visit, then
    // compared with each backup chosen.
    void compareWithUnit(const QString& file);
    void showComparison(const ChangePreview* preview);
    QLabel* _selectionInfo = nullptr;
    std::shared_ptr<DryRunProcess> _comparing;
    std::shared_ptr<BackupFile> _unitMemory;
    QString _compareNext;
    QLabel* _recentTitle = nullptr;
    QListWidget* _recent = nullptr;
    explicit RestorePathViewController(QWidget* parent = nullptr);
    std::unique_ptr<Ui::RestorePath> _ui;
};

}  // namespace palmora
