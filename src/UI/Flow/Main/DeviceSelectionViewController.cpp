/*
 * Lists the connected units, tells the user about ports that can not be opened or answer slowly,
 * and hands the chosen unit to the flow. While the screen is shown, two closures registered with
 * the connection manager feed connectionChanged and openFailuresChanged; leaving the screen
 * removes them. _items and the rows of the list widget run in parallel, so a row number is the
 * index of its unit and both must change together. Choosing a unit stores it in the shared element
 * context before the flow moves on.
 */
#include "UI/Flow/Main/DeviceSelectionViewController.h"

#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QVBoxLayout>
#include <algorithm>

#include "UI/Experimentel/ExperimentelViewController.h"
#include "UI/Flow/ContainerController.h"
#include "UI/Flow/UIFlowNavigation.h"
#include "UI/IconFont.h"
#include "UI/LayoutTexts.h"
#include "UI/Localized.h"
#include "UI/ScreenStyle.h"
#include "UI/UnitTexts.h"
#include "USB/Device/DeviceError.h"
#include "USB/Device/SerialPortError.h"
#include "ui_DeviceSelection.h"

namespace palmora {

DeviceSelectionViewController::DeviceSelectionViewController(QWidget* parent)
    : FlowScreen(parent), _ui(std::make_unique<Ui::DeviceSelection>()) {
    _ui->setupUi(this);
    ScreenStyle::prepareButtons(this);
    ScreenStyle::makeHeading(_ui->labelConnectedDevices, 1.0);
    // Lets eventFilter see the list's key presses first, so that Return and Enter choose a unit.
    _ui->tableView->installEventFilter(this);
    // The hint sits in the list's own area, so the empty list itself says what to do.
    _emptyHint = new QLabel(_ui->tableView->viewport());
    _emptyHint->setWordWrap(true);
    _emptyHint->setAlignment(Qt::AlignCenter);
    _emptyHint->setForegroundRole(QPalette::PlaceholderText);
    auto* hintLayout = new QVBoxLayout(_ui->tableView->viewport());
    hintLayout->setContentsMargins(24, 24, 24, 24);
    hintLayout->addWidget(_emptyHint);
    _latencyWarning = new QLabel(this);
    _latencyWarning->setWordWrap(true);
    // The command in it is meant to be copied.
    _latencyWarning->setTextInteractionFlags(Qt::TextSelectableByMouse);
    _latencyWarning->hide();
    // Placed directly below the line for open failures, wherever the form has put that label.
    _ui->deviceSelectionLayout->insertWidget(_ui->deviceSelectionLayout->indexOf(_ui->labelOpenFailure) + 1,
                                             _latencyWarning);
    connect(_ui->buttonSelect, &QPushButton::clicked, this, &DeviceSelectionViewController::onSelectClick);
    connect(_ui->buttonExpanded, &QToolButton::clicked, this,
            &DeviceSelectionViewController::onButtonExpandedWithSender);
    connect(_ui->tableView, &QListWidget::itemDoubleClicked, this,
            &DeviceSelectionViewController::doubleClickSelection);
    // The current row and the selection can change independently of each other, and the button
    // depends on both.
    connect(_ui->tableView, &QListWidget::currentRowChanged, this, [this] { updateSelectButton(); });
    connect(_ui->tableView, &QListWidget::itemSelectionChanged, this, [this] { updateSelectButton(); });
}

// A screen destroyed while visible no longer reaches its own viewWillDisappear, as this part of
// the object is gone by the time QWidget hides it. The closures are therefore removed here too.
DeviceSelectionViewController::~DeviceSelectionViewController() { unregister(); }

std::shared_ptr<DeviceSelectionViewController> DeviceSelectionViewController::create(
    std::shared_ptr<UIFlowContext> context, std::shared_ptr<UIFlowElementContext> elementContext) {
    return adopt(new DeviceSelectionViewController(), std::move(context), std::move(elementContext));
}

QListWidget* DeviceSelectionViewController::tableView() const { return _ui->tableView; }
QPushButton* DeviceSelectionViewController::buttonSelect() const { return _ui->buttonSelect; }
QToolButton* DeviceSelectionViewController::buttonExpanded() const { return _ui->buttonExpanded; }
QLabel* DeviceSelectionViewController::labelDescription() const { return _ui->labelDescription; }
QLabel* DeviceSelectionViewController::labelConnectedDevices() const { return _ui->labelConnectedDevices; }
QLabel* DeviceSelectionViewController::labelOpenFailure() const { return _ui->labelOpenFailure; }

namespace {
// What failed on which port, and what the user can do about it.
QString openFailureText(const DeviceConnectionManager::OpenFailure& failure) {
    // Stays null when there is no error, when it is not a DeviceError, or when its cause is
    // missing or of another type; all of these end in the general advice below. The pointer refers
    // into `failure` and is used only within this call.
    const SerialPortError* cause = nullptr;
    if (const auto* error = failure.error ? failure.error->as<DeviceError>() : nullptr; error && error->cause()) {
        cause = error->cause()->as<SerialPortError>();
    }
    // The keys stay whole on one line each, as the translation tables hold them.
    // clang-format off
    QString text;
    if (cause && cause->kind() == SerialPortError::Case::PermissionDenied) {
        // clang-format off
        text = L("ZODIDU_The unit on %@ can not be opened: permission denied. Join the dialout group (sudo usermod -aG dialout $USER) and log in again, or install the udev rule of palmora-tool.");
        // clang-format on
    } else if (cause &&
               (cause->kind() == SerialPortError::Case::Busy || cause->kind() == SerialPortError::Case::NotExclusive)) {
        // clang-format off
        text = L("ZODIDU_The unit on %@ can not be opened: another program is using the port. Close that program, then unplug the unit and plug it in again.");
        // clang-format on
    } else {
        text = L("ZODIDU_The unit on %@ can not be opened. Unplug it and plug it in again.");
    }
    // clang-format on
    return text.replace(QStringLiteral("%@"), QString::fromStdString(failure.port.path));
}

// A unit whose converter holds its answers back: how slow, and how to mend it.
QString latencyWarningText(const DeviceInterface& device) {
    // The stand-by name keeps the command complete when the unit gives no port name.
    const std::string tty = device.portName().value_or("ttyUSB0");
    // clang-format off
    QString text = L("ZODIDU_The connection to the unit on %@ is slow: each command takes about 16 ms instead of about 5. Install the udev rule of palmora-tool, or for now run: echo 1 | sudo tee %@");
    // clang-format on
    text.replace(text.indexOf(QStringLiteral("%@")), 2, QString::fromStdString(tty));
    // The two placeholders take different values, so they are filled one at a time by position.
    // After the first step the remaining "%@" is the one for the path: with "ttyUSB0" the sentence
    // names that port, and the command gets the path worked out from "/dev/ttyUSB0". A translation
    // must therefore keep the port before the path.
    text.replace(text.indexOf(QStringLiteral("%@")), 2,
                 QString::fromStdString(LatencyTimer::sysfsPath(LatencyTimer::ttyNameOf("/dev/" + tty))));
    return text;
}
}  // namespace

void DeviceSelectionViewController::viewDidLoad() {
    // The options sheet is for the maker's service; nothing in the wizard offers it.
    _ui->buttonExpanded->hide();
    _ui->labelOpenFailure->hide();
}

// Starts from an empty list, because the closures were removed when the screen was last left and
// units may have come or gone since. viewDidAppear fills it again.
void DeviceSelectionViewController::viewWillAppear() {
    clearItems();
    _ui->tableView->setFocus();
    updateSelectButton();
    updateView();
    startObservingLanguage();
}

// Clearing and unregistering first makes a repeated call harmless: the rows are built anew and the
// former closures are replaced, not doubled.
void DeviceSelectionViewController::viewDidAppear() {
    clearItems();
    auto env = environment();
    auto manager = env ? env->deviceConnectionManager : nullptr;
    if (!manager) return;
    unregister();
    // One id serves both closures, so unregister needs to remember only this one.
    const QUuid id = QUuid::createUuid();
    QPointer<DeviceSelectionViewController> self(this);
    // The closure holds a guarded pointer, so a report that arrives after the screen is gone is
    // dropped.
    manager->setDeviceConnectionClosure(id, [self](const DeviceInterfacePtr& device, DeviceConnectionState state) {
        if (self) self->connectionChanged(device, state);
    });
    manager->setOpenFailureClosure(id, [self](const std::vector<DeviceConnectionManager::OpenFailure>& failures) {
        if (self) self->openFailuresChanged(failures);
    });
    // A unit accepted between the registration and this read is both here and in a report on
    // its way; connectionChanged lists it once.
    for (const auto& device : manager->availableDevices()) connectionChanged(device, DeviceConnectionState::Connected);
    // Reads the present failures as well, so that those found before the registration are shown.
    openFailuresChanged(manager->openFailures());
    _connectionManagerClosureId = id;
}

void DeviceSelectionViewController::viewWillDisappear() {
    stopObservingLanguage();
    unregister();
}

// Can be called any number of times: without a stored id it returns at once. The id is dropped
// even if the manager can no longer be reached.
void DeviceSelectionViewController::unregister() {
    if (!_connectionManagerClosureId) return;
    auto env = environment();
    if (env && env->deviceConnectionManager) {
        env->deviceConnectionManager->removeDeviceConnectionClosure(*_connectionManagerClosureId);
        env->deviceConnectionManager->removeOpenFailureClosure(*_connectionManagerClosureId);
    }
    _connectionManagerClosureId.reset();
}

void DeviceSelectionViewController::clearItems() {
    // Emptied before the widget, whose signals run updateSelectButton: with no items left it
    // disables the button and does not look up a row.
    _items.clear();
    _ui->tableView->clear();
    updateRows();
    if (_latencyWarning) updateLatencyWarning();
    openFailuresChanged({});
}

void DeviceSelectionViewController::openFailuresChanged(
    const std::vector<DeviceConnectionManager::OpenFailure>& failures) {
    // Kept as a copy, because updateView needs the failures again to rebuild the lines in another
    // language.
    _openFailures = failures;
    QStringList lines;
    for (const auto& failure : _openFailures) lines << openFailureText(failure);
    _ui->labelOpenFailure->setText(lines.join(QLatin1Char('\n')));
    _ui->labelOpenFailure->setVisible(!lines.isEmpty());
}

QString DeviceSelectionViewController::rowText(const DeviceInterfacePtr& device) const {
    const auto name = device ? device->portName() : std::nullopt;
    QString port = name ? QString::fromStdString(*name) : L("ZODIDU_Unknown");
    if (!device) return port;
    // The port first, as the list has always named units; then what tells two units apart and the grade.
    const auto info = device->info();
    // Both values go in through a single arg call, so a "%2" inside the serial number would not be
    // taken for the second placeholder.
    QString details = L("ZODIDU_USB serial number %1 · firmware %2")
                          .arg(UnitTexts::usbSerialNumber(
                                   *device, environment() ? environment()->deviceConnectionManager.get() : nullptr),
                               UnitTexts::firmware(*device));
    // The grade is left out as long as the unit has no info.
    if (info) details += QStringLiteral(" · ") + UnitTexts::grade(info->deviceStatus());
    return port + QLatin1Char('\n') + details;
}

// Must run after each change to the number of rows: it sizes new rows and switches the empty hint.
// The hint's text has to be set beforehand, since it is copied into the list's accessible
// description.
void DeviceSelectionViewController::updateRows() {
    ScreenStyle::setRoomyRows(_ui->tableView);
    // Two lines a row.
    const int height = _ui->tableView->fontMetrics().height() * 3;
    for (int row = 0; row < _ui->tableView->count(); ++row) _ui->tableView->item(row)->setSizeHint(QSize(0, height));
    _emptyHint->setVisible(_ui->tableView->count() == 0);
    // A label in the viewport is not among the list's accessible children: the list says it.
    _ui->tableView->setAccessibleDescription(_ui->tableView->count() == 0 ? _emptyHint->text() : QString());
}

// Sets each text of the screen from the current language, including those of rows already listed,
// so it can be run again at any time without losing the units or the selection.
void DeviceSelectionViewController::updateView() {
    if (auto flow = this->flow()) {
        flow->setTitle(L("ZODIDU_Device selection"));
        flow->setDescription(L("ZODIDU_Select the Trivone Palmora"));
    }
    _ui->labelDescription->setText(L("ZODIDU_Please connect your [DEVICE NAMES] to your computer using a USB cable."));
    _ui->labelConnectedDevices->setText(L("ZODIDU_Connected devices"));
    _ui->buttonSelect->setText(L("ZODIDU_Select"));
    _ui->tableView->setAccessibleName(L("ZODIDU_Connected devices"));
    IconFont::apply(_ui->buttonExpanded, IconFont::Glyph::Expanded, 16, ScreenStyle::iconColor(this),
                    QStringLiteral("…"), L("ZODIDU_Experimental options"));
    // Bounded by both counts, so a moment in which list and items differ in length does no harm.
    for (int row = 0; row < _ui->tableView->count() && row < static_cast<int>(_items.size()); ++row) {
        _ui->tableView->item(row)->setText(rowText(_items[row]));
    }
    _emptyHint->setText(
        // clang-format off
        L("ZODIDU_No unit found. Connect the Palmora with its USB cable and switch it on; it appears here within a few seconds."));
    // clang-format on
    updateRows();
    // Hands the stored list back to its own setter: the self-assignment leaves it unchanged, and
    // the lines are made anew in the current language.
    openFailuresChanged(_openFailures);
    updateLatencyWarning();
}

// Works from _items alone, so it has to follow each change to them; one line is shown for each
// slow unit, and the label disappears when there is none.
void DeviceSelectionViewController::updateLatencyWarning() {
    QStringList lines;
    for (const auto& device : _items)
        if (device && device->portLatency().slow()) lines << latencyWarningText(*device);
    _latencyWarning->setText(lines.join(QLatin1Char('\n')));
    _latencyWarning->setVisible(!lines.isEmpty());
}

// Keeps items and rows in step for one report. A unit already listed, or a removed one that is not
// found, changes nothing. Adding or taking a row can raise signals that run updateSelectButton
// half-way through, so the call at the end settles the button's state.
void DeviceSelectionViewController::connectionChanged(const DeviceInterfacePtr& device, DeviceConnectionState state) {
    if (!device) return;
    if (state == DeviceConnectionState::Connected) {
        if (std::find(_items.begin(), _items.end(), device) != _items.end()) return;
        _items.push_back(device);
        auto* item = new QListWidgetItem(rowText(device));
        item->setData(Qt::UserRole, QStringLiteral("TextCellIdentifiere"));
        _ui->tableView->addItem(item);
    } else {
        // The unplugged unit has usually forgotten its port already, so the object itself is
        // compared first; two objects of one port match by name, in any letter case.
        const auto reported = device->portName();
        auto found = std::find_if(_items.begin(), _items.end(), [&](const DeviceInterfacePtr& item) {
            if (item == device) return true;
            const auto name = item->portName();
            // Names are compared only if both exist; otherwise two units without a name would
            // count as the same one.
            return name && reported &&
                   QString::fromStdString(*name).compare(QString::fromStdString(*reported), Qt::CaseInsensitive) == 0;
        });
        if (found == _items.end()) return;
        // Worked out before the erase, which makes the iterator invalid. With units A, B and C,
        // unplugging B gives row 1, which is then taken from both lists.
        const int row = static_cast<int>(found - _items.begin());
        _items.erase(found);
        // takeItem hands the item over to the caller, so it must be deleted here.
        delete _ui->tableView->takeItem(row);
    }
    updateRows();
    updateLatencyWarning();
    // With nothing selected the first row is chosen, so a single unit can be confirmed at once. An
    // existing selection stays when another unit is plugged in.
    if (_ui->tableView->selectedItems().isEmpty() && _ui->tableView->count() > 0) {
        _ui->tableView->setCurrentRow(0);
    }
    updateSelectButton();
}

void DeviceSelectionViewController::updateSelectButton() {
    bool enabled = !_items.empty();
    const int row = _ui->tableView->currentRow();
    // The range is checked first, as the current row is -1 when there is none. Being current is
    // not enough: a row can stay current after it has been deselected.
    const bool selected = row >= 0 && row < static_cast<int>(_items.size()) && _ui->tableView->item(row)->isSelected();
    if (enabled && !selected) enabled = false;
    _ui->buttonSelect->setEnabled(enabled);
}

// Repeats the checks of updateSelectButton, so it does not depend on the button's state to keep
// the index in range.
void DeviceSelectionViewController::selectDevice() {
    const int row = _ui->tableView->currentRow();
    if (row < 0 || row >= static_cast<int>(_items.size()) || !_ui->tableView->item(row)->isSelected()) return;
    // The unit has to be in the context before the flow moves on, since screens find the selected
    // port through it.
    if (auto context = elementContext()) context->setDevice(_items[row]);
    if (auto flow = this->flow()) flow->next(this);
}

void DeviceSelectionViewController::onSelectClick() { selectDevice(); }

void DeviceSelectionViewController::doubleClickSelection() {
    if (_ui->buttonSelect->isEnabled()) selectDevice();
}

bool DeviceSelectionViewController::eventFilter(QObject* watched, QEvent* event) {
    if (watched == _ui->tableView && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            if (_ui->buttonSelect->isEnabled()) selectDevice();
            // The key is swallowed even while the button is disabled, so that Return does nothing
            // else in the list.
            return true;
        }
    }
    return FlowScreen::eventFilter(watched, event);
}

void DeviceSelectionViewController::onButtonExpandedWithSender() {
    // No close function is passed, as nothing here has to happen after the sheet has saved.
    ExperimentelViewController::present(this, environment(), nullptr);
}

}  // namespace palmora
