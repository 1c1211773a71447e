#include "Support/QueuedCall.h"

#include <QCoreApplication>
#include <QEvent>

#if defined(__SANITIZE_THREAD__)
extern "C" void __tsan_acquire(void* addr);
extern "C" void __tsan_release(void* addr);
#define PALMORA_HANDED_OVER(p) __tsan_release(p)
#define PALMORA_TAKEN_OVER(p) __tsan_acquire(p)
#else
#define PALMORA_HANDED_OVER(p) ((void)(p))
#define PALMORA_TAKEN_OVER(p) ((void)(p))
#endif

namespace palmora {

namespace {
const QEvent::Type kCallEvent = static_cast<QEvent::Type>(QEvent::registerEventType());

class CallEvent : public QEvent {
public:
    explicit CallEvent(std::function<void()> work) : QEvent(kCallEvent), work(std::move(work)) {}
    // Taken over before Qt frees the event on the receiving thread, or on whichever thread
    // drops it undelivered.
    ~CallEvent() override { PALMORA_TAKEN_OVER(this); }
    std::function<void()> work;
};
}  // namespace

bool CallReceiver::event(QEvent* event) {
    PALMORA_TAKEN_OVER(event);  // before the first read of it; a no-op for Qt's own events
    if (event->type() != kCallEvent) return QObject::event(event);
    auto& work = static_cast<CallEvent*>(event)->work;
    if (work) work();
    return true;
}

void postCall(CallReceiver* receiver, std::function<void()> work) {
    auto* event = new CallEvent(std::move(work));
    PALMORA_HANDED_OVER(event);
    QCoreApplication::postEvent(receiver, event);
}

}  // namespace palmora
