#pragma once

#include <QObject>
#include <QString>
#include <QTemporaryDir>
#include <functional>
#include <memory>
#include <vector>

class QWidget;

namespace palmora {
class AppDelegate;
class SimulatedPortSystem;
}  // namespace palmora

namespace palmora::gui {

// Walks through every screen on the simulated unit, in English and then in German, the way a
// user would (language, device, menu, the three tasks, a path error, the return question), and
// saves each screen as a PNG. Quits the application when done.
class ScreenshotTour final : public QObject {
    Q_OBJECT
public:
    ScreenshotTour(AppDelegate& delegate, std::shared_ptr<SimulatedPortSystem> ports, QString directory);
    void start();
    bool succeeded() const { return _succeeded; }

private:
    struct Step {
        QString what;
        std::function<bool()> ready;  // polled until true
        std::function<void()> act;    // then run once
    };
    void add(QString what, std::function<bool()> ready, std::function<void()> act);
    void addRound(const QString& code, bool first);
    void poll();
    void save(QWidget* widget, const QString& name);
    QWidget* mainWindow() const;
    template <class Screen>
    Screen* shown() const;

    AppDelegate& _delegate;
    std::shared_ptr<SimulatedPortSystem> _ports;
    QString _directory;
    QTemporaryDir _files;
    std::vector<Step> _steps;
    size_t _current = 0;
    int _waitedMs = 0;
    bool _succeeded = false;
};

}  // namespace palmora::gui
