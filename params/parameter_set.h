#pragma once

#include <cstdint>
#include <string>

namespace vemo {

// The parameters the settings panel edits, decoded from the block of either model. Numbers
// are held wider than their fields; a block carries their low bytes. A list's member is the
// index of its entry in the model's list (params/parameter_catalogue).
struct ParameterSet {
    std::int32_t Standard = 0;
    std::int32_t PictureFormat = 0;  // in the model's list order
    std::int32_t Light = 0;
    std::int32_t Contrast = 0;
    std::int32_t Saturation = 0;
    std::int32_t Frequency = 0;  // kHz
    std::int32_t TsId = 0;
    std::int32_t TransmissionMode = 0;
    std::int32_t Constellation = 0;
    std::int32_t Bandwidth = 0;
    std::int32_t CodeRate = 0;
    std::int32_t GuardInterval = 0;
    std::int32_t LevelPosition = 0;  // 29 full level ... 0 attenuated by 29 dB
    std::int32_t OriginalNetworkId = 0;
    std::int32_t NetworkId = 0;
    std::int32_t ServiceId = 0;
    std::int32_t Lcn = 0;
    std::int32_t PmtPid = 0;
    std::int32_t VideoPid = 0;
    std::int32_t VideoBitrate = 0;  // kb/s
    std::int32_t AudioPid = 0;
    std::int32_t AudioBitrate = 0;
    std::int32_t FormatByte = 0;  // of the signed layout only, carried unchanged
    std::int32_t Version = 0;
    std::int32_t KeptByte = 0;  // carried unchanged
    std::int32_t Country = 0;
    std::int32_t DefaultCountry = 0;  // in the model's list order
    std::int32_t LcnType = 0;
    std::u16string NetworkName;
    std::u16string ServiceName;
    std::u16string Reference;

    bool operator==(const ParameterSet&) const = default;
};

// The model 0x82 block field by field, so that the fields the panel does not show go back to
// the device exactly as they came. KeptN is field N of the layout.
struct BlockImage {
    std::u16string Reference;
    std::int32_t DefaultCountry = 0;
    std::int32_t Country = 0;
    std::int32_t Kept4 = 0;
    std::int32_t Frequency = 0;
    std::int32_t Bandwidth = 0;
    std::int32_t TransmissionMode = 0;
    std::int32_t Constellation = 0;
    std::int32_t CodeRate = 0;
    std::int32_t GuardInterval = 0;
    std::int32_t Attenuation = 0;  // dB, 29 - LevelPosition
    std::int32_t Kept12 = 0;
    std::int32_t Kept13 = 0;
    std::int32_t Version = 0;
    std::int32_t NetworkId = 0;
    std::int32_t OriginalNetworkId = 0;
    std::u16string NetworkName;
    std::int32_t TsId = 0;
    std::int32_t KeptByte = 0;
    std::int32_t ServiceId = 0;
    std::int32_t LcnType = 0;
    std::int32_t Lcn = 0;
    std::int32_t Kept23 = 0;
    std::u16string ServiceName;
    std::int32_t PmtPid = 0;
    std::int32_t VideoPid = 0;
    std::int32_t AudioPid = 0;
    std::int32_t VideoBitrate = 0;
    std::int32_t AudioBitrate = 0;
    std::int32_t Kept30 = 0;
    std::int32_t Kept31 = 0;
    std::int32_t Standard = 0;
    std::int32_t Kept33 = 0;
    std::int32_t Kept34 = 0;
    std::int32_t Kept35 = 0;
    std::int32_t Kept36 = 0;
    std::u16string Kept37;
    std::int32_t Kept38 = 0;
    std::int32_t Kept39 = 0;
    std::int32_t Kept40 = 0;
    std::int32_t Kept41 = 0;
    std::u16string LogoName;
    std::int32_t Kept43 = 0;
    std::int32_t Kept44 = 0;
    std::int32_t Kept45 = 0;
    std::int32_t Kept46 = 0;
    std::int32_t Kept47 = 0;
    std::int32_t Kept48 = 0;
    std::int32_t Kept49 = 0;
    std::u16string Kept50;
    std::u16string Kept51;
    std::u16string Kept52;
    std::int32_t Kept53 = 0;
    std::int32_t Kept54 = 0;
    std::int32_t Kept55 = 0;
    std::u16string EitName;
    std::u16string EitText;
    std::int32_t AudioCodec = 0;
    std::int32_t VideoCodec = 0;
    std::int32_t Kept60 = 0;
    std::int32_t Kept61 = 0;
    std::int32_t PictureFormat = 0;  // in this model's list order
    std::int32_t Light = 0;
    std::int32_t Contrast = 0;
    std::int32_t Saturation = 0;

    bool operator==(const BlockImage&) const = default;
};

// What the settings panel shows and edits: the model 0x82 block field by field (its codec and
// EIT members have controls of their own) and the ParameterSet.
struct PanelMembers {
    BlockImage image;
    ParameterSet set;
};

}  // namespace vemo
