// The parameter file loader fed arbitrary files, and the values handed to the cycle.

#include "files/parameter_file.h"
#include "params/param_defs.h"
#include "support/fake_view.h"

#include <QBuffer>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ParamTable params;
    InitParamDefs(params);
    params[4].ReadDone = true;
    FakeView view(params);
    QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    QBuffer file(&bytes);
    file.open(QIODevice::ReadOnly);
    HandOverLoadedValues(params, ReadParameterFile(file, params), view);
    return 0;
}
