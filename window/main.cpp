#include <QApplication>
#include <cstdio>

#include "window/kora_panel_app.h"

int main(int argc, char** argv) {
    // The options first: --help and --version answer without a display to open a window on.
    std::vector<std::string> args(argv + 1, argv + argc);
    vemo::PanelOptions options;
    std::string error;
    if (!vemo::ParsePanelOptions(args, options, error)) {
        std::fprintf(stderr, "vemo-panel: %s\n%s", error.c_str(), vemo::PanelUsage().c_str());
        return 2;
    }
    if (options.help || options.version) {
        std::printf("%s", options.help ? vemo::PanelUsage().c_str() : vemo::PanelVersion().c_str());
        return 0;
    }
    QApplication application(argc, argv);
    vemo::CKoraPanelApp panel(options);
    return panel.Run();
}
