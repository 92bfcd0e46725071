// The manufacturer's tools of the settings panel: configuration and IQ files, the IQ list with
// its in-place editor, and the model 0x82 default store, on a simulated device.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QHeaderView>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include "link/command_codes.h"
#include "params/panel_control_ids.h"
#include "sim/sim_parameters.h"
#include "sim/sim_storage.h"
#include "storage/iq_codec.h"
#include "support/bytes.h"
#include "support/object_access.h"
#include "support/panel_rig.h"
#include "support/temp_folder.h"
#include "window/c_in_place_edit.h"
#include "window/c_info.h"
#include "window/dialog_control.h"
#include "window/iq_table_view.h"
#include "window/kora_panel_dlg.h"

namespace vemo {
namespace {

using namespace std::chrono_literals;
using namespace panel_id;
using test::Bytes;

// A manufacturer's panel with a BaseDirectory of its own, on a simulated device.
class StoragePanelTest : public testing::Test {
protected:
    // Manufacturer mode is what puts the storage tools on the panel. The base directory is the
    // temporary folder, so the dialog folders and logo lookups land inside it. FirstSetUp runs
    // here, before any Connect sets the panel up for a device.
    StoragePanelTest() {
        rig.startup.ManufacturerMode = true;
        rig.startup.BaseDirectory = files.Path();
        panel = std::make_unique<CSetting>(rig.Context());
        panel->FirstSetUp();
    }

    // The model is set on the simulated identity before FindDevice, so the link reports that
    // model. The window is activated and awaited so that QTest key clicks reach the panel's
    // fields. Clearing the requests last means tests see only what follows the connection.
    void Connect(std::uint8_t model, std::uint8_t hardware = 3) {
        rig.device.identity.ModelCode = model;
        rig.device.identity.HardwareVersion = hardware;
        ASSERT_TRUE(rig.xmit.FindDevice());
        panel->SetUpForDevice(rig.xmit.Identity());
        panel->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(panel.get()));
        rig.device.ClearRequests();
    }

    // Lets the panel timer run out and handles the tick, as the window would.
    void Tick() {
        // The fake clock is advanced by the cycle timer's period so the tick sees that time has
        // passed. An unset timer gives 0 ms and the tick runs at once.
        rig.clock.Sleep(panel->Timers().Period(CSetting::kCycleTimer).value_or(0ms));
        panel->OnTimer(CSetting::kCycleTimer);
    }

    // Ticks until the device's current parameters are written; how many it took, 0 if none of
    // `limit` did.
    int TicksUntilWrite(int limit = 5) {
        // Requests are cleared before each tick, so only that tick's traffic is examined. A write
        // counts whether it comes as a WriteParameters command or as an open of CurrentParameters
        // for writing. For example, this returns 3 when the first two ticks send no such request
        // and the third does.
        for (int tick = 1; tick <= limit; ++tick) {
            rig.device.ClearRequests();
            Tick();
            for (const LoggedRequest& request : rig.device.Requests()) {
                if (request.command == command::WriteParameters ||
                    test::OpenedForWriting(request) == object_id::CurrentParameters) {
                    return tick;
                }
            }
        }
        return 0;
    }

    template <class Control = QWidget>
    Control& Find(int id) {
        // Looks the control up by its panel id and casts it to Control. The result is dereferenced
        // at once.
        return *FindControl<Control>(*panel, id);
    }

    void Type(int id, const QString& text) {
        // Selecting everything first makes the typed text replace the field's contents instead of
        // being inserted at the cursor.
        Find<QLineEdit>(id).selectAll();
        QTest::keyClicks(&Find<QLineEdit>(id), text);
    }

    QTableWidget& List() { return Find<QTableWidget>(IqTableView); }
    QStringList Row(int row) {
        QStringList texts;
        // Column 0 is skipped; columns 1 to 3 hold the Freq., dAmp and dPhi texts of the row.
        for (int column = 1; column < 4; ++column) {
            texts << List().item(row, column)->text();
        }
        return texts;
    }
    void DoubleClick(int row, int column) {
        // Converts the model index to the cell's rectangle in viewport coordinates and
        // double-clicks its centre.
        DoubleClickAt(List().visualRect(List().model()->index(row, column)).center());
    }
    // As the window system delivers it: a click, then a press that counts as a double-click.
    void DoubleClickAt(QPoint at) {
        QTest::mouseClick(List().viewport(), Qt::LeftButton, Qt::NoModifier, at);
        QTest::mouseDClick(List().viewport(), Qt::LeftButton, Qt::NoModifier, at);
    }
    // Null while no in-place editor is open; the editor lives as a child of the list's viewport.
    CInPlaceEdit* Editor() { return List().viewport()->findChild<CInPlaceEdit*>(); }

