#pragma once

#include <QObject>
#include <functional>

namespace palmora {

// A QObject that runs calls posted to it by postCall, on its own thread.
class CallReceiver : public QObject {
public:
    using QObject::QObject;
    bool event(QEvent* event) override;
};

// Runs `work` on the receiver's thread through Qt's event queue; dropped unrun when the
// receiver goes first. Unlike a queued invokeMethod, the hand-over from this thread to the
// receiver's is visible to the thread sanitizer, which cannot see Qt's own locks: the call is
// built here and only read there after an acquire that pairs with the release before posting.
void postCall(CallReceiver* receiver, std::function<void()> work);

}  // namespace palmora
