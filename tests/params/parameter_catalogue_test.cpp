/*
 * Checks the parameter catalogue for internal consistency and against each model's block codec.
 * Names must be unique and kebab-case, and control ids must be unique, with both findable through
 * their lookup. Each parameter must have exactly one member of its kind, and each list must have
 * distinct, non-empty texts on each model. The extreme values the panel accepts must survive a
 * round trip through each model's block. ThroughBlock does that round trip, passing model 0x82
 * through its block image and model 0x78 straight from the parameter set.
 */
#include "params/parameter_catalogue.h"

#include <gtest/gtest.h>

#include <array>
#include <set>

#include "params/block_0x78.h"
#include "params/block_0x82.h"

namespace vemo {
namespace {

constexpr std::array kModels = {DeviceModel::Model82, DeviceModel::Model78};

const char* ModelName(DeviceModel model) {
    // Only the two models in kModels are ever passed, so every model that is not 0x82 is shown as
    // 0x78.
    return model == DeviceModel::Model82 ? "model 0x82" : "model 0x78";
}

// Accepts lowercase letters with single inner hyphens: "eit-name" passes, while "", "-x", "x-",
// "a--b" and "Freq" fail.
bool IsKebabCase(std::string_view name) {
    if (name.empty() || name.front() == '-' || name.back() == '-') {
        return false;
    }
    for (char c : name) {
        if (!(c >= 'a' && c <= 'z') && c != '-') {
            return false;
        }
    }
    return name.find("--") == std::string_view::npos;
}

// The members through the model's block codec and back, without the corrections of a build.
PanelMembers ThroughBlock(DeviceModel model, PanelMembers members) {
    // The block starts zeroed at full capacity, the builder sets length, and only the first length
    // bytes are parsed back.
    std::array<std::uint8_t, kBlockCapacity> block{};
    std::size_t length = 0;
    PanelMembers back;
    if (model == DeviceModel::Model82) {
        CopySetToImage(members.set, members.image);
        // EXPECT is used rather than ASSERT, because gtest's ASSERT macros return void and cannot
        // appear in a function that returns a value.
        EXPECT_TRUE(BuildBlock82(members.image, block, length));
        EXPECT_EQ(ParseBlock82(std::span(block).first(length), back.image), BlockOutcome::Complete);
        CopyImageToSet(back.image, back.set);
    } else {
        EXPECT_TRUE(BuildBlock78(members.set, block, length));
        EXPECT_EQ(ParseBlock78(std::span(block).first(length), back.set), BlockOutcome::Complete);
    }
    return back;
}

TEST(ParameterCatalogue, NamesAndControlsAreUniqueAndNamesAreKebabCase) {
    std::set<std::string_view> names;
    std::set<int> controls;
    for (const ParameterInfo& info : Parameters()) {
        EXPECT_TRUE(IsKebabCase(info.name)) << info.name;
        EXPECT_TRUE(names.insert(info.name).second) << info.name << " twice";
        EXPECT_EQ(FindParameter(info.name), &info);
        // A control id of 0 means the parameter has no control, so it is left out of the
        // uniqueness check; looking up 0 must find nothing.
        if (info.controlId != 0) {
            EXPECT_TRUE(controls.insert(info.controlId).second) << info.name;
            EXPECT_EQ(FindParameterOfControl(info.controlId), &info);
        }
    }
    EXPECT_EQ(FindParameter("freq"), nullptr);
    EXPECT_EQ(FindParameterOfControl(0), nullptr);
}

TEST(ParameterCatalogue, EveryParameterHasOneMemberOfItsKind) {
    for (const ParameterInfo& info : Parameters()) {
        SCOPED_TRACE(info.name);
        const bool text = info.kind == ParameterKind::Text;
        // Each parameter other than Text has exactly one number member, held either in the set or
        // in the block image. A Text parameter has exactly one text member and no number member.
        EXPECT_EQ((info.number != nullptr) + (info.imageNumber != nullptr), text ? 0 : 1);
        EXPECT_EQ((info.text != nullptr) + (info.imageText != nullptr), text ? 1 : 0);
        // Members of the block image exist in model 0x82's block only.
        if (info.imageNumber != nullptr || info.imageText != nullptr) {
            EXPECT_FALSE(info.ExistsOn(DeviceModel::Model78));
        }
    }
}

TEST(ParameterCatalogue, ListsHaveDistinctTextsOnEveryModel) {
    for (const ParameterInfo& info : Parameters()) {
        for (DeviceModel model : kModels) {
            SCOPED_TRACE(testing::Message() << info.name << " on " << ModelName(model));
            const ListTexts texts = info.ListTextsOn(model);
            if (info.kind != ParameterKind::List) {
                EXPECT_TRUE(texts.empty());
                continue;
            }
            // The panel shows a list on both models, disabled where the block lacks it.
            ASSERT_FALSE(texts.empty());
            const std::set<std::u16string_view> distinct(texts.begin(), texts.end());
            EXPECT_EQ(distinct.size(), texts.size());
            // No list entry may be the empty string.
            EXPECT_FALSE(distinct.contains(u""));
        }
    }
}

// Each end of every range, each list's first and last entry and each text at its greatest
// length, all at once: what the panel takes, the block of every model where it exists carries.
TEST(ParameterCatalogue, EveryValueThePanelTakesSurvivesTheBlockOfItsModels) {
    for (DeviceModel model : kModels) {
        // There are two runs per model, one with every value at its low end and one at its high
        // end, so one block carries all the extremes together.
        for (const bool highEnd : {false, true}) {
            SCOPED_TRACE(testing::Message() << ModelName(model) << (highEnd ? ", high" : ", low"));
            PanelMembers members;
            for (const ParameterInfo& info : Parameters()) {
                if (!info.ExistsOn(model) || info.editing != Editing::Panel) {
                    continue;
                }
                switch (info.kind) {
                    case ParameterKind::Number:
                    case ParameterKind::Slider:
                    case ParameterKind::Level:
                        // Every range must be non-empty, with low strictly below high.
                        ASSERT_LT(info.low, info.high) << info.name;
                        info.NumberIn(members) = highEnd ? info.high : info.low;
                        break;
                    case ParameterKind::List:
                        // A list's lowest value is index 0 and its highest is the size of its list
                        // on this model minus 1.
                        info.NumberIn(members) =
                            highEnd ? static_cast<std::int32_t>(info.ListTextsOn(model).size()) - 1
                                    : 0;
                        break;
                    case ParameterKind::Text:
                        ASSERT_GT(info.high, 0) << info.name;
                        // For a Text parameter, high is the greatest length, so the high run fills
                        // it with that many 'x' characters and the low run uses the empty string.
                        info.TextIn(members) =
                            highEnd ? std::u16string(static_cast<std::size_t>(info.high), u'x')
                                    : u"";
                        break;
                }
            }
            // Only panel-edited parameters that exist on this model are compared after the round
            // trip.
            const PanelMembers back = ThroughBlock(model, members);
            for (const ParameterInfo& info : Parameters()) {
                if (!info.ExistsOn(model) || info.editing != Editing::Panel) {
                    continue;
                }
                if (info.kind == ParameterKind::Text) {
                    EXPECT_EQ(info.TextIn(back), info.TextIn(members)) << info.name;
                } else {
                    EXPECT_EQ(info.NumberIn(back), info.NumberIn(members)) << info.name;
                }
            }
        }
    }
}

}  // namespace
}  // namespace vemo
