// Firmware transfer against the line itself: the simulated device on a pseudo-terminal carries
// bytes at 115200 baud both ways, and the time the line needs for exactly the bytes that crossed
// it is set against the measured time of the whole upgrade run (checks, transfer, read-backs,
// restart). What is left over is the tool's own cost per request: directly on the pseudo-terminal,
// and through ser2net's RFC 2217 accepter on the loopback, as a device server carries it.
#include <QCoreApplication>
#include <cstdio>
#include <string>
#include <vector>

#include "bench/bench_support.h"
#include "firmware/firmware_upgrade.h"
#include "firmware/md5.h"
#include "link/port_by_name.h"
#include "platform/named_port_catalogue.h"
#include "platform/qt_serial_port.h"
#include "sim/pty_device.h"
#include "support/ser2net.h"

namespace vemo {
namespace {

// Nobody watching: no message waits, no window to lock.
class Unattended final : public StatusSink, public Beeper, public Prompter, public WindowInput {
public:
    void ShowMessage(const StatusMessage&, Milliseconds, bool) override {}
    void ShowProgress(int, int) override {}
    void Beep(int, Milliseconds) override {}
    void ShowMessageBox(std::u16string_view) override { boxes++; }
    void SetInputEnabled(bool) override {}
    void DiscardPendingInput() override {}
    int boxes = 0;
};

// The way from the tool to the line.
enum class Route { SerialPort, Ser2netRfc2217 };

// Runs the upgrade of a device found on a paced pseudo-terminal, directly or through ser2net on
// the loopback, and prints the figure.
void Measure(const char* figure, SimDevice& device, const std::filesystem::path& firmware,
             Route route) {
    // Only the line counts: the device stores and restarts at once.
    device.firmware.imageStoreTime = Milliseconds(0);
    PtyDevice line(device, {.paced = true});
    if (!line.Start()) {
        std::fprintf(stderr, "%s: %s\n", figure, line.Error().c_str());
        return;
    }
    test::Ser2net server(line.Path());
    if (route == Route::Ser2netRfc2217 && !server.Start()) {
        std::fprintf(stderr, "%s: ser2net did not start\n", figure);
        return;
    }
    const std::string portName = route == Route::Ser2netRfc2217 ? server.TelnetName() : line.Path();
    SteadyClock clock;
    QtSerialPort serialPort;
    NetworkPort networkPort(clock);
    PortByName port(serialPort, networkPort);
    NamedPortCatalogue catalogue({portName});
    CXmit xmit(port, catalogue, clock);
    Unattended user;
    SessionFlags flags;
    UpgradeHistory history;
    FirmwareContext context{xmit, user, user, user, flags, firmware};
    if (!xmit.FindDevice()) {
        std::fprintf(stderr, "%s: no device on %s\n", figure, portName.c_str());
        return;
    }
    const std::uint8_t before = xmit.Identity().SoftwareVersion;
    const std::uint64_t carriedBefore = line.BytesCarried();
    bool attempted = false;
    const double measured =
        bench::Seconds([&] { attempted = RunFirmwareUpgrade(context, user, history).attempted; });
    const std::uint64_t carried = line.BytesCarried() - carriedBefore;
    xmit.ClosePort();
    line.Stop();
    if (!attempted || device.restarts != 1 || user.boxes != 0 ||
        device.identity.SoftwareVersion == before) {
        std::fprintf(stderr, "%s: the upgrade did not run through\n", figure);
        return;
    }
    const double wire = bench::LineSeconds(carried);
    char detail[160];
    std::snprintf(detail, sizeof detail, "line %.2f s for %llu bytes / measured %.2f s", wire,
                  static_cast<unsigned long long>(carried), measured);
    bench::PrintFigure(figure, wire / measured, detail,
                       route == Route::SerialPort ? ">= 0.97" : ">= 0.95");
}

}  // namespace
}  // namespace vemo

int main(int argc, char** argv) {
    using namespace vemo;
    QCoreApplication application(argc, argv);  // Qt Serial Port's notifiers need one
    {
        test::TempFolder folder;
        std::vector<std::uint8_t> image = test::Pattern(256 * 1024, 7);
        image[0] = 23;  // the simulated device runs the version in an image's first byte
        const std::string name = "KORALIN_23_bench_" + Md5Text(image) + ".bin";
        test::WriteFile(folder.Path() / name, image);
        for (const auto& [figure, route] :
             {std::pair{"firmware transfer, model 0x82, 256 KiB image", Route::SerialPort},
              std::pair{"  through ser2net (rfc2217://, loopback)", Route::Ser2netRfc2217}}) {
            SimDevice device(SimIdentity{kModel82, 22, 0, 0, true});
            Measure(figure, device, folder.Path(), route);
        }
    }
    {
        test::TempFolder folder;
        // The simulated device's two stock modules, grown to a real package's size.
        bench::WritePackage(folder.Path(), 24, 48 * 1024, 16 * 1024);
        for (const auto& [figure, route] :
             {std::pair{"firmware transfer, model 0x78, 64 KiB package", Route::SerialPort},
              std::pair{"  through ser2net (rfc2217://, loopback)", Route::Ser2netRfc2217}}) {
            SimDevice device(SimIdentity{kModel78, 23, 0, 3, true});
            Measure(figure, device, folder.Path(), route);
        }
    }
    return 0;
}
