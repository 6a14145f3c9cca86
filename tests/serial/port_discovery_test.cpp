/*
 * Tests MenuPorts, which orders discovered ports for the menu. Ports flagged with USB numbers, or
 * named like ttyUSB and ttyACM, come first, and the others follow; each group is sorted by name
 * with digit runs compared as numbers, and eight entries at most are kept. Found builds a port
 * from a short name, and Names reduces the result to names for comparison.
 */
#include "serial/port_discovery.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace {

// A port as the system reports it; a leading "*" marks USB vendor and product numbers.
DiscoveredPort Found(const QString& name) {
    // A leading "*" sets the USB flag and is dropped from the name; the path is "/dev/" plus the
    // name and the other details stay empty.
    const bool usb = name.startsWith('*');
    const QString portName = usb ? name.mid(1) : name;
    return {portName, {"/dev/" + portName, {}, {}, {}}, usb};
}

QStringList Names(const QList<DiscoveredPort>& ports) {
    QStringList names;
    for (const DiscoveredPort& port : ports) {
        names.append(port.portName);
    }
    return names;
}

QStringList BuiltIn(int count) {
    QStringList names;
    // Listed in descending order, so that sorting and not input order is what puts ttyS0 first.
    for (int i = count - 1; i >= 0; --i) {
        names.append(QStringLiteral("ttyS%1").arg(i));
    }
    return names;
}

}  // namespace

TEST(MenuPorts, AdaptersFirstThenBuiltInPortsEachInNameOrder) {
    struct Case {
        const char* name;
        QStringList found;
        QStringList menu;
    };
    // 32 built-in ports plus one adapter give eight entries: the adapter, then ttyS0 to ttyS6.
    // With nine adapters, ttyUSB8 and ttyS0 are left out.
    const Case cases[] = {
        {"many built-in ports leave room for the adapter",
         BuiltIn(32) + QStringList{"ttyUSB0"},
         {"ttyUSB0", "ttyS0", "ttyS1", "ttyS2", "ttyS3", "ttyS4", "ttyS5", "ttyS6"}},
        {"numbers count as numbers",
         {"ttyS10", "ttyUSB10", "ttyS2", "ttyUSB2", "ttyACM1"},
         {"ttyACM1", "ttyUSB2", "ttyUSB10", "ttyS2", "ttyS10"}},
        {"an adapter known by its USB numbers, whatever its name",
         {"ttyS0", "*cu.usbserial-A5", "ttyAMA0"},
         {"cu.usbserial-A5", "ttyAMA0", "ttyS0"}},
        {"nine adapters: the ninth has no entry",
         {"ttyUSB8", "ttyUSB7", "ttyUSB6", "ttyUSB5", "ttyUSB4", "ttyUSB3", "ttyUSB2", "ttyUSB1",
          "ttyUSB0", "ttyS0"},
         {"ttyUSB0", "ttyUSB1", "ttyUSB2", "ttyUSB3", "ttyUSB4", "ttyUSB5", "ttyUSB6", "ttyUSB7"}},
        {"no port", {}, {}},
    };
    for (const Case& c : cases) {
        QList<DiscoveredPort> found;
        for (const QString& name : c.found) {
            found.append(Found(name));
        }
        EXPECT_EQ(Names(MenuPorts(found)), c.menu) << c.name;
    }
}

TEST(MenuPorts, DetailsTravelWithTheirPort) {
    // The adapter comes second in the input and first in the result, and it must keep its own path
    // and serial number.
    const QList<DiscoveredPort> menu =
        MenuPorts({Found("ttyS0"),
                   {"ttyUSB0", {"/dev/ttyUSB0", "FT232R USB UART", "FTDI", "A50285BI"}, true}});
    ASSERT_EQ(menu.size(), 2);
    EXPECT_EQ(menu[0].info.path, "/dev/ttyUSB0");
    EXPECT_EQ(menu[0].info.serialNumber, "A50285BI");
    EXPECT_EQ(menu[1].info.path, "/dev/ttyS0");
}
