#pragma once

#include <memory>

#include "link/cxmit.h"
#include "link/port_by_name.h"
#include "platform/system_serial.h"
#include "platform/tone_beeper.h"
#include "session/session_flags.h"
#include "session/startup_values.h"
#include "sim/simulated_line.h"
#include "window/c_info.h"
#include "window/c_setting.h"
#include "window/panel_options.h"
#include "window/qt_prompter.h"

namespace vemo {

// The application object: fixes the start-up values, owns the link and the two panels for the
// whole process, and runs the main window modally.
class CKoraPanelApp {
public:
    explicit CKoraPanelApp(const PanelOptions& options);
    // Runs the main window until it is closed; returns the process's exit code.
    int Run();

private:
    StartupValues startup_;
    // Declared first, so the port is closed before the simulated device's line goes away.
    std::unique_ptr<SimulatedLine> simulatedLine_;
    // Why --simulate could not start its device; empty when it did or was not asked for.
    std::string simulationError_;
    SteadyClock clock_;
    SystemSerial serial_;
    NetworkPort networkPort_{clock_};
    PortByName port_{serial_.Port(), networkPort_};
    std::unique_ptr<PortCatalogue> catalogue_;
    std::unique_ptr<CXmit> xmit_;
    SessionFlags flags_;
    ToneBeeper beeper_{clock_};
    QtPrompter prompter_;
    CInfo info_{clock_, startup_};
    std::unique_ptr<CSetting> setting_;
};

}  // namespace vemo
