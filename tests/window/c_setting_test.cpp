/*
 * Tests the settings panel CSetting against a simulated device on the in-process line. Covered are
 * per-model and per-hardware setup, the kind and limits of each control, input checking and the
 * storing of defaults. The core is the timed cycle: a tick polls the device, reads parameters when
 * the device reports a change, and writes the panel's values a set number of ticks after the last
 * edit. Tests move the virtual clock by the cycle timer's period and call OnTimer themselves.
 * Summary then reduces the device's request log to named steps. The last tests run the panel
 * inside the main window, whose supervisor connects and drops it.
 */
#include "window/c_setting.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalSpy>
#include <QSlider>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTest>
#include <functional>
#include <map>

#include "link/command_codes.h"
#include "params/panel_control_ids.h"
#include "support/object_access.h"
#include "support/panel_rig.h"
#include "window/c_info.h"
#include "window/dialog_control.h"
#include "window/kora_panel_dlg.h"

namespace vemo {
namespace {

using namespace std::chrono_literals;
using namespace panel_id;
using Traffic = std::vector<std::string>;
using Sound = test::RecordingBeeper::Sound;

// The device's requests as steps of the cycle: "poll", "read", "write" (current parameters),
// "write defaults", and model 0x82's default store as "command line" and "restart"; the
// requests that complete a read or a write are left out.
Traffic Summary(const std::vector<LoggedRequest>& requests) {
    // One step per request that starts something. A request the table does not know shows up as
    // "other" so unexpected traffic fails a comparison.
    Traffic steps;
    for (const LoggedRequest& request : requests) {
        switch (request.command) {
            case command::Identify:
                steps.emplace_back("poll");
                break;
            case command::ReadParameters:
                steps.emplace_back("read");
                break;
            case command::WriteParameters:
                steps.emplace_back("write");
                break;
            // Requests that only complete a read or a write add no step, so one write reads as a
            // single "write".
            case command::WriteDone:
            case command::RemoteFile:
                break;
            case command::CommandLine:
                steps.emplace_back("command line");
                break;
            case command::Restart82:
                steps.emplace_back("restart");
                break;
            // Only an open names a step, and the object opened for writing tells current
            // parameters from defaults. Data writes within the open object add nothing.
            case command::ObjectAccess:
                if (test::OpenedForReading(request)) {
                    steps.emplace_back("read");
                } else if (const auto object = test::OpenedForWriting(request)) {
                    steps.emplace_back(*object == object_id::DefaultParameters ? "write defaults"
                                                                               : "write");
                }
                break;
            default:
                steps.emplace_back("other");
        }
    }
    return steps;
}

// The list's texts in order, to compare a whole list at once.
QStringList Entries(const QComboBox& list) {
    QStringList entries;
    for (int i = 0; i < list.count(); ++i) {
        entries << list.itemText(i);
    }
    return entries;
}

// Asks the slider's style where it draws the handle, using a style option filled as the slider
// would fill it. A press there lands on the handle itself.
QPoint HandleCentre(const QSlider& slider) {
    QStyleOptionSlider option;
    option.initFrom(&slider);
    option.orientation = slider.orientation();
    option.minimum = slider.minimum();
    option.maximum = slider.maximum();
    option.sliderPosition = slider.sliderPosition();
    option.sliderValue = slider.value();
    option.singleStep = slider.singleStep();
    option.pageStep = slider.pageStep();
    option.tickPosition = slider.tickPosition();
    option.tickInterval = slider.tickInterval();
    option.subControls = QStyle::SC_SliderGroove | QStyle::SC_SliderHandle;
    return slider.style()
        ->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, &slider)
        .center();
}

// The left mouse button on a slider: pressed, moved with the button held, released.
void Mouse(QSlider& slider, QEvent::Type type, QPoint at) {
    // A move names no button but reports the left one held. A press names and holds it. A release
    // names it with nothing held, as a real drag reports.
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    const Qt::MouseButtons held =
        type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(Qt::LeftButton);
    QMouseEvent event(type, QPointF(at), slider.mapToGlobal(QPointF(at)), button, held,
                      Qt::NoModifier);
    QApplication::sendEvent(&slider, &event);
}

// A panel on a simulated device, driven through its timer handler as the window would.
class SettingsPanelTest : public testing::Test {
protected:
    // Every fixture panel is set up once before the test connects it.
    SettingsPanelTest() { panel.FirstSetUp(); }

    // The identity is set before FindDevice, so identification reports the wanted model and
    // hardware. The log is cleared afterwards, so later checks see only what the panel sent.
    void Connect(std::uint8_t model, std::uint8_t hardware = 3) {
        rig.device.identity.ModelCode = model;
        rig.device.identity.HardwareVersion = hardware;
        ASSERT_TRUE(rig.xmit.FindDevice());
        panel.SetUpForDevice(rig.xmit.Identity());
        rig.device.ClearRequests();
    }

