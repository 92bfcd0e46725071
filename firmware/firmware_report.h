#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "firmware/firmware_problem.h"

namespace vemo {

// How far the model 0x82 image got.
enum class ImageTransfer {
    NotSent,       // no usable image, or none due
    BeginRefused,  // the device did not take the begin request: nothing was written
    ChunkRefused,  // a memory write was not taken; the rest was neither sent nor stored
    StoreRefused,  // every chunk went out, but the request to store them was not taken
    Stored,        // the device took the whole image and the request to store it
};

// A module write or verification.
enum class StepOutcome { NotRun, Succeeded, Failed };

// A usable line of the model 0x78 package and what became of it.
struct ModuleReport {
    std::string label;
    std::string fileName;
    std::uint16_t moduleId = 0;
    std::uint8_t version = 0;
    bool due = false;
    StepOutcome write = StepOutcome::NotRun;
    StepOutcome verify = StepOutcome::NotRun;  // only after a write that succeeded
    // Due, but not written: the runs before wrote it and the device still does not run it.
    bool doesNotTake = false;

    bool operator==(const ModuleReport&) const = default;
};

// The model 0x82 image the run chose and what became of it.
struct ImageReport {
    std::filesystem::path path;  // empty when no file carries a usable version
    int version = 0;             // 0: no usable image
    bool due = false;
    ImageTransfer transfer = ImageTransfer::NotSent;
    // Due, but not sent: the runs before sent it and the device still does not run it.
    bool doesNotTake = false;
};

// What one upgrade run found and did, for a front end to act on and word.
struct FirmwareReport {
    // The device was put into an upgrade: it was then restarted and the port closed.
    bool attempted = false;
    // The first problem with the files; a package problem left its line, or the whole table,
    // out of the run.
    FirmwareProblem problem = FirmwareProblem::None;
    ImageReport image;                  // the image form
    std::vector<ModuleReport> modules;  // the package form: the usable lines, in table order
    bool restartSent = false;
};

}  // namespace vemo
