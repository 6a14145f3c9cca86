// velto-bench: the performance report, one line per figure.
//   NAME VALUE UNIT limit LIMIT UNIT ratio R
// LIMIT is the physical or reference figure the value is measured against.

#include "bench/figure.h"

#include <QCoreApplication>

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    ExchangeCpu().Print();
    FullRead().Print();
    return 0;
}
