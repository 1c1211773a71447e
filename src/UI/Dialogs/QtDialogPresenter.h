#pragma once

#include "UI/Dialogs/DialogPresenterInterface.h"

namespace palmora {

// QMessageBox and QFileDialog, opened window-modal over the parent's window so that the rest of
// the application (and the event loop) keeps running while they are up.
class QtDialogPresenter final : public DialogPresenterInterface {
public:
    void showAlert(QWidget* parent, const Alert& alert, AlertAnswer answer) override;
    void chooseFile(QWidget* parent, const FileRequest& request, FileAnswer answer) override;
    void showInFolder(const QString& path) override;

    // The path with the allowed type as its suffix: "a/b" and "a/b.txt" become "a/b.k4t9" and
    // "a/b.txt.k4t9"; a path that has the type already is kept.
    static QString withAllowedType(const QString& path, const QString& type);
};

}  // namespace palmora
