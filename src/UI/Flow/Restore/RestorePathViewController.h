#pragma once

class QListWidget;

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

private:
    void loadRecentBackups();
    QLabel* _recentTitle = nullptr;
    QListWidget* _recent = nullptr;
    explicit RestorePathViewController(QWidget* parent = nullptr);
    std::unique_ptr<Ui::RestorePath> _ui;
};

}  // namespace palmora
