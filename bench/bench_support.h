#pragma once

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "firmware/md5.h"
#include "sim/sim_firmware.h"
#include "support/bytes.h"
#include "support/temp_folder.h"

namespace vemo::bench {

// The time the line needs for `bytes` bytes at 115200 baud, 10 bits a byte.
inline double LineSeconds(std::uint64_t bytes) {
    return static_cast<double>(bytes) * 10.0 / 115200.0;
}

// A model 0x78 package for the simulated device's two stock modules at `version`, in the
// folder of hardware version 3: firmware.cfg, its digest in extension.bin, and the modules,
// "VEMO" and the version byte followed by `systemSize` and `encoderSize` bytes in all.
inline void WritePackage(const std::filesystem::path& firmwareFolder, std::uint8_t version,
                         std::size_t systemSize, std::size_t encoderSize) {
    const std::filesystem::path package = firmwareFolder / "H3";
    const auto module = [&](std::size_t size, std::uint8_t seed) {
        std::vector<std::uint8_t> content = test::Pattern(size, seed);
        for (std::size_t i = 0; i < 4; ++i) {
            content[i] = static_cast<std::uint8_t>(kSimModuleIdentification >> (24 - 8 * i));
        }
        content[4] = version;
        return content;
    };
    const std::vector<std::uint8_t> system = module(systemSize, 1);
    const std::vector<std::uint8_t> encoder = module(encoderSize, 2);
    test::WriteFile(package / "system.bin", system);
    test::WriteFile(package / "encoder.bin", encoder);
    const std::string v = std::to_string(version);
    const std::string table = "768 4 4 1447382351 8 " + v + " L System system.bin " +
                              Md5Text(system) + "\r\n769 0 4 1447382351 4 " + v +
                              " - Encoder encoder.bin " + Md5Text(encoder) + "\r\n";
    const auto bytes = [](const std::string& text) {
        return std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
    };
    test::WriteText(package / "firmware.cfg", table);
    test::WriteText(package / "extension.bin", Md5Text(bytes(table)) + "\r\n");
}

inline double Seconds(const std::function<void()>& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// CPU time of the calling thread, to tell waiting from spinning.
inline double ThreadCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// One figure, one line: what was measured, the ratio, how it was made, and its goal.
inline void PrintFigure(const char* figure, double ratio, const std::string& detail,
                        const char* goal) {
    std::printf("%-50s %8.4g  (%s; goal %s)\n", figure, ratio, detail.c_str(), goal);
    std::fflush(stdout);
}

}  // namespace vemo::bench
