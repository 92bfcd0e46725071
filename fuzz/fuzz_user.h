#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "platform/beeper.h"
#include "platform/prompter.h"
#include "session/startup_values.h"
#include "session/status_sink.h"

namespace vemo::fuzz {

// A folder of its own under the system's temporary folder, removed with the object.
struct FuzzFolder {
    FuzzFolder()
        : path(std::filesystem::temp_directory_path() /
               ("vemo-fuzz-" + std::to_string(std::random_device{}()))) {
        std::filesystem::create_directories(path);
    }
    ~FuzzFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    FuzzFolder(const FuzzFolder&) = delete;
    FuzzFolder& operator=(const FuzzFolder&) = delete;

    void Write(const std::filesystem::path& name, const std::uint8_t* data,
               std::size_t size) const {
        std::ofstream(path / name, std::ios::binary | std::ios::trunc)
            .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }

    const std::filesystem::path path;
};

// The user of the core, who answers nothing. Status lines are worded as a front end would,
// so a line the core cannot word shows up.
class QuietUser final : public Prompter, public StatusSink, public Beeper {
public:
    void ShowMessageBox(std::u16string_view) override {}
    void ShowMessage(const StatusMessage& message, Milliseconds, bool) override {
        StatusText(message, kEnglish);
    }
    void ShowProgress(int, int) override {}
    void Beep(int, Milliseconds) override {}
};

}  // namespace vemo::fuzz
