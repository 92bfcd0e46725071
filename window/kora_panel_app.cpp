#include "window/kora_panel_app.h"

#include <QMessageBox>
#include <cstdio>
#include <filesystem>

#include "firmware/firmware_upgrade.h"
#include "window/kora_panel_dlg.h"
#include "window/widget_input.h"

namespace vemo {

CKoraPanelApp::CKoraPanelApp(const PanelOptions& options)
    : startup_(LoadStartupValues(std::filesystem::current_path())) {
    std::vector<std::string> preferred;
    if (options.simulateModel) {
        std::string error;
        simulatedLine_ = StartSimulatedLine(*options.simulateModel, error);
        if (simulatedLine_) {
            preferred.push_back(simulatedLine_->PortName());
        } else {
            simulationError_ = "no simulated device: " + error;
        }
    }
    preferred.insert(preferred.end(), options.ports.begin(), options.ports.end());
    catalogue_ = serial_.Catalogue(std::move(preferred));
    xmit_ = std::make_unique<CXmit>(port_, *catalogue_, clock_);
    setting_ = std::make_unique<CSetting>(
        PanelContext{startup_, *xmit_, flags_, beeper_, info_, prompter_});
}

int CKoraPanelApp::Run() {
    // Asked for a simulated device and none could start: the scan would find a real one and
    // might write firmware meant for the simulator to it.
    if (!simulationError_.empty()) {
        std::fprintf(stderr, "vemo-panel: %s\n", simulationError_.c_str());
        QMessageBox::critical(nullptr, QStringLiteral("vemo-panel"),
                              QString::fromStdString(simulationError_));
        return 2;
    }
    // The run is only called from the window's connection timer, once the window exists.
    QWidget* window = nullptr;
    // Kept across connection attempts, so firmware the device does not take is not written
    // again and again.
    UpgradeHistory history;
    auto runFirmwareUpgrade = [&] {
        FirmwareContext context{*xmit_,    info_,  beeper_,
                                prompter_, flags_, startup_.FirmwareDirectory};
        WidgetInput input(*window);
        return RunFirmwareUpgrade(context, input, history).attempted;
    };
    CKoraPanelDlg dialog(startup_, *xmit_, flags_, *setting_, info_, runFirmwareUpgrade);
    window = &dialog;
    dialog.exec();
    return 0;
}

}  // namespace vemo
