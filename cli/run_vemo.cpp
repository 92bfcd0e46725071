/*
 * Runs one `vemo` invocation. RunVemo parses the arguments, takes the port from the environment
 * when the command line names none, and sets up the Console. In JSON mode it puts a "start" record
 * before everything and a "done" record with the exit code after. Run handles --version and help
 * first, then checks the command line and refuses file names that are not UTF-8. It then loads the
 * startup values from the base directory and passes a CommandContext to the command's runner.
 */
#include "cli/run_vemo.h"

#include <algorithm>
#include <map>

#include "cli/commands.h"
#include "session/product_version.h"
#include "session/utf8.h"

namespace vemo {

namespace {

using Runner = ExitCode (*)(CommandContext&);

const std::map<std::string, Runner>& Runners() {
    // Built on the first call; each key is the command word typed on the command line.
    static const std::map<std::string, Runner> runners = {
        {"scan", RunScan},       {"ports", RunPorts}, {"get", RunGet},
        {"set", RunSet},         {"diff", RunDiff},   {"firmware", RunFirmware},
        {"restart", RunRestart}, {"save", RunSave},   {"load", RunLoad},
        {"iq", RunIq},
    };
    return runners;
}

// Whether a file or folder name of the command line is no UTF-8 text. Such a name cannot be
// shown, completed or typed again alike on every system, so it is refused up front.
bool HasNameNotText(const CommandLine& line) {
    std::vector<std::string> names;
    // The base directory and --file, whichever were given.
    for (const auto& option : {line.global.baseDirectory, line.global.file}) {
        if (option) {
            names.push_back(option->string());
        }
    }
    // Every operand of these commands but iq's action is a file name.
    if (line.command == "save" || line.command == "load" || line.command == "diff" ||
        line.command == "iq") {
        // iq's first operand is its action, so it is skipped.
        const std::size_t first = line.command == "iq" ? 1 : 0;
        for (std::size_t i = first; i < line.operands.size(); ++i) {
            names.push_back(line.operands[i]);
        }
    }
    // FromUtf8 gives nothing for bytes that are not UTF-8, and one such name is enough to refuse.
    return std::ranges::any_of(names, [](const std::string& name) { return !FromUtf8(name); });
}

ExitCode Run(CliMachine& machine, Console& console, const CommandLine& line,
             const std::filesystem::path& workingDirectory) {
    if (line.version) {
        const std::string version(kProductVersion);
        console.Result("vemo " + version + "\n",
                       JsonObject().String("type", "version").String("version", version));
        return ExitCode::Success;
    }
    const bool helpCommand = line.command == "help";
    // Help comes three ways: --help with a command, "help TOPIC", or no command at all. An empty
    // topic stands for the general usage.
    if (line.help || helpCommand || line.command.empty()) {
        const std::string topic =
            helpCommand ? (line.operands.empty() ? "" : line.operands[0]) : line.command;
        const std::optional<std::string> usage = UsageText(topic);
        if (!usage) {
            return console.Fail(ExitCode::Usage, "unknown command " + topic);
        }
        // No command and no --help fails with the Usage exit code, but still shows the general
        // usage as a note.
        if (line.command.empty() && !line.help) {
            console.Fail(ExitCode::Usage, "no command given");
            console.Note(*usage);
            return ExitCode::Usage;
        }
        console.Result(*usage, JsonObject().String("type", "help").String("text", *usage));
        return ExitCode::Success;
    }
    std::string error;
    if (!CheckCommand(line, error)) {
        // The hint names the command only when it has usage text, as in "see vemo get --help".
        const std::string known = UsageText(line.command) ? line.command + " " : "";
        return console.Fail(ExitCode::Usage, error + "; see vemo " + known + "--help");
    }
    if (HasNameNotText(line)) {
        return console.Fail(ExitCode::FileError,
                            "a file name on the command line is not valid UTF-8 text; nothing "
                            "was read or written");
    }
    const auto runner = Runners().find(line.command);
    // An absolute --base-directory replaces the working directory, as path's operator/ does.
    StartupValues startup =
        LoadStartupValues(line.global.baseDirectory ? workingDirectory / *line.global.baseDirectory
                                                    : workingDirectory);
    // --language overrides the stored language before the console uses it.
    if (line.global.language) {
        startup.UiLanguage = *line.global.language;
    }
    console.SetLanguage(startup.UiLanguage);
    DeviceConnection device(machine, line.global, console);
    CommandContext context{line, console, startup, device, workingDirectory};
    return runner->second(context);
}

}  // namespace

int RunVemo(const std::vector<std::string>& args, CliMachine& machine, CliStreams streams,
            const std::filesystem::path& workingDirectory) {
    CommandLine line;
    std::string error;
    const bool parsed = ParseCommandLine(args, line, error);
    // --port and --simulate each say where the device is; the environment only fills in for them.
    if (line.global.ports.empty() && !line.global.simulateModel) {
        if (std::optional<std::string> port = machine.EnvironmentPort()) {
            line.global.ports.push_back(std::move(*port));
        }
    }
    Console console(streams, line.global.json, machine.Time());
    if (console.Json()) {
        console.Result("", JsonObject()
                               .String("type", "start")
                               .Number("version", kJsonFormatVersion)
                               .String("vemo", kProductVersion));
    }
    // A parse failure is reported through the console after the "start" record, so a JSON run
    // still gets both records.
    const ExitCode code = parsed ? Run(machine, console, line, workingDirectory)
                                 : console.Fail(ExitCode::Usage, error + "; see vemo --help");
    if (console.Json()) {
        console.Result("",
                       JsonObject().String("type", "done").Number("exit", static_cast<int>(code)));
    }
    return static_cast<int>(code);
}

}  // namespace vemo
