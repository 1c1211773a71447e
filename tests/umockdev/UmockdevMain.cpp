#include <dlfcn.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QTemporaryDir>
#include <cstdlib>
#include <cstring>

// The mocked device stack only works with umockdev's preload library loaded from the start:
// without it the binary runs itself again with it (once), and the tests skip when it still is not.
int main(int argc, char** argv) {
    const bool loaded = ::dlopen("libumockdev-preload.so.0", RTLD_NOW | RTLD_NOLOAD) != nullptr;
    if (!loaded && !std::getenv("PALMORA_UMOCKDEV_REEXEC")) {
        std::string preload = "libumockdev-preload.so.0";
        if (const char* old = std::getenv("LD_PRELOAD"); old && *old) preload += std::string(":") + old;
        qputenv("LD_PRELOAD", QByteArray::fromStdString(preload));
        qputenv("PALMORA_UMOCKDEV_REEXEC", "1");
        ::execv("/proc/self/exe", argv);
        // Not possible here: run without, the tests skip.
    }
    QTemporaryDir data;
    qputenv("XDG_DATA_HOME", data.path().toLocal8Bit());
    qputenv("XDG_STATE_HOME", data.path().toLocal8Bit());
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleMock(&argc, argv);
    return RUN_ALL_TESTS();
}
