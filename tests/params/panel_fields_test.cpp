/*
 * Tests the bridge between panel controls and parameter members. ShowMembers writes members into
 * controls, and ReadControls reads them back in a fixed order, checks them, and returns the first
 * problem or std::nullopt. FakeControls keeps each kind of control in a map keyed by control id,
 * and ValidMembers supplies values that pass every check. ReadingTest shows those values, and then
 * each test spoils only the controls it is about. Free tests pin the order of PanelParameters, the
 * integer syntax of number fields and the level label.
 */
#include "params/panel_fields.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

#include "params/panel_control_ids.h"

namespace vemo {
namespace {

using namespace panel_id;

// Controls as plain values: what the user left in each.
class FakeControls final : public PanelControls {
public:
    int Selection(int id) const override { return Find(selections, id, -1); }
    void Select(int id, int index) override { selections[id] = index; }
    int Position(int id) const override { return Find(positions, id, 0); }
    void SetPosition(int id, int position) override { positions[id] = position; }
    std::u16string Text(int id) const override { return Find(texts, id, std::u16string()); }
    void SetText(int id, std::u16string_view text) override { texts[id] = text; }

    std::map<int, int> selections;
    std::map<int, int> positions;
    std::map<int, std::u16string> texts;

private:
    template <class Value>
    static Value Find(const std::map<int, Value>& values, int id, Value none) {
        const auto it = values.find(id);
        return it == values.end() ? none : it->second;
    }
};

// Valid values in every control; each test spoils what it is about.
PanelMembers ValidMembers() {
    PanelMembers members;
    ParameterSet& set = members.set;
    set.Frequency = 498000;
    set.LevelPosition = 24;
    set.Light = set.Contrast = set.Saturation = 128;
    set.PmtPid = 256;
    set.VideoPid = 257;
    set.AudioPid = 258;
    set.VideoBitrate = 8000;
    set.NetworkName = u"NET";
    set.ServiceName = u"SERVICE";
    set.Reference = u"REF";
    members.image.EitName = u"Live";
    return members;
}

struct ReadingTest : testing::Test {
    ReadingTest() {
        // Controls and members start from the same valid values, so any member that reads back
        // different was changed by the test.
        ShowMembers(ValidMembers(), controls);
        members = ValidMembers();
    }
    FakeControls controls;
    PanelMembers members;
};

TEST_F(ReadingTest, ValuesTheUserLeftBecomeTheMembers) {
    // Blanks around a number are dropped when it is read.
    controls.texts[FrequencyField] = u" 602000 ";
    controls.texts[ServiceNameField] = u"VEMO 2";
    controls.texts[ReferenceField] = u"NEW REF";
    controls.selections[ModeList] = 0;
    controls.positions[LightSlider] = 7;
    controls.texts[EitTextField] = u"Tonight";
    EXPECT_EQ(ReadControls(controls, members), std::nullopt);
    EXPECT_EQ(members.set.Frequency, 602000);
    EXPECT_EQ(members.set.ServiceName, u"VEMO 2");
    EXPECT_EQ(members.set.Reference, u"NEW REF");
    EXPECT_EQ(members.set.TransmissionMode, 0);
    EXPECT_EQ(members.set.Light, 7);
    EXPECT_EQ(members.image.EitText, u"Tonight");
}

TEST_F(ReadingTest, AFieldWithoutAnIntegerEndsTheReadingThere) {
    members.set.Version = 3;
    controls.texts[FrequencyField] = u"602000";  // read before the version
    controls.texts[VersionField] = u"12a";
    controls.texts[NetworkIdField] = u"77";  // after it
    controls.texts[ServiceNameField] = u"LATE";
    controls.texts[ReferenceField] = u"LATE";
    // Reading stops at the first field with no integer. The frequency read before it is taken, the
    // version keeps 3, and the network id, service name and reference after it stay unread.
    EXPECT_EQ(ReadControls(controls, members), (InputProblem{VersionField, u"Enter an integer."}));
    EXPECT_EQ(members.set.Frequency, 602000);
    EXPECT_EQ(members.set.Version, 3);
    EXPECT_EQ(members.set.NetworkId, 0);
    EXPECT_EQ(members.set.ServiceName, u"SERVICE");
    EXPECT_EQ(members.set.Reference, u"REF");
}

// A range or length failure still stores the bad value. The loop checks this by turning the failed
// member back into text and comparing it with what was typed.
TEST_F(ReadingTest, TheFirstFailedCheckIsReportedAndTheMemberKeepsWhatWasRead) {
    struct Case {
        std::map<int, std::u16string> texts;
        InputProblem problem;
    };
    const std::u16string name33(33, u'N');
    const Case cases[] = {
        {{{TsIdField, u"65536"}}, {TsIdField, u"Enter an integer between 0 and 65535."}},
        {{{FrequencyField, u"46999"}},
         {FrequencyField, u"Enter an integer between 47000 and 862000."}},
        {{{VersionField, u"32"}}, {VersionField, u"Enter an integer between 0 and 31."}},
        {{{PmtPidField, u"31"}}, {PmtPidField, u"Enter an integer between 32 and 8190."}},
        {{{VideoPidField, u"-1"}}, {VideoPidField, u"Enter an integer between 0 and 8190."}},
        {{{VideoBitrateField, u"12001"}},
         {VideoBitrateField, u"Enter an integer between 3000 and 12000."}},
        {{{ServiceNameField, name33}}, {ServiceNameField, u"Enter no more than 32 characters."}},
        // The check order, not the reading order, picks the one reported.
        {{{AudioPidField, u"1"}, {TsIdField, u"70000"}},
         {TsIdField, u"Enter an integer between 0 and 65535."}},
        {{{NetworkNameField, name33}, {LcnField, u"65536"}},
         {LcnField, u"Enter an integer between 0 and 65535."}},
        {{{ReferenceField, std::u16string(54, u'R')}},
         {ReferenceField, u"Enter no more than 53 characters."}},
        {{{EitNameField, std::u16string(41, u'E')}},
         {EitNameField, u"Enter no more than 40 characters."}},
        {{{EitTextField, std::u16string(101, u'E')}},
         {EitTextField, u"Enter no more than 100 characters."}},
    };
    for (const Case& c : cases) {
        // Each case spoils its own copy of the controls, so cases cannot leak into one another.
        FakeControls spoiled = controls;
        for (const auto& [id, text] : c.texts) {
            spoiled.texts[id] = text;
        }
        PanelMembers read = ValidMembers();
        EXPECT_EQ(ReadControls(spoiled, read), c.problem);
        // The reported control leads back to its parameter. A Number is compared through
        // DecimalText, and a Text is compared directly.
        const ParameterInfo& failed = *FindParameterOfControl(c.problem.controlId);
        if (failed.kind == ParameterKind::Number) {
            EXPECT_EQ(DecimalText(failed.NumberIn(read)), spoiled.texts[failed.controlId]);
        } else {
            EXPECT_EQ(failed.TextIn(read), spoiled.texts[failed.controlId]);
        }
    }
}

TEST_F(ReadingTest, AFailureBeforeTheReferenceLeavesItUnread) {
    controls.texts[TsIdField] = u"65536";
    controls.texts[ReferenceField] = u"NEW REF";
    // The out-of-range transport stream id returns a problem before the reference, which is read
    // last, is taken.
    ASSERT_TRUE(ReadControls(controls, members));
    EXPECT_EQ(members.set.Reference, u"REF");
}

TEST_F(ReadingTest, AListWithoutSelectionKeepsItsMember) {
    members.set.LcnType = 2;  // NORDIG, which model 0x78's list does not offer
    // An index of -1 stands for a list with nothing selected, and reading leaves the member as it
    // was instead of storing -1.
    controls.Select(LcnTypeList, -1);
    EXPECT_EQ(ReadControls(controls, members), std::nullopt);
    EXPECT_EQ(members.set.LcnType, 2);
}

TEST(PanelFields, EveryParameterThePanelEditsIsReadOnceAndTheReferenceLast) {
    const std::span<const ParameterInfo* const> read = PanelParameters();
    // A multiset shows duplicates: each panel-edited parameter must appear exactly once, no other
    // parameter and no null may appear, and the reference must come last.
    std::multiset<const ParameterInfo*> readSet(read.begin(), read.end());
    for (const ParameterInfo& info : Parameters()) {
        EXPECT_EQ(readSet.count(&info), info.editing == Editing::Panel ? 1u : 0u) << info.name;
    }
    EXPECT_EQ(readSet.count(nullptr), 0u);
    EXPECT_EQ(read.back()->controlId, ReferenceField);
}

// Shown members read back equal: numbers become decimal text and the level becomes a slider
// position.
TEST(PanelFields, EveryMemberIsShownAndReadBackUnchanged) {
    FakeControls controls;
    const PanelMembers shown = ValidMembers();
    ShowMembers(shown, controls);
    EXPECT_EQ(controls.texts[FrequencyField], u"498000");
    EXPECT_EQ(controls.positions[LevelSlider], 24);
    PanelMembers read;
    EXPECT_EQ(ReadControls(controls, read), std::nullopt);
    EXPECT_EQ(read.set, shown.set);
    EXPECT_EQ(read.image, shown.image);
}

TEST(PanelFields, NumberFieldsTakeBlanksASignAndDigitsOnly) {
    // Accepted: optional surrounding blanks or tabs, one sign directly before the digits, and the
    // whole int32 range. The lowest value is written as -2147483647 - 1 because 2147483648 does
    // not fit an int. Refused: empty text, blanks only, a lone sign, inner blanks, hex, overflow
    // and full-width digits.
    const std::pair<std::u16string_view, std::optional<std::int32_t>> cases[] = {
        {u"474000", 474000},
        {u"  +12\t", 12},
        {u"-5", -5},
        {u"0", 0},
        {u"2147483647", 2147483647},
        {u"-2147483648", -2147483647 - 1},
        {u"12a", std::nullopt},
        {u"", std::nullopt},
        {u"   ", std::nullopt},
        {u"+", std::nullopt},
        {u"- 5", std::nullopt},
        {u"1 2", std::nullopt},
        {u"0x10", std::nullopt},
        {u"2147483648", std::nullopt},
        {u"99999999999999999999", std::nullopt},
        {u"１２", std::nullopt},
    };
    for (const auto& [text, value] : cases) {
        EXPECT_EQ(ParseFieldInteger(text), value) << std::string(text.begin(), text.end());
    }
}

TEST(PanelFields, LevelLabel) {
    // The three pins fit the slider position minus 29, in dB: 29 gives 0dB, 17 gives -12dB and 0
    // gives -29dB.
    EXPECT_EQ(LevelText(29), u"0dB");
    EXPECT_EQ(LevelText(17), u"-12dB");
    EXPECT_EQ(LevelText(0), u"-29dB");
}

}  // namespace
}  // namespace vemo
