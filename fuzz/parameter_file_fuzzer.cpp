// The parameter file loader fed arbitrary files, and the values handed to the cycle.

#include "files/parameter_file.h"
#include "model/controller_model.h"
#include "params/param_defs.h"

#include <QBuffer>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ParamTable params;
    InitParamDefs(params);
    params[4].ReadDone = true;
    ControllerModel controller(params);
    QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    QBuffer file(&bytes);
    file.open(QIODevice::ReadOnly);
    HandOverLoadedValues(controller, ReadParameterFile(file, params));
    return 0;
}
