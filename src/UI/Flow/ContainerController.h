#pragma once

#include <QPointer>
#include <QUuid>
#include <QWidget>
#include <functional>
#include <memory>

namespace Ui {
class Main;
}

namespace palmora {

class LanguageManager;

// The main window's content: the head line, the current screen's description and the area in
// which one screen at a time is shown. Holds its screens without owning them: the flows do.
class ContainerController final : public QWidget {
    Q_OBJECT
public:
    explicit ContainerController(std::shared_ptr<LanguageManager> languages, QWidget* parent = nullptr);
    ~ContainerController() override;

    // Takes out every screen it shows and shows `screen` instead.
    void embed(QWidget* screen);
    void setDescription(const QString& text);
    // The bar that names the selected unit; `text` gives its line in the current language, and
    // no function hides the bar (the device selection shows none).
    void showUnit(std::function<QString()> text);
    QString unitText() const;
    QWidget* unitBar() const;
    // Sets the head line again; run on each language change.
    void updateVeiw();

    QWidget* containerView() const;
    QWidget* embeddedScreen() const { return _embedded; }
    QString titleText() const;
    QString descriptionText() const;

private:
    std::unique_ptr<Ui::Main> _ui;
    std::shared_ptr<LanguageManager> _languages;
    QUuid _languageObserver;
    QPointer<QWidget> _embedded;
    std::function<QString()> _unitText;
};

}  // namespace palmora
