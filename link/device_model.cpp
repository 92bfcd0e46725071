/*
 * Holds the table of the two model profiles and the lookups on it: by code, by membership, and
 * between codes and the "0x82" form users read and write. Every lookup scans the constant array in
 * order. ProfileOf never fails: an unknown code gets model 0x78's profile, so callers need no
 * check of their own.
 */
#include "link/device_model.h"

#include <array>

#include "link/command_codes.h"

namespace vemo {

namespace {

// The order of the entries is the order KnownModels and KnownModelsText give.
constexpr std::array<DeviceModelProfile, kDeviceModelCount> kProfiles = {{
    {
        .code = kModel82,
        .model = DeviceModel::Model82,
        .restartCommand = command::Restart82,
        .configurationExtension = u".koralin",
        .blockLayout = BlockLayout::Headerless,
        .parameterTransport = ParameterTransport::Commands,
        .hasEncoderChoices = true,
        .announcesParameterChanges = false,
        .iqTableFromHardware = std::nullopt,
        .defaultStore = DefaultStore::ShellWithLogo,
        .firmwareForm = FirmwareForm::Image,
    },
    {
        .code = kModel78,
        .model = DeviceModel::Model78,
        .restartCommand = command::Restart78,
        .configurationExtension = u".tmc",
        .blockLayout = BlockLayout::Signed,
        .parameterTransport = ParameterTransport::Objects,
        .hasEncoderChoices = false,
        .announcesParameterChanges = true,
        .iqTableFromHardware = kFirstHardwareWithIqTable,
        .defaultStore = DefaultStore::DefaultObject,
        .firmwareForm = FirmwareForm::ModulePackage,
    },
}};

const DeviceModelProfile* FindProfile(std::uint8_t code) {
    for (const DeviceModelProfile& profile : kProfiles) {
        if (profile.code == code) {
            return &profile;
        }
    }
    return nullptr;
}

}  // namespace

const DeviceModelProfile& ProfileOf(std::uint8_t code) {
    // A code of no known model behaves as model 0x78.
    const DeviceModelProfile* profile = FindProfile(code);
    // The fallback lookup cannot return null, because kModel78 is in the table.
    return profile != nullptr ? *profile : *FindProfile(kModel78);
}

std::span<const DeviceModelProfile> KnownModels() {
    return kProfiles;
}

bool IsKnownModel(std::uint8_t code) {
    return FindProfile(code) != nullptr;
}

std::string ModelText(std::uint8_t code) {
    // Always two upper-case hex digits: 0x0A gives "0x0A", never "0xa".
    constexpr char kDigits[] = "0123456789ABCDEF";
    return std::string("0x") + kDigits[code >> 4] + kDigits[code & 0x0F];
}

// The match is exact: "0x82" is taken, while "0X82", "82" and "0x082" are not. On failure `model`
// is left untouched.
bool ParseModelCode(std::string_view text, std::uint8_t& model) {
    for (const DeviceModelProfile& profile : kProfiles) {
        if (text == ModelText(profile.code)) {
            model = profile.code;
            return true;
        }
    }
    return false;
}

// The separator goes only between entries: " or " gives "0x82 or 0x78".
std::string KnownModelsText(std::string_view separator) {
    std::string text;
    for (const DeviceModelProfile& profile : kProfiles) {
        if (!text.empty()) {
            text += separator;
        }
        text += ModelText(profile.code);
    }
    return text;
}

}  // namespace vemo
