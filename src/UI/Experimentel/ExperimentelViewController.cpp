/*
 * Shows the stored experimental options in a window-modal sheet and writes them back when Okay is
 * clicked. The constructor loads the options, wires the controls and fills them through
 * viewDidLoad, after which `_options` holds a value whether or not loading worked. The enable box
 * governs the other inputs through applyEnabled, and the file button puts the chosen path into the
 * text field. Edits stay in the controls until onOkay collects them, saves them, closes the sheet
 * and runs the caller's closure.
 */
#include "UI/Experimentel/ExperimentelViewController.h"

#include <QPointer>

#include "UI/Flow/PathScreen.h"
#include "UI/LayoutTexts.h"
#include "UI/UIEnvironment.h"
#include "ui_Experimentel.h"

namespace palmora {

ExperimentelViewController::ExperimentelViewController(std::shared_ptr<UIEnvironment> environment, QWidget* parent)
    : QDialog(parent), _ui(std::make_unique<Ui::Experimentel>()), _environment(std::move(environment)) {
    // Without settings, or when loading fails, `_options` stays empty, which viewDidLoad takes as
    // the sign to start clean.
    if (_environment && _environment->settings) {
        auto loaded = ExperimentelOptions::load(*_environment->settings);
        if (loaded.ok()) _options = loaded.value();
    }
    _ui->setupUi(this);
    LayoutTexts::adopt(this);
    // Assistive technology announces the tool button by the text of the label beside the path.
    _ui->buttonOpenDialog->setAccessibleName(_ui->labelHexFile->text());
    connect(_ui->checkEnable, &QCheckBox::toggled, this, &ExperimentelViewController::onEnableChange);
    connect(_ui->buttonOpenDialog, &QToolButton::clicked, this, &ExperimentelViewController::onOpenFile);
    connect(_ui->buttonOkay, &QPushButton::clicked, this, &ExperimentelViewController::onOkay);
    // Runs after the connections, so a box that changes state while being filled already reaches
    // onEnableChange.
    viewDidLoad();
}

ExperimentelViewController::~ExperimentelViewController() = default;

ExperimentelViewController* ExperimentelViewController::present(QWidget* over,
                                                                std::shared_ptr<UIEnvironment> environment,
                                                                std::function<void()> close) {
    // Parented to the top-level window, because window modality blocks the parent window; without
    // `over` the sheet has no parent.
    auto* sheet = new ExperimentelViewController(std::move(environment), over ? over->window() : nullptr);
    sheet->setAttribute(Qt::WA_DeleteOnClose);
    sheet->setWindowModality(Qt::WindowModal);
    sheet->setWindowFlag(Qt::WindowCloseButtonHint, false);
    sheet->setClose(std::move(close));
    // open() returns at once instead of waiting for the sheet, so the caller learns of the end
    // through `close`, which has to be set before this.
    sheet->open();
    return sheet;
}

ExperimentelOptions ExperimentelViewController::makeOptions(const QString& path, bool trace, bool cleanHexFile,
                                                            bool firmwareForce) {
    // Fields that are not set here keep the defaults of ExperimentelOptions.
    ExperimentelOptions options;
    options.explicitHexFilePath = path;
    options.trace = trace;
    options.cleanHexFile = cleanHexFile;
    options.firmwareForce = firmwareForce;
    options.enabled = false;
    return options;
}

QLineEdit* ExperimentelViewController::textFieldExplicitHexFilePath() const {
    return _ui->textFieldExplicitHexFilePath;
}
QToolButton* ExperimentelViewController::buttonOpenDialog() const { return _ui->buttonOpenDialog; }
QCheckBox* ExperimentelViewController::checkTrace() const { return _ui->checkTrace; }
QCheckBox* ExperimentelViewController::checkCleanHexFile() const { return _ui->checkCleanHexFile; }
QCheckBox* ExperimentelViewController::checkEnable() const { return _ui->checkEnable; }
QCheckBox* ExperimentelViewController::checkFirmwareFore() const { return _ui->checkFirmwareFore; }
QPushButton* ExperimentelViewController::buttonOkay() const { return _ui->buttonOkay; }

void ExperimentelViewController::viewDidLoad() {
    if (_options) {
        _ui->checkEnable->setChecked(_options->enabled);
        // A missing path shows as an empty field; onOkay then stores the field's text as a path
        // that is present.
        _ui->textFieldExplicitHexFilePath->setText(_options->explicitHexFilePath.value_or(QString()));
        _ui->checkTrace->setChecked(_options->trace);
        _ui->checkCleanHexFile->setChecked(_options->cleanHexFile);
        _ui->checkFirmwareFore->setChecked(_options->firmwareForce);
    } else {
        // Stored bytes that do not decode: start clean; Okay overwrites them.
        _ui->checkEnable->setChecked(false);
        _ui->checkTrace->setChecked(false);
        _ui->checkCleanHexFile->setChecked(false);
        _ui->textFieldExplicitHexFilePath->clear();
        _options = makeOptions(QString(), false, false, _ui->checkFirmwareFore->isChecked());
    }
    // Called explicitly because setChecked emits toggled only on a change: if the box already had
    // the wanted state, the other controls would not have been adjusted.
    applyEnabled(_ui->checkEnable->isChecked());
}

void ExperimentelViewController::applyEnabled(bool on) {
    // Coming from toggled, the box already has this value, so nothing is emitted and the call does
    // not loop. A direct call with the other value emits toggled and runs this method once more,
    // nested, with the same result.
    _ui->checkEnable->setChecked(on);
    _ui->textFieldExplicitHexFilePath->setReadOnly(!on);
    _ui->textFieldExplicitHexFilePath->setEnabled(on);
    _ui->checkCleanHexFile->setEnabled(on);
    _ui->checkTrace->setEnabled(on);
    _ui->buttonOpenDialog->setEnabled(on);
    _ui->checkFirmwareFore->setEnabled(on);
    _ui->labelHexFile->setEnabled(on);
}

void ExperimentelViewController::onEnableChange(bool on) { applyEnabled(on); }

void ExperimentelViewController::onOpenFile() {
    if (!_environment || !_environment->dialogs) return;
    // The answer may arrive after the sheet has deleted itself, so the closure holds a guarded
    // pointer and checks it. A cancelled choice brings no path and leaves the field as it was.
    QPointer<ExperimentelViewController> self(this);
    _environment->dialogs->chooseFile(
        this,
        {DialogPresenterInterface::FileRequest::Kind::Open, QString(), QStringLiteral("hex"),
         PathScreen::standardPath(_ui->textFieldExplicitHexFilePath->text())},
        [self](const std::optional<QString>& path) {
            if (self && path) self->_ui->textFieldExplicitHexFilePath->setText(PathScreen::standardPath(*path));
        });
}

void ExperimentelViewController::onOkay() {
    // Starts from the loaded options so that fields without a control in this sheet keep their
    // values.
    ExperimentelOptions options = _options.value_or(ExperimentelOptions{});
    options.enabled = _ui->checkEnable->isChecked();
    options.trace = _ui->checkTrace->isChecked();
    options.cleanHexFile = _ui->checkCleanHexFile->isChecked();
    options.firmwareForce = _ui->checkFirmwareFore->isChecked();
    options.explicitHexFilePath = _ui->textFieldExplicitHexFilePath->text();
    _options = options;
    // A store that refuses the write keeps the earlier options; the sheet closes all the same.
    if (_environment && _environment->settings) (void)options.save(*_environment->settings);
    // The closure is taken out before accept, because the sheet deletes itself on closing and its
    // members should not be needed afterwards. Clearing the member also means that a second call
    // of onOkay finds nothing to run.
    auto close = std::move(_close);
    _close = nullptr;
    accept();
    if (close) close();
}

}  // namespace palmora