    // The table as the device holds it.
    IqTable DeviceIqTable() const {
        // Rows are decoded from the bytes after the block head of kIqBlockHeadSize, with byte 4 of
        // the block passed along. A failed decode fails the test but still returns the table as
        // far as it was filled. at() throws if the device never received the object.
        const Bytes& block = rig.device.objects.at(object_id::IqTable);
        IqTable table;
        EXPECT_TRUE(DecodeIqRows(std::span(block).subspan(kIqBlockHeadSize), block.at(4), table));
        return table;
    }
    const Bytes& DeviceCurrentBlock() const {
        // Model 0x82 keeps its current parameters in the device's parameter block; the other model
        // keeps them in the CurrentParameters object.
        return rig.device.identity.ModelCode == kModel82
                   ? rig.device.parameterBlock
                   : rig.device.objects.at(object_id::CurrentParameters);
    }
    int IqTableWrites() const {
        // Each request that opens the IqTable object for writing adds one, since the comparison
        // converts to 0 or 1.
        int writes = 0;
        for (const LoggedRequest& request : rig.device.Requests()) {
            writes += test::OpenedForWriting(request) == object_id::IqTable;
        }
        return writes;
    }

    // The panel is declared after the folder and the rig, so it is destroyed before the objects
    // its context refers to.
    test::TempFolder files{"vemo-storage"};
    test::PanelRig rig;
    std::unique_ptr<CSetting> panel;
};

using Message = test::RecordingStatusSink::Message;
using Sound = test::RecordingBeeper::Sound;

// A result line of the file buttons: 2 s, without waiting.
Message Shown(const char16_t* text) {
    // The braces fill the message text, its display time and the flag for waiting, in that order.
    return {text, 2000ms, false};
}

class PerModel : public StoragePanelTest, public testing::WithParamInterface<std::uint8_t> {};

// The lambda names each instance after its model, so failures read Model82 or Model78.
INSTANTIATE_TEST_SUITE_P(Models, PerModel, testing::Values(kModel82, kModel78),
                         [](const auto& info) {
                             return info.param == kModel82 ? "Model82" : "Model78";
                         });

TEST_P(PerModel, SaveThenLoadWritesExactlyTheSavedBlockAsCurrentAndDefaultParameters) {
    Connect(GetParam());
    Type(ServiceNameField, "SAVED");
    // Only the folder is created; the answer has no extension, and the panel adds the one for the
    // model.
    const std::filesystem::path chosen = files.Path() / "config" / "setup";
    std::filesystem::create_directories(chosen.parent_path());
    rig.prompter.answer = chosen;
    Find<QPushButton>(SaveButton).click();
    // Model 0x82 files end in .koralin and model 0x78 files in .tmc; the save is expected under
    // that full name.
    const std::filesystem::path file =
        chosen.string() + (GetParam() == kModel82 ? ".koralin" : ".tmc");
    const Bytes saved = test::ReadFile(file);
    std::array<std::uint8_t, kBlockCapacity> built{};
    // BuildBlock fills the buffer and returns how many bytes it used, so the file must equal
    // exactly that prefix.
    ASSERT_EQ(saved, Bytes(built.begin(), built.begin() + panel->BuildBlock(built)));

    // Changing the name and ticking writes a different block to the device. The load that follows
    // can then only match by sending the file's bytes.
    Type(ServiceNameField, "OTHER");
    ASSERT_EQ(TicksUntilWrite(), 3);
    ASSERT_NE(DeviceCurrentBlock(), saved);

    // Loading puts the saved name back, sets the apply countdown to 1 and requests defaults. A
    // single tick then writes both the current and the default parameters.
    Find<QPushButton>(LoadButton).click();
    EXPECT_EQ(Find<QLineEdit>(ServiceNameField).text(), "SAVED");
    EXPECT_EQ(panel->Cycle().ApplyCountdown(), 1);
    EXPECT_TRUE(panel->Cycle().DefaultsRequested());
    EXPECT_EQ(TicksUntilWrite(1), 1);
    EXPECT_EQ(DeviceCurrentBlock(), saved) << "the file's bytes reach the device unchanged";
    // Model 0x82 stores defaults as a file on the device's file system and then restarts. Model
    // 0x78 stores them in the DefaultParameters object.
    if (GetParam() == kModel82) {
        EXPECT_EQ(rig.device.fileSystem.files.at("/KORAVEX/default11.cfg"), saved);
        EXPECT_EQ(rig.device.restarts, 1);
    } else {
        EXPECT_EQ(rig.device.objects.at(object_id::DefaultParameters), saved);
    }
    std::vector<Message> messages = {Shown(u"Saved"), Shown(u"Loaded")};
    if (GetParam() == kModel82) {
        // The device's logo.dg1 is not in this base folder.
        messages.push_back({u"Logo not sent: no file logo.dg1 in the logo folder", 10s, false});
    }
    EXPECT_EQ(rig.status.messages, messages);
    // A single beep sounds, for the load; the save sounds none.
    EXPECT_EQ(rig.beeper.sounds, (std::vector<test::RecordingBeeper::Sound>{{880, 200ms}}));
    const std::u16string pattern = GetParam() == kModel82 ? u"*.koralin" : u"*.tmc";
    // Both dialogs open in the config folder under the base directory and filter on the model's
    // pattern.
    EXPECT_EQ(rig.prompter.requests,
              (std::vector<FileDialogRequest>{
                  {true, u"Save Configuration", u"Config.", pattern, files.Path() / "config"},
                  {false, u"Load Configuration", u"Config.", pattern, files.Path() / "config"}}));
    EXPECT_TRUE(rig.prompter.questions.empty()) << "the dialog asked about the name as typed";
}

// The prompter is given no answer here, so each of the four dialogs ends without a file.
TEST_F(StoragePanelTest, CancelledFileDialogsSendAndWriteNothing) {
    Connect(kModel78);
    for (int id : {SaveButton, LoadButton, IqToFileButton, IqFromFileButton}) {
        Find<QPushButton>(id).click();
    }
    const std::filesystem::path folder = files.Path() / "config";
    EXPECT_EQ(rig.prompter.requests,
              (std::vector<FileDialogRequest>{
                  {true, u"Save Configuration", u"Config.", u"*.tmc", folder},
                  {false, u"Load Configuration", u"Config.", u"*.tmc", folder},
                  {true, u"Save IQ Calibration", u"IQ-Table.", u"*.iqc", folder},
                  {false, u"Load IQ Calibration", u"IQ-Table.", u"*.iqc", folder}}));
    // Connect cleared the log, so any request here would have come from a button.
    EXPECT_TRUE(rig.device.Requests().empty());
    EXPECT_TRUE(rig.status.messages.empty());
    EXPECT_TRUE(test::Listing(files.Path()).empty());
    EXPECT_EQ(panel->Cycle().ApplyCountdown(), 0);
    // The list still holds the factory table the connection read, untouched by the load buttons.
    EXPECT_EQ(List().rowCount(), FactoryIqTable().count);
}

// What a button shows when its file cannot be had: nothing reaches the device or the panel.
struct FileProblem {
    // Passed to SCOPED_TRACE so a failure names the case.
    const char* name;
    int button;
    // Prepares the files under the base directory; the name the user picks.
    std::function<std::filesystem::path(const std::filesystem::path& base)> pick;
    std::vector<Message> messages;
    std::vector<Sound> sounds;
};

TEST_F(StoragePanelTest, FileProblemsAreSaidAfterTheWarningBeep) {
    // File failures sound this warning; a block that reads but does not parse sounds a longer 880
    // Hz beep instead.
    const Sound warning{440, 250ms};
    const std::vector<FileProblem> problems = {
        {"ConfigurationOverAFolder",
         SaveButton,
         [](const std::filesystem::path& base) {
             // A folder standing where the file should go makes the write fail.
             std::filesystem::create_directories(base / "setup.tmc");
             return base / "setup.tmc";
         },
         {Shown(u"Config. write Error")},
         {warning}},
        {"MissingConfiguration",
         LoadButton,
         [](const std::filesystem::path& base) { return base / "missing"; },
         {Shown(u"Config. read error")},
         {warning}},
        // The parse says why, and no "Loaded" follows.
        {"ConfigurationWithoutTheSignature",
         LoadButton,
         [](const std::filesystem::path& base) {
             Bytes block = FactoryBlock(kModel78);
             // Byte 3 of a factory block is changed to 'K'; this is how the case gets a block
             // without the signature.
             block[3] = 'K';
             test::WriteFile(base / "other.tmc", block);
             // The answer has no extension; the added .tmc leads to the file written above.
             return base / "other";
         },
         {{u"Configuration Error", 10000ms, false}},
         {{880, 1000ms}}},
        {"IqTableOverAFolder",
         IqToFileButton,
         [](const std::filesystem::path& base) {
             std::filesystem::create_directories(base / "points.iqc");
             // The added .iqc leads to the folder created in its place, so the write fails.
             return base / "points";
         },
         {Shown(u"IQ Calibration write Error")},
         {warning}},
        {"MissingIqTable",
         IqFromFileButton,
         [](const std::filesystem::path& base) { return base / "missing.iqc"; },
         {Shown(u"IQ Calibration read error")},
         {warning}},
    };
    Connect(kModel78);
    for (const FileProblem& problem : problems) {
        SCOPED_TRACE(problem.name);
        // The status and sound records are cleared per case, so each case checks only its own
        // output.
        rig.status.messages.clear();
        rig.beeper.sounds.clear();
        rig.prompter.answer = problem.pick(files.Path());
        Find<QPushButton>(problem.button).click();
        EXPECT_EQ(rig.status.messages, problem.messages);
        EXPECT_EQ(rig.beeper.sounds, problem.sounds);
        // No case may reach the device; Connect cleared the log before the loop.
        EXPECT_TRUE(rig.device.Requests().empty());
        EXPECT_EQ(panel->Cycle().ApplyCountdown(), 0);
        EXPECT_FALSE(panel->Cycle().DefaultsRequested());
        EXPECT_EQ(List().rowCount(), FactoryIqTable().count);
    }
}

// The Save dialog asked about "setup" only; setup.tmc, which the extension leads to, is put to
// the user before it is replaced.
TEST_F(StoragePanelTest, AFileFoundOnlyByTheAddedExtensionIsReplacedOnlyWhenTheUserAgrees) {
    Connect(kModel78);
    const std::filesystem::path file = files.Path() / "setup.tmc";
    // Five thousand bytes of one value can be told apart from any built block, so an unchanged
    // file shows that the user's "no" was kept.
    const Bytes old(5000, 0xEE);
    test::WriteFile(file, old);
    rig.prompter.answer = files.Path() / "setup";
    // With the answer "no", the file stays as it was and neither a message nor a beep follows.
    rig.prompter.yes = false;
    Find<QPushButton>(SaveButton).click();
    EXPECT_EQ(
        rig.prompter.questions,
        std::vector<std::u16string>{u"setup.tmc already exists.\nDo you want to replace it?"});
    EXPECT_EQ(test::ReadFile(file), old);
    EXPECT_TRUE(rig.status.messages.empty());
    EXPECT_TRUE(rig.beeper.sounds.empty());

    // With the answer "yes", the file is replaced by exactly the built block.
    rig.prompter.yes = true;
    Find<QPushButton>(SaveButton).click();
    std::array<std::uint8_t, kBlockCapacity> built{};
    EXPECT_EQ(test::ReadFile(file), Bytes(built.begin(), built.begin() + panel->BuildBlock(built)));
    EXPECT_EQ(rig.status.messages, std::vector{Shown(u"Saved")});

    // Named as it is, or loaded: the dialog's own question was the only one.
    rig.prompter.answer = file;
    // Picking setup.tmc by its full name, or loading, adds no question of the panel's own, so the
    // count stays at two.
    Find<QPushButton>(SaveButton).click();
    rig.prompter.answer = files.Path() / "setup";
    Find<QPushButton>(LoadButton).click();
    EXPECT_EQ(rig.prompter.questions.size(), 2u);
}

TEST_F(StoragePanelTest, TheConnectionReadsTheIqTableFirstAndTheListShowsIt) {
    const QHeaderView& header = *List().horizontalHeader();
    // Column 0 has width 0 and an empty heading, so only the three value columns show.
    const int widths[] = {0, 66, 66, 68};
    const char* headings[] = {"", "Freq.", "dAmp", "dPhi"};
    for (int column = 0; column < 4; ++column) {
        EXPECT_EQ(header.sectionSize(column), widths[column]);
        EXPECT_EQ(List().horizontalHeaderItem(column)->text(), headings[column]);
    }
    rig.device.identity.ModelCode = kModel78;
    ASSERT_TRUE(rig.xmit.FindDevice());
    // The log is cleared after FindDevice, so the first entry is the first request that
    // SetUpForDevice makes: an open for reading.
    rig.device.ClearRequests();
    panel->SetUpForDevice(rig.xmit.Identity());
    const LoggedRequest& first = rig.device.Requests().at(0);
    EXPECT_EQ(first.command, command::ObjectAccess);
    EXPECT_EQ(first.payload, (Bytes{object_access::OpenForReading, 0x58, 0x02}));

    const IqTable factory = FactoryIqTable();
    ASSERT_EQ(List().rowCount(), factory.count);
    // Rows 0 and 10 of the factory table as the list shows them.
    EXPECT_EQ(Row(0), (QStringList{"177", "-12", "8"}));
    EXPECT_EQ(Row(10), (QStringList{"858", "19", "-12"}));
    // The frequency column is drawn white on grey; the other columns are dark grey on white.
    EXPECT_EQ(List().item(0, 1)->foreground().color(), QColor(255, 255, 255));
    EXPECT_EQ(List().item(0, 1)->background().color(), QColor(160, 160, 160));
    for (int column : {0, 2, 3}) {
        EXPECT_EQ(List().item(0, column)->foreground().color(), QColor(92, 92, 92));
        EXPECT_EQ(List().item(0, column)->background().color(), QColor(255, 255, 255));
    }

    // A later connection whose open is refused leaves no old rows to be written back.
    rig.device.faults.Script({Fault{}, Fault{FaultKind::Refusal}});
    ASSERT_TRUE(rig.xmit.FindDevice());
    panel->SetUpForDevice(rig.xmit.Identity());
    EXPECT_EQ(List().rowCount(), 0);
}

// Right of the last column the header goes on as an empty heading, drawn as the headings are,
// not as bare background.
TEST_F(StoragePanelTest, TheIqListsHeaderSpansTheWholeList) {
    // Showing the panel lays the header out at its real width so it can be grabbed.
    panel->show();
    QHeaderView& header = *List().horizontalHeader();
    const int lastEnd = header.sectionPosition(3) + header.sectionSize(3);
    ASSERT_LT(lastEnd + 20, header.width()) << "the columns leave room on the right";
    const QImage picture = header.grab().toImage();
    // Collects one vertical line of pixels from the grabbed header, top to bottom.
    const auto column = [&picture](int x) {
        std::vector<QRgb> pixels;
        for (int y = 0; y < picture.height(); ++y) {
            pixels.push_back(picture.pixel(x, y));
        }
        return pixels;
    };
    // A blank strip inside the dPhi heading, and the middle of the room after it.
    EXPECT_EQ(column((lastEnd + header.width()) / 2), column(header.sectionPosition(3) + 4));
}

TEST_F(StoragePanelTest, DoubleClickingAFrequencyRetunesTheDeviceOnTheThirdTick) {
    IqTable table;
    table.count = 2;
    table.rows[0] = {474, 1, 1};
    table.rows[1] = {858, 2, 2};
    // The two-row table is placed on the simulated device before Connect, so the panel reads it at
    // connection.
    rig.device.objects[object_id::IqTable] = EncodeIqBlock(table);
    Connect(kModel78);
    DoubleClick(1, 1);
    // The list shows the frequency 858, and the field receives it times one thousand, giving
    // "858000".
    EXPECT_EQ(Find<QLineEdit>(FrequencyField).text(), "858000");
    EXPECT_EQ(TicksUntilWrite(), 3);
    EXPECT_EQ(rig.device.StoredParameters().set.Frequency, 858000);

    // Below the last row there is nothing to click.
    const QRect last = List().visualRect(List().model()->index(1, 1));
    // Two row heights below the centre of the last row there is no row, so the double-click hits
    // empty viewport.
    DoubleClickAt(last.center() + QPoint(0, 2 * last.height()));
    EXPECT_EQ(panel->Cycle().ApplyCountdown(), 0);
    EXPECT_EQ(Editor(), nullptr);
}

// One case of editing a cell of row 0: the column, the text typed, the key that ends the edit, and
// the value expected afterwards.
struct CellEdit {
    const char* name;
    int column;
    const char* typed;
    Qt::Key end;
    int expected;  // the cell's value afterwards; it was -12 (dAmp) or 8 (dPhi)
};

class CellEditTest : public StoragePanelTest, public testing::WithParamInterface<CellEdit> {};

TEST_P(CellEditTest, EndsInTheTableAndTheDeviceEvenWhenCancelled) {
    const CellEdit& edit = GetParam();
    Connect(kModel78);
    DoubleClick(0, edit.column);
    // The double-click opens the editor over the cell, with focus, the whole value selected, the
    // list's font and the cell's rectangle.
    CInPlaceEdit* editor = Editor();
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(editor->hasFocus());
    EXPECT_EQ(editor->selectedText(), editor->text()) << "the whole value is selected";
    EXPECT_EQ(editor->text(), edit.column == 2 ? "-12" : "8");
    EXPECT_EQ(editor->font(), List().font());
    EXPECT_EQ(editor->geometry(), List().visualRect(List().model()->index(0, edit.column)));

    QTest::keyClicks(editor, edit.typed);
    QTest::keyClick(editor, edit.end);
    // The leading number is taken: "12abc" gives 12 and "abc" gives 0, while Escape keeps -12. Tab
    // and Shift+Tab take the typed value as Enter does.
    EXPECT_EQ(List().item(0, edit.column)->text(), QString::number(edit.expected));
    EXPECT_EQ(IqTableWrites(), 1) << "written whatever the key";
    // Only the edited field of row 0 differs from the factory table the device held.
    IqTable expected = FactoryIqTable();
    (edit.column == 2 ? expected.rows[0].dAmp : expected.rows[0].dPhi) = edit.expected;
    EXPECT_EQ(DeviceIqTable(), expected);
    // The editor is removed by a deferred delete, so posted DeferredDelete events must be
    // delivered before checking that it has gone.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(Editor(), nullptr) << "the editor has gone";
    EXPECT_EQ(panel->Cycle().ApplyCountdown(), 0) << "the parameters are not touched";
}

// Each instance is named from its case name.
INSTANTIATE_TEST_SUITE_P(
    Keys, CellEditTest,
    testing::Values(CellEdit{"EnterTakesTheLeadingNumber", 2, "12abc", Qt::Key_Return, 12},
                    CellEdit{"EnterOnDPhi", 3, "-250", Qt::Key_Enter, -250},
                    CellEdit{"EnterWithoutDigitsGivesZero", 2, "abc", Qt::Key_Return, 0},
                    CellEdit{"EscapeKeepsTheValue", 2, "99", Qt::Key_Escape, -12},
                    CellEdit{"TabTakesTheValue", 2, "31", Qt::Key_Tab, 31},
                    CellEdit{"ShiftTabTakesTheValue", 3, "-4", Qt::Key_Backtab, -4}),
    [](const auto& info) { return info.param.name; });

TEST_F(StoragePanelTest, TheEditorWidensWithItsTextUpToTheListsRightEdge) {
    Connect(kModel78);
    DoubleClick(0, 2);
    CInPlaceEdit* editor = Editor();
    ASSERT_NE(editor, nullptr);
    // The cell's rectangle is kept to compare against as the editor grows.
    const QRect cell = editor->geometry();
    QTest::keyClicks(editor, "1234567890");
    EXPECT_GT(editor->width(), cell.width());
    // The editor grows only to the right: its top-left corner and its height stay those of the
    // cell.
    EXPECT_EQ(editor->geometry().topLeft(), cell.topLeft());
    EXPECT_EQ(editor->height(), cell.height());
    // Sixty more digits would pass the list; the editor stops at the viewport's right edge.
    QTest::keyClicks(editor, QString(60, '9'));
    EXPECT_EQ(editor->x() + editor->width(), List().viewport()->width());
    // Escape closes the editor so it does not outlive the test.
    QTest::keyClick(editor, Qt::Key_Escape);
}

// Hiding the panel at a lost link ends an open edit; a write then would only wait out its
// time-outs on a silent line.
TEST_F(StoragePanelTest, AnEditEndedByTheLostLinkIsNotWritten) {
    Connect(kModel78);
    DoubleClick(0, 2);
    ASSERT_NE(Editor(), nullptr);
    QTest::keyClicks(Editor(), "7");
    // Stopping the timer and hiding the panel is what a lost link does here; the hide ends the
    // edit.
    panel->StopTimer();
    panel->hide();
    // The cell keeps the typed "7", but no request goes to the device.
    EXPECT_EQ(List().item(0, 2)->text(), "7");
    EXPECT_TRUE(rig.device.Requests().empty());
}

// Notes how many writes the device had finished when each status line appeared.
class WriteCountingSink final : public StatusSink {
public:
    // Holds a reference to the device, which must outlive the sink.
    explicit WriteCountingSink(const SimDevice& device) : device_(device) {}
    void ShowMessage(const StatusMessage& message, Milliseconds, bool) override {
        // Records each line's English text with the number of writes the device had completed at
        // that moment.
        lines.emplace_back(StatusText(message, kEnglish), device_.writesDone);
    }
    // Progress is not recorded.
    void ShowProgress(int, int) override {}

