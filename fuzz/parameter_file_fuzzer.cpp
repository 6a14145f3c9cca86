// The parameter file loader fed arbitrary files, and the values handed to the cycle.

#include "files/parameter_file.h"
#include "model/controller_model.h"

#include <QBuffer>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ControllerModel controller;
    controller.ValueRead(4, 0);
    QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    QBuffer file(&bytes);
    file.open(QIODevice::ReadOnly);
    HandOverLoadedValues(controller, ReadParameterFile(file, controller.Rows()));
    return 0;
}
