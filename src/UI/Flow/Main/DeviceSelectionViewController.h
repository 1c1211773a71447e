#pragma once

#include <QUuid>
#include <memory>
#include <optional>
#include <vector>

#include "UI/Flow/FlowScreen.h"
#include "USB/DeviceConnectionManager.h"

namespace Ui {
class DeviceSelection;
}
class QLabel;
class QListWidget;
class QPushButton;
class QToolButton;

namespace palmora {

// Lists the units that discovery accepted and stores the one the user picks.
class DeviceSelectionViewController final : public FlowScreen {
    Q_OBJECT
public:
    static std::shared_ptr<DeviceSelectionViewController> create(std::shared_ptr<UIFlowContext> context,
                                                                 std::shared_ptr<UIFlowElementContext> elementContext);
    ~DeviceSelectionViewController() override;
    bool showsUnitBar() const override { return false; }

    QListWidget* tableView() const;
    QPushButton* buttonSelect() const;
    QToolButton* buttonExpanded() const;
    QLabel* labelDescription() const;
    QLabel* labelConnectedDevices() const;
    // Inside the empty list: how to connect a unit. Hidden while units are listed.
    QLabel* labelEmptyHint() const { return _emptyHint; }
    // Under the list: the ports of units that could not be opened, with what to do.
    QLabel* labelOpenFailure() const;
    // Under the list: listed units whose port makes every command slow, with the fix.
    QLabel* labelLatencyWarning() const { return _latencyWarning; }
    const std::vector<DeviceInterfacePtr>& items() const { return _items; }
    std::optional<QUuid> connectionManagerClosureId() const { return _connectionManagerClosureId; }

    void connectionChanged(const DeviceInterfacePtr& device, DeviceConnectionState state);
    void openFailuresChanged(const std::vector<DeviceConnectionManager::OpenFailure>& failures);
    void updateSelectButton();
    void selectDevice();

public slots:
    void onSelectClick();
    void doubleClickSelection();
    void onButtonExpandedWithSender();
    void updateView();

protected:
    void viewDidLoad() override;
    void viewWillAppear() override;
    void viewDidAppear() override;
    void viewWillDisappear() override;
    void languageDidChange() override { updateView(); }
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLabel* _emptyHint = nullptr;
    QLabel* _latencyWarning = nullptr;
    void updateLatencyWarning();
    void updateRows();
    explicit DeviceSelectionViewController(QWidget* parent = nullptr);
    void clearItems();
    void unregister();
    QString rowText(const DeviceInterfacePtr& device) const;

    std::unique_ptr<Ui::DeviceSelection> _ui;
    std::vector<DeviceInterfacePtr> _items;
    std::optional<QUuid> _connectionManagerClosureId;
    std::vector<DeviceConnectionManager::OpenFailure> _openFailures;
};

}  // namespace palmora
