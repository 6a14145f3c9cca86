#include <QGuiApplication>

#include <gtest/gtest.h>

// Text layout (documents, PDF files, pictures) needs a QGuiApplication, but no widgets.
int main(int argc, char* argv[]) {
    QGuiApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
