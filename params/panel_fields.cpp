/*
 * Moves values between the settings panel's controls and the members they edit, taking each
 * control's member, kind and range from the parameter catalogue. ReadControls walks
 * PanelParameters in reading order and stops at the first number field that does not parse. It
 * then runs the range and length checks in kChecks order, and only after they pass does it read
 * the Reference field and check it together with the EIT texts. ShowMembers writes every member
 * back into its control, and the parsing and formatting of the number fields and the level label
 * sit here too.
 */
#include "params/panel_fields.h"

#include <algorithm>
#include <array>
#include <limits>

#include "params/integer_text.h"
#include "params/output_level.h"
#include "params/panel_control_ids.h"

namespace vemo {

namespace {

using namespace panel_id;

// The panel reads its controls in this order, the Reference field last.
constexpr std::array kReadingOrder = {
    AudioCodecList,    VideoCodecList,
    EitNameField,      EitTextField,
    LightSlider,       ContrastSlider,
    SaturationSlider,  DefaultCountryList,
    StandardList,      PictureFormatList,
    ModeList,          LcnTypeList,
    ConstellationList, BandwidthList,
    CodeRateList,      GuardIntervalList,
    AudioBitrateList,  LevelSlider,
    FrequencyField,    TsIdField,
    VersionField,      OriginalNetworkIdField,
    NetworkIdField,    NetworkNameField,
    ServiceIdField,    ServiceNameField,
    LcnField,          PmtPidField,
    VideoPidField,     VideoBitrateField,
    AudioPidField,     ReferenceField,
};

// Checked after the reading, in this order; the Reference and EIT texts after the Reference
// has been read.
constexpr std::array kChecks = {
    FrequencyField,    TsIdField,      VersionField,     LevelSlider,     OriginalNetworkIdField,
    NetworkIdField,    ServiceIdField, LcnField,         PmtPidField,     VideoPidField,
    VideoBitrateField, AudioPidField,  NetworkNameField, ServiceNameField};
constexpr std::array kLateChecks = {ReferenceField, EitNameField, EitTextField};

// For ts-id, with range 0..65535, this gives "Enter an integer between 0 and 65535."
std::u16string RangeMessage(const ParameterInfo& info) {
    return u"Enter an integer between " + DecimalText(info.low) + u" and " +
           DecimalText(info.high) + u".";
}

std::u16string LengthMessage(const ParameterInfo& info) {
    return u"Enter no more than " + DecimalText(info.high) + u" characters.";
}

// Dereferences without a test, so every id passed must have a catalogue entry, as each id in
// kChecks and kLateChecks does; the first failure in list order is the one reported.
std::optional<InputProblem> FirstFailedCheck(std::span<const int> ids,
                                             const PanelMembers& members) {
    for (int id : ids) {
        if (std::optional<InputProblem> problem =
                CheckValue(*FindParameterOfControl(id), members)) {
            return problem;
        }
    }
    return std::nullopt;
}

// True when the control's value was taken; false for a field that holds no integer.
bool ReadControl(const ParameterInfo& info, const PanelControls& controls, PanelMembers& members) {
    switch (info.kind) {
        case ParameterKind::List:
            // A list with nothing selected (-1) leaves the member as it was and still counts as
            // read.
            if (const int selection = controls.Selection(info.controlId); selection >= 0) {
                info.NumberIn(members) = selection;
            }
            return true;
        case ParameterKind::Slider:
        case ParameterKind::Level:
            info.NumberIn(members) = controls.Position(info.controlId);
            return true;
        case ParameterKind::Number:
            // A field that does not parse leaves the member untouched and stops ReadControls at
            // this control.
            if (const std::optional<std::int32_t> value =
                    ParseFieldInteger(controls.Text(info.controlId))) {
                info.NumberIn(members) = *value;
                return true;
            }
            return false;
        case ParameterKind::Text:
            info.TextIn(members) = controls.Text(info.controlId);
            return true;
    }
    return true;
}

}  // namespace

std::span<const ParameterInfo* const> PanelParameters() {
    // Built once, on the first call, by looking up each control of kReadingOrder; every id there
    // has a catalogue entry, so no slot is null.
    static const std::array<const ParameterInfo*, kReadingOrder.size()> parameters = [] {
        std::array<const ParameterInfo*, kReadingOrder.size()> found{};
        std::transform(kReadingOrder.begin(), kReadingOrder.end(), found.begin(),
                       FindParameterOfControl);
        return found;
    }();
    return parameters;
}

std::optional<InputProblem> CheckValue(const ParameterInfo& info, const PanelMembers& members) {
    // Carried bytes and the logo name, which are not Panel-edited, pass without a check, and so do
    // lists.
    if (info.editing != Editing::Panel || info.kind == ParameterKind::List) {
        return std::nullopt;
    }
    if (info.kind == ParameterKind::Text) {
        // Compares the length in UTF-16 units against `high`: a 33-character service name exceeds
        // 32 and gets "Enter no more than 32 characters."
        if (info.TextIn(members).size() > static_cast<std::size_t>(info.high)) {
            return InputProblem{info.controlId, LengthMessage(info)};
        }
        return std::nullopt;
    }
    const std::int32_t value = info.NumberIn(members);
    // Sliders and the level go through the same range test as typed numbers.
    if (value < info.low || value > info.high) {
        return InputProblem{info.controlId, RangeMessage(info)};
    }
    return std::nullopt;
}

std::optional<InputProblem> ReadControls(const PanelControls& controls, PanelMembers& members) {
    const std::span<const ParameterInfo* const> read = PanelParameters();
    // Reads every parameter but the last, the Reference field; members already read stay written
    // when a later field fails.
    for (const ParameterInfo* info : read.first(read.size() - 1)) {
        if (!ReadControl(*info, controls, members)) {
            return InputProblem{info->controlId, std::u16string(kNotAnIntegerMessage)};
        }
    }
    if (std::optional<InputProblem> problem = FirstFailedCheck(kChecks, members)) {
        return problem;
    }
    // Reading a text cannot fail, so the result is not needed.
    ReadControl(*read.back(), controls, members);
    return FirstFailedCheck(kLateChecks, members);
}

void ShowMembers(const PanelMembers& members, PanelControls& controls) {
    for (const ParameterInfo* info : PanelParameters()) {
        switch (info->kind) {
            case ParameterKind::List:
                // An index the list lacks leaves it unselected, and ReadControls then keeps the
                // member's old value.
                controls.Select(info->controlId, info->NumberIn(members));
                break;
            case ParameterKind::Slider:
            case ParameterKind::Level:
                controls.SetPosition(info->controlId, info->NumberIn(members));
                break;
            case ParameterKind::Number:
                controls.SetText(info->controlId, DecimalText(info->NumberIn(members)));
                break;
            case ParameterKind::Text:
                controls.SetText(info->controlId, info->TextIn(members));
                break;
        }
    }
}

std::optional<std::int32_t> ParseFieldInteger(std::u16string_view text) {
    const LeadingInteger scanned = ScanLeadingInteger(text);
    std::size_t at = scanned.end;
    // Trailing blanks are skipped. Anything else left after the scanned integer keeps `at` short
    // of the end, so the text is rejected: "12a" gives nothing.
    while (at < text.size() && IsBlank(text[at])) {
        ++at;
    }
    // The sign is applied before the bounds test, so both int32 limits are checked on the signed
    // value.
    const std::int64_t value = scanned.negative ? -scanned.magnitude : scanned.magnitude;
    if (!scanned.hasDigits || at != text.size() ||
        value > std::numeric_limits<std::int32_t>::max() ||
        value < std::numeric_limits<std::int32_t>::min()) {
        return std::nullopt;
    }
    return static_cast<std::int32_t>(value);
}

std::u16string DecimalText(std::int32_t value) {
    // std::to_string yields only ASCII digits and '-', so widening each char gives the same text
    // in UTF-16.
    const std::string digits = std::to_string(value);
    return {digits.begin(), digits.end()};
}

std::u16string LevelText(std::int32_t levelPosition) {
    // Only full level is shown without a sign; every other position shows its LevelComplement
    // after a minus.
    if (levelPosition == kFullLevelPosition) {
        return u"0dB";
    }
    return u"-" + DecimalText(LevelComplement(levelPosition)) + u"dB";
}

}  // namespace vemo
