#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "firmware/firmware_context.h"
#include "firmware/md5.h"
#include "firmware/upgrade_history.h"
#include "link/cxmit.h"
#include "session/session_flags.h"
#include "session/startup_values.h"
#include "sim/in_process_port.h"
#include "sim/sim_firmware.h"
#include "support/bytes.h"
#include "support/temp_folder.h"

namespace vemo::test {

// An ObjectAccess request as the simulated device logs it: sub-command bytes, then data.
inline std::pair<std::uint8_t, Bytes> Access(const std::string& hex, const Bytes& data = {}) {
    return {0xC0, Concat(Hex(hex), data)};
}

inline Bytes Slice(const Bytes& bytes, std::size_t from, std::size_t count) {
    return Bytes(bytes.begin() + static_cast<std::ptrdiff_t>(from),
                 bytes.begin() + static_cast<std::ptrdiff_t>(from + count));
}

inline std::string Lower(std::string text) {
    for (char& c : text) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return text;
}

// What the core told the user, in order. Each entry notes how many requests the device had
// received by then, so a test sees where in the exchange a message came; a device served by
// its own thread is not watched.
struct UserEvent {
    enum Kind { Message, Progress, Beep, Box, InputEnabled, InputDisabled, Discard };
    Kind kind = Message;
    std::u16string text{};
    Milliseconds duration{0};
    bool blocking = false;
    int range = 0;
    int position = 0;
    std::size_t requestsBefore = 0;
};

class UserLog final : public StatusSink, public Beeper, public Prompter, public WindowInput {
public:
    explicit UserLog(const SimDevice* device) : device_(device) {}

    void ShowMessage(const StatusMessage& message, Milliseconds duration, bool blocking) override {
        Add({.kind = UserEvent::Message,
             .text = StatusText(message, language),
             .duration = duration,
             .blocking = blocking});
    }
    void ShowProgress(int range, int position) override {
        Add({.kind = UserEvent::Progress, .range = range, .position = position});
    }
    // The frequency goes in `range`.
    void Beep(int frequencyHz, Milliseconds duration) override {
        Add({.kind = UserEvent::Beep, .duration = duration, .range = frequencyHz});
    }
    void ShowMessageBox(std::u16string_view text) override {
        Add({.kind = UserEvent::Box, .text = std::u16string(text)});
    }
    void SetInputEnabled(bool enabled) override {
        Add({.kind = enabled ? UserEvent::InputEnabled : UserEvent::InputDisabled});
    }
    void DiscardPendingInput() override { Add({.kind = UserEvent::Discard}); }

    std::vector<UserEvent> Of(UserEvent::Kind kind) const {
        std::vector<UserEvent> found;
        for (const UserEvent& event : events) {
            if (event.kind == kind) {
                found.push_back(event);
            }
        }
        return found;
    }
    std::vector<std::u16string> Messages() const {
        std::vector<std::u16string> texts;
        for (const UserEvent& event : Of(UserEvent::Message)) {
            texts.push_back(event.text);
        }
        return texts;
    }
    std::vector<std::pair<int, int>> ProgressSteps() const {
        std::vector<std::pair<int, int>> steps;
        for (const UserEvent& event : Of(UserEvent::Progress)) {
            steps.emplace_back(event.range, event.position);
        }
        return steps;
    }

    // The language status messages are worded in.
    int language = kEnglish;
    std::vector<UserEvent> events;

private:
    void Add(UserEvent event) {
        event.requestsBefore = device_ != nullptr ? device_->Requests().size() : 0;
        events.push_back(std::move(event));
    }
    const SimDevice* device_;
};

// A simulated device on an in-process port with the link already connected to it, and a
// firmware folder of the test's own.
class FirmwareRig : public testing::Test {
protected:
    explicit FirmwareRig(SimIdentity identity) : device(identity) {
        bus.AddPort("COM1", &device);
        device.restartDuration = Milliseconds(3000);
    }

    void SetUp() override {
        ASSERT_TRUE(xmit.FindDevice());
        device.ClearRequests();
    }

    FirmwareContext Context() {
        return FirmwareContext{xmit, user, user, user, flags, folder.Path()};
    }

