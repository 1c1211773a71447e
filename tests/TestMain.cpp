#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QCoreApplication>

// The tests run on the main thread of a QCoreApplication, so that code posting to the
// main thread can be driven by processing its events.
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleMock(&argc, argv);
    return RUN_ALL_TESTS();
}
