/*
 * Decides where get, set, diff and load take the parameters from and put them. With --file,
 * SettleFile fixes the model and the path; otherwise Open connects and builds a ParameterExchange
 * over the device's Xmit. Open must run and succeed before Read or Write, which go by model_ and
 * by file_ or exchange_. Every successful Write ends with a Read, so `values` then holds what the
 * file or device really kept. On a device, a store of the defaults can follow the write of the
 * current block.
 */
#include "cli/parameter_source.h"

#include <array>

#include "cli/parameter_file.h"
#include "link/device_model.h"
#include "params/parameter_block.h"
#include "session/utf8.h"
#include "storage/default_store.h"
#include "storage/logo_files.h"

namespace vemo {

// A --model that was given wins over the extension: "x.tmc" without --model is for 0x78, and
// "x.tmc" with --model 0x82 is refused. A name with no known extension passes only when a model
// was given, and `path` is set only on success.
ExitCode SettleFile(CommandContext& context, const std::filesystem::path& named,
                    std::optional<std::uint8_t>& model, std::filesystem::path& path) {
    const std::optional<std::uint8_t> namedModel = ModelOfFileName(named);
    if (!model) {
        model = namedModel;
    }
    if (!model) {
        return context.console.Fail(ExitCode::Usage, "say which model " + named.string() +
                                                         " is for with --model " +
                                                         KnownModelsText(" or "));
    }
    if (namedModel && namedModel != model) {
        return context.console.Fail(ExitCode::Usage,
                                    named.string() + " is a model " + ModelText(*namedModel) +
                                        " file; this takes a model " + ModelText(*model) + " one");
    }
    path = context.Resolve(named);
    return ExitCode::Success;
}

ExitCode ParameterSource::Open() {
    // Whether --file was given decides between file and device for the whole command.
    if (const std::optional<std::filesystem::path>& file = context_.line.global.file) {
        std::optional<std::uint8_t> model = context_.line.global.fileModel;
        const ExitCode settled = SettleFile(context_, *file, model, file_);
        // When the model cannot be settled, model_ becomes 0; the caller must stop on the returned
        // code.
        model_ = model.value_or(0);
        return settled;
    }
    if (const ExitCode connected = context_.device.Connect(); connected != ExitCode::Success) {
        return connected;
    }
    CXmit& xmit = context_.device.Xmit();
    model_ = xmit.Identity().ModelCode;
    // exchange_ exists only on this path; Exchange(), Read, Write and the defaults store
    // dereference it on a device.
    exchange_.emplace(xmit, context_.console, context_.console);
    return ExitCode::Success;
}

ExitCode ParameterSource::Read(ParameterValues& values) {
    // Set before reading, so the file parser decodes the block of the model that was settled.
    values.model = model_;
    if (IsFile()) {
        const FileResult read = ReadParameterFile(file_, values);
        // file_ takes the completed name even when the read fails, so Name() and later messages
        // show the path that was actually tried.
        file_ = read.path;
        if (read.outcome != FileOutcome::Loaded) {
            return context_.console.Fail(ExitCode::FileError,
                                         ParameterFileProblem(read, values.model));
        }
        return ExitCode::Success;
    }
    const BlockOutcome outcome = exchange_->ReadParameterBlock(values.set, values.image);
    // Whether anything arrived goes to the device's Check, which gives the exit code for a reply
    // that never came.
    if (const ExitCode checked =
            context_.device.Check(outcome != BlockOutcome::NotReceived, "reading the parameters");
        checked != ExitCode::Success) {
        return checked;
    }
    // Something arrived, but not a whole block with its signature; which of the two it was picks
    // the message.
    if (outcome != BlockOutcome::Complete) {
        return context_.console.Fail(ExitCode::DeviceFailed,
                                     outcome == BlockOutcome::BadSignature
                                         ? "the device's parameter block has no signature"
                                         : "the device sent only part of its parameter "
                                           "block");
    }
    return ExitCode::Success;
}

ExitCode ParameterSource::Write(ParameterValues& values, bool defaults) {
    if (IsFile()) {
        const FileResult written = WriteParameterFile(file_, values);
        if (written.outcome != FileOutcome::Saved) {
            return context_.console.Fail(ExitCode::FileError,
                                         ParameterFileProblem(written, values.model));
        }
        // Reading the saved file back shows what the file now holds, with the corrections the
        // build made.
        return Read(values);
    }
    if (const ExitCode written = WriteCurrent(values); written != ExitCode::Success) {
        return written;
    }
    // A plain set or load stops after the current block.
    if (!defaults) {
        return ExitCode::Success;
    }
    // Runs only after the current block was accepted and read back, so the defaults are built from
    // the values the device now holds.
    if (const ExitCode stored = StoreDefaultParameters(values); stored != ExitCode::Success) {
        return stored;
    }
    SignalDefaultsStored(context_.console);
    return ExitCode::Success;
}

// Same text as the file's NotBuilt message, but with the exit code for a refused value rather than
// a file error.
ExitCode ParameterSource::BlockTooLong() {
    return context_.console.Fail(ExitCode::ValueRefused,
                                 "the parameters do not fit in one block; shorten the texts");
}

ExitCode ParameterSource::WriteCurrent(ParameterValues& values) {
    const std::vector<std::uint8_t> block = BuildBlockOf(values);
    if (block.empty()) {
        return BlockTooLong();
    }
    // Goes to the current slot only; the default slot is written by StoreDefaultParameters.
    const bool accepted = exchange_->WriteParameterBlock(ParameterSlot::Current, block);
    if (const ExitCode checked = context_.device.Check(accepted, "writing the parameters");
        checked != ExitCode::Success) {
        return checked;
    }
    return Read(values);
}

ExitCode ParameterSource::StoreDefaultParameters(ParameterValues& values) {
    // The values just read back are those the window's panel would build from.
    const DefaultsOutcome outcome = vemo::StoreDefaultParameters(
        *exchange_, context_.device.Xmit(), context_.startup.BaseDirectory, values.image.LogoName,
        [&values] { return BuildBlockOf(values); });
    // `built` is false when the builder returned an empty block.
    if (!outcome.built) {
        return BlockTooLong();
    }
    // The step named in the message depends on whether this store restarts the device.
    if (const ExitCode checked = context_.device.Check(
            outcome.accepted,
            outcome.restarting ? "storing the defaults" : "writing the default parameters");
        checked != ExitCode::Success) {
        return checked;
    }
    // Without a restart the device is still up and is read back as usual.
    if (!outcome.restarting) {
        return Read(values);
    }
    // The next command finds the device up again.
    if (const std::optional<std::string> failure = context_.device.FindAfterRestart()) {
        return context_.console.Fail(ExitCode::DeviceFailed,
                                     *failure + " after storing its defaults and restarting");
    }
    // `logo` is set only when a logo transfer was tried. A logo that was not sent gives a note
    // rather than a failure, so the command still succeeds.
    if (outcome.logo && *outcome.logo != FileTransfer::Sent) {
        context_.console.Note(
            "note: no logo was sent: \"" + ToUtf8(values.image.LogoName) + "\" is not a file in " +
            LogoFolder(context_.startup.BaseDirectory).string() + " or the device did not take it");
    }
    return ExitCode::Success;
}

}  // namespace vemo