    // The requests after the identification, as (command, payload) for exact comparison.
    std::vector<std::pair<std::uint8_t, Bytes>> Sent() const {
        std::vector<std::pair<std::uint8_t, Bytes>> sent;
        for (const LoggedRequest& request : device.Requests()) {
            sent.emplace_back(request.command, request.payload);
        }
        return sent;
    }

    // How long the tool waited after request `index` before its next one (or until now):
    // the time-out when the device did not answer.
    Milliseconds WaitAfter(std::size_t index) const {
        const auto& requests = device.Requests();
        const Milliseconds end =
            index + 1 < requests.size() ? requests[index + 1].time : clock.Now();
        return end - requests.at(index).time;
    }

    // The device stays silent for the request at `index` (0: the first after SetUp).
    void DropReplyTo(std::size_t index) {
        std::deque<Fault> script(index);
        script.push_back({FaultKind::NoReply});
        device.faults.Script(std::move(script));
    }
    void RefuseRequest(std::size_t index) {
        std::deque<Fault> script(index);
        script.push_back({FaultKind::Refusal});
        device.faults.Script(std::move(script));
    }

    // After a restart: waits out the device's silence and finds it again.
    bool Reconnect() {
        clock.Sleep(device.restartDuration);
        const bool found = static_cast<bool>(xmit.FindDevice());
        device.ClearRequests();
        user.events.clear();
        return found;
    }

    VirtualClock clock;
    SimDevice device;
    SimBus bus;
    InProcessPort port{bus, clock};
    FixedPortCatalogue catalogue{{{1, "COM1"}}};
    CXmit xmit{port, catalogue, clock};
    UserLog user{&device};
    SessionFlags flags;
    UpgradeHistory history;
    TempFolder folder;
};

inline std::string DigestOf(const Bytes& bytes) {
    return Md5Text(bytes);
}

// One module of a model 0x78 package: its line in "firmware.cfg" and its file.
struct PackageModule {
    std::uint16_t id = 0;
    int idOffset = 0;
    int idLength = 0;
    std::uint32_t idValue = 0;
    int versionOffset = 0;
    int version = 0;
    bool lengthPrefixed = false;
    std::string label;
    std::string fileName;
    Bytes content;
    std::string digest{};  // empty: the file's own
};

inline std::string CfgLine(const PackageModule& m) {
    return std::to_string(m.id) + " " + std::to_string(m.idOffset) + " " +
           std::to_string(m.idLength) + " " + std::to_string(m.idValue) + " " +
           std::to_string(m.versionOffset) + " " + std::to_string(m.version) + " " +
           (m.lengthPrefixed ? "L" : "-") + " " + m.label + " " + m.fileName + " " +
           (m.digest.empty() ? DigestOf(m.content) : m.digest);
}

// The simulated device's stock modules in a new version, as a package ships them.
inline PackageModule SystemModule(int version) {
    return {kSimSystemModule.id,
            4,
            4,
            kSimModuleIdentification,
            8,
            version,
            true,
            "System",
            "system.bin",
            SimModuleObject({kSimSystemModule.id, false, kSimSystemModule.size},
                            static_cast<std::uint8_t>(version))};
}
inline PackageModule EncoderModule(int version) {
    return {kSimEncoderModule.id,
            0,
            4,
            kSimModuleIdentification,
            4,
            version,
            false,
            "Encoder",
            "encoder.bin",
            SimModuleObject(kSimEncoderModule, static_cast<std::uint8_t>(version))};
}

// Writes the module files, "firmware.cfg" and an "extension.bin" holding its digest.
inline void WritePackage(const std::filesystem::path& folder,
                         const std::vector<PackageModule>& modules) {
    std::string table;
    for (const PackageModule& module : modules) {
        WriteFile(folder / module.fileName, module.content);
        table += CfgLine(module) + "\r\n";
    }
    WriteText(folder / "firmware.cfg", table);
    WriteText(folder / "extension.bin", DigestOf(Bytes(table.begin(), table.end())) + "\r\n");
}

}  // namespace vemo::test
