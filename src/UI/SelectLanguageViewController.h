/*
 * Declares a screen that works on its own copy of the languages, taken once at construction, and
 * keeps the previewed language apart from the one in use. The owner sets whether Cancel is
 * offered, shows the screen and is told through the flow control when it is done.
 */
#pragma once

#include <QWidget>
#include <memory>
#include <vector>

#include "Localization/LanguageManager.h"

namespace Ui {
class SelectLanguage;
}
class QLabel;
class QListWidget;
class QPushButton;

namespace palmora {

class UIFlowControl;
struct UIEnvironment;

// The language screen: every shipped language, each previewed in its own words while it is
// highlighted; nothing is stored until Select.
class SelectLanguageViewController final : public QWidget {
    Q_OBJECT
public:
    SelectLanguageViewController(std::shared_ptr<UIEnvironment> environment, UIFlowControl* flowControl,
                                 QWidget* parent = nullptr);
    ~SelectLanguageViewController() override;

    bool canCanceled() const { return _canCanceled; }
    // Set this before showing: the Cancel button follows at the next show, whereas Escape obeys
    // the new value at once.
    void setCanCanceled(bool can) { _canCanceled = can; }
    const std::vector<Language>& languages() const { return _languages; }
    const Language& dialogLanguage() const { return _dialogLanguage; }

    QListWidget* tableView() const;
    QLabel* labelHeadTitle() const;
    QLabel* labelHeadDescription() const;
    QLabel* labelDescription() const;
    QPushButton* buttonSelect() const;
    QPushButton* buttonCancel() const;

    // Chooses the highlighted language.
    void choose();

public slots:
    void selectClick();
    void cancelClick();
    void doubleClickSelection();
    void tableViewSelectionDidChange();

protected:
    void showEvent(QShowEvent* event) override;
    // Escape is Cancel, where Cancel is offered.
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void viewWillAppear();
    void applyTexts();
    void finish();
    QString text(const char* key) const;

    std::unique_ptr<Ui::SelectLanguage> _ui;
    std::shared_ptr<UIEnvironment> _environment;
    // Not owned; when null, finishing the screen does nothing.
    UIFlowControl* _flowControl;
    bool _canCanceled = false;
    // In the order of the list's rows and not changed after construction, since rows are used as
    // indexes.
    std::vector<Language> _languages;
    // The language the texts are shown in, which follows the highlight and may differ from the
    // manager's current language.
    Language _dialogLanguage;
};

}  // namespace palmora