    // Lets the panel timer run out, handles the tick and tells what the device was asked.
    Traffic Tick() {
        // Only this tick's requests are summarised.
        rig.device.ClearRequests();
        // A missing period is reported as a failure. value_or lets the tick still run so the
        // failure shows alongside the traffic.
        const std::optional<Milliseconds> period = panel.Timers().Period(CSetting::kCycleTimer);
        EXPECT_TRUE(period) << "the cycle runs";
        rig.clock.Sleep(period.value_or(0ms));
        panel.OnTimer(CSetting::kCycleTimer);
        // After any tick the cycle runs every 200 ms, although right after setup the first period
        // is 100 ms.
        EXPECT_EQ(panel.Timers().Period(CSetting::kCycleTimer), 200ms);
        return Summary(rig.device.Requests());
    }

    // Ticks until one of them writes; how many it took, 0 when none of `limit` did.
    int TicksUntilWrite(int limit = 12) {
        // Counted from 1, so a write on the third tick returns 3. 0 means no tick up to `limit`
        // wrote.
        for (int tick = 1; tick <= limit; ++tick) {
            const Traffic traffic = Tick();
            if (std::find(traffic.begin(), traffic.end(), "write") != traffic.end()) {
                return tick;
            }
        }
        return 0;
    }

    template <class Control = QWidget>
    Control& Find(int id) {
        return *FindControl<Control>(panel, id);
    }

    // Replaces a field's text by typing.
    void Type(int id, const QString& text) {
        Find<QLineEdit>(id).selectAll();
        QTest::keyClicks(&Find<QLineEdit>(id), text);
    }

    // The parameters as the device last stored them, decoded.
    ParameterSet Stored() const { return rig.device.StoredParameters().set; }

