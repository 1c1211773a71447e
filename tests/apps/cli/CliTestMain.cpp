#include <gtest/gtest.h>

#include <QCoreApplication>

// QProcess and the serial code want a QCoreApplication on the main thread.
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
