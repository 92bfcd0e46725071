/*
 * Turns parameter values into text and JSON for the command line and list texts back into values.
 * ListEntries gives the model's list texts with their unit respelt. Output through DisplayValue
 * and JsonValue and input through ListIndex both use these entries, so what `get` shows, `set`
 * accepts. Matching ignores blanks and ASCII letter case, and a plain number also names a list
 * entry by index. Level values are shown together with the attenuation that LevelComplement gives
 * for them.
 */
#include "cli/parameter_values.h"

#include <algorithm>

#include "link/device_identity.h"
#include "params/output_level.h"
#include "session/utf8.h"
#include "storage/ascii_case.h"

namespace vemo {

namespace {

// An entry or a value as they are compared: without blanks, ASCII letters in one case.
std::u16string Normalised(std::u16string_view text) {
    // Every blank is dropped, inner ones too, so "8 Mhz", "8MHz" and "8  MHZ" come out the same.
    std::u16string out;
    for (char16_t c : text) {
        if (c != u' ') {
            out += FoldAscii(c);
        }
    }
    return out;
}

// A plain decimal number of a few digits, nothing around it.
std::optional<std::int32_t> SmallNumber(std::u16string_view text) {
    // At most six digits keeps the value at or below 999999, well inside int32. Signs, blanks and
    // empty text are refused; "012" gives 12.
    if (text.empty() || text.size() > 6) {
        return std::nullopt;
    }
    std::int32_t value = 0;
    for (char16_t c : text) {
        if (c < u'0' || c > u'9') {
            return std::nullopt;
        }
        value = value * 10 + (c - u'0');
    }
    return value;
}

// "8 Mhz" as "8 MHz": an entry whose words after the first end in the list's unit, in any
// letter case and spacing, with the unit as `vemo` spells it.
std::u16string SpeltWithUnit(std::u16string_view entry, std::string_view unit) {
    // Entry "320  Kb/s" with unit "kb/s": the first blank is at 3, and "  Kb/s" normalises like
    // "kb/s", so the result is "320 kb/s". An entry with no blank, or a list with no unit, comes
    // back unchanged.
    const std::size_t blank = entry.find(u' ');
    const std::u16string wideUnit(unit.begin(), unit.end());
    if (unit.empty() || blank == std::u16string_view::npos ||
        Normalised(entry.substr(blank)) != Normalised(wideUnit)) {
        return std::u16string(entry);
    }
    return std::u16string(entry.substr(0, blank)) + u" " + wideUnit;
}

std::string Quoted(std::u16string_view text) {
    // Quotes and backslashes are escaped after the conversion to UTF-8, so VEMO "1" shows as "VEMO
    // \"1\"".
    std::string out = "\"";
    for (char c : ToUtf8(text)) {
        if (c == '"' || c == '\\') {
            out += '\\';
        }
        out += c;
    }
    return out + "\"";
}

}  // namespace

std::vector<std::u16string> ListEntries(const ParameterInfo& info, std::uint8_t model) {
    std::vector<std::u16string> entries;
    for (std::u16string_view text : info.ListTextsOn(ModelOf(model))) {
        entries.push_back(SpeltWithUnit(text, info.unit));
    }
    return entries;
}

std::string DisplayValue(const ParameterInfo& info, const ParameterValues& values) {
    if (info.kind == ParameterKind::Text) {
        return Quoted(info.TextIn(values));
    }
    const std::int32_t value = info.NumberIn(values);
    const std::string number = std::to_string(value);
    if (info.kind == ParameterKind::List) {
        const std::vector<std::u16string> entries = ListEntries(info, values.model);
        // An index outside the list is shown with a note rather than refused, so a stored value
        // the list lacks still displays.
        if (value < 0 || static_cast<std::size_t>(value) >= entries.size()) {
            return number + " (not in the list)";
        }
        return ToUtf8(entries[static_cast<std::size_t>(value)]) + " (" + number + ")";
    }
    if (info.kind == ParameterKind::Level) {
        const std::int32_t attenuation = LevelComplement(value);
        // Without a minus sign when the attenuation is zero, so it shows "0 dB" rather than "-0
        // dB".
        return number + " (" + (attenuation == 0 ? "" : "-") + std::to_string(attenuation) + " dB)";
    }
    return info.unit.empty() ? number : number + " " + std::string(info.unit);
}

JsonObject JsonValue(const ParameterInfo& info, const ParameterValues& values) {
    JsonObject json;
    if (info.kind == ParameterKind::Text) {
        return json.String("value", info.TextIn(values));
    }
    const std::int32_t value = info.NumberIn(values);
    json.Number("value", value);
    if (info.kind == ParameterKind::List) {
        const std::vector<std::u16string> entries = ListEntries(info, values.model);
        // "text" is added only for an index within the list; "value" is always there.
        if (value >= 0 && static_cast<std::size_t>(value) < entries.size()) {
            json.String("text", entries[static_cast<std::size_t>(value)]);
        }
    }
    // A list's unit belongs to its texts, not to the index.
    if (!info.unit.empty() && info.kind != ParameterKind::List) {
        json.String("unit", info.unit);
    }
    return json;
}

bool SameValue(const ParameterInfo& info, const ParameterValues& a, const ParameterValues& b) {
    return info.kind == ParameterKind::Text ? info.TextIn(a) == info.TextIn(b)
                                            : info.NumberIn(a) == info.NumberIn(b);
}

std::optional<std::int32_t> ListIndex(std::span<const std::u16string> entries,
                                      std::u16string_view value) {
    // Entries "6 MHz", "7 MHz", "8 MHz": "8 mhz" matches text 2; "1" is below 3, so it is index 1;
    // "8" is no index, so it matches the leading number of entry 2. An index is tried before a
    // leading number, so "1" never means an entry that starts with 1.
    const std::u16string wanted = Normalised(value);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (Normalised(entries[i]) == wanted) {
            return static_cast<std::int32_t>(i);
        }
    }
    const std::optional<std::int32_t> number = SmallNumber(value);
    if (!number) {
        return std::nullopt;
    }
    if (static_cast<std::size_t>(*number) < entries.size()) {
        return number;
    }
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const std::u16string_view entry = entries[i];
        const std::u16string_view lead = entry.substr(0, entry.find(u' '));
        // `lead != entry` skips entries with no blank, whose whole text the text match has already
        // tried.
        if (lead != entry && SmallNumber(lead) == number) {
            return static_cast<std::int32_t>(i);
        }
    }
    return std::nullopt;
}

std::string ListChoices(std::span<const std::u16string> entries) {
    std::string text;
    for (const std::u16string& entry : entries) {
        text += (text.empty() ? "" : ", ") + ToUtf8(entry);
    }
    // The index range runs from 0 to one less than the number of entries; three entries give "0 to
    // 2".
    return text + " (or their index, 0 to " + std::to_string(entries.size() - 1) + ")";
}

}  // namespace vemo