    test::PanelRig rig;
    CSetting panel{rig.Context()};
};

// Runs each test once per model, named Model82 and Model78.
class PerModel : public SettingsPanelTest, public testing::WithParamInterface<std::uint8_t> {
protected:
    bool Model78() const { return GetParam() == kModel78; }
};

INSTANTIATE_TEST_SUITE_P(Models, PerModel, testing::Values(kModel82, kModel78),
                         [](const auto& info) {
                             return info.param == kModel82 ? "Model82" : "Model78";
                         });

// Each case connects twice on one panel, so setup must give the same result on a repeat
// connection. The country lists differ between models only in the order of ESPANOL and POLSKI. The
// IQ table needs hardware 3, and the IQ file buttons exist only on model 78.
TEST(SettingsPanelSetUp, ListsAndEnabledControlsFollowTheModelOnEveryConnection) {
    const QStringList countries78 = {"FRENCH",  "ENGLISH", "ITALIAN",
                                     "DEUTSCH", "POLSKI",  "ESPANOL"};
    const QStringList countries82 = {"FRENCH",  "ENGLISH", "ITALIAN",
                                     "DEUTSCH", "ESPANOL", "POLSKI"};
    struct Case {
        std::uint8_t model;
        std::uint8_t hardware;
        QStringList countries, lcnTypes, pictureFormats;
        bool codecsAndEit, iqTable, iqFiles;
    };
    const Case cases[] = {
        {kModel78, 3, countries78, {"EACEM", "ITC"}, {"4/3", "16/9"}, false, true, true},
        {kModel78, 2, countries78, {"EACEM", "ITC"}, {"4/3", "16/9"}, false, false, true},
        {kModel82, 0, countries82, {"EACEM", "ITC", "NORDIG"}, {"16/9", "4/3"}, true, false, false},
        {kModel82, 3, countries82, {"EACEM", "ITC", "NORDIG"}, {"16/9", "4/3"}, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "model " << int{c.model} << ", hardware " << int{c.hardware});
        test::PanelRig rig(SimIdentity{c.model, 23, 0, c.hardware, true});
        CSetting panel(rig.Context());
        panel.FirstSetUp();
        for (int connection = 0; connection < 2; ++connection) {
            ASSERT_TRUE(rig.xmit.FindDevice());
            panel.SetUpForDevice(rig.xmit.Identity());
            EXPECT_TRUE(panel.isVisible());
            // A fresh connection starts the cycle at 100 ms.
            EXPECT_EQ(panel.Timers().Period(CSetting::kCycleTimer), 100ms);
            EXPECT_EQ(Entries(*FindControl<QComboBox>(panel, DefaultCountryList)), c.countries);
            EXPECT_EQ(Entries(*FindControl<QComboBox>(panel, LcnTypeList)), c.lcnTypes);
            EXPECT_EQ(Entries(*FindControl<QComboBox>(panel, PictureFormatList)), c.pictureFormats);
            for (int id : {VideoCodecList, AudioCodecList, EitNameField, EitTextField}) {
                EXPECT_EQ(FindControl(panel, id)->isEnabled(), c.codecsAndEit) << id;
            }
            EXPECT_EQ(FindControl(panel, IqTableView)->isEnabled(), c.iqTable);
            EXPECT_EQ(FindControl(panel, IqFromFileButton)->isEnabled(), c.iqFiles);
            EXPECT_EQ(FindControl(panel, IqToFileButton)->isEnabled(), c.iqFiles);
            // The device's values, in each model's list order.
            EXPECT_EQ(FindControl<QComboBox>(panel, PictureFormatList)->currentText(), "16/9");
            EXPECT_EQ(FindControl<QLineEdit>(panel, FrequencyField)->text(), "498000");
            EXPECT_EQ(FindControl<QLabel>(panel, LevelValue)->text(), "-5dB");
            // A countdown of 0 means filling the controls from the device queued no write.
            EXPECT_EQ(panel.Cycle().ApplyCountdown(), 0) << "showing the values wrote nothing";
        }
    }
}

// Built without FirstSetUp or a device. The shared lists are already filled and set to their first
// entry.
TEST(SettingsPanelSetUp, ListsBothModelsShareAreFilledWhenThePanelIsCreated) {
    test::PanelRig rig;
    CSetting panel(rig.Context());
    const std::pair<int, QStringList> lists[] = {
        {StandardList, {"PAL", "NTSC"}},
        {VideoCodecList, {"H264", "MPEG2-SD", "MPEG2"}},
        {AudioCodecList, {"AAC-LC", "MPEG1-L2"}},
        {AudioBitrateList, {"128 Kb/s", "192 Kb/s", "256 Kb/s", "320  Kb/s", "384  Kb/s"}},
        {ModeList, {"2K", "8K"}},
        {ConstellationList, {"QPSK", "16-QAM", "64-QAM"}},
        {BandwidthList, {"6 Mhz", "7 Mhz", "8 Mhz"}},
        {CodeRateList, {"1/2", "2/3", "3/4", "5/6", "7/8"}},
        {GuardIntervalList, {"1/32", "1/16", "1/8", "1/4"}},
    };
    for (const auto& [id, entries] : lists) {
        const QComboBox& list = *FindControl<QComboBox>(panel, id);
        EXPECT_EQ(Entries(list), entries) << id;
        EXPECT_EQ(list.currentIndex(), 0) << id;
    }
    // Filled once a device has said which model it is.
    for (int id : {PictureFormatList, LcnTypeList, DefaultCountryList}) {
        EXPECT_EQ(FindControl<QComboBox>(panel, id)->count(), 0) << id;
    }
}

TEST(SettingsPanelSetUp, EveryParameterControlIsOnTheTemplateAsItsKind) {
    test::PanelRig rig;
    CSetting panel(rig.Context());
    // Every parameter with a control id must have that control on the panel.
    for (const ParameterInfo& info : Parameters()) {
        if (info.controlId != 0) {
            EXPECT_NE(FindControl(panel, info.controlId), nullptr) << info.name;
        }
    }
    for (const ParameterInfo* info : PanelParameters()) {
        const QWidget* control = FindControl(panel, info->controlId);
        // The widget class expected for each kind: lists are combo boxes, sliders and levels are
        // sliders, and every other kind is a line edit.
        const char* kind =
            info->kind == ParameterKind::List ? "QComboBox"
            : info->kind == ParameterKind::Slider || info->kind == ParameterKind::Level
                ? "QSlider"
                : "QLineEdit";
        EXPECT_TRUE(control != nullptr && control->inherits(kind)) << info->name;
    }
}

TEST(SettingsPanelSetUp, TheLowerAreaIsShownInManufacturerModeOnly) {
    for (bool manufacturer : {false, true}) {
        test::PanelRig rig;
        rig.startup.ManufacturerMode = manufacturer;
        CSetting panel(rig.Context());
        panel.FirstSetUp();
        // Shown so that isVisible reflects the manufacturer setting; an unshown widget is never
        // visible.
        panel.show();
        for (int id : {ReferenceLabel, ReferenceField, LogosList, DefaultCountryLabel,
                       DefaultCountryList, FirmwareReloadButton, SetDefaultsButton, SaveButton,
                       LoadButton, IqTableView, IqFromFileButton, IqToFileButton}) {
            EXPECT_EQ(FindControl(panel, id)->isVisible(), manufacturer) << id;
        }
        // The upper area is visible in both modes.
        EXPECT_TRUE(FindControl(panel, FrequencyField)->isVisible());
        EXPECT_TRUE(FindControl(panel, EitTextField)->isVisible());
    }
}

TEST_F(SettingsPanelTest, SlidersHaveTheirRangesAndTextFieldsTheirLengths) {
    EXPECT_EQ(Find<QSlider>(LightSlider).maximum(), 255);
    EXPECT_EQ(Find<QSlider>(LightSlider).tickInterval(), 16);
    EXPECT_EQ(Find<QSlider>(LevelSlider).maximum(), 29);
    EXPECT_EQ(Find<QSlider>(LevelSlider).tickInterval(), 5);
    // Connected as model 82, because the EIT text field is enabled only on that model.
    Connect(kModel82);
    // Typing 33 characters keeps 32, and 101 keep 100: the fields' length limits.
    Type(ServiceNameField, QString(33, 'S'));
    EXPECT_EQ(Find<QLineEdit>(ServiceNameField).text(), QString(32, 'S'));
    Type(EitTextField, QString(101, 'E'));
    EXPECT_EQ(Find<QLineEdit>(EitTextField).text().size(), 100);
}

// Every keystroke restarts a three-tick countdown, and no poll runs while a write is pending.
// After the last digit there are three ticks: the loop's own tick is empty, the next is empty, and
// the third writes and reads back. The tick after that polls again.
TEST_P(PerModel, TypingAFrequencyWritesOnceOnTheThirdTickAfterTheLastDigit) {
    Connect(GetParam());
    EXPECT_EQ(Tick(), Traffic{"poll"});
    QLineEdit& field = Find<QLineEdit>(FrequencyField);
    QSignalSpy changes(&field, &QLineEdit::textChanged);
    field.selectAll();
    for (char digit : std::string("602000")) {
        QTest::keyClick(&field, digit);
        EXPECT_EQ(Tick(), Traffic{}) << "no poll while the write is pending";
    }
    EXPECT_EQ(changes.count(), 6);
    EXPECT_EQ(Tick(), Traffic{});
    EXPECT_EQ(Tick(), (Traffic{"write", "read"}));
    EXPECT_EQ(Tick(), Traffic{"poll"});
    EXPECT_EQ(Stored().Frequency, 602000);
    EXPECT_EQ(field.text(), "602000");
}

// While the handle is held, 18 ticks pass without a request even though the value label follows at
// once. The write comes on the third tick after the release. The handle was dragged right, so the
// value ends above 128.
TEST_F(SettingsPanelTest, ADraggedSliderWritesOnlyAfterItIsReleased) {
    Connect(kModel78);
    QSlider& slider = Find<QSlider>(LightSlider);
    const QPoint handle = HandleCentre(slider);
    Mouse(slider, QEvent::MouseButtonPress, handle);
    for (int step = 1; step <= 3; ++step) {
        Mouse(slider, QEvent::MouseMove, handle + QPoint(10 * step, 0));
        EXPECT_EQ(Find<QLabel>(LightValue).text(), QString::number(slider.sliderPosition()))
            << "the value label follows at once";
        // Six ticks per step, enough that a typed edit would already have been written.
        for (int tick = 0; tick < 6; ++tick) {
            EXPECT_EQ(Tick(), Traffic{});
        }
    }
    Mouse(slider, QEvent::MouseButtonRelease, handle + QPoint(30, 0));
    EXPECT_EQ(TicksUntilWrite(), 3);
    EXPECT_GT(slider.value(), 128);
    EXPECT_EQ(Stored().Light, slider.value());
}

// Keyboard moves of a slider are written on the tenth tick, not the third. The level label shows
// position minus 29: End (29) shows "0dB" and Home (0) shows "-29dB".
TEST_F(SettingsPanelTest, ASliderMovedByKeyboardWritesOnTheTenthTick) {
    Connect(kModel78);
    QSlider& level = Find<QSlider>(LevelSlider);
    QTest::keyClick(&level, Qt::Key_End);
    EXPECT_EQ(Find<QLabel>(LevelValue).text(), "0dB");
    EXPECT_EQ(TicksUntilWrite(), 10);
    EXPECT_EQ(Stored().LevelPosition, 29);
    QTest::keyClick(&level, Qt::Key_Home);
    EXPECT_EQ(Find<QLabel>(LevelValue).text(), "-29dB");
    EXPECT_EQ(TicksUntilWrite(), 10);
    EXPECT_EQ(Stored().LevelPosition, 0);
}

// One click causes the following on the next tick. Model 78 writes the current parameters, reads
// them back, and writes the same block to the defaults object. Model 82 writes, reads, sends four
// command lines and restarts. Either way there is one 880 Hz beep of 200 ms. The edit that follows
// writes only the current parameters, with no further beep. On model 82 the logo goes with the
// defaults, and the read-back replaces the edited logo text.
TEST_P(PerModel, SetAsDefaultsWritesThenStoresTheDefaultsAndBeepsOnce) {
    Connect(GetParam());
    QComboBox& logos = Find<QComboBox>(LogosList);
    logos.setEditText("chosen.dg1");
    Find<QPushButton>(SetDefaultsButton).click();
    const Traffic commandLine(4, "command line");
    Traffic store82 = {"write", "read"};
    store82.insert(store82.end(), commandLine.begin(), commandLine.end());
    store82.push_back("restart");
    // On model 78 each write is followed by a read.
    EXPECT_EQ(Tick(), (Model78() ? Traffic{"write", "read", "write defaults", "read"} : store82));
    EXPECT_EQ(rig.beeper.sounds, std::vector<Sound>{(Sound{880, 200ms})});
    if (Model78()) {
        // Collects the data of every object write, to show that both objects got identical bytes.
        std::vector<std::vector<std::uint8_t>> written;
        for (const LoggedRequest& request : rig.device.Requests()) {
            if (request.command == command::ObjectAccess &&
                request.payload.at(0) == object_access::Write) {
                written.push_back(request.payload);
            }
        }
        ASSERT_EQ(written.size(), 2u);
        EXPECT_EQ(written[0], written[1]) << "the same block to both objects";
        EXPECT_EQ(rig.device.objects.at(object_id::DefaultParameters),
                  rig.device.objects.at(object_id::CurrentParameters));
    } else {
        EXPECT_EQ(rig.device.StoredParameters().image.LogoName, u"chosen.dg1")
            << "the logo goes with the defaults";
    }

    if (!Model78()) {
        // Model 82's store ends with a restart, and the device answers again only after its
        // restart time.
        rig.clock.Sleep(rig.device.restartDuration);  // the store ends with a restart
    }
    logos.setEditText("ignored.dg1");
    Type(ServiceIdField, "5");
    EXPECT_EQ(TicksUntilWrite(), 3);
    EXPECT_EQ(Summary(rig.device.Requests()), (Traffic{"write", "read"}));
    EXPECT_EQ(rig.beeper.sounds.size(), 1u) << "defaults are not stored again";
    if (!Model78()) {
        EXPECT_EQ(rig.device.StoredParameters().image.LogoName, u"chosen.dg1");
        EXPECT_EQ(logos.currentText(), "chosen.dg1") << "the read-back shows the device's logo";
    }
}

// "12a" raises a single box and puts the focus on the version field. The frequency, read before
// the version, is still written. The version and the original network id, read from it onward,
// keep the device's value of 1. The read-back then puts 1 back into both fields.
TEST_F(SettingsPanelTest, AFieldWithoutAnIntegerStopsTheReadingButTheWriteGoesOn) {
    Connect(kModel78);
    Type(FrequencyField, "602000");  // read before the version
    Type(VersionField, "12a");
    Type(OriginalNetworkIdField, "777");  // read after it
    EXPECT_EQ(TicksUntilWrite(), 3);
    EXPECT_EQ(rig.prompter.boxes, std::vector<std::u16string>{u"Enter an integer."});
    EXPECT_EQ(panel.focusWidget(), &Find(VersionField));
    EXPECT_EQ(Stored().Frequency, 602000);
    EXPECT_EQ(Stored().Version, 1);
    EXPECT_EQ(Stored().OriginalNetworkId, 1);
    EXPECT_EQ(Find<QLineEdit>(VersionField).text(), "1") << "the device's values come back";
    EXPECT_EQ(Find<QLineEdit>(OriginalNetworkIdField).text(), "1");
}

// 65536 raises the range box and is stored as 0, the low 16 bits. The video PID of 20 raises no
// box but is stored corrected. With it the PMT and audio PIDs come out as 32, 48 and 49, and the
// fields show the corrected values.
TEST_F(SettingsPanelTest, AValueOutOfRangeIsReportedAndWrittenWithTheCorrections) {
    Connect(kModel78);
    Type(TsIdField, "65536");
    Type(VideoPidField, "20");
    EXPECT_EQ(TicksUntilWrite(), 3);
    EXPECT_EQ(rig.prompter.boxes,
              std::vector<std::u16string>{u"Enter an integer between 0 and 65535."});
    EXPECT_EQ(panel.focusWidget(), &Find(TsIdField));
    EXPECT_EQ(Stored().TsId, 0) << "the low 16 bits";
    EXPECT_EQ(Stored().PmtPid, 32);
    EXPECT_EQ(Stored().VideoPid, 48);
    EXPECT_EQ(Stored().AudioPid, 49);
    EXPECT_EQ(Find<QLineEdit>(TsIdField).text(), "0");
    EXPECT_EQ(Find<QLineEdit>(VideoPidField).text(), "48");
}

// After a change on the device, model 78's next tick polls and reads, and the new frequency shows.
// Model 82 only polls and keeps 498000. A status set once is read once. A status that stays set is
// read on every tick, and reading never queues a write.
TEST_P(PerModel, OnlyModel78IsReadWhenItReportsAChangeOnTheDevice) {
    Connect(GetParam());
    rig.device.ChangeParametersOnDevice([](ParameterSet& set) { set.Frequency = 650000; });
    if (Model78()) {
        EXPECT_EQ(Tick(), (Traffic{"poll", "read"}));
        EXPECT_EQ(Find<QLineEdit>(FrequencyField).text(), "650000");
        EXPECT_EQ(Tick(), Traffic{"poll"}) << "read once per change";
    } else {
        EXPECT_EQ(Tick(), Traffic{"poll"});
        EXPECT_EQ(Find<QLineEdit>(FrequencyField).text(), "498000");
    }
    // A device that keeps reporting the status is read on every tick that sees it.
    rig.device.identity.DeviceStatus = kStatusParametersChanged;
    const Traffic expected = Model78() ? Traffic{"poll", "read"} : Traffic{"poll"};
    EXPECT_EQ(Tick(), expected);
    EXPECT_EQ(Tick(), expected);
    EXPECT_EQ(panel.Cycle().ApplyCountdown(), 0);
}

// The device's country is 4 before the connection, so the panel shows it and a plain edit writes 4
// unchanged. Moving the default country list sets the member Country to 2 at once. The next write
// then stores 2 both as the default country and as the country.
TEST_F(SettingsPanelTest, PickingADefaultCountrySetsTheCountry) {
    rig.device.ChangeParametersOnDevice([](ParameterSet& set) { set.Country = 4; });
    Connect(kModel78);
    Type(ServiceIdField, "5");
    EXPECT_EQ(TicksUntilWrite(), 3);
    EXPECT_EQ(Stored().Country, 4) << "showing the default country changes nothing";
    QTest::keyClick(&Find<QComboBox>(DefaultCountryList), Qt::Key_Down);
    EXPECT_EQ(panel.Members().set.Country, 2);
    EXPECT_EQ(TicksUntilWrite(), 3);
    EXPECT_EQ(Stored().DefaultCountry, 2);
    EXPECT_EQ(Stored().Country, 2);
}

// Model 78's LCN list offers two entries, so a device value of 2 leaves the list with no current
// entry. A later write still stores 2.
TEST_F(SettingsPanelTest, AValueItsListDoesNotOfferGoesBackUnchanged) {
    rig.device.ChangeParametersOnDevice([](ParameterSet& set) { set.LcnType = 2; });
    Connect(kModel78);
    EXPECT_EQ(Find<QComboBox>(LcnTypeList).currentIndex(), -1);
    Type(ServiceIdField, "5");
    EXPECT_EQ(TicksUntilWrite(), 3);
    EXPECT_EQ(Stored().LcnType, 2);
}

// A read that brings no whole block leaves the panel as it was, and the next edit writes what
// the panel shows: a device with a broken block can be mended from the window.
TEST_F(SettingsPanelTest, AfterAReadWithoutAWholeBlockTheNextEditWritesWhatThePanelShows) {
    // Each case spoils the read that the change triggers. A refused read and a block without its
    // signature both give a 1000 ms beep and "Configuration Error". A truncated block gives
    // neither.
    struct Case {
        const char* name;
        std::function<void(SimDevice&)> spoil;  // the device's next parameter read
        std::vector<Sound> sounds;
        bool configurationError;
    };
    const Case cases[] = {
        {"refused read",
         [](SimDevice& device) {
             // The poll and the open are answered, the read itself refused.
             device.faults.Script({Fault{}, Fault{}, Fault{FaultKind::Refusal}});
         },
         {{880, 1000ms}},
         true},
        {"block without its signature",
         [](SimDevice& device) { device.objects.at(object_id::CurrentParameters).at(0) = 'X'; },
         {{880, 1000ms}},
         true},
        {"truncated block",
         [](SimDevice& device) { device.objects.at(object_id::CurrentParameters).resize(20); },
         {},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::PanelRig rig;
        CSetting panel(rig.Context());
        panel.FirstSetUp();
        ASSERT_TRUE(rig.xmit.FindDevice());
        panel.SetUpForDevice(rig.xmit.Identity());
        QLineEdit& frequency = *FindControl<QLineEdit>(panel, FrequencyField);
        ASSERT_EQ(frequency.text(), "498000");
        // The device says its parameters changed; the read that follows brings no whole block.
        rig.device.ChangeParametersOnDevice([](ParameterSet& set) { set.Frequency = 522000; });
        c.spoil(rig.device);
        rig.beeper.sounds.clear();
        rig.status.messages.clear();
        // One tick: the poll sees the change and the spoiled read follows.
        panel.OnTimer(CSetting::kCycleTimer);
        EXPECT_EQ(rig.beeper.sounds, c.sounds);
        EXPECT_EQ(!rig.status.messages.empty() &&
                      rig.status.messages.back().text == u"Configuration Error",
                  c.configurationError);
        // The frequency shown is checked only in the two cases that report an error.
        if (c.name != std::string("truncated block")) {
            EXPECT_EQ(frequency.text(), "498000") << "the panel keeps its values";
        }
        QLineEdit& name = *FindControl<QLineEdit>(panel, ServiceNameField);
        name.selectAll();
        QTest::keyClicks(&name, "MINE");
        // What the panel shows after the spoiled read is what must be written.
        const QString shown = frequency.text();
        int ticks = 0;
        // At most three ticks of 200 ms until the device counts a write. A fresh read in between
        // would have replaced the panel's values.
        while (rig.device.writesDone == 0 && ticks < 3) {
            rig.clock.Sleep(200ms);
            panel.OnTimer(CSetting::kCycleTimer);
            ++ticks;
        }
        EXPECT_EQ(ticks, 3) << "written on the third tick, not read again";
        EXPECT_EQ(rig.device.StoredParameters().set.ServiceName, u"MINE");
        EXPECT_EQ(rig.device.StoredParameters().set.Frequency, shown.toInt());
    }
}

// Edits each enabled control in turn and waits for its write. A list moves one entry, down or else
// up from the last. A slider moves one step, right or else left from the maximum. A number gets
// its value from the table, and a text field gets "Edited <id>". The stored value and the control
// after the read-back must both equal what was shown. Model 78 has 28 enabled controls and model
// 82 has 32, and no box may appear.
TEST_P(PerModel, EveryEnabledControlReachesTheDeviceAndComesBack) {
    Connect(GetParam());
    const std::map<int, QString> numbers = {
        {FrequencyField, "602000"}, {TsIdField, "7"},
        {VersionField, "3"},        {OriginalNetworkIdField, "9"},
        {NetworkIdField, "10"},     {ServiceIdField, "11"},
        {LcnField, "12"},           {PmtPidField, "300"},
        {VideoPidField, "301"},     {VideoBitrateField, "9000"},
        {AudioPidField, "302"}};
    int tried = 0;
    for (const ParameterInfo* info : PanelParameters()) {
        const int id = info->controlId;
        if (!Find(id).isEnabled()) {
            continue;
        }
        SCOPED_TRACE(testing::Message() << "control " << id);
        ++tried;
        QString shown;
        switch (info->kind) {
            case ParameterKind::List: {
                QComboBox& list = Find<QComboBox>(id);
                // Moving up from the last entry still changes the index, so there is always
                // something to write.
                const bool last = list.currentIndex() + 1 == list.count();
                QTest::keyClick(&list, last ? Qt::Key_Up : Qt::Key_Down);
                shown = QString::number(list.currentIndex());
                break;
            }
            case ParameterKind::Slider:
            case ParameterKind::Level: {
                QSlider& slider = Find<QSlider>(id);
                const bool last = slider.value() == slider.maximum();
                QTest::keyClick(&slider, last ? Qt::Key_Left : Qt::Key_Right);
                shown = QString::number(slider.value());
                break;
            }
            case ParameterKind::Number:
                shown = numbers.at(id);
                Type(id, shown);
                break;
            case ParameterKind::Text:
                shown = QStringLiteral("Edited %1").arg(id);
                Type(id, shown);
                break;
        }
        ASSERT_GT(TicksUntilWrite(), 0);
        DecodedBlock stored = rig.device.StoredParameters();
        // Built from the decoded block, so the parameter's own accessors read the stored value.
        PanelMembers onDevice{stored.image, stored.set};
        const QString kept = info->kind == ParameterKind::Text
                                 ? QString::fromStdU16String(info->TextIn(onDevice))
                                 : QString::number(info->NumberIn(onDevice));
        EXPECT_EQ(kept, shown);
        const QString back =
            info->kind == ParameterKind::List ? QString::number(Find<QComboBox>(id).currentIndex())
            : info->kind == ParameterKind::Slider || info->kind == ParameterKind::Level
                ? QString::number(Find<QSlider>(id).value())
                : Find<QLineEdit>(id).text();
        EXPECT_EQ(back, shown) << "the device's value comes back";
    }
    // Confirms the loop really tried every control enabled on the model.
    EXPECT_EQ(tried, Model78() ? 28 : 32);
    EXPECT_TRUE(rig.prompter.boxes.empty());
}

// The link watch runs while a message box is open; when it drops the connection then, the tick
// that showed the box does not start the cycle again.
TEST(SettingsPanelCycle, StaysStoppedWhenTheConnectionIsDroppedDuringItsMessageBox) {
    // Stands in for the link watch dropping the connection while a box is open: showing a box
    // stops the panel's timer.
    class DroppingPrompter final : public WindowPrompter {
    public:
        void ShowMessageBox(std::u16string_view) override { panel->StopTimer(); }
        bool AskYesNo(std::u16string_view) override { return false; }
        std::optional<std::filesystem::path> ChooseFile(const FileDialogRequest&) override {
            return std::nullopt;
        }
        CSetting* panel = nullptr;
    };
    test::PanelRig rig;
    DroppingPrompter prompter;
    CSetting panel(
        PanelContext{rig.startup, rig.xmit, rig.flags, rig.beeper, rig.status, prompter});
    prompter.panel = &panel;
    panel.FirstSetUp();
    ASSERT_TRUE(rig.xmit.FindDevice());
    panel.SetUpForDevice(rig.xmit.Identity());
    // 65536 is out of range, so applying it shows a box.
    FindControl<QLineEdit>(panel, TsIdField)->setText("65536");
    // Schedules the write for this very tick.
    panel.Cycle().Schedule(1);
    panel.OnTimer(CSetting::kCycleTimer);
    // The stop made during the box holds; the tick does not re-arm the timer.
    EXPECT_FALSE(panel.Timers().IsArmed(CSetting::kCycleTimer));
}

// The panel inside the main window, with the supervisor that connects and drops it.
class PanelInWindowTest : public testing::Test {
protected:
    // Manufacturer mode shows the lower area with the firmware reload button. The firmware
    // callback clears the reload request and reports no upgrade. One connect tick finds the device
    // and shows the panel.
    PanelInWindowTest() {
        rig.startup.ManufacturerMode = true;
        dialog =
            std::make_unique<CKoraPanelDlg>(rig.startup, rig.xmit, rig.flags, panel, info, [this] {
                rig.flags.FirmwareReloadRequest = false;
                return false;
            });
        dialog->OnTimer(CKoraPanelDlg::kConnectTimer);
    }

    test::PanelRig rig;
    CSetting panel{rig.Context()};
    CInfo info{rig.clock, rig.startup};
    std::unique_ptr<CKoraPanelDlg> dialog;
};

TEST_F(PanelInWindowTest, APendingChangeIsDroppedWithALostLink) {
    ASSERT_TRUE(panel.isVisibleTo(dialog.get()));
    QLineEdit& field = *FindControl<QLineEdit>(panel, FrequencyField);
    field.selectAll();
    QTest::keyClicks(&field, "602000");
    // Typing queues a write three ticks away.
    EXPECT_EQ(panel.Cycle().ApplyCountdown(), 3);

    // The device stops answering, and one poll lets the link see the silence before the watch
    // timer runs.
    rig.device.faults.Script({Fault{FaultKind::NoReply}});
    rig.xmit.PollStatus();  // the line goes quiet
    dialog->OnTimer(CKoraPanelDlg::kWatchTimer);
    EXPECT_FALSE(panel.isVisibleTo(dialog.get()));
    EXPECT_FALSE(panel.Timers().IsArmed(CSetting::kCycleTimer));
    // Disconnecting hides the panel and stops its cycle but leaves the countdown as it was.
    EXPECT_EQ(panel.Cycle().ApplyCountdown(), 3) << "kept while disconnected";

    dialog->OnTimer(CKoraPanelDlg::kConnectTimer);
    ASSERT_TRUE(panel.isVisibleTo(dialog.get()));
    // On reconnection the panel shows the device's value again, not the typed one.
    EXPECT_EQ(field.text(), "498000");
    rig.device.ClearRequests();
    for (int tick = 0; tick < 5; ++tick) {
        rig.clock.Sleep(*panel.Timers().Period(CSetting::kCycleTimer));
        panel.OnTimer(CSetting::kCycleTimer);
    }
    // Five ticks bring only polls, and the stored frequency never changes: the pending edit was
    // dropped.
    EXPECT_EQ(Summary(rig.device.Requests()), Traffic(5, "poll"));
    EXPECT_EQ(rig.device.StoredParameters().set.Frequency, 498000);
}

TEST_F(PanelInWindowTest, EnterAndEscapeDoNothingAndFirmwareReloadDropsTheConnection) {
    dialog->show();
    QSignalSpy closed(dialog.get(), &QDialog::finished);
    // Return, Enter and Escape go to two fields and a list. They neither close the dialog nor
    // queue a write.
    for (int id : {FrequencyField, ServiceNameField, StandardList}) {
        for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape}) {
            QTest::keyClick(FindControl(panel, id), key);
        }
    }
    EXPECT_EQ(closed.count(), 0);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(panel.Cycle().ApplyCountdown(), 0);

    // The reload button sets both flags. The next watch tick drops the connection and hides the
    // panel.
    FindControl<QPushButton>(panel, FirmwareReloadButton)->click();
    EXPECT_TRUE(rig.flags.FirmwareReloadRequest);
    EXPECT_TRUE(rig.flags.DigestCheckOverride);
    dialog->OnTimer(CKoraPanelDlg::kWatchTimer);
    EXPECT_FALSE(panel.isVisible());
}

}  // namespace
}  // namespace vemo
