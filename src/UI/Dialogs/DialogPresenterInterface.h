#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class QWidget;

namespace palmora {

// Alerts and file dialogs as the screens ask for them. The application shows real window-modal
// sheets; tests answer from a script. Every answer arrives later, on the main thread, exactly once.
class DialogPresenterInterface {
public:
    enum class AlertStyle { Warning, Informational };

    struct Alert {
        AlertStyle style = AlertStyle::Informational;
        QString message;      // already localised
        QStringList buttons;  // already localised, in order; the first is the default
    };
    // The index of the button that ended the alert.
    using AlertAnswer = std::function<void(int button)>;

    struct FileRequest {
        enum class Kind { Save, Open };
        Kind kind = Kind::Open;
        QString proposedName;  // Save: the name offered in the name field
        QString allowedType;   // the one file type allowed, without the dot, e.g. "k4t9"
        QString currentPath;   // the path the field holds now, if any: the dialog starts beside it
    };
    // The chosen file's path; nothing when the dialog was cancelled.
    using FileAnswer = std::function<void(const std::optional<QString>& path)>;

    virtual ~DialogPresenterInterface() = default;

    // `parent` names the window the sheet belongs to; may be null.
    virtual void showAlert(QWidget* parent, const Alert& alert, AlertAnswer answer) = 0;
    virtual void chooseFile(QWidget* parent, const FileRequest& request, FileAnswer answer) = 0;
    // Opens the folder that holds `path` in the desktop's file manager; false when none took it.
    virtual bool showInFolder(const QString& path) = 0;
};

}  // namespace palmora
