#include <QGuiApplication>

#include <gtest/gtest.h>

// Text layout (documents, PDF files, pictures) needs a QGuiApplication, but no widgets.
int main(int argc, char* argv[]) {
    // Offscreen unless told otherwise, so that listing the tests needs no display either.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QGuiApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
