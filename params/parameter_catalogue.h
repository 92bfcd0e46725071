#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "link/device_identity.h"
#include "params/parameter_set.h"

namespace vemo {

// How a parameter's value is given.
enum class ParameterKind {
    Number,  // decimal digits typed into a field, within the range
    Slider,  // a slider position within the range
    Level,   // the output level slider: a position within the range, 29 - the attenuation in dB
    List,    // the index of an entry of the model's list
    Text,    // typed text of at most `high` characters
};

// Who may change a parameter.
enum class Editing {
    Panel,         // the settings panel edits it, with its checks
    DefaultsOnly,  // the logo name: taken from the Logos list only when the defaults are stored
    Carried,       // the device's own byte: shown nowhere, written back as it was read
};

// A list's texts as the panel shows them, in the order of the indices the block carries.
using ListTexts = std::span<const std::u16string_view>;

// One parameter of the block, as both front ends know it.
struct ParameterInfo {
    // As `vemo` spells it: kebab-case.
    std::string_view name;
    ParameterKind kind = ParameterKind::Number;
    // The member it maps to: one of the ParameterSet or, for model 0x82's own fields, one of the
    // BlockImage; a number or a text.
    std::int32_t ParameterSet::*number = nullptr;
    std::u16string ParameterSet::*text = nullptr;
    std::int32_t BlockImage::*imageNumber = nullptr;
    std::u16string BlockImage::*imageText = nullptr;
    // The values the panel takes; for texts, the greatest length in `high`. Lists take the
    // indices of their texts, carried bytes whatever the device holds.
    std::int32_t low = 0;
    std::int32_t high = 0;
    // Of the value, or of the values a list's texts name; empty for none.
    std::string_view unit;
    // The control on the settings panel; 0 for none.
    int controlId = 0;
    Editing editing = Editing::Panel;
    // The one model whose block has the parameter; both when empty.
    std::optional<DeviceModel> onlyOn;
    // A list's texts where they are the same on every model ...
    ListTexts listTexts;
    // ... or, where the models differ, each model's own, by DeviceModel.
    std::array<ListTexts, kDeviceModelCount> modelListTexts{};

    bool ExistsOn(DeviceModel model) const { return !onlyOn || *onlyOn == model; }
    // The texts the list shows on `model`; empty for other kinds.
    ListTexts ListTextsOn(DeviceModel model) const;

    std::int32_t NumberIn(const PanelMembers& members) const;
    std::int32_t& NumberIn(PanelMembers& members) const;
    const std::u16string& TextIn(const PanelMembers& members) const;
    std::u16string& TextIn(PanelMembers& members) const;
};

// Every parameter, in the order of the ParameterSet and then model 0x82's own fields: the order
// `vemo get` shows them.
std::span<const ParameterInfo> Parameters();
const ParameterInfo* FindParameter(std::string_view name);
// The parameter a settings panel control shows; nothing for a control that shows none.
const ParameterInfo* FindParameterOfControl(int controlId);

}  // namespace vemo
