#pragma once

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

public slots:
    void onChooseFilePath() { chooseFile(); }
    void onNextClickWithSender() { nextClick(); }
    void onBackClickWithSender() { backClick(); }
    void onCancelClickWithSender() { cancelClick(); }

protected:
    Texts texts() const override;
    void continueWithPath(const QString& path) override;
    DialogPresenterInterface::FileRequest fileRequest() const override;

private:
    explicit RestorePathViewController(QWidget* parent = nullptr);
    std::unique_ptr<Ui::RestorePath> _ui;
};

}  // namespace palmora
