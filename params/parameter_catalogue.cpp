/*
 * Holds every parameter in one compile-time table: its name, kind, range, control id, list texts
 * and a pointer to the ParameterSet or BlockImage member it maps to. Small constexpr helpers build
 * the entries so each kind starts from the same defaults, and the lookups scan the table linearly
 * by name or by control id. NumberIn and TextIn choose between the set and the image by which
 * member pointer an entry holds, so callers can read and write a value without knowing where it
 * lives.
 */
#include "params/parameter_catalogue.h"

#include <algorithm>

#include "params/block_corrections.h"
#include "params/output_level.h"
#include "params/panel_control_ids.h"

namespace vemo {

namespace {

using namespace panel_id;
using S = ParameterSet;
using B = BlockImage;

// The largest 16-bit value, used as the upper bound of the identifier fields.
constexpr std::int32_t kMaxId = 65535;
constexpr std::int32_t kMaxVersion = 31;
constexpr std::int32_t kMaxPicture = 255;
// These greatest text lengths are kept in `high` and compared by the panel with the text's length
// in UTF-16 units.
constexpr std::int32_t kMaxNameLength = 32;
constexpr std::int32_t kMaxReferenceLength = 53;
constexpr std::int32_t kMaxEitNameLength = 40;
constexpr std::int32_t kMaxEitTextLength = 100;

// The lists' texts as the panel has always shown them, spacing and letter case included.
constexpr std::array<std::u16string_view, 2> kStandards = {u"PAL", u"NTSC"};
constexpr std::array<std::u16string_view, 3> kVideoCodecs = {u"H264", u"MPEG2-SD", u"MPEG2"};
constexpr std::array<std::u16string_view, 2> kAudioCodecs = {u"AAC-LC", u"MPEG1-L2"};
constexpr std::array<std::u16string_view, 5> kAudioBitrates = {
    u"128 Kb/s", u"192 Kb/s", u"256 Kb/s", u"320  Kb/s", u"384  Kb/s"};
constexpr std::array<std::u16string_view, 2> kModes = {u"2K", u"8K"};
constexpr std::array<std::u16string_view, 3> kConstellations = {u"QPSK", u"16-QAM", u"64-QAM"};
constexpr std::array<std::u16string_view, 3> kBandwidths = {u"6 Mhz", u"7 Mhz", u"8 Mhz"};
constexpr std::array<std::u16string_view, 5> kCodeRates = {u"1/2", u"2/3", u"3/4", u"5/6", u"7/8"};
constexpr std::array<std::u16string_view, 4> kGuardIntervals = {u"1/32", u"1/16", u"1/8", u"1/4"};
// The models' firmware orders the picture formats and the countries each its own way, and
// only model 0x82 knows NORDIG.
constexpr std::array<std::u16string_view, 2> kPictureFormats82 = {u"16/9", u"4/3"};
constexpr std::array<std::u16string_view, 2> kPictureFormats78 = {u"4/3", u"16/9"};
constexpr std::array<std::u16string_view, 6> kCountries82 = {u"FRENCH",  u"ENGLISH", u"ITALIAN",
                                                             u"DEUTSCH", u"ESPANOL", u"POLSKI"};
constexpr std::array<std::u16string_view, 6> kCountries78 = {u"FRENCH",  u"ENGLISH", u"ITALIAN",
                                                             u"DEUTSCH", u"POLSKI",  u"ESPANOL"};
constexpr std::array<std::u16string_view, 3> kLcnTypes82 = {u"EACEM", u"ITC", u"NORDIG"};
// Takes the first two entries of the 0x82 list and shares its storage, so NORDIG (index 2) has no
// text on model 0x78.
constexpr ListTexts kLcnTypes78 = ListTexts(kLcnTypes82).first(2);

// Turns the model's enumerator value into an index into modelListTexts.
constexpr std::size_t IndexOf(DeviceModel model) {
    return static_cast<std::size_t>(model);
}

// Common base of the numeric helpers; the fields it leaves alone keep their defaults, so the entry
// is Panel-edited and exists on every model.
constexpr ParameterInfo Ranged(std::string_view name, ParameterKind kind,
                               std::int32_t ParameterSet::*member, int controlId, std::int32_t low,
                               std::int32_t high, std::string_view unit = {}) {
    ParameterInfo info;
    info.name = name;
    info.kind = kind;
    info.number = member;
    info.controlId = controlId;
    info.low = low;
    info.high = high;
    info.unit = unit;
    return info;
}

constexpr ParameterInfo Number(std::string_view name, std::int32_t ParameterSet::*member,
                               int controlId, std::int32_t low, std::int32_t high,
                               std::string_view unit = {}) {
    return Ranged(name, ParameterKind::Number, member, controlId, low, high, unit);
}

constexpr ParameterInfo Picture(std::string_view name, std::int32_t ParameterSet::*member,
                                int controlId) {
    // Light, contrast and saturation all share the range 0..255.
    return Ranged(name, ParameterKind::Slider, member, controlId, 0, kMaxPicture);
}

constexpr ParameterInfo ListOf(std::string_view name, std::int32_t ParameterSet::*member,
                               int controlId, ListTexts texts, std::string_view unit = {}) {
    // The range stays 0..0 because lists are never range-checked; their values are indices into
    // `texts`.
    ParameterInfo info = Ranged(name, ParameterKind::List, member, controlId, 0, 0, unit);
    info.listTexts = texts;
    return info;
}

constexpr ParameterInfo ListPerModel(std::string_view name, std::int32_t ParameterSet::*member,
                                     int controlId, ListTexts on82, ListTexts on78) {
    // Empty shared texts make ListTextsOn fall through to modelListTexts.
    ParameterInfo info = ListOf(name, member, controlId, {});
    info.modelListTexts[IndexOf(DeviceModel::Model82)] = on82;
    info.modelListTexts[IndexOf(DeviceModel::Model78)] = on78;
    return info;
}

constexpr ParameterInfo Text(std::string_view name, std::u16string ParameterSet::*member,
                             int controlId, std::int32_t most) {
    // Of the range only `high` is set; `low` keeps 0 and the text check does not use it.
    ParameterInfo info;
    info.name = name;
    info.kind = ParameterKind::Text;
    info.text = member;
    info.controlId = controlId;
    info.high = most;
    return info;
}

constexpr ParameterInfo Carried(std::string_view name, std::int32_t ParameterSet::*member,
                                std::optional<DeviceModel> onlyOn = std::nullopt) {
    // Control id 0 keeps it out of FindParameterOfControl and off the panel, and Carried editing
    // makes CheckValue pass it whatever its value.
    ParameterInfo info = Ranged(name, ParameterKind::Number, member, 0, 0, 0);
    info.editing = Editing::Carried;
    info.onlyOn = onlyOn;
    return info;
}

// Model 0x82's own fields, kept in its block image.
constexpr ParameterInfo ImageList(std::string_view name, std::int32_t BlockImage::*member,
                                  int controlId, ListTexts texts) {
    // A null set member makes NumberIn go to `imageNumber`, in the BlockImage.
    ParameterInfo info = ListOf(name, nullptr, controlId, texts);
    info.imageNumber = member;
    info.onlyOn = DeviceModel::Model82;
    return info;
}

constexpr ParameterInfo ImageText(std::string_view name, std::u16string BlockImage::*member,
                                  int controlId, std::int32_t most) {
    // A null set member makes TextIn go to `imageText`.
    ParameterInfo info = Text(name, nullptr, controlId, most);
    info.imageText = member;
    info.onlyOn = DeviceModel::Model82;
    return info;
}

constexpr ParameterInfo LogoName() {
    // Any name the Logos list holds or the user typed; no check of its own.
    ParameterInfo info = ImageText("logo-name", &B::LogoName, LogosList, 0);
    // DefaultsOnly makes CheckValue skip the entry, so its length limit of 0 never rejects a name.
    info.editing = Editing::DefaultsOnly;
    return info;
}

// Entry order is the order Parameters and FindIf see. FindParameter and FindParameterOfControl
// return the first match, so each name and each nonzero control id must appear only once.
constexpr std::array kParameters = {
    ListOf("standard", &S::Standard, StandardList, kStandards),
    ListPerModel("picture-format", &S::PictureFormat, PictureFormatList, kPictureFormats82,
                 kPictureFormats78),
    Picture("light", &S::Light, LightSlider),
    Picture("contrast", &S::Contrast, ContrastSlider),
    Picture("saturation", &S::Saturation, SaturationSlider),
    Number("frequency", &S::Frequency, FrequencyField, kMinFrequency, kMaxFrequency, "kHz"),
    Number("ts-id", &S::TsId, TsIdField, 0, kMaxId),
    ListOf("transmission-mode", &S::TransmissionMode, ModeList, kModes),
    ListOf("constellation", &S::Constellation, ConstellationList, kConstellations),
    ListOf("bandwidth", &S::Bandwidth, BandwidthList, kBandwidths, "MHz"),
    ListOf("code-rate", &S::CodeRate, CodeRateList, kCodeRates),
    ListOf("guard-interval", &S::GuardInterval, GuardIntervalList, kGuardIntervals),
    Ranged("level-position", ParameterKind::Level, &S::LevelPosition, LevelSlider, 0,
           kFullLevelPosition),
    Number("original-network-id", &S::OriginalNetworkId, OriginalNetworkIdField, 0, kMaxId),
    Number("network-id", &S::NetworkId, NetworkIdField, 0, kMaxId),
    Number("service-id", &S::ServiceId, ServiceIdField, 0, kMaxId),
    Number("lcn", &S::Lcn, LcnField, 0, kMaxId),
    Number("pmt-pid", &S::PmtPid, PmtPidField, kMinPid, kMaxPid),
    // The panel takes video PIDs from 0; the build's PID rule mends those below 32.
    Number("video-pid", &S::VideoPid, VideoPidField, 0, kMaxPid),
    Number("video-bitrate", &S::VideoBitrate, VideoBitrateField, kMinVideoBitrate, kMaxVideoBitrate,
           "kb/s"),
    Number("audio-pid", &S::AudioPid, AudioPidField, kMinPid, kMaxPid),
    ListOf("audio-bitrate", &S::AudioBitrate, AudioBitrateList, kAudioBitrates, "kb/s"),
    Carried("format-byte", &S::FormatByte, DeviceModel::Model78),
    Number("version", &S::Version, VersionField, 0, kMaxVersion),
    Carried("kept-byte", &S::KeptByte),
    // Follows default-country, as picking a default country in the panel does.
    Carried("country", &S::Country),
    ListPerModel("default-country", &S::DefaultCountry, DefaultCountryList, kCountries82,
                 kCountries78),
    ListPerModel("lcn-type", &S::LcnType, LcnTypeList, kLcnTypes82, kLcnTypes78),
    Text("network-name", &S::NetworkName, NetworkNameField, kMaxNameLength),
    Text("service-name", &S::ServiceName, ServiceNameField, kMaxNameLength),
    Text("reference", &S::Reference, ReferenceField, kMaxReferenceLength),
    ImageText("eit-name", &B::EitName, EitNameField, kMaxEitNameLength),
    ImageText("eit-text", &B::EitText, EitTextField, kMaxEitTextLength),
    ImageList("audio-codec", &B::AudioCodec, AudioCodecList, kAudioCodecs),
    ImageList("video-codec", &B::VideoCodec, VideoCodecList, kVideoCodecs),
    LogoName(),
};

// A linear search; the result points into the static table and is null when no entry matches.
template <class Predicate>
const ParameterInfo* FindIf(Predicate predicate) {
    const auto it = std::find_if(kParameters.begin(), kParameters.end(), predicate);
    return it == kParameters.end() ? nullptr : &*it;
}

}  // namespace

ListTexts ParameterInfo::ListTextsOn(DeviceModel model) const {
    // A non-empty shared list wins; otherwise the model's own is used, so picture-format on
    // Model78 gives {"4/3", "16/9"}. Entries of other kinds have both empty and give an empty
    // span.
    return listTexts.empty() ? modelListTexts[IndexOf(model)] : listTexts;
}

std::int32_t ParameterInfo::NumberIn(const PanelMembers& members) const {
    // Returns the set member when the entry has one and the image member otherwise; only entries
    // with a number member, in the set or in the image, may be asked.
    return number != nullptr ? members.set.*number : members.image.*imageNumber;
}

std::int32_t& ParameterInfo::NumberIn(PanelMembers& members) const {
    // The writable form, through which ReadControls stores what it reads.
    return number != nullptr ? members.set.*number : members.image.*imageNumber;
}

const std::u16string& ParameterInfo::TextIn(const PanelMembers& members) const {
    // Makes the same choice for texts, between `text` and `imageText`.
    return text != nullptr ? members.set.*text : members.image.*imageText;
}

std::u16string& ParameterInfo::TextIn(PanelMembers& members) const {
    return text != nullptr ? members.set.*text : members.image.*imageText;
}

std::span<const ParameterInfo> Parameters() {
    // A view of the static table, valid for the whole program.
    return kParameters;
}

const ParameterInfo* FindParameter(std::string_view name) {
    // Matches the kebab-case name exactly, so "ts-id" is found and any other spelling gives null.
    return FindIf([name](const ParameterInfo& info) { return info.name == name; });
}

const ParameterInfo* FindParameterOfControl(int controlId) {
    return FindIf([controlId](const ParameterInfo& info) {
        // The nonzero test keeps a query for control 0 from returning the first carried entry,
        // format-byte, whose control id is 0.
        return controlId != 0 && info.controlId == controlId;
    });
}

}  // namespace vemo
