#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "cli/json_line.h"
#include "params/parameter_catalogue.h"

namespace vemo {

// The parameters of one block as `vemo` shows and edits them: the settings panel's members
// (the ParameterSet and, on model 0x82, the block's own fields: codecs, EIT texts, logo name)
// and the model whose block they come from.
struct ParameterValues : PanelMembers {
    std::uint8_t model = 0;
};

// The texts of a list parameter on `model` as `vemo` writes them: the panel's, with the unit
// spelt as everywhere else in `vemo` ("8 MHz" for the panel's "8 Mhz", "320 kb/s" for
// "320  Kb/s"). Empty for other kinds.
std::vector<std::u16string> ListEntries(const ParameterInfo& info, std::uint8_t model);

// "8 MHz (2)", "498000 kHz", "\"VEMO 1\"": the value as `get` shows it.
std::string DisplayValue(const ParameterInfo& info, const ParameterValues& values);
// {"value": 2, "text": "8 MHz"}, {"value": 498000, "unit": "kHz"}, {"value": "VEMO 1"}.
JsonObject JsonValue(const ParameterInfo& info, const ParameterValues& values);
bool SameValue(const ParameterInfo& info, const ParameterValues& a, const ParameterValues& b);

// The index a list value names: the entry's text (letter case and spaces aside), its index,
// or the number the entry starts with ("8" for "8 MHz"). Nothing when it names no entry.
std::optional<std::int32_t> ListIndex(std::span<const std::u16string> entries,
                                      std::u16string_view value);

// "6 MHz, 7 MHz, 8 MHz (or their index, 0 to 2)": what a list parameter takes.
std::string ListChoices(std::span<const std::u16string> entries);

}  // namespace vemo
