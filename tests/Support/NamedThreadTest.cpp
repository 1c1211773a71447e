#include <gtest/gtest.h>
#include <pthread.h>

#include <atomic>
#include <chrono>
#include <future>
#include <string>

#include "Support/Dispatch.h"
#include "Support/NamedThread.h"
#include "TestSupport/LogCapture.h"

using namespace palmora;
using palmora::test::LogCapture;

namespace {
std::string currentName() {
    char name[16] = {};
    pthread_getname_np(pthread_self(), name, sizeof name);
    return name;
}

std::string nameOn(const std::function<void(std::function<void()>)>& runOn) {
    std::promise<std::string> seen;
    auto name = seen.get_future();
    runOn([&seen] { seen.set_value(currentName()); });
    return name.wait_for(std::chrono::seconds(5)) == std::future_status::ready ? name.get() : "<not run>";
}
}  // namespace

// A debugger and `top -H` tell the program's threads apart by these names.
TEST(NamedThread, TheProgramsThreadsCarryTheirNames) {
    SerialQueue queue("probe queue");
    EXPECT_EQ(nameOn([&](std::function<void()> f) { queue.async(std::move(f)); }), "probe queue");
    EXPECT_EQ(nameOn([](std::function<void()> f) { ThreadPool::shared().async(std::move(f)); }), "palmora pool");
    SerialQueue longer("a label longer than fifteen");
    EXPECT_EQ(nameOn([&](std::function<void()> f) { longer.async(std::move(f)); }), "a label longer ");
    std::string named;
    NamedThread thread("tx ttyUSB0", [&] { named = currentName(); });
    ASSERT_TRUE(thread.join());
    EXPECT_EQ(named, "tx ttyUSB0");
}

// A join that would wait for ever gives up after its bound and says which thread it left.
TEST(NamedThread, AJoinThatWouldWaitForEverIsBoundedAndLogged) {
    LogCapture log{spdlog::level::warn};
    auto release = std::make_shared<std::promise<void>>();
    auto released = release->get_future().share();
    auto ended = std::make_shared<std::atomic<bool>>(false);
    NamedThread stuck("stuck worker", [released, ended] {
        released.wait();
        *ended = true;
    });
    EXPECT_FALSE(stuck.join(std::chrono::milliseconds(50)));
    EXPECT_FALSE(stuck.joinable());
    EXPECT_TRUE(log.containsText("Thread stuck worker did not end within 50 ms"));
    // Left to end by itself, it does once it may.
    release->set_value();
    for (int i = 0; i < 500 && !*ended; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_TRUE(*ended);
}
