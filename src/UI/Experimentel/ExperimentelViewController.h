#pragma once

#include <QDialog>
#include <functional>
#include <memory>
#include <optional>

#include "Experimentel/ExperimentelOptions.h"

namespace Ui {
class Experimentel;
}
class QCheckBox;
class QLineEdit;
class QToolButton;
class QPushButton;

namespace palmora {

struct UIEnvironment;

// The sheet that edits the stored experimental options. It is left only through Okay, which
// saves.
class ExperimentelViewController final : public QDialog {
    Q_OBJECT
public:
    ExperimentelViewController(std::shared_ptr<UIEnvironment> environment, QWidget* parent = nullptr);
    ~ExperimentelViewController() override;

    // Shows the sheet over `over`'s window; `close` runs after Okay saved. Returns the sheet,
    // which deletes itself when closed.
    static ExperimentelViewController* present(QWidget* over, std::shared_ptr<UIEnvironment> environment,
                                               std::function<void()> close);

    // Options from the path text and the three flags; `enabled` is false.
    static ExperimentelOptions makeOptions(const QString& path, bool trace, bool cleanHexFile, bool firmwareForce);

    void setClose(std::function<void()> close) { _close = std::move(close); }
    const std::optional<ExperimentelOptions>& options() const { return _options; }

    QLineEdit* textFieldExplicitHexFilePath() const;
    QToolButton* buttonOpenDialog() const;
    QCheckBox* checkTrace() const;
    QCheckBox* checkCleanHexFile() const;
    QCheckBox* checkEnable() const;
    QCheckBox* checkFirmwareFore() const;
    QPushButton* buttonOkay() const;

    void applyEnabled(bool on);

public slots:
    void onEnableChange(bool on);
    void onOpenFile();
    void onOkay();
    // No way out but Okay.
    void reject() override {}

private:
    void viewDidLoad();

    std::unique_ptr<Ui::Experimentel> _ui;
    std::shared_ptr<UIEnvironment> _environment;
    std::function<void()> _close;
    std::optional<ExperimentelOptions> _options;
};

}  // namespace palmora
