#pragma once

#include <QTimer>
#include <deque>
#include <optional>
#include <vector>

#include "UI/Dialogs/DialogPresenterInterface.h"

namespace palmora::test {

// Alerts wait until the test answers them; file dialogs answer from a queue of paths (an empty
// queue cancels). Answers arrive later on the main thread, as the real sheets' do.
class ScriptedDialogPresenter final : public DialogPresenterInterface {
public:
    struct ShownAlert {
        Alert alert;
        AlertAnswer answer;
        bool answered = false;
    };

    void showAlert(QWidget*, const Alert& alert, AlertAnswer answer) override {
        alerts.push_back({alert, std::move(answer), false});
    }
    void chooseFile(QWidget*, const FileRequest& request, FileAnswer answer) override {
        fileRequests.push_back(request);
        std::optional<QString> path;
        if (!files.empty()) {
            path = files.front();
            files.pop_front();
        }
        QTimer::singleShot(0, [answer, path] { answer(path); });
    }

    bool showInFolder(const QString& path) override {
        shownFolders.push_back(path);
        return fileManager;
    }

    // The alert that waits for an answer, if any.
    ShownAlert* pending() {
        for (auto& shown : alerts)
            if (!shown.answered) return &shown;
        return nullptr;
    }
    // Ends the waiting alert with the given button; false when none waits.
    bool answer(int button) {
        ShownAlert* shown = pending();
        if (!shown) return false;
        shown->answered = true;
        auto callback = shown->answer;
        QTimer::singleShot(0, [callback, button] { callback(button); });
        return true;
    }

    std::vector<ShownAlert> alerts;
    std::deque<QString> files;
    std::vector<FileRequest> fileRequests;
    std::vector<QString> shownFolders;
    // Whether the desktop has a file manager that opens the folder.
    bool fileManager = true;
};

}  // namespace palmora::test
