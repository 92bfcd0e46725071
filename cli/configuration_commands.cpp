// save, load and iq: the manufacturer's file buttons, from a terminal.
#include "cli/configuration_commands.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <span>
#include <system_error>

#include "cli/model_phrases.h"
#include "cli/parameter_file.h"
#include "platform/local_time.h"
#include "session/utf8.h"
#include "storage/configuration_file.h"
#include "storage/file_report.h"
#include "storage/iq_calibration_file.h"
#include "storage/iq_table_exchange.h"

namespace vemo {

namespace {

// "backup-20240131-142501.tmc", unique in the folder.
std::filesystem::path BackupName(const std::filesystem::path& folder,
                                 std::u16string_view extension) {
    // Local time at one-second resolution. Two backups within the same second would get the same
    // stamp, which the loop below resolves.
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    const std::tm local = LocalTime(now);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "backup-%Y%m%d-%H%M%S", &local);
    const auto named = [&](const std::string& name) {
        std::filesystem::path path = folder / name;
        path += std::u16string(extension);
        return path;
    };
    std::filesystem::path name = named(stamp);
    // Numbers are appended only while the name is taken. For example, a second backup in the same
    // second becomes backup-20240131-142501-2 plus the extension, and a third becomes -3.
    for (int n = 2; std::filesystem::exists(name); ++n) {
        name = named(std::string(stamp) + "-" + std::to_string(n));
    }
    return name;
}

// The folder backups go to, made when missing; FileError, said on the console, when it cannot be.
ExitCode MakeBackupFolder(CommandContext& context, std::filesystem::path& folder) {
    folder = ConfigFolder(context.startup.BaseDirectory) / "backup";
    std::error_code error;
    // The error_code overload reports failure instead of throwing. A folder that already exists is
    // not an error.
    std::filesystem::create_directories(folder, error);
    if (error) {
        return context.console.Fail(
            ExitCode::FileError,
            "cannot make the backup folder " + folder.string() + ": " + error.message());
    }
    return ExitCode::Success;
}

ExitCode ShowIqTable(CommandContext& context, const IqTable& table) {
    std::string text = "freq. MHz   dAmp   dPhi\n";
    JsonArray rows;
    // Only the used rows are listed. The widths 9, 6 and 6 keep the numbers right-aligned under
    // the header columns.
    for (const IqPoint& point : table.Used()) {
        char line[48];
        std::snprintf(line, sizeof line, "%9d %6d %6d\n", point.frequency, point.dAmp, point.dPhi);
        text += line;
        rows.Object(JsonObject()
                        .Number("frequency", point.frequency)
                        .Number("dAmp", point.dAmp)
                        .Number("dPhi", point.dPhi));
    }
    context.console.Result(text, JsonObject().String("type", "iq").Array("rows", rows));
    return ExitCode::Success;
}

ExitCode ReadIq(CommandContext& context, IqTableExchange& exchange, IqTable& table) {
    const IqReadOutcome outcome = exchange.ReadIqTable(table);
    // Check sees a failure only for NotOpened, when no exchange with the device took place. Any
    // other outcome short of Read means the device answered without a whole table, which is
    // reported as DeviceFailed.
    if (const ExitCode checked =
            context.device.Check(outcome != IqReadOutcome::NotOpened, "reading the IQ table");
        checked != ExitCode::Success) {
        return checked;
    }
    if (outcome != IqReadOutcome::Read) {
        return context.console.Fail(ExitCode::DeviceFailed,
                                    "the device sent no whole IQ calibration table");
    }
    return ExitCode::Success;
}

// Before a table from a file overwrites the device's: saves the device's own as an .iqc file
// under config/backup/, and says where.
ExitCode BackUpIqTable(CommandContext& context, IqTableExchange& exchange) {
    IqTable held;
    if (const ExitCode read = ReadIq(context, exchange, held); read != ExitCode::Success) {
        return read;
    }
    std::filesystem::path folder;
    if (const ExitCode made = MakeBackupFolder(context, folder); made != ExitCode::Success) {
        return made;
    }
    const FileResult saved =
        SaveIqCalibration(BackupName(folder, kIqCalibrationExtension), held, ReplaceNamedFile);
    if (saved.outcome != FileOutcome::Saved) {
        // The file report is given first, then the failure, so the console shows why before saying
        // that nothing was written.
        ReportFileResult(context.console, context.console, kIqCalibrationFiles, saved);
        return context.console.Fail(
            ExitCode::FileError, "cannot write " + saved.path.string() + "; nothing was written");
    }
    context.console.Note("the device's IQ calibration table was saved in " + saved.path.string());
    return ExitCode::Success;
}

}  // namespace

