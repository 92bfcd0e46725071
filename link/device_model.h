#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace vemo {

// What the two device models do differently, in one place; only the list texts that differ
// live in the parameter catalogue, indexed by DeviceModel. The layers above ask the connected
// model's profile what to do; none of them compares model codes.

inline constexpr std::uint8_t kModel82 = 0x82;
inline constexpr std::uint8_t kModel78 = 0x78;

// The two models, as the tables that differ between them (list texts) are indexed.
enum class DeviceModel : std::uint8_t { Model82, Model78 };
inline constexpr std::size_t kDeviceModelCount = 2;

// The parameter block: 65 fields from position 0 with nothing around them, or the "PFZJ"
// signature, a format byte and the block's length before the fields.
enum class BlockLayout { Headerless, Signed };

// How the block travels: its own read and write commands, or the current and default device
// objects, opened, read or written, closed and, after a write, put into effect by WriteDone.
enum class ParameterTransport { Commands, Objects };

// How the current parameters become the defaults: shell command lines copy the configuration
// file and upload the chosen logo, then the device restarts; or the block is written to the
// default object.
enum class DefaultStore { ShellWithLogo, DefaultObject };

// What a firmware update sends: one memory image from the firmware folder, or the module
// package of the folder for the device's hardware version.
enum class FirmwareForm { Image, ModulePackage };

// From this hardware version on, model 0x78 keeps an IQ calibration table. The panel's list
// of the table follows the hardware version alone, whatever the model.
inline constexpr std::uint8_t kFirstHardwareWithIqTable = 3;

struct DeviceModelProfile {
    std::uint8_t code = 0;
    DeviceModel model = DeviceModel::Model82;
    std::uint8_t restartCommand = 0;
    std::u16string_view configurationExtension;
    BlockLayout blockLayout = BlockLayout::Headerless;
    ParameterTransport parameterTransport = ParameterTransport::Commands;
    // The block carries the codecs, the EIT texts and the logo name, and the panel offers them.
    bool hasEncoderChoices = false;
    // DeviceStatus tells when the parameters were changed at the device itself.
    bool announcesParameterChanges = false;
    // The first hardware version that keeps an IQ calibration table; none on no hardware.
    std::optional<std::uint8_t> iqTableFromHardware;
    DefaultStore defaultStore = DefaultStore::ShellWithLogo;
    FirmwareForm firmwareForm = FirmwareForm::Image;

    bool HasIqTable(std::uint8_t hardwareVersion) const {
        return iqTableFromHardware && hardwareVersion >= *iqTableFromHardware;
    }
};

// The profile a model code selects: 0x82 its own, every other code that of model 0x78.
const DeviceModelProfile& ProfileOf(std::uint8_t code);

// The known models, in the order texts list them.
std::span<const DeviceModelProfile> KnownModels();

bool IsKnownModel(std::uint8_t code);

inline DeviceModel ModelOf(std::uint8_t code) {
    return ProfileOf(code).model;
}

// A model code as users read it: "0x82".
std::string ModelText(std::uint8_t code);

// A known model's code as users write it ("0x82"); false for any other text.
bool ParseModelCode(std::string_view text, std::uint8_t& model);

// The known models as users write them, joined by `separator`: "0x82 or 0x78".
std::string KnownModelsText(std::string_view separator);

}  // namespace vemo
