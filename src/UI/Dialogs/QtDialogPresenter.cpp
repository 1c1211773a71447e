#include "UI/Dialogs/QtDialogPresenter.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QUrl>
#include <memory>

namespace palmora {

// Only the last suffix is compared, ignoring case, so "a/b.K4T9" is kept as typed. An empty type
// leaves the path alone.
QString QtDialogPresenter::withAllowedType(const QString& path, const QString& type) {
    if (type.isEmpty() || QFileInfo(path).suffix().compare(type, Qt::CaseInsensitive) == 0) return path;
    return path + QLatin1Char('.') + type;
}

void QtDialogPresenter::showAlert(QWidget* parent, const Alert& alert, AlertAnswer answer) {
    _waiting.push_back({parent, parent != nullptr, alert, std::move(answer)});
    if (!_open) openNext();
}

void QtDialogPresenter::openNext() {
    // An alert whose window went away meanwhile is dropped unanswered, as its window's would be.
    while (!_waiting.empty() && _waiting.front().hadParent && !_waiting.front().parent) _waiting.pop_front();
    if (_waiting.empty()) {
        _open = false;
        return;
    }
    _open = true;
    Waiting next = std::move(_waiting.front());
    _waiting.pop_front();
    QWidget* parent = next.parent;
    const Alert& alert = next.alert;
    AlertAnswer answer = std::move(next.answer);
    auto* box = new QMessageBox(parent ? parent->window() : nullptr);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(parent ? Qt::WindowModal : Qt::ApplicationModal);
    box->setIcon(alert.style == AlertStyle::Warning ? QMessageBox::Warning : QMessageBox::Information);
    box->setText(alert.message);
    // A path or a cause can be copied from the alert.
    box->setTextInteractionFlags(Qt::TextSelectableByMouse);
    box->setWindowTitle(parent ? parent->window()->windowTitle() : QString());
    auto buttons = std::make_shared<std::vector<QPushButton*>>();
    for (int i = 0; i < alert.buttons.size(); ++i) {
        // The last button is the affirmative one (Okay, Yes); roles let the platform order them.
        const bool last = i == alert.buttons.size() - 1;
        auto* button = box->addButton(alert.buttons.at(i), last ? QMessageBox::AcceptRole : QMessageBox::RejectRole);
        buttons->push_back(button);
    }
    if (!buttons->empty()) box->setDefaultButton(buttons->front());
    if (!buttons->empty()) box->setEscapeButton(buttons->front());
    QObject::connect(box, &QMessageBox::finished, box, [this, box, buttons, answer] {
        int index = 0;
        for (size_t i = 0; i < buttons->size(); ++i) {
            if (box->clickedButton() == (*buttons)[i]) index = static_cast<int>(i);
        }
        if (answer) answer(index);
        openNext();
    });
    box->open();
    // In front and with the keyboard, also when the window was not the active one.
    box->raise();
    box->activateWindow();
    if (!buttons->empty()) buttons->front()->setFocus(Qt::OtherFocusReason);
}

bool QtDialogPresenter::showInFolder(const QString& path) {
    return QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(path).absolutePath()));
}

void QtDialogPresenter::chooseFile(QWidget* parent, const FileRequest& request, FileAnswer answer) {
    auto* dialog = new QFileDialog(parent ? parent->window() : nullptr);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowModality(parent ? Qt::WindowModal : Qt::ApplicationModal);
    const QString filter = QStringLiteral("*.%1 (*.%1)").arg(request.allowedType);
    dialog->setNameFilter(filter);
    // The dialog adds this only to names without a suffix; withAllowedType() handles the rest, so
    // a typed "b.txt" is saved as "b.txt.k4t9".
    dialog->setDefaultSuffix(request.allowedType);
    // Beside the file named in the field, else in the home folder, from which a typed relative
    // path is taken too.
    const QFileInfo current(request.currentPath);
    // The folder must exist, the file need not. The empty test matters because an empty path would
    // otherwise resolve to the working directory.
    const bool besideCurrent = !request.currentPath.isEmpty() && current.absoluteDir().exists();
    dialog->setDirectory(besideCurrent ? current.absoluteDir() : QDir::home());
    if (request.kind == FileRequest::Kind::Save) {
        dialog->setAcceptMode(QFileDialog::AcceptSave);
        dialog->setFileMode(QFileDialog::AnyFile);
        dialog->selectFile(request.proposedName);
    } else {
        dialog->setAcceptMode(QFileDialog::AcceptOpen);
        dialog->setFileMode(QFileDialog::ExistingFile);
        if (besideCurrent && current.isFile()) dialog->selectFile(current.fileName());
    }
    // Room for the name, size, type and date columns: at least the main window's size, never
    // more than the screen offers.
    QSize size(900, 600);
    if (parent) size = size.expandedTo(parent->window()->size());
    // A 1200x700 parent on a screen with 1000x800 available: expanded to 1200x700, then bounded by
    // 900x720 to 900x700. Without a parent the size stays 900x600.
    if (const QScreen* screen = parent ? parent->screen() : nullptr)
        size = size.boundedTo(screen->availableGeometry().size() * 9 / 10);
    dialog->resize(size);
    const QString type = request.allowedType;
    const bool save = request.kind == FileRequest::Kind::Save;
    QObject::connect(dialog, &QFileDialog::finished, dialog, [dialog, answer, type, save](int result) {
        std::optional<QString> path;
        const QStringList files = dialog->selectedFiles();
        if (result == QDialog::Accepted && !files.isEmpty()) {
            // Only the one type is allowed: a save gets it appended, an open of another type is refused.
            if (save) {
                path = withAllowedType(files.front(), type);
            } else if (QFileInfo(files.front()).suffix().compare(type, Qt::CaseInsensitive) == 0) {
                path = files.front();
            }
        }
        // Cancelling and opening a file of another type both reach the caller as an empty
        // optional.
        if (answer) answer(path);
    });
    dialog->open();
}

}  // namespace palmora