ExitCode SaveConfigurationFile(CommandContext& context, const ParameterValues& values,
                               const std::filesystem::path& file, std::filesystem::path& saved) {
    const FileResult result = SaveConfiguration(
        file, values.model,
        [&values] {
            // The block is built from a copy, so BuildBlockOf works on its own values and the
            // caller's `values` stays as passed.
            ParameterValues built = values;
            return BuildBlockOf(built);
        },
        ReplaceNamedFile);
    // `saved` is set even when saving failed, so the failure message and the caller can name the
    // path that was tried.
    saved = result.path;
    ReportFileResult(context.console, context.console, ConfigurationFiles(values.model), result);
    if (result.outcome != FileOutcome::Saved) {
        return context.console.Fail(ExitCode::FileError, "cannot write " + saved.string());
    }
    return ExitCode::Success;
}

ExitCode BackUpParameters(CommandContext& context, ParameterSource& source,
                          ParameterValues& values) {
    // The values read stay in `values` for the caller, who goes on to overwrite the source with
    // something else.
    if (const ExitCode read = source.Read(values); read != ExitCode::Success) {
        return read;
    }
    return SaveParameterBackup(context, values);
}

ExitCode SaveParameterBackup(CommandContext& context, const ParameterValues& values) {
    std::filesystem::path folder;
    if (const ExitCode made = MakeBackupFolder(context, folder); made != ExitCode::Success) {
        return made;
    }
    std::filesystem::path saved;
    if (const ExitCode written = SaveConfigurationFile(
            context, values, BackupName(folder, ConfigurationExtension(values.model)), saved);
        written != ExitCode::Success) {
        return written;
    }
    context.console.Note("the device's parameters were saved in " + saved.string());
    return ExitCode::Success;
}

ExitCode RunSave(CommandContext& context) {
    ParameterSource source(context);
    ParameterValues values;
    if (const ExitCode opened = source.Open(); opened != ExitCode::Success) {
        return opened;
    }
    if (const ExitCode read = source.Read(values); read != ExitCode::Success) {
        return read;
    }
    std::filesystem::path saved;
    // A relative file name is taken from the working directory; the model's extension is completed
    // by SaveConfiguration.
    if (const ExitCode written = SaveConfigurationFile(
            context, values, context.Resolve(PathFromUtf8(context.line.operands[0])), saved);
        written != ExitCode::Success) {
        return written;
    }
    context.console.Result("saved " + saved.string() + "\n",
                           JsonObject().String("type", "saved").String("file", saved.string()));
    return ExitCode::Success;
}

ExitCode RunLoad(CommandContext& context) {
    ParameterSource source(context);
    if (const ExitCode opened = source.Open(); opened != ExitCode::Success) {
        return opened;
    }
    // The file's block is taken over what the device holds, as the window's panel takes it;
    // the device's values are backed up only once the file proved loadable.
    ParameterValues held;
    // The model is set even when nothing is read, because `values` is copied from `held` and
    // LoadConfiguration checks the file against `values.model`.
    held.model = source.Model();
    const bool backUp = !context.line.noBackup;
    // With --no-backup the device is not read, so the file's block is parsed over values that hold
    // only the model.
    if (backUp) {
        if (const ExitCode read = source.Read(held); read != ExitCode::Success) {
            return read;
        }
    }
    ParameterValues values = held;
    const FileResult loaded =
        LoadConfiguration(context.Resolve(PathFromUtf8(context.line.operands[0])), values.model,
                          [&](std::span<const std::uint8_t> block) {
                              // The file's block is parsed by the source's exchange straight into
                              // the set and image of `values`. Whatever the block leaves out keeps
                              // what `held` had.
                              return source.Exchange().ParseBlock(block, values.set, values.image);
                          });
    ReportFileResult(context.console, context.console, ConfigurationFiles(values.model), loaded);
    if (const ExitCode checked = context.device.Check(true, "loading the configuration");
        checked != ExitCode::Success) {
        return checked;
    }
    // A file that did not load ends the command before the backup and before any write, so the
    // device is not touched.
    if (loaded.outcome != FileOutcome::Loaded) {
        return context.console.Fail(
            ExitCode::FileError,
            "cannot load " + loaded.path.string() + ": it cannot be read or holds no whole model " +
                ModelText(values.model) + " parameter block; nothing was written");
    }
    // The backup is saved only now, so a file that could not be loaded leaves no backup behind.
    if (backUp) {
        if (const ExitCode saved = SaveParameterBackup(context, held); saved != ExitCode::Success) {
            return saved;
        }
    }
    // The loaded block is stored as the defaults too unless --no-defaults was given; the result
    // line says which.
    const bool defaults = !context.line.noDefaults;
    if (const ExitCode written = source.Write(values, defaults); written != ExitCode::Success) {
        return written;
    }
    context.console.Result(
        "loaded " + loaded.path.string() + (defaults ? ", also as the defaults\n" : "\n"),
        JsonObject()
            .String("type", "loaded")
            .String("file", loaded.path.string())
            .Bool("defaults", defaults));
    return ExitCode::Success;
}