    std::vector<std::pair<std::u16string, int>> lines;

private:
    const SimDevice& device_;
};

TEST_F(StoragePanelTest, AnIqFileIsSavedAsHeldAndALoadedOneIsShownAndWritten) {
    WriteCountingSink status(rig.device);
    // The panel is rebuilt on this sink in place of the rig's status sink, then set up again
    // before connecting.
    panel = std::make_unique<CSetting>(
        PanelContext{rig.startup, rig.xmit, rig.flags, rig.beeper, status, rig.prompter});
    panel->FirstSetUp();
    Connect(kModel78);
    rig.prompter.answer = files.Path() / "points";
    Find<QPushButton>(IqToFileButton).click();
    // Saving encodes the table the panel already holds from the connection; the device is not read
    // again.
    EXPECT_EQ(test::ReadFile(files.Path() / "points.iqc"), EncodeIqFile(FactoryIqTable()));
    EXPECT_TRUE(rig.device.Requests().empty()) << "the device is not asked again";

    IqTable other;
    other.count = 2;
    other.rows[0] = {474, -1, 2};
    other.rows[1] = {482, 3, -4};
    // The same file is overwritten with a two-row table before loading.
    test::WriteFile(files.Path() / "points.iqc", EncodeIqFile(other));
    Find<QPushButton>(IqFromFileButton).click();
    EXPECT_EQ(List().rowCount(), 2);
    EXPECT_EQ(Row(1), (QStringList{"482", "3", "-4"}));
    // Loading both shows the rows and writes them to the device, one write in all.
    EXPECT_EQ(DeviceIqTable(), other);
    EXPECT_EQ(rig.device.writesDone, 1);
    // The count paired with each line shows "Saved from module" appeared before any write and
    // "Loaded to module" after it.
    EXPECT_EQ(status.lines, (std::vector<std::pair<std::u16string, int>>{{u"Saved from module", 0},
                                                                         {u"Loaded to module", 1}}))
        << "\"Loaded to module\" comes after the write";
}

// "Set as Def. Param" on model 0x82 in the main window: the chosen logo goes to the device,
// which restarts; the supervisor loses it and finds it again.
TEST_F(StoragePanelTest, Model82DefaultsUploadTheChosenLogoAndTheDeviceIsFoundAgain) {
    const Bytes logo = Bytes(1000, 0x5A);
    test::WriteFile(files.Path() / "logos" / "Chan.dg1", logo);
    // A second logo checks the list's order: "another.dg1" comes first although 'C' is below 'a'
    // in character code.
    test::WriteFile(files.Path() / "logos" / "another.dg1", Bytes(10, 1));
    panel = std::make_unique<CSetting>(rig.Context());  // the dialog runs the first set-up
    CInfo info(rig.clock, rig.startup);
    CKoraPanelDlg dialog(rig.startup, rig.xmit, rig.flags, *panel, info, [this] {
        rig.flags.FirmwareReloadRequest = false;
        return false;
    });
    QComboBox& logos = Find<QComboBox>(LogosList);
    ASSERT_EQ(logos.count(), 2);
    EXPECT_EQ(logos.itemText(0), "another.dg1");
    EXPECT_EQ(logos.itemText(1), "Chan.dg1");
    rig.device.identity.ModelCode = kModel82;
    // With model 0x82 on the device, one connect tick finds it and shows the panel inside the
    // dialog.
    dialog.OnTimer(CKoraPanelDlg::kConnectTimer);
    ASSERT_TRUE(panel->isVisibleTo(&dialog));

    // Index 1 is Chan.dg1; Set Defaults then runs on the next tick.
    logos.setCurrentIndex(1);
    Find<QPushButton>(SetDefaultsButton).click();
    Tick();
    const SimFileSystem& device = rig.device.fileSystem;
    EXPECT_EQ(device.files.at("/mnt/logo.dg1"), logo);
    // The tick copies the current configuration to the default one, mounts the partition around
    // the logo upload, unmounts it and syncs, in that order, before the restart.
    EXPECT_EQ(device.commandLines,
              (std::vector<std::string>{"cp /KORAVEX/current11.cfg /KORAVEX/default11.cfg",
                                        "mount /dev/mmcblk0p1 /mnt", "umount /mnt", "sync"}));
    EXPECT_EQ(rig.device.restarts, 1);

    // The restarting device does not answer the next poll; the watch drops the connection.
    Tick();
    dialog.OnTimer(CKoraPanelDlg::kWatchTimer);
    EXPECT_FALSE(panel->isVisibleTo(&dialog));
    bool found = false;
    // Up to ten connect ticks, one fake second apart, until the panel is visible again.
    for (int attempt = 0; attempt < 10 && !found; ++attempt) {
        rig.clock.Sleep(1000ms);
        dialog.OnTimer(CKoraPanelDlg::kConnectTimer);
        found = panel->isVisibleTo(&dialog);
    }
    ASSERT_TRUE(found);
    // After the restart the stored image parameters name the chosen logo, and the list is set from
    // them.
    EXPECT_EQ(rig.device.StoredParameters().image.LogoName, u"Chan.dg1");
    EXPECT_EQ(logos.currentText(), "Chan.dg1") << "read back after the restart";
}

// A logo that does not reach the device: the defaults are stored all the same, so the beep
// sounds, and the status line says that the logo was not sent and why.
struct LogoCase {
    // Passed to the test's instance name.
    const char* name;
    // Typed into the logo list's edit field; an empty text means no logo is chosen.
    const char* logo;
    // When true, a scripted refusal makes the device refuse the logo file itself.
    bool deviceRefusesTheFile;
    const char16_t* message;
};

class LogoNotSent : public StoragePanelTest, public testing::WithParamInterface<LogoCase> {};

TEST_P(LogoNotSent, TheDefaultsBeepAndTheLineSaysWhy) {
    test::WriteFile(files.Path() / "logos" / "Chan.dg1", Bytes(10, 1));
    Connect(kModel82);
    // setEditText puts the name in the list's edit field as if typed, whether or not a file of
    // that name exists.
    Find<QComboBox>(LogosList).setEditText(GetParam().logo);
    Find<QPushButton>(SetDefaultsButton).click();
    // The faults are scripted after the click and before the tick, so they fall on the tick's
    // requests.
    if (GetParam().deviceRefusesTheFile) {
        // The write and its read-back, the copy and the mount are taken; the file is not.
        rig.device.faults.Script({{}, {}, {}, {}, {FaultKind::Refusal}});
    }
    Tick();
    // The restart and the success beep come whatever happened to the logo; the status line alone
    // reports it, for 10 s.
    EXPECT_EQ(rig.device.restarts, 1);
    EXPECT_EQ(rig.beeper.sounds, (std::vector<Sound>{{880, 200ms}}));
    EXPECT_EQ(rig.status.messages, (std::vector<Message>{{GetParam().message, 10s, false}}));
}

// Each instance is named after its case name.
INSTANTIATE_TEST_SUITE_P(
    Logos, LogoNotSent,
    testing::Values(LogoCase{"NoneChosen", "", false, u"Logo not sent: no logo chosen"},
                    LogoCase{"Missing", "Gone.dg1", false,
                             u"Logo not sent: no file Gone.dg1 in the logo folder"},
                    LogoCase{"OutsideTheFolder", "../Chan.dg1", false,
                             u"Logo not sent: no file ../Chan.dg1 in the logo folder"},
                    LogoCase{"Refused", "Chan.dg1", true, u"Logo not sent: the device refused it"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vemo
