#pragma once

#include <QUuid>
#include <QWidget>
#include <memory>

#include "UI/Flow/UIFlowElement.h"
#include "UI/Flow/UIFlowElementContext.h"

namespace palmora {

class UIFlowNavigation;

// The common ground of the flows' screens: the element's fields, the steps of appearing
// (loaded on first appearance, about to appear, has appeared, about to disappear), and the
// re-applying of texts on a language change while the screen is visible.
class FlowScreen : public QWidget, public UIFlowElement {
    Q_OBJECT
public:
    std::shared_ptr<UIFlowContext> context() const override { return _context; }
    void setContext(std::shared_ptr<UIFlowContext> context) override { _context = std::move(context); }
    std::shared_ptr<UIFlowElementContext> elementContext() const override { return _elementContext; }
    void setElementContext(std::shared_ptr<UIFlowElementContext> elementContext) override {
        _elementContext = std::move(elementContext);
    }
    QWidget* content() override { return this; }

    // The flow this screen belongs to; null once the flow is gone.
    std::shared_ptr<UIFlowNavigation> flow() const;
    // The screen is the one its flow shows and the one the window holds now; a screen taken out
    // sets no head line.
    bool isCurrentScreen() const;
    // The current screen, and visible and enabled in its window: only it answers input.
    bool isShownScreen() const;
    // The name of the selected unit's port; empty without a unit.
    QString selectedPort() const;

protected:
    explicit FlowScreen(QWidget* parent = nullptr);
    ~FlowScreen() override;

    virtual void viewDidLoad() {}
    virtual void viewWillAppear() {}
    virtual void viewDidAppear() {}
    virtual void viewWillDisappear() {}
    // Re-applies the screen's texts.
    virtual void languageDidChange() {}

    void startObservingLanguage();
    void stopObservingLanguage();
    std::shared_ptr<UIEnvironment> environment() const;
    // True when no task runs on the selected unit; otherwise says so in an alert.
    bool unitIsFree();

    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    // A new palette (a dark desktop theme, say) re-colours the glyphs at once.
    void changeEvent(QEvent* event) override;

    // Screens are shared by their flow and released later, never inside one of their own calls.
    template <class Screen>
    static std::shared_ptr<Screen> adopt(Screen* screen, std::shared_ptr<UIFlowContext> context,
                                         std::shared_ptr<UIFlowElementContext> elementContext) {
        screen->setContext(std::move(context));
        screen->setElementContext(std::move(elementContext));
        return std::shared_ptr<Screen>(screen, [](Screen* s) { s->deleteLater(); });
    }

private:
    std::shared_ptr<UIFlowContext> _context;
    std::shared_ptr<UIFlowElementContext> _elementContext;
    bool _loaded = false;
    QUuid _languageObserver;
};

}  // namespace palmora
