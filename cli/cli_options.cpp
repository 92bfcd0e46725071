/*
 * Turns the words after the program name into a CommandLine and then checks it against a table of
 * commands. ParseCommandLine handles only syntax: global options (some taking a value), command
 * flags in any position, a first bare word as the command and the later ones as operands.
 * CheckCommand runs after it and decides what the chosen command allows: which flags, how many
 * operands, and which actions and option pairs. UsageText builds the help screens from the same
 * table. Placeholders in braces are filled in only when a help text is asked for.
 */
#include "cli/cli_options.h"

#include <algorithm>
#include <array>
#include <span>
#include <string_view>

#include "cli/model_phrases.h"
#include "link/device_model.h"
#include "params/parameter_catalogue.h"
#include "session/option_argument.h"
#include "session/startup_values.h"
#include "session/utf8.h"

namespace vemo {

namespace {

// Each flag is its own power of two, so the flags a command accepts can be OR-ed into one
// CommandEntry::flags and tested with a single &.
enum Flag : unsigned {
    kAll = 1,
    kDefaults = 2,
    kForce = 4,
    kNoBackup = 8,
    kNoDefaults = 16,
    kLossy = 32,
    kIgnoreDigests = 64,
};

// A command option, the member it sets and the flag of the commands that take it (none for
// --help and --version, which every command takes).
struct CommandFlag {
    std::string_view name;
    // A pointer to a bool member, so one loop can both set a flag during parsing and read it back
    // during checking.
    bool CommandLine::*member;
    unsigned flag;
};

// The names are all different, so order decides only which error CheckCommand reports first when
// several flags are wrong. A flag value of 0 means every command accepts it.
constexpr std::array<CommandFlag, 9> kCommandFlags = {{
    {"--all", &CommandLine::all, kAll},
    {"--defaults", &CommandLine::defaults, kDefaults},
    {"--force", &CommandLine::force, kForce},
    {"--ignore-digests", &CommandLine::ignoreDigests, kIgnoreDigests},
    {"--no-backup", &CommandLine::noBackup, kNoBackup},
    {"--no-defaults", &CommandLine::noDefaults, kNoDefaults},
    {"--lossy", &CommandLine::lossy, kLossy},
    {"--help", &CommandLine::help, 0},
    {"--version", &CommandLine::version, 0},
}};

// flags holds the Flag bits the command accepts; minOperands and maxOperands bound the words after
// the command name; usage is its help text, which may hold placeholders.
struct CommandEntry {
    std::string_view name;
    unsigned flags;
    std::size_t minOperands;
    std::size_t maxOperands;
    std::string_view usage;
};

// A bound that no real command line reaches, standing for "any number" of operands.
constexpr std::size_t kAny = 10000;

// {languages} is filled in by this file's HelpText; the other placeholders are filled in by
// WithModelPhrases.
constexpr std::string_view kGeneralUsage =
    "usage: vemo [global options] COMMAND [arguments]\n"
    "\n"
    "Commands (`vemo COMMAND --help` tells more):\n"
    "  scan [--all]            find the device; show its port, model and versions\n"
    "  ports                   list the ports the scan tries and where the device answered\n"
    "  get [NAME...]           show the parameters, all or those named\n"
    "  set NAME=VALUE...       change parameters and show what the device now holds\n"
    "  save FILE               save the device's parameters as a configuration file\n"
    "  load FILE               write a configuration file to the device, also as defaults\n"
    "  diff FILE [FILE2]       how a configuration file differs from the device or FILE2\n"
    "  iq show|save|load       the IQ calibration table (model {iq-model}, hardware {iq-hardware} "
    "or later)\n"
    "  firmware check|update   what a firmware update would do; do it\n"
    "  firmware verify         compare the device's firmware modules with their files\n"
    "  restart                 restart the device\n"
    "\n"
    "Global options:\n"
    "  --port PORT       the port to use; no other port is opened (repeatable: tried in\n"
    "                    order). Without it, every serial port of the machine is scanned.\n"
    "                    PORT is a serial device, or a device server's socket://HOST:PORT\n"
    "                    (raw TCP) or rfc2217://HOST:PORT (Telnet, sets the line to 115200\n"
    "                    8N1). Neither is encrypted or authenticated: across an untrusted\n"
    "                    network, use a VPN or an SSH tunnel\n"
    "  --simulate MODEL  use a simulated device of model {models} instead\n"
    "  --base-dir DIR    where config/, logos/ and firmware/ are (default: working directory)\n"
    "  --lang CODE       language of the device's status texts: {languages}\n"
    "                    (default: the first line of pref.txt in the base directory)\n"
    "  --json            one JSON object a line on standard output, progress included;\n"
    "                    json.md in /usr/share/doc/vemo-panel describes each record\n"
    "  --trace           every frame sent and received, time-stamped, on standard error\n"
    "  --file FILE       get, set and diff work on this configuration file, not a device\n"
    "  --model MODEL     the model of --file or of diff's files, {models} (default:\n"
    "                    from the extension, {extensions})\n"
    "  --version         print the version and exit\n"
    "A value may also follow its option after \"=\": --port=PORT. VEMO_PORT in the\n"
    "environment names the port when there is no --port.\n"
    "\n"
    "Exit status: 0 success (diff: no differences), 1 diff found differences, 2 usage error,\n"
    "3 no device found, 4 the device refused or went silent, 5 file error, 6 a value refused by\n"
    "the checks, 7 firmware update failed.\n";

// The operand counts here are rough bounds only: iq takes 1 to 2 words and firmware exactly 1, and
// CheckCommand then checks each action's own count.
constexpr std::array kCommands = {
    CommandEntry{"scan", kAll, 0, 0,
                 "usage: vemo scan [--all]\n"
                 "  Finds the device with the window's scan (only the --port ports, if given) and\n"
                 "  shows its port, model, software and hardware versions.\n"
                 "  --all  list every device that answers, on every port scanned\n"},
    CommandEntry{"ports", 0, 0, 0,
                 "usage: vemo ports\n"
                 "  Lists the ports the scan tries, by the numbers the scan gives them (only the\n"
                 "  --port ports, if given), with what the system says about each: description,\n"
                 "  manufacturer, USB vendor and product ids, serial number. Then scans them as\n"
                 "  scan does and marks the port the device answered on.\n"},
    CommandEntry{"get", 0, 0, kAny,
                 "usage: vemo get [NAME...]\n"
                 "  Reads the parameter block and shows the parameters, all or those named, with\n"
                 "  their units and list texts. With --file, shows a configuration file's.\n"
                 "  Parameters:\n"
                 "{parameter-names}"},
    CommandEntry{
        "set", kDefaults | kLossy, 0, kAny,
        "usage: vemo set [--defaults] [--lossy] NAME=VALUE...\n"
        "  Reads the block, changes the named parameters with the settings panel's\n"
        "  checks, writes it, reads it back and shows what the device now holds. A list\n"
        "  parameter takes its text (8MHz, 64-QAM) or its index. Nothing is written when\n"
        "  a value is refused.\n"
        "  --defaults  also store the result as the device's defaults (on model {logo-model}\n"
        "              with the logo named by logo-name, from logos/; the device restarts)\n"
        "  --lossy     store characters that the device cannot store in a text as \".\"\n"
        "              (without it, such a text is refused)\n"
        "  With --file, edits a configuration file in place instead.\n"
        "  Parameters:\n"
        "{parameter-names}"},
    CommandEntry{"save", 0, 1, 1,
                 "usage: vemo save FILE\n"
                 "  Saves the device's parameters as a configuration file, as the window's SAVE\n"
                 "  does: {extensions-by-model} is added unless FILE ends\n"
                 "  with it.\n"},
    CommandEntry{"load", kNoBackup | kNoDefaults, 1, 1,
                 "usage: vemo load [--no-defaults] [--no-backup] FILE\n"
                 "  Writes a configuration file to the device and stores it as its defaults, as\n"
                 "  the window's LOAD does. First saves the device's parameters under\n"
                 "  config/backup/ in the base directory.\n"
                 "  --no-defaults  write the current parameters only\n"
                 "  --no-backup    do not save the device's parameters first\n"},
    CommandEntry{
        "diff", 0, 1, 2,
        "usage: vemo diff FILE [FILE2]\n"
        "  Shows, parameter by parameter, how configuration file FILE differs from the\n"
        "  device (or from FILE2, or from --file). Exits 1 when they differ, 0 when not.\n"},
    CommandEntry{
        "iq", kNoBackup, 1, 2,
        "usage: vemo iq show | iq save FILE | iq load [--no-backup] FILE\n"
        "  The IQ calibration table of model {iq-model} from hardware version {iq-hardware}:\n"
        "  show  read it from the device\n"
        "  save  read it from the device into an .iqc file\n"
        "  load  write an .iqc file to the device; first saves the device's table under\n"
        "        config/backup/ in the base directory (not with --no-backup)\n"},
    CommandEntry{
        "firmware", kForce | kNoBackup | kIgnoreDigests, 1, 1,
        "usage: vemo firmware check [--force] [--ignore-digests]\n"
        "       vemo firmware update [--force] [--ignore-digests] [--no-backup]\n"
        "       vemo firmware verify [--ignore-digests]\n"
        "  check   what an update would write, from the firmware/ folder of the base\n"
        "          directory, as the window decides it when it connects\n"
        "  update  write it, restart the device, find it again and check its version,\n"
        "          writing once more if the device still asks for it; before the first\n"
        "          write, saves the device's parameters under config/backup/\n"
        "  verify  read every module of a model {module-model} package back from the\n"
        "          device and compare it whole with its file\n"
        "  --force           rewrite the firmware whatever its version, as \"Firm. Reload\"\n"
        "                    does; the digests are still checked\n"
        "  --ignore-digests  accept package files that do not match their digests, as\n"
        "                    \"Firm. Reload\" does. Risky: a damaged or altered module is\n"
        "                    then written as it is and can leave the device unable to\n"
        "                    start\n"
        "  --no-backup       do not save the device's parameters first\n"},
    CommandEntry{"restart", 0, 0, 0, "usage: vemo restart\n  Restarts the device.\n"},
    CommandEntry{"help", 0, 0, 1, "usage: vemo help [COMMAND]\n"},
};

// A linear search; a name not in the table, the empty name included, gives nullptr.
const CommandEntry* FindCommand(std::string_view name) {
    const auto it = std::find_if(kCommands.begin(), kCommands.end(),
                                 [name](const CommandEntry& entry) { return entry.name == name; });
    return it == kCommands.end() ? nullptr : &*it;
}

// The code is upper-cased first, so "de" and "DE" give the same result. The cast to unsigned char
// keeps toupper defined for bytes above 127. `language` is changed only on success.
bool ParseLanguage(std::string code, int& language) {
    std::transform(code.begin(), code.end(), code.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    const std::optional<int> known = LanguageFromCode(code);
    if (known) {
        language = *known;
    }
    return known.has_value();
}

// The global options that take a value; every other option is a flag.
constexpr std::array<std::string_view, 6> kWithValue = {"--port", "--base-dir", "--lang",
                                                        "--file", "--simulate", "--model"};

// Used twice: to decide whether an option takes its value, and to refuse "=value" on flags.
bool TakesValue(std::string_view name) {
    return std::find(kWithValue.begin(), kWithValue.end(), name) != kWithValue.end();
}

// A global option and its value (after "=" or at `i + 1`); `taken` false when `option` is none.
bool TakeGlobal(const OptionArgument& option, const std::vector<std::string>& args, std::size_t& i,
                GlobalOptions& global, std::string& error, bool& taken) {
    // Returns false only after setting `error`. When it returns true with `taken` false, the
    // caller tries the command flags next.
    const std::string& arg = option.name;
    taken = true;
    if (arg == "--json" || arg == "--trace") {
        (arg == "--json" ? global.json : global.trace) = true;
        return true;
    }
    if (!TakesValue(arg)) {
        taken = false;
        return true;
    }
    // An empty value is refused like a missing one, so both "--port=" and "--port ''" give "--port
    // needs a value".
    const std::optional<std::string> given = TakeOptionValue(option, args, i);
    if (!given || given->empty()) {
        error = arg + " needs a value";
        return false;
    }
    const std::string& value = *given;
    if (arg == "--port") {
        // Repeated --port options append in order, and that order is the order in which they are
        // tried.
        global.ports.push_back(value);
    } else if (arg == "--base-dir") {
        global.baseDirectory = PathFromUtf8(value);
    } else if (arg == "--file") {
        global.file = PathFromUtf8(value);
    } else if (arg == "--lang") {
        int language = 0;
        if (!ParseLanguage(value, language)) {
            error = "--lang takes " + LanguageCodesText() + ", not " + value;
            return false;
        }
        global.language = language;
    } else {
        std::uint8_t model = 0;
        if (!ParseModelCode(value, model)) {
            error = arg + " takes " + KnownModelsText(" or ") + ", not " + value;
            return false;
        }
        (arg == "--simulate" ? global.simulateModel : global.fileModel) = model;
    }
    return true;
}

// Only --help has a short form, -h. All other flags match their long names exactly.
bool TakeCommandFlag(const std::string& arg, CommandLine& line) {
    for (const auto& [name, member, flag] : kCommandFlags) {
        if (arg == name) {
            line.*member = true;
            return true;
        }
    }
    if (arg == "-h") {
        line.help = true;
        return true;
    }
    return false;
}

}  // namespace

// Options may come before or after the command, because every dash word is tried as a global
// option first and then as a command flag. After "--", every word, even one with a dash, becomes
// the command or an operand. A lone "-" has size 1, so it is never an option.
bool ParseCommandLine(const std::vector<std::string>& args, CommandLine& line, std::string& error) {
    bool optionsEnded = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (!optionsEnded && arg == "--") {
            optionsEnded = true;
            continue;
        }
        if (!optionsEnded && arg.size() > 1 && arg[0] == '-') {
            const OptionArgument option = SplitOption(arg);
            bool taken = false;
            if (!TakeGlobal(option, args, i, line.global, error, taken)) {
                return false;
            }
            // Example: "--force" is not a global option, so TakeGlobal sets taken to false, and
            // then TakeCommandFlag sets line.force.
            if (!taken && !TakeCommandFlag(option.name, line)) {
                error = "unknown option " + option.name;
                return false;
            }
            // Checked after the option has been taken, so "--json=1" first sets json and only then
            // fails with "--json takes no value".
            if (option.inlineValue && !TakesValue(option.name)) {
                error = option.name + " takes no value";
                return false;
            }
            continue;
        }
        if (line.command.empty()) {
            line.command = arg;
        } else {
            line.operands.push_back(arg);
        }
    }
    return true;
}

namespace {

// Every parameter's name, comma-separated in lines that fit a terminal's 80 columns.
std::string ParameterNamesText() {
    // 78 leaves room under an 80-column terminal.
    constexpr std::size_t kWidth = 78;
    constexpr std::string_view kIndent = "    ";
    std::string text;
    std::string line(kIndent);
    const std::span<const ParameterInfo> parameters = Parameters();
    for (std::size_t i = 0; i < parameters.size(); ++i) {
        const std::string name =
            std::string(parameters[i].name) + (i + 1 < parameters.size() ? "," : "");
        // A line is wrapped only when it already holds a name, so a name longer than the width
        // sits alone on its line rather than leaving an empty line behind.
        if (line.size() > kIndent.size() && line.size() + 1 + name.size() > kWidth) {
            text += line + "\n";
            line = kIndent;
        }
        // A space goes before each name except the first on a line. The comma was already added to
        // every name but the last.
        line += (line.size() > kIndent.size() ? " " : "") + name;
    }
    // The last, unfinished line is always added; with no parameters the result is just the indent
    // and a newline.
    return text + line + "\n";
}

// Replaces only the first occurrence, and leaves the text unchanged when the placeholder is
// absent.
void Fill(std::string& text, std::string_view placeholder, const std::string& value) {
    if (const std::size_t at = text.find(placeholder); at != std::string::npos) {
        text.replace(at, placeholder.size(), value);
    }
}

// A usage text with the models filled in from their profiles, the languages from their table
// and the parameter names from the catalogue.
std::string HelpText(std::string_view usage) {
    std::string text = WithModelPhrases(usage);
    Fill(text, "{languages}", LanguageCodesText());
    Fill(text, "{parameter-names}", ParameterNamesText());
    return text;
}

}  // namespace

// An empty command gives the general help. An unknown command gives nothing, so the caller can
// report the name.
std::optional<std::string> UsageText(const std::string& command) {
    if (command.empty()) {
        return HelpText(kGeneralUsage);
    }
    const CommandEntry* entry = FindCommand(command);
    if (entry == nullptr) {
        return std::nullopt;
    }
    return HelpText(entry->usage);
}

// Each failure sets `error` and returns at the first problem found. The order below is the order
// in which errors are reported.
bool CheckCommand(const CommandLine& line, std::string& error) {
    const CommandEntry* entry = FindCommand(line.command);
    if (entry == nullptr) {
        error = line.command.empty() ? "no command given" : "unknown command " + line.command;
        return false;
    }
    for (const auto& [name, member, flag] : kCommandFlags) {
        // Example: "restart --force": the restart entry has flags 0, so kForce & 0 is 0 and the
        // error is "restart does not take --force". --help and --version have flag 0 and so pass
        // every command.
        if (line.*member && flag != 0 && (entry->flags & flag) == 0) {
            error = line.command + " does not take " + std::string(name);
            return false;
        }
    }
    const std::size_t count = line.operands.size();
    if (count < entry->minOperands || count > entry->maxOperands) {
        error = "wrong number of arguments for " + line.command;
        return false;
    }
    // The table allows set with no operands only so that "set --defaults" alone can work.
    if (line.command == "set" && count == 0 && !line.defaults) {
        error = "set needs NAME=VALUE";
        return false;
    }
    if (line.command == "iq") {
        // operands[0] exists here because the table's minimum of 1 operand for iq has already been
        // checked.
        const std::string& action = line.operands[0];
        const bool withFile = action == "save" || action == "load";
        // show must come alone and save or load must have a FILE. Example: "iq show x" has count 2
        // with withFile false, so it is refused.
        if ((action != "show" && !withFile) || (withFile != (count == 2))) {
            error = "iq takes show, save FILE or load FILE";
            return false;
        }
        if (line.noBackup && action != "load") {
            error = "--no-backup goes with iq load";
            return false;
        }
    }
    if (line.command == "firmware") {
        // operands[0] exists because the firmware entry requires exactly one operand.
        const std::string& action = line.operands[0];
        if (action != "check" && action != "update" && action != "verify") {
            error = "firmware takes check, update or verify";
            return false;
        }
        if (line.force && action == "verify") {
            error = "--force goes with firmware check and update";
            return false;
        }
        if (line.noBackup && action != "update") {
            error = "--no-backup goes with firmware update";
            return false;
        }
    }
    // These three commands are the only ones that can work on a configuration file instead of a
    // device.
    const bool worksOnFiles =
        line.command == "get" || line.command == "set" || line.command == "diff";
    if (line.global.file && !worksOnFiles) {
        error = "--file goes with get, set and diff only";
        return false;
    }
    if (line.global.file && line.defaults) {
        error = "--defaults needs a device, not --file";
        return false;
    }
    // diff may take --model without --file, because it applies to the files diff is given.
    if (line.global.fileModel && !line.global.file && line.command != "diff") {
        error = "--model goes with --file or diff";
        return false;
    }
    return true;
}

}  // namespace vemo
