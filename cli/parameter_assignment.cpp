#include "cli/parameter_assignment.h"

#include <cstdio>
#include <limits>

#include "link/device_model.h"
#include "params/device_text.h"
#include "params/integer_text.h"
#include "params/panel_fields.h"
#include "session/utf8.h"

namespace vemo {

namespace {

// The integer typed, with one beyond 32 bits taken as the nearest 32-bit value, so that it
// fails the field's range check with the range message rather than reading as no integer.
std::optional<std::int32_t> TypedInteger(std::u16string_view typed) {
    if (const std::optional<std::int32_t> number = ParseFieldInteger(typed)) {
        return number;
    }
    const LeadingInteger scanned = ScanLeadingInteger(typed);
    // What follows the digits must be what may follow any integer: blanks.
    if (!scanned.hasDigits || scanned.magnitude < kInt32MagnitudeLimit ||
        !ParseFieldInteger(u"0" + std::u16string(typed.substr(scanned.end)))) {
        return std::nullopt;
    }
    return scanned.negative ? std::numeric_limits<std::int32_t>::min()
                            : std::numeric_limits<std::int32_t>::max();
}

// The characters of `text` that the device cannot store, each once, as "U+65E5 (日)"; control
// characters by their code alone.
std::string CharactersNotStored(std::u16string_view text) {
    std::string named;
    std::u16string seen;
    for (std::size_t at = 0; at < text.size();) {
        // A character beyond U+FFFF is a surrogate pair, and is named whole.
        const bool pair = text[at] >= 0xD800 && text[at] <= 0xDBFF && at + 1 < text.size();
        const std::u16string_view character = text.substr(at, pair ? 2 : 1);
        at += character.size();
        if (IsDeviceCharacter(character[0]) || seen.find(character) != std::u16string::npos) {
            continue;
        }
        seen += character;
        const char32_t code =
            pair ? 0x10000 + ((character[0] - 0xD800) << 10) + (character[1] - 0xDC00)
                 : character[0];
        char number[16];
        std::snprintf(number, sizeof number, "U+%04X", static_cast<unsigned>(code));
        named += (named.empty() ? "" : ", ") + std::string(number);
        const bool control = code < 0x20 || (code >= 0x7F && code <= 0x9F);
        if (!control) {
            named += " (" + ToUtf8(character) + ")";
        }
    }
    return named;
}

}  // namespace

std::optional<AssignmentProblem> ParseAssignments(const std::vector<std::string>& operands,
                                                  std::uint8_t model, bool logoNameTaken,
                                                  std::vector<Assignment>& assignments) {
    for (const std::string& operand : operands) {
        const std::size_t equals = operand.find('=');
        if (equals == std::string::npos) {
            return AssignmentProblem{ExitCode::Usage, operand + ": write NAME=VALUE"};
        }
        const std::string name = operand.substr(0, equals);
        const ParameterInfo* info = FindParameter(name);
        if (info == nullptr) {
            return AssignmentProblem{ExitCode::Usage,
                                     "no parameter is called " + name + "; `vemo get` lists them"};
        }
        if (!info->ExistsOn(ModelOf(model))) {
            return AssignmentProblem{ExitCode::Usage, name + " does not exist on model " +
                                                          ModelText(ProfileOf(model).code)};
        }
        if (info->editing == Editing::Carried) {
            return AssignmentProblem{ExitCode::Usage,
                                     name + " is the device's own and is written back as read"};
        }
        if (info->editing == Editing::DefaultsOnly && !logoNameTaken) {
            return AssignmentProblem{ExitCode::Usage,
                                     name +
                                         " is taken only with set --defaults, which also "
                                         "sends the logo to the device"};
        }
        assignments.push_back({info, operand, operand.substr(equals + 1)});
    }
    return std::nullopt;
}

std::optional<AssignmentProblem> ApplyAssignment(const Assignment& assignment, bool lossy,
                                                 ParameterValues& values) {
    const ParameterInfo& info = *assignment.info;
    const std::optional<std::u16string> typed = FromUtf8(assignment.value);
    const auto refused = [&](const std::string& why) {
        return AssignmentProblem{ExitCode::ValueRefused, assignment.text + ": " + why};
    };
    if (!typed) {
        return refused("not valid UTF-8 text.");
    }
    if (info.kind == ParameterKind::List) {
        const std::vector<std::u16string> entries = ListEntries(info, values.model);
        const std::optional<std::int32_t> index = ListIndex(entries, *typed);
        if (!index) {
            return refused("choose one of " + ListChoices(entries) + ".");
        }
        info.NumberIn(values) = *index;
        if (info.number == &ParameterSet::DefaultCountry) {
            values.set.Country = *index;  // as picking a default country in the panel does
        }
        return std::nullopt;
    }
    // Numbers, slider positions and texts take the check of the panel's control, on a copy of
    // the values so a refused one changes nothing.
    ParameterValues checked = values;
    if (info.kind != ParameterKind::Text) {
        const std::optional<std::int32_t> number = TypedInteger(*typed);
        if (!number) {
            return refused(ToUtf8(kNotAnIntegerMessage));
        }
        info.NumberIn(checked) = *number;
    } else {
        if (const std::string notStored = CharactersNotStored(*typed);
            !notStored.empty() && !lossy) {
            return refused("the device cannot store " + notStored +
                           "; give --lossy to store such characters as \".\".");
        }
        info.TextIn(checked) = *typed;
    }
    if (const std::optional<InputProblem> problem = CheckValue(info, checked)) {
        return refused(ToUtf8(problem->message));
    }
    values = std::move(checked);
    return std::nullopt;
}

}  // namespace vemo
