#include "Tasks/TaskRun.h"

#include "Configuration/ConfigurationLoader.h"
#include "Tasks/DryRunProcess.h"
#include "Tasks/UnitError.h"
#include "USB/Device/DeviceError.h"

namespace palmora {

TaskRunPtr TaskRun::create(Setup setup) { return TaskRunPtr(new TaskRun(std::move(setup))); }

TaskRun::TaskRun(Setup setup) : _setup(std::move(setup)) {
    if (!_setup.loader) _setup.loader = std::make_shared<ConfigurationLoader>(_setup.resourceDirectory);
}

TaskRun::~TaskRun() = default;

bool TaskRun::writesBackup() const {
    return !isRecovery() && (_setup.kind == TaskKind::Backup || _setup.kind == TaskKind::Update);
}

VoidResult TaskRun::claimTarget() {
    if (!writesBackup() || _target) return {};
    if (_setup.dryRun) return TaskPreparation::checkTargetPath(_setup.file);
    auto claimed = BackupTarget::claim(_setup.file, _setup.placeholder);
    if (!claimed.ok()) return claimed.error();
    _target = claimed.value();
    return {};
}

VoidResult TaskRun::prepare() {
    if (_prepared) return {};
    auto& loader = _setup.loader;
    auto newest = TaskPreparation::newestConfiguration(*loader);
    if (!newest.ok()) return newest.error();
    _newest = newest.value();
    // An update carries the backup to the newest layout once the firmware is written: a layout
    // that cannot take it has to be found before the unit is touched; and one that can not be
    // journalled could not be finished after an interruption.
    if (_setup.kind == TaskKind::Update) {
        if (auto usable = TaskPreparation::checkLayout(*_newest); !usable.ok()) return usable;
        // (A dry run writes nothing, the journal included.)
        if (!_setup.dryRun) {
            if (auto journal = TaskPreparation::checkJournal(_setup.choices.journalPath); !journal) return journal;
        }
    }
    if (isRecovery()) {
        auto inputs = TaskPreparation::loadRecoveryInputs(*_setup.recovery, !_setup.choices.firmwareOnly);
        if (!inputs.ok()) return inputs.error();
        _recovery = std::move(inputs).value();
        _migratedFrom = _setup.recovery->layout;
        _prepared = true;
        return {};
    }
    if (_setup.kind == TaskKind::Restore || _setup.kind == TaskKind::Verify) {
        _backup = _setup.backup;
        if (!_backup) {
            auto loaded = TaskPreparation::loadBackup(_setup.file);
            if (!loaded.ok()) return loaded.error();
            _backup = loaded.value();
        }
        auto origin =
            TaskPreparation::restoreOrigin(*_backup, *loader, _setup.choices.fromLayout, _setup.choices.cataloguePath);
        if (!origin.ok()) return origin.error();
        _origin = origin.value();
        _migratedFrom = _origin->layout;
        // Refused here, before the unit is touched, when the backup can not be carried over.
        auto fits = TaskPreparation::migratedCopy(*_backup, loader, _migratedFrom);
        if (!fits.ok()) return fits.error();
        _expected = std::move(fits).value();
    } else {
        auto claimed = claimTarget();
        if (!claimed.ok()) return claimed;
    }
    if (_setup.kind == TaskKind::Update) {
        // Read and checked completely before the unit is switched to its boot loader.
        auto image = TaskPreparation::loadFirmware(_setup.resourceDirectory, _setup.firmware);
        if (!image.ok()) return image.error();
        _firmware = std::move(image).value();
        // The journal names the image, so that an interrupted update can be finished with it.
        if (_setup.choices.imagePath.isEmpty())
            _setup.choices.imagePath = TaskPreparation::firmwarePath(_setup.resourceDirectory, _setup.firmware);
    }
    _prepared = true;
    return {};
}

VoidResult TaskRun::attach(const DeviceInterfacePtr& device, DeviceStatus grade, const std::string& port) {
    if (auto prepared = prepare(); !prepared.ok()) return prepared;
    // A recovery meets a unit that may have no working firmware: its grade says nothing then.
    if (!isRecovery() && !gradeAllows(grade, _setup.kind)) return UnitError::gradeForbids(port, grade, _setup.kind);
    if (auto built = buildProcess(device); !built.ok()) return built;
    _device = device;
    if (_setup.stop) _process->setStopToken(_setup.stop);
    return {};
}

VoidResult TaskRun::buildProcess(const DeviceInterfacePtr& device) {
    const auto& loader = _setup.loader;
    auto choices = _setup.choices;
    choices.onCatalogued = [catalogued = _catalogued, told = _setup.choices.onCatalogued](bool written) {
        catalogued->store(written ? 1 : 0);
        if (told) told(written);
    };
    if (isRecovery()) {
        choices.fromLayout = _setup.recovery->layout;
        _process =
            TaskPreparation::makeRecoverProcess(device, *_setup.recovery, *_recovery, loader, _setup.text, choices);
        return {};
    }
    if (_setup.dryRun && (_setup.kind == TaskKind::Restore || _setup.kind == TaskKind::Update))
        return buildDryRun(device);
    switch (_setup.kind) {
        case TaskKind::Backup:
            _process = TaskPreparation::makeBackupProcess(device, *_newest, _setup.file, _setup.text, loader, choices);
            return {};
        case TaskKind::Restore:
            choices.fromLayout = _migratedFrom;
            _process = TaskPreparation::makeRestoreProcess(device, _backup, loader, _setup.text, choices);
            return {};
        case TaskKind::Verify: {
            // The cells a restore of the file into this unit would write, in its firmware's layout.
            auto plan = TaskPreparation::planRestore(*_backup, loader, _migratedFrom,
                                                     TaskPreparation::unitLayout(device, *loader));
            if (!plan.ok()) return plan.error();
            _process = TaskPreparation::makeVerifyProcess(device, std::move(plan.value().expected),
                                                          std::move(plan.value().target), _setup.text);
            return {};
        }
        case TaskKind::Update: {
            const auto info = device ? device->info() : nullptr;
            if (!info) return UnitError::noAnswer(TaskPreparation::unitPort(device).toStdString());
            auto configuration = loader->findConfiguration(*info);
            if (!configuration.ok()) return configuration.error();
            // The backup is read from the unit's current firmware, so its memory is in that layout.
            _migratedFrom = choices.fromLayout ? *choices.fromLayout : TaskPreparation::unitLayout(device, *loader);
            choices.fromLayout = _migratedFrom;
            _process = TaskPreparation::makeUpdateProcess(device, configuration.value(), _setup.file, *_firmware,
                                                          loader, _setup.text, std::move(choices));
            return {};
        }
    }
    return {};
}

VoidResult TaskRun::buildDryRun(const DeviceInterfacePtr& device) {
    const auto& loader = _setup.loader;
    std::optional<Configuration> unitLayout;
    if (_setup.kind == TaskKind::Update) {
        // The layout the update's backup would be read with, and the one its migration starts at.
        const auto info = device ? device->info() : nullptr;
        if (!info) return UnitError::noAnswer(TaskPreparation::unitPort(device).toStdString());
        auto configuration = loader->findConfiguration(*info);
        if (!configuration.ok()) return configuration.error();
        unitLayout = configuration.value();
        _migratedFrom =
            _setup.choices.fromLayout ? *_setup.choices.fromLayout : TaskPreparation::unitLayout(device, *loader);
    }
    _dryRun = std::make_shared<DryRunProcess>(device, _setup.kind == TaskKind::Restore ? _backup : nullptr,
                                              _migratedFrom.value_or(0), std::move(unitLayout), loader, _setup.text);
    // A restore writes the layout the unit's firmware uses; an update the newest, which the
    // product data's firmware brings.
    if (_setup.kind == TaskKind::Restore) _dryRun->setMigrationTarget(TaskPreparation::unitLayout(device, *loader));
    _process = _dryRun;
    return {};
}

const ChangePreview* TaskRun::changePreview() const {
    std::lock_guard lock(_finishMutex);
    return _dryRun && _outcome && !_outcome->error ? &_dryRun->preview() : nullptr;
}

TaskRun::Outcome TaskRun::finish(const ErrorPtr& error) {
    std::lock_guard lock(_finishMutex);
    if (_outcome) return *_outcome;
    Outcome outcome{error};
    if (const int catalogued = _catalogued->load(); catalogued >= 0) outcome.catalogued = catalogued == 1;
    // A pulled cable leaves nothing to know: the unit starts afresh when it is plugged in again.
    const auto* device = error ? error->as<DeviceError>() : nullptr;
    if (error && _process && !(device && device->kind() == DeviceError::Case::Disconnected))
        outcome.unit = _process->unitState();
    // An update's backup may be the only copy of the unit's configuration: it stays.
    if (error && _target) outcome.file = _target->settleAfterFailure(_setup.kind == TaskKind::Update);
    _outcome = outcome;
    return outcome;
}

void TaskRun::release() {
    std::lock_guard lock(_finishMutex);
    if (_outcome) return;
    Outcome outcome;
    if (_target) outcome.file = _target->settleAfterFailure(false);
    _outcome = outcome;
}

}  // namespace palmora
