#pragma once

#include <QPointer>
#include <QWidget>
#include <deque>

#include "UI/Dialogs/DialogPresenterInterface.h"

namespace palmora {

// QMessageBox and QFileDialog, opened window-modal over the parent's window so that the rest of
// the application (and the event loop) keeps running while they are up.
// Alerts come one at a time: a second waits until the first is answered, so the keyboard always
// reaches the one in front.
class QtDialogPresenter final : public DialogPresenterInterface {
public:
    void showAlert(QWidget* parent, const Alert& alert, AlertAnswer answer) override;
    void chooseFile(QWidget* parent, const FileRequest& request, FileAnswer answer) override;
    bool showInFolder(const QString& path) override;

    // The path with the allowed type as its suffix: "a/b" and "a/b.txt" become "a/b.k4t9" and
    // "a/b.txt.k4t9"; a path that has the type already is kept.
    static QString withAllowedType(const QString& path, const QString& type);

private:
    struct Waiting {
        QPointer<QWidget> parent;
        bool hadParent = false;
        Alert alert;
        AlertAnswer answer;
    };
    void openNext();
    std::deque<Waiting> _waiting;
    bool _open = false;
};

}  // namespace palmora
