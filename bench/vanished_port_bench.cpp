// What a port that vanishes (USB adapter pulled, device server gone) costs: the CPU time and
// the wall time of one data transaction, whose time-out is 5 s, after the simulated device's
// pseudo-terminal closed under the open port. A gone port must fail at once, not be read in a
// loop until the time-out.
#include <QCoreApplication>
#include <cstdio>

#include "bench/bench_support.h"
#include "link/command_codes.h"
#include "link/cxmit.h"
#include "platform/clock.h"
#include "platform/qt_serial_port.h"
#include "sim/pty_device.h"

int main(int argc, char** argv) {
    using namespace vemo;
    QCoreApplication application(argc, argv);
    SimDevice device(SimIdentity{kModel82, 22, 0, 0, true});
    PtyDevice line(device, {});
    if (!line.Start()) {
        std::fprintf(stderr, "vanished port: %s\n", line.Error().c_str());
        return 1;
    }
    QtSerialPort port;
    SystemPortCatalogue catalogue({line.Path()});
    SteadyClock clock;
    CXmit xmit(port, catalogue, clock);
    if (!xmit.FindDevice()) {
        std::fprintf(stderr, "vanished port: the device did not answer\n");
        return 1;
    }
    line.Stop();
    const std::uint8_t open[] = {object_access::OpenForReading, 0x02, 0x58};
    Reply reply;
    const double cpuStart = bench::ThreadCpuSeconds();
    const double wall =
        bench::Seconds([&] { reply = xmit.Transact(command::ObjectAccess, open, timeouts::Data); });
    const double cpu = bench::ThreadCpuSeconds() - cpuStart;
    if (reply || !xmit.LinkLost()) {
        std::fprintf(stderr, "vanished port: the transaction did not fail\n");
        return 1;
    }
    const double timeout = std::chrono::duration<double>(timeouts::Data).count();
    char detail[160];
    std::snprintf(detail, sizeof detail, "%.3f ms of CPU and %.3f ms in all, time-out %.0f s",
                  1000 * cpu, 1000 * wall, timeout);
    bench::PrintFigure("CPU of a transaction on a vanished port", cpu / timeout, detail,
                       "< 0.001 of the time-out");
    return 0;
}
