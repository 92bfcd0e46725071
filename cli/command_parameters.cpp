// get, set and diff: the parameter block of the device or of a configuration file.
#include <algorithm>
#include <array>
#include <optional>
#include <vector>

#include "cli/commands.h"
#include "cli/parameter_assignment.h"
#include "cli/parameter_file.h"
#include "cli/parameter_source.h"
#include "cli/parameter_values.h"
#include "link/device_identity.h"
#include "session/utf8.h"

namespace vemo {

namespace {

// The parameters named, or all of the model's when none is; Usage for a name that is none.
ExitCode ChooseParameters(CommandContext& context, std::uint8_t model,
                          const std::vector<std::string>& names,
                          std::vector<const ParameterInfo*>& chosen) {
    // An empty name list means every parameter the model has, in the order Parameters() gives
    // them. So get with no operands lists exactly what that model holds and nothing it lacks.
    if (names.empty()) {
        for (const ParameterInfo& info : Parameters()) {
            if (info.ExistsOn(ModelOf(model))) {
                chosen.push_back(&info);
            }
        }
        return ExitCode::Success;
    }
    // Names are checked in the order given, and the first unknown or foreign one stops the command
    // with Usage. Nothing is read for a line that names a bad parameter. A name given twice is
    // pushed twice and so listed twice in the text.
    for (const std::string& name : names) {
        const ParameterInfo* info = FindParameter(name);
        if (info == nullptr || !info->ExistsOn(ModelOf(model))) {
            return context.console.Fail(ExitCode::Usage, "no parameter " + name + " on model " +
                                                             ModelText(model) +
                                                             "; `vemo get` lists them");
        }
        chosen.push_back(info);
    }
    return ExitCode::Success;
}

void ShowParameters(CommandContext& context, const std::string& source,
                    const ParameterValues& values, const std::vector<const ParameterInfo*>& shown) {
    // Text and JSON are built in one pass over `shown`, so both keep its order: one "name = value"
    // line per parameter, and one member keyed by the name.
    std::string text;
    JsonObject parameters;
    for (const ParameterInfo* info : shown) {
        text += std::string(info->name) + " = " + DisplayValue(*info, values) + "\n";
        parameters.Object(info->name, JsonValue(*info, values));
    }
    context.console.Result(text, JsonObject()
                                     .String("type", "parameters")
                                     .String("source", source)
                                     .String("model", ModelText(values.model))
                                     .Object("parameters", parameters));
}

}  // namespace

ExitCode RunGet(CommandContext& context) {
    ParameterSource source(context);
    // The source is opened first because its model is what ChooseParameters checks each name
    // against.
    if (const ExitCode opened = source.Open(); opened != ExitCode::Success) {
        return opened;
    }
    ParameterValues values;
    std::vector<const ParameterInfo*> shown;
    if (const ExitCode chosen =
            ChooseParameters(context, source.Model(), context.line.operands, shown);
        chosen != ExitCode::Success) {
        return chosen;
    }
    // The values are read only after every name passed, so a mistyped name costs no device or file
    // read.
    if (const ExitCode read = source.Read(values); read != ExitCode::Success) {
        return read;
    }
    ShowParameters(context, source.Name(), values, shown);
    return ExitCode::Success;
}

ExitCode RunSet(CommandContext& context) {
    ParameterSource source(context);
    if (const ExitCode opened = source.Open(); opened != ExitCode::Success) {
        return opened;
    }
    std::vector<Assignment> assignments;
    // This is true when the target is a file or the write goes to the defaults. It only passes
    // through to ParseAssignments, which checks every operand against the model before anything is
    // read.
    const bool logoNameTaken = source.IsFile() || context.line.defaults;
    if (const std::optional<AssignmentProblem> problem =
            ParseAssignments(context.line.operands, source.Model(), logoNameTaken, assignments)) {
        return context.console.Fail(problem->code, problem->message);
    }
    ParameterValues values;
    if (const ExitCode read = source.Read(values); read != ExitCode::Success) {
        return read;
    }
    // `before` is the block as read. It is kept to find parameters that the write changed without
    // their being named.
    const ParameterValues before = values;
    // Assignments are applied in command-line order to the copy in memory, so a parameter assigned
    // twice ends with its later value. The first one that fails ends the command before Write,
    // leaving the source as it was.
    for (const Assignment& assignment : assignments) {
        if (const std::optional<AssignmentProblem> problem =
                ApplyAssignment(assignment, context.line.lossy, values)) {
            return context.console.Fail(problem->code, problem->message + " Nothing was written.");
        }
    }
    // `asked` holds the values as requested. Write takes `values` and may leave it altered, so
    // comparing with `asked` afterwards shows which named values did not stick.
    const ParameterValues asked = values;
    if (const ExitCode written = source.Write(values, context.line.defaults);
        written != ExitCode::Success) {
        return written;
    }
    // What was named, and whatever else changed on the way (the build's corrections).
    std::vector<const ParameterInfo*> shown;
    // Suppose a parameter is named as 7 and comes back from Write as 6. It is shown because it was
    // named, and it gets the note because 6 differs from the asked 7. An unnamed parameter whose
    // value moved from what was read is shown without a note.
    for (const ParameterInfo& info : Parameters()) {
        const bool named = std::any_of(assignments.begin(), assignments.end(),
                                       [&](const Assignment& a) { return a.info == &info; });
        if (info.ExistsOn(ModelOf(values.model)) && (named || !SameValue(info, before, values))) {
            shown.push_back(&info);
        }
        if (named && !SameValue(info, asked, values)) {
            context.console.Note("note: " + std::string(info.name) + " is " +
                                 DisplayValue(info, values) + ", not " + DisplayValue(info, asked) +
                                 ": the value was corrected on the way");
        }
    }
    ShowParameters(context, source.Name(), values, shown);
    if (context.line.defaults) {
        context.console.Note("stored as the device's defaults");
    }
    return ExitCode::Success;
}

ExitCode RunDiff(CommandContext& context) {
    const std::vector<std::string>& operands = context.line.operands;
    const GlobalOptions& global = context.line.global;
    // FILE against FILE2, against --file, or against the device.
    std::optional<std::filesystem::path> otherFile;
    // Two operands compare FILE with FILE2. With one operand, --file is the other side when it is
    // given, and the device otherwise. A second operand takes precedence over --file.
    if (operands.size() == 2) {
        otherFile = PathFromUtf8(operands[1]);
    } else if (global.file) {
        otherFile = global.file;
    }
    ParameterValues right;
    std::string rightName = "device";
    // The model starts from the global file-model option. Reading the device replaces it with the
    // device's own model; otherwise a model still unset is taken from the first file's name.
    std::optional<std::uint8_t> model = global.fileModel;
    // The device side is read before any file is settled, so its model governs how both files are
    // looked up and read.
    if (!otherFile) {
        ParameterSource device(context);
        if (const ExitCode opened = device.Open(); opened != ExitCode::Success) {
            return opened;
        }
        if (const ExitCode read = device.Read(right); read != ExitCode::Success) {
            return read;
        }
        model = device.Model();
    } else if (!model) {
        model = ModelOfFileName(operands[0]);
    }
    std::filesystem::path leftPath;
    // The left side is always operands[0]. It is settled only once the right side has fixed the
    // model.
    if (const ExitCode settled = SettleFile(context, PathFromUtf8(operands[0]), model, leftPath);
        settled != ExitCode::Success) {
        return settled;
    }
    if (otherFile) {
        std::filesystem::path rightPath;
        if (const ExitCode settled = SettleFile(context, *otherFile, model, rightPath);
            settled != ExitCode::Success) {
            return settled;
        }
        // The model is set before reading, so the file is parsed as a block of that model.
        right.model = *model;
        const FileResult rightRead = ReadParameterFile(rightPath, right);
        if (rightRead.outcome != FileOutcome::Loaded) {
            return context.console.Fail(ExitCode::FileError,
                                        ParameterFileProblem(rightRead, *model));
        }
        rightName = rightRead.path.string();
    }
    ParameterValues left;
    left.model = *model;
    const FileResult leftRead = ReadParameterFile(leftPath, left);
    if (leftRead.outcome != FileOutcome::Loaded) {
        return context.console.Fail(ExitCode::FileError, ParameterFileProblem(leftRead, *model));
    }
    const std::string leftName = leftRead.path.string();
    // The header follows the unified-diff convention: "---" is the left file ("from") and "+++" is
    // the right side ("to").
    std::string text = "--- " + leftName + "\n+++ " + rightName + "\n";
    JsonArray differences;
    int count = 0;
    // Only parameters that exist on the left model are compared. Each difference becomes a "name:
    // left -> right" line and one entry in the JSON array.
    for (const ParameterInfo& info : Parameters()) {
        if (!info.ExistsOn(ModelOf(left.model)) || SameValue(info, left, right)) {
            continue;
        }
        ++count;
        text += std::string(info.name) + ": " + DisplayValue(info, left) + " -> " +
                DisplayValue(info, right) + "\n";
        differences.Object(JsonObject()
                               .String("name", info.name)
                               .Object("from", JsonValue(info, left))
                               .Object("to", JsonValue(info, right)));
    }
    if (count == 0) {
        text += "no differences\n";
    }
    context.console.Result(text, JsonObject()
                                     .String("type", "diff")
                                     .String("from", leftName)
                                     .String("to", rightName)
                                     .String("model", ModelText(left.model))
                                     .Array("differences", differences));
    // A distinct exit code for "some differ" lets a script tell equal from unequal without parsing
    // the output.
    return count == 0 ? ExitCode::Success : ExitCode::Differences;
}

}  // namespace vemo
