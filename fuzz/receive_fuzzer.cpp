// The receive path fed arbitrary chunks of bytes, with timer ticks, user edits and box clicks
// in between. The cycle must never crash, hang or leave its row range.

#include "params/changes.h"
#include "params/param_defs.h"
#include "protocol/communication_cycle.h"
#include "sim/virtual_time.h"
#include "support/fake_view.h"
#include "support/script_port.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider input(data, size);
    ParamTable params;
    InitParamDefs(params);
    LinkState state;
    FakeView view(params);
    VirtualClock clock;
    VirtualTimer timer(clock);
    ScriptPort port;
    port.open = true;
    CommunicationCycle cycle(params, state, port, timer, view);
    port.OnReceive([&] { cycle.OnReceive(); });
    timer.OnTimeOut([&] { cycle.OnTimeOut(); });
    cycle.Start();

    while (input.remaining_bytes() > 0) {
        switch (input.ConsumeIntegralInRange<int>(0, 3)) {
            case 0:
                port.Feed(QByteArray::fromStdString(
                    input.ConsumeBytesAsString(input.ConsumeIntegralInRange<size_t>(0, 16))));
                break;
            case 1:
                clock.AdvanceTo(std::max(clock.Now(), timer.Due()));
                timer.Fire();
                break;
            case 2: {
                const int row = input.ConsumeIntegralInRange<int>(1, kLastRow);
                const QString text =
                    QString::fromLatin1(QByteArray::fromStdString(input.ConsumeBytesAsString(8)));
                view.text[row] = text;
                MarkChange(params[row], text, ChangeSource::Typed);
                break;
            }
            default: {
                const Bitmap bitmap = input.ConsumeBool() ? Bitmap::Options : Bitmap::Inverts;
                const CheckBoxBits boxes(input.ConsumeIntegral<quint8>());
                view.SetCheckBoxes(bitmap, boxes);
                CheckBoxClicked(params, bitmap, boxes);
                break;
            }
        }
        if (state.CurrentIndex < 1 || state.CurrentIndex > kLastRow) {
            std::abort();
        }
    }
    return 0;
}
