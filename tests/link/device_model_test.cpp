// Each model's profile against what the rest of the system and the simulated device say of
// that model, and against the facts of each model pinned here.
#include "link/device_model.h"

#include <gtest/gtest.h>

#include "link/command_codes.h"
#include "params/block_0x78.h"
#include "params/parameter_catalogue.h"
#include "params/worked_blocks.h"
#include "sim/sim_firmware.h"
#include "support/sim_line.h"

namespace vemo {
namespace {

// One row per model: the facts pinned here for that model, each compared with the matching field
// of the profile that ProfileOf returns for `code`.
struct ModelCase {
    const char* name;
    std::uint8_t code;
    const char* workedBlock;  // the model's known-good block
    std::u16string_view extension;
    std::u16string_view firstPictureFormat;
    bool statusTellsOfChanges;  // DeviceStatus 2 after a change at the device
    // The value the profile's iqTableFromHardware must equal, or std::nullopt where the profile
    // names no hardware with an IQ table.
    std::optional<std::uint8_t> firstIqHardware;
};

// Lets gtest label a failing case by its name instead of dumping the struct's bytes.
void PrintTo(const ModelCase& c, std::ostream* out) {
    *out << c.name;
}

class ProfileTest : public testing::TestWithParam<ModelCase> {
protected:
    // A reference bound once per test to the profile for this case's code, so ProfileOf must hand
    // back an object that outlives the fixture.
    const DeviceModelProfile& profile = ProfileOf(GetParam().code);
};

TEST_P(ProfileTest, IsTheModelOfItsCode) {
    EXPECT_EQ(profile.code, GetParam().code);
    EXPECT_TRUE(IsKnownModel(profile.code));
    std::uint8_t parsed = 0;
    // Round trip: the model's text form must parse back to the same code, so the printer and the
    // strict parser agree on every known model.
    EXPECT_TRUE(ParseModelCode(ModelText(profile.code), parsed));
    EXPECT_EQ(parsed, profile.code);
    EXPECT_EQ(profile.configurationExtension, GetParam().extension);
    EXPECT_EQ(profile.announcesParameterChanges, GetParam().statusTellsOfChanges);
}

TEST_P(ProfileTest, IndexesTheCataloguesListsAndFieldsOfTheModel) {
    EXPECT_EQ(FindParameter("picture-format")->ListTextsOn(profile.model).front(),
              GetParam().firstPictureFormat);
    // These five encoder parameters must all exist on a model exactly when its profile has encoder
    // choices; the streamed name shows which parameter disagreed.
    for (const char* name : {"video-codec", "audio-codec", "eit-name", "eit-text", "logo-name"}) {
        EXPECT_EQ(FindParameter(name)->ExistsOn(profile.model), profile.hasEncoderChoices) << name;
    }
}

TEST_P(ProfileTest, LayoutIsThatOfTheModelsBlock) {
    // The worked block carries a signature exactly when the profile's layout is Signed.
    EXPECT_EQ(HasBlockSignature(test::Hex(GetParam().workedBlock)),
              profile.blockLayout == BlockLayout::Signed);
}

TEST_P(ProfileTest, SaysWhatTheSimulatedDeviceOfTheModelTakes) {
    // A simulated device is built for this model code, and each probe below must succeed exactly
    // when the profile claims the matching capability. This keeps the profile and the simulator in
    // step.
    test::SimLine line(SimIdentity{.ModelCode = profile.code});
    CXmit& xmit = line.xmit;
    // ReadParameters is answered only by a model whose parameters travel as commands. The "sync"
    // shell line works only with a ShellWithLogo store, and WriteDone works only with a
    // DefaultObject store.
    EXPECT_EQ(static_cast<bool>(xmit.Transact(command::ReadParameters, {}, timeouts::Short)),
              profile.parameterTransport == ParameterTransport::Commands);
    EXPECT_EQ(static_cast<bool>(xmit.SendCommandLine(u"sync")),
              profile.defaultStore == DefaultStore::ShellWithLogo);
    EXPECT_EQ(static_cast<bool>(xmit.WriteDone()),
              profile.defaultStore == DefaultStore::DefaultObject);
    // The simulator's system module can be opened for reading only where firmware comes as a
    // module package.
    EXPECT_EQ(static_cast<bool>(xmit.OpenObjectForReading(kSimSystemModule.id)),
              profile.firmwareForm == FirmwareForm::ModulePackage);
    // Only its own restart code restarts it.
    for (const DeviceModelProfile& other : KnownModels()) {
        if (other.code != profile.code) {
            // Every other model's restart code must be refused here, so no two known models may
            // share a restart command.
            EXPECT_FALSE(xmit.Transact(other.restartCommand, {}, timeouts::Short));
        }
    }
    EXPECT_TRUE(xmit.Transact(profile.restartCommand, {}, timeouts::Short));
    // Exactly one restart was counted, which comes from the model's own code.
    EXPECT_EQ(line.device.restarts, 1);
}

TEST_P(ProfileTest, HasTheIqTableOnTheHardwareWhoseDeviceKeepsOne) {
    EXPECT_EQ(profile.iqTableFromHardware, GetParam().firstIqHardware);
    // A fresh simulated device is built for each hardware version from 0 to 5. The profile's
    // HasIqTable must match whether that device lets the IQ table object be opened.
    for (std::uint8_t hardware = 0; hardware < 6; ++hardware) {
        test::SimLine line(SimIdentity{.ModelCode = profile.code, .HardwareVersion = hardware});
        EXPECT_EQ(profile.HasIqTable(hardware),
                  static_cast<bool>(line.xmit.OpenObjectForReading(object_id::IqTable)))
            << "hardware " << int{hardware};
    }
}

// The last lambda names each instance after its case, so results read as
// Models/ProfileTest.<test>/Model82.
INSTANTIATE_TEST_SUITE_P(Models, ProfileTest,
                         testing::Values(
                             ModelCase{
                                 .name = "Model82",
                                 .code = 0x82,
                                 .workedBlock = test::kWorkedBlock82,
                                 .extension = u".koralin",
                                 .firstPictureFormat = u"16/9",
                                 .statusTellsOfChanges = false,
                                 .firstIqHardware = std::nullopt,
                             },
                             ModelCase{
                                 .name = "Model78",
                                 .code = 0x78,
                                 .workedBlock = test::kWorkedBlock78,
                                 .extension = u".tmc",
                                 .firstPictureFormat = u"4/3",
                                 .statusTellsOfChanges = true,
                                 .firstIqHardware = 3,
                             }),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DeviceModels, AreTheTwoKnownCodesAndEveryOtherCodeBehavesAsModel78) {
    // The known codes are joined by the given separator, 0x82 before 0x78, written in lowercase
    // hex.
    EXPECT_EQ(KnownModelsText(" or "), "0x82 or 0x78");
    for (const std::uint8_t code : {0x00, 0x55, 0x83, 0xFF}) {
        EXPECT_FALSE(IsKnownModel(code));
        // Unknown codes fall back to the very same profile object as 0x78, compared by address
        // rather than by value. This holds for the extremes and for 0x83, the neighbour of a known
        // code.
        EXPECT_EQ(&ProfileOf(code), &ProfileOf(0x78));
    }
    std::uint8_t model = 0;
    // Parsing is strict: it refuses an unknown code, an uppercase prefix, a missing prefix, a
    // trailing blank and empty text.
    for (const char* text : {"0x99", "0X82", "82", "0x82 ", ""}) {
        EXPECT_FALSE(ParseModelCode(text, model)) << text;
    }
}

}  // namespace
}  // namespace vemo