ExitCode RunIq(CommandContext& context) {
    if (const ExitCode connected = context.device.Connect(); connected != ExitCode::Success) {
        return connected;
    }
    CXmit& xmit = context.device.Xmit();
    // Asked for by name, so the manufacturer's marker file is not needed here.
    IqTableExchange exchange(xmit, /*manufacturerMode=*/true);
    // Available is false when this device has no table to exchange. The message names its model
    // and hardware next to those that do have one.
    if (!exchange.Available()) {
        const DeviceIdentity& identity = xmit.Identity();
        // Identify has been sent, so this is the device's answer, not a wrong command line.
        return context.console.Fail(ExitCode::DeviceFailed,
                                    "this device has no IQ calibration table: it is model " +
                                        ModelText(identity.ModelCode) + ", hardware " +
                                        std::to_string(identity.HardwareVersion) +
                                        WithModelPhrases("; the table exists on model {iq-model} "
                                                         "from hardware {iq-hardware}"));
    }
    // Only "show" works without a file. "save" reads from the device, and any other action is
    // handled as a load into the device.
    const std::string& action = context.line.operands[0];
    IqTable table;
    if (action == "show") {
        const ExitCode read = ReadIq(context, exchange, table);
        return read != ExitCode::Success ? read : ShowIqTable(context, table);
    }
    // The file operand is read only once the action is known to need one, so show needs a single
    // operand.
    const std::filesystem::path file = context.Resolve(PathFromUtf8(context.line.operands[1]));
    FileResult result;
    if (action == "save") {
        if (const ExitCode read = ReadIq(context, exchange, table); read != ExitCode::Success) {
            return read;
        }
        result = SaveIqCalibration(file, table, ReplaceNamedFile);
        ReportFileResult(context.console, context.console, kIqCalibrationFiles, result);
        if (result.outcome != FileOutcome::Saved) {
            return context.console.Fail(ExitCode::FileError,
                                        "cannot write " + result.path.string());
        }
    } else {
        // The file is loaded and checked before the backup and the write, so an unreadable file
        // changes nothing on the device.
        result = LoadIqCalibration(file, table);
        if (result.outcome != FileOutcome::Loaded) {
            ReportFileResult(context.console, context.console, kIqCalibrationFiles, result);
            return context.console.Fail(ExitCode::FileError,
                                        "cannot load " + result.path.string() +
                                            ": it cannot be read or is no whole IQ table");
        }
        // Unless --no-backup is given, the device's own table is saved first. A failed backup
        // stops the load before the write.
        if (!context.line.noBackup) {
            if (const ExitCode backedUp = BackUpIqTable(context, exchange);
                backedUp != ExitCode::Success) {
                return backedUp;
            }
        }
        // The write's own result goes to Check, so a rejected write is reported as a device
        // failure.
        if (const ExitCode checked =
                context.device.Check(exchange.WriteIqTable(table), "writing the IQ table");
            checked != ExitCode::Success) {
            return checked;
        }
        // As in the window: "Loaded to module" once the table went to the device.
        ReportFileResult(context.console, context.console, kIqCalibrationFiles, result);
    }
    // The row count comes from the table that was saved or written, counting its used rows only.
    const int rows = static_cast<int>(table.Used().size());
    context.console.Result(std::string(action == "save" ? "saved " : "loaded ") +
                               std::to_string(rows) + " rows " +
                               (action == "save" ? "to " : "from ") + result.path.string() + "\n",
                           JsonObject()
                               .String("type", action == "save" ? "saved" : "loaded")
                               .String("file", result.path.string())
                               .Number("rows", rows));
    return ExitCode::Success;
}

}  // namespace vemo
