#include "window/c_setting.h"

#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QTableWidget>
#include <QTimerEvent>
#include <array>
#include <utility>

#include "firmware/upgrade_rules.h"
#include "params/panel_control_ids.h"
#include "params/parameter_block.h"
#include "params/parameter_catalogue.h"
#include "session/session_flags.h"
#include "session/startup_values.h"
#include "session/translations.h"
#include "storage/configuration_file.h"
#include "storage/default_store.h"
#include "storage/iq_calibration_file.h"
#include "storage/iq_cell_edit.h"
#include "storage/logo_files.h"
#include "ui_template_129_settings_panel.h"
#include "window/c_in_place_edit.h"
#include "window/dialog_control.h"
#include "window/dialog_units.h"
#include "window/iq_table_view.h"

namespace vemo {

namespace {

using namespace panel_id;

// Labels that speak the interface language: control id and the translation row, in the
// order they are set. Rows 24 and 25 serve both the network and the service fields.
constexpr std::array<std::pair<int, int>, 24> kTranslatedLabels = {{
    {1016, 9},  {1017, 10}, {1023, 11}, {1027, 12}, {1031, 13}, {1033, 14}, {1037, 15}, {1038, 16},
    {1039, 17}, {1040, 18}, {1041, 19}, {1042, 20}, {1043, 21}, {1045, 22}, {1062, 23}, {1046, 24},
    {1047, 25}, {1048, 26}, {1049, 24}, {1050, 25}, {1051, 27}, {1052, 28}, {1053, 29}, {1054, 30},
}};

constexpr int kPictureTickEvery = 16;
constexpr int kLevelTickEvery = 5;
constexpr Milliseconds kLogoNotSentMessage{10000};

// Why the logo of a default store did not reach the device.
std::u16string LogoNotSentText(FileTransfer transfer, std::u16string_view logoName) {
    if (transfer == FileTransfer::NotTaken) {
        return u"Logo not sent: the device refused it";
    }
    if (logoName.empty()) {
        return u"Logo not sent: no logo chosen";
    }
    return u"Logo not sent: no file " + std::u16string(logoName) + u" in the logo folder";
}

// A label is a static text, or the title of a group box (Network, Service).
void SetCaption(QWidget& control, const QString& text) {
    if (auto* group = qobject_cast<QGroupBox*>(&control)) {
        group->setTitle(text);
    } else if (auto* label = qobject_cast<QLabel*>(&control)) {
        label->setText(text);
    }
}

// The template has every control the panel names; tests make sure of it.
template <class Control = QWidget>
Control& Find(const QWidget& panel, int id) {
    return *FindControl<Control>(panel, id);
}

QString ToQString(std::u16string_view text) {
    return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

// Fills the panel's lists with their texts: with no model, the lists whose texts are the same
// on every model; for a model, the lists whose texts differ between the models. Filling an
// empty list selects its first entry.
void FillLists(const QWidget& panel, std::optional<DeviceModel> model) {
    for (const ParameterInfo& info : Parameters()) {
        const bool sameOnEveryModel = !info.listTexts.empty();
        if (info.kind != ParameterKind::List || sameOnEveryModel == model.has_value()) {
            continue;
        }
        QComboBox& list = Find<QComboBox>(panel, info.controlId);
        list.clear();
        for (std::u16string_view text : model ? info.ListTextsOn(*model) : info.listTexts) {
            list.addItem(ToQString(text));
        }
    }
}

}  // namespace

CSetting::CSetting(const PanelContext& context, QWidget* parent)
    : QWidget(parent),
      ui_(std::make_unique<Ui::Template129>()),
      context_(context),
      exchange_(context.xmit, context.beeper, context.status),
      iqExchange_(context.xmit, context.startup.ManufacturerMode) {
    ui_->setupUi(this);
    MapDialogUnits(*this);
    FillLists(*this, std::nullopt);
    fullSize_ = size();
    // A closed list or a slider takes the mouse wheel only while it has the focus, as on
    // Windows, and the wheel gives it none: scrolling over the window never retunes the
    // transmitter.
    for (QWidget* control : findChildren<QWidget*>()) {
        if (qobject_cast<QComboBox*>(control) || qobject_cast<QSlider*>(control)) {
            control->setFocusPolicy(Qt::StrongFocus);
            control->installEventFilter(this);
        }
    }
    ConnectNotifications();
    hide();
}

CSetting::~CSetting() = default;

void CSetting::ConnectNotifications() {
    const auto edited = [this] { cycle_.Schedule(ApplyCycle::kAfterEdit); };
    for (const ParameterInfo* info : PanelParameters()) {
        const int id = info->controlId;
        switch (info->kind) {
            case ParameterKind::List:
                // Only the user's choices count: the panel's own selections raise nothing.
                if (id == DefaultCountryList) {
                    connect(&Find<QComboBox>(*this, id), &QComboBox::activated, this,
                            &CSetting::OnDefaultCountryPicked);
                } else {
                    connect(&Find<QComboBox>(*this, id), &QComboBox::activated, this, edited);
                }
                break;
            case ParameterKind::Slider:
            case ParameterKind::Level: {
                auto& slider = Find<QSlider>(*this, id);
                connect(&slider, &QSlider::actionTriggered, this, [this] { RefreshLabels(); });
                break;
            }
            case ParameterKind::Number:
            case ParameterKind::Text:
                // Text the panel shows raises this as typing does; each parse ends by clearing
                // the countdown again.
                connect(&Find<QLineEdit>(*this, id), &QLineEdit::textChanged, this, edited);
                break;
        }
    }
    connect(&Find<QPushButton>(*this, SetDefaultsButton), &QPushButton::clicked, this,
            [this] { cycle_.RequestDefaults(); });
    connect(&Find<QPushButton>(*this, FirmwareReloadButton), &QPushButton::clicked, this,
            [this] { RequestFirmwareReload(context_.flags); });
    const auto fileButton = [this](int id, auto action, FileDirection direction) {
        connect(&Find<QPushButton>(*this, id), &QPushButton::clicked, this,
                [this, action, direction] { (this->*action)(direction); });
    };
    fileButton(SaveButton, &CSetting::LoadSaveConfiguration, FileDirection::Save);
    fileButton(LoadButton, &CSetting::LoadSaveConfiguration, FileDirection::Load);
    fileButton(IqToFileButton, &CSetting::LoadSaveIqCalibration, FileDirection::Save);
    fileButton(IqFromFileButton, &CSetting::LoadSaveIqCalibration, FileDirection::Load);
    connect(&Find<QTableWidget>(*this, IqTableView), &QTableWidget::cellDoubleClicked, this,
            &CSetting::OnIqCellDoubleClicked);
}

void CSetting::FirstSetUp() {
    for (const ParameterInfo* info : PanelParameters()) {
        if (info->kind == ParameterKind::Slider || info->kind == ParameterKind::Level) {
            auto& slider = Find<QSlider>(*this, info->controlId);
            slider.setRange(info->low, info->high);
            slider.setTickInterval(info->kind == ParameterKind::Level ? kLevelTickEvery
                                                                      : kPictureTickEvery);
        } else if (info->kind == ParameterKind::Text) {
            Find<QLineEdit>(*this, info->controlId).setMaxLength(info->high);
        }
    }
    TranslateLabels();
    // Ordinary users see the panel cropped to the frame. The controls below it are hidden as
    // well, not just out of view: a hidden control takes no focus, mnemonic or click, so no
    // key can reach "Set as Def. Param" or the file buttons unseen.
    const int upperAreaBottom = Find(*this, UpperAreaFrame).geometry().bottom();
    for (QWidget* control : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (control->geometry().top() > upperAreaBottom) {
            control->setVisible(context_.startup.ManufacturerMode);
        }
    }
    SetUpIqTableView(Find<QTableWidget>(*this, IqTableView));
    // The logo files as they are now; ones added later appear at the next start.
    QComboBox& logos = Find<QComboBox>(*this, LogosList);
    for (const std::u16string& name : LogoFileNames(context_.startup.BaseDirectory)) {
        logos.addItem(ToQString(name));
    }
    logos.setCurrentIndex(-1);
}

void CSetting::TranslateLabels() {
    for (const auto& [controlId, messageId] : kTranslatedLabels) {
        if (QWidget* control = FindControl(*this, controlId)) {
            SetCaption(*control, ToQString(Translate(messageId, context_.startup.UiLanguage)));
        }
    }
}

void CSetting::SetUpForDevice(const DeviceIdentity& identity) {
    const DeviceModelProfile& profile = identity.Profile();
    // The list follows the hardware alone; its device exchanges ask the model as well.
    Find(*this, IqTableView).setEnabled(identity.HardwareVersion >= kFirstHardwareWithIqTable);
    FillLists(*this, profile.model);
    for (int id : {VideoCodecList, AudioCodecList, EitNameField, EitTextField}) {
        Find(*this, id).setEnabled(profile.hasEncoderChoices);
    }
    // IQ files serve the models that keep the table, whatever the hardware version.
    for (int id : {IqFromFileButton, IqToFileButton}) {
        Find(*this, id).setEnabled(profile.iqTableFromHardware.has_value());
    }
    if (profile.hasEncoderChoices) {
        members_.image.VideoCodec = 1;  // MPEG2-SD
        members_.image.AudioCodec = 1;  // MPEG1-L2
        members_.image.EitName.clear();
        members_.image.EitText.clear();
    }
    show();
    cycle_.Reset();
    cycleRunning_ = true;
    timers_.Arm(kCycleTimer, kFirstCyclePeriod);
    ReadIqTable();
    ReadParameterBlock();
}

void CSetting::StopTimer() {
    cycleRunning_ = false;
    timers_.Stop(kCycleTimer);
}

int CSetting::UpperAreaHeight() const {
    return Find(*this, UpperAreaFrame).height();
}

void CSetting::ReadParameterBlock() {
    const BlockOutcome outcome = exchange_.ReadParameterBlock(members_.set, members_.image);
    // A device that keeps its block in an object and hands none over is told to the user as a
    // block without its signature would be; the panel keeps its values either way, and the
    // next edit writes what it shows.
    if (outcome == BlockOutcome::NotReceived &&
        context_.xmit.Identity().Profile().parameterTransport == ParameterTransport::Objects) {
        exchange_.ReportRejectedBlock();
    }
    FinishParse(outcome);
}

BlockOutcome CSetting::ParseBlock(std::span<const std::uint8_t> block) {
    const BlockOutcome outcome = exchange_.ParseBlock(block, members_.set, members_.image);
    FinishParse(outcome);
    return outcome;
}

void CSetting::FinishParse(BlockOutcome outcome) {
    if (outcome == BlockOutcome::Complete || outcome == BlockOutcome::Truncated) {
        valuesTaken_ = true;
    }
    if (context_.xmit.Identity().Profile().hasEncoderChoices) {
        Find<QComboBox>(*this, LogosList).setEditText(ToQString(members_.image.LogoName));
    }
    ShowMembers(members_, widgets_);
    // Until a block has filled the members, the values shown are neither the device's nor
    // anything the user typed: a range message about them (a frequency of 0) would only
    // confuse. The cycle does not tick while a message is open.
    RefreshLabels(valuesTaken_ ? InputCheck::Report : InputCheck::Quiet);
    // Showing the values raised the same notifications as editing them: nothing is pending,
    // so a read never leads to a write.
    cycle_.Clear();
}

std::uint16_t CSetting::BuildBlock(std::span<std::uint8_t, kBlockCapacity> block) {
    ReadPanel();
    // The logo goes with the defaults only; an ordinary write sends the one last read.
    if (cycle_.DefaultsRequested()) {
        members_.image.LogoName = Find<QComboBox>(*this, LogosList).currentText().toStdU16String();
    }
    std::size_t length = 0;
    if (!BuildParameterBlock(context_.xmit.Identity().ModelCode, members_.set, members_.image,
                             block, length)) {
        return 0;
    }
    return static_cast<std::uint16_t>(length);
}

std::vector<std::uint8_t> CSetting::BuiltBlock() {
    std::array<std::uint8_t, kBlockCapacity> block{};
    const std::uint16_t length = BuildBlock(block);
    return std::vector<std::uint8_t>(block.begin(), block.begin() + length);
}

void CSetting::WriteParameterBlock(ParameterSlot slot) {
    const std::vector<std::uint8_t> block = BuiltBlock();
    if (!block.empty()) {
        exchange_.WriteParameterBlock(slot, block);
    }
    cycle_.Clear();
    ReadParameterBlock();
}

void CSetting::LoadSaveConfiguration(FileDirection direction) {
    const std::uint8_t model = context_.xmit.Identity().ModelCode;
    const StorageFileKind kind = ConfigurationFiles(model);
    const std::optional<std::filesystem::path> chosen =
        ChooseStorageFile(prompter_, kind, direction, context_.startup.BaseDirectory);
    if (!chosen) {
        return;
    }
    FileResult result;
    if (direction == FileDirection::Save) {
        result = SaveConfiguration(
            *chosen, model, [this] { return BuiltBlock(); }, AskBeforeReplacing(prompter_));
    } else {
        result = LoadConfiguration(*chosen, model, [this](std::span<const std::uint8_t> block) {
            return ParseBlock(block);
        });
    }
    ReportFileResult(context_.status, context_.beeper, kind, result);
    if (result.outcome == FileOutcome::Loaded) {
        cycle_.RequestDefaults();
    }
}

void CSetting::ReadIqTable() {
    // Any read empties the table first, so the list follows even when nothing came.
    if (iqExchange_.ReadIqTable(iqTable_) != IqReadOutcome::NotAvailable) {
        ShowIqTable();
    }
}

void CSetting::WriteIqTable() {
    iqExchange_.WriteIqTable(iqTable_);
}

void CSetting::ShowIqTable() {
    vemo::ShowIqTable(Find<QTableWidget>(*this, IqTableView), iqTable_);
}

void CSetting::LoadSaveIqCalibration(FileDirection direction) {
    const std::optional<std::filesystem::path> chosen = ChooseStorageFile(
        prompter_, kIqCalibrationFiles, direction, context_.startup.BaseDirectory);
    if (!chosen) {
        return;
    }
    const FileResult result =
        direction == FileDirection::Save
            ? SaveIqCalibration(*chosen, iqTable_, AskBeforeReplacing(prompter_))
            : LoadIqCalibration(*chosen, iqTable_);
    // The loaded table is shown and on its way to the device before the result line.
    if (result.outcome == FileOutcome::Loaded) {
        ShowIqTable();
        WriteIqTable();
    }
    ReportFileResult(context_.status, context_.beeper, kIqCalibrationFiles, result);
}

void CSetting::OnIqCellDoubleClicked(int row, int column) {
    const std::span<const IqPoint> rows = iqTable_.Used();
    if (row < 0 || row >= static_cast<int>(rows.size())) {
        return;
    }
    const IqPoint& point = rows[static_cast<std::size_t>(row)];
    auto& list = Find<QTableWidget>(*this, IqTableView);
    switch (column) {
        case kIqColumnFrequency: {
            // The table is in MHz, the panel in kHz.
            constexpr int kKilohertzPerMegahertz = 1000;
            members_.set.Frequency = point.frequency * kKilohertzPerMegahertz;
            widgets_.SetText(FrequencyField,
                             QString::number(members_.set.Frequency).toStdU16String());
            cycle_.Schedule(ApplyCycle::kAfterEdit);
            break;
        }
        case kIqColumnDAmp:
        case kIqColumnDPhi:
            new CInPlaceEdit(list, row, column,
                             QString::number(column == kIqColumnDAmp ? point.dAmp : point.dPhi),
                             list.visualRect(list.model()->index(row, column)),
                             [this](int item, int subItem, std::optional<std::u16string> text) {
                                 OnIqCellEdited(item, subItem, std::move(text));
                             });
            break;
        default:
            break;
    }
}

void CSetting::OnIqCellEdited(int row, int column, std::optional<std::u16string> text) {
    ApplyCellEdit(iqTable_, row, column, text);
    ShowIqTable();
    // An edit that ends because the link was lost (the panel is hidden then) has no device to
    // go to: the next connection reads the table again.
    if (cycleRunning_) {
        WriteIqTable();
    }
}

void CSetting::ReadPanel(InputCheck check) {
    const std::optional<InputProblem> problem = ReadControls(widgets_, members_);
    if (!problem || check == InputCheck::Quiet) {
        return;
    }
    prompter_.ShowMessageBox(problem->message);
    if (QWidget* control = FindControl(*this, problem->controlId)) {
        control->setFocus();
    }
}

void CSetting::RefreshLabels() {
    RefreshLabels(InputCheck::Report);
}

void CSetting::RefreshLabels(InputCheck check) {
    ReadPanel(check);
    const ParameterSet& set = members_.set;
    Find<QLabel>(*this, LevelValue).setText(ToQString(LevelText(set.LevelPosition)));
    Find<QLabel>(*this, LightValue).setText(QString::number(set.Light));
    Find<QLabel>(*this, ContrastValue).setText(QString::number(set.Contrast));
    Find<QLabel>(*this, SaturationValue).setText(QString::number(set.Saturation));
    cycle_.Schedule(ApplyCycle::kAfterSliderMove);
}

void CSetting::OnDefaultCountryPicked() {
    ReadPanel();
    members_.set.Country = members_.set.DefaultCountry;
    cycle_.Schedule(ApplyCycle::kAfterEdit);
}

void CSetting::WriteCurrentParameters() {
    WriteParameterBlock(ParameterSlot::Current);
}

void CSetting::StoreDefaultParameters() {
    // The logo name was taken from the Logos combo by the build of the write just before.
    const DefaultsOutcome outcome =
        vemo::StoreDefaultParameters(exchange_, context_.xmit, context_.startup.BaseDirectory,
                                     members_.image.LogoName, [this] { return BuiltBlock(); });
    if (outcome.logo && *outcome.logo != FileTransfer::Sent) {
        // The defaults are stored all the same (the beep says so); the logo is not among them.
        context_.status.ShowMessage(
            {.fixedText = LogoNotSentText(*outcome.logo, members_.image.LogoName)},
            kLogoNotSentMessage, false);
    }
    // A restarting device has nothing to show; any other shows what it now holds.
    if (!outcome.restarting) {
        cycle_.Clear();
        ReadParameterBlock();
    }
}

void CSetting::SignalDefaultsStored() {
    vemo::SignalDefaultsStored(context_.beeper);
}

bool CSetting::PollReportsChange() {
    const PolledStatus status = context_.xmit.PollStatus();
    if (status.softwareVersion == 0) {
        return false;
    }
    return context_.xmit.Identity().Profile().announcesParameterChanges &&
           status.reply.size() > kDeviceStatusByte &&
           status.reply[kDeviceStatusByte] == kStatusParametersChanged;
}

void CSetting::OnTimer(int id) {
    timers_.Stop(id);
    cycle_.Tick(*this);
    // A message box of this tick lets the link watch run; if it dropped the connection
    // meanwhile, the cycle stays stopped.
    if (cycleRunning_) {
        timers_.Arm(kCycleTimer, kCyclePeriod);
    }
}

void CSetting::timerEvent(QTimerEvent* event) {
    if (!timers_.Deliver(event->timerId(), [this](int id) { OnTimer(id); })) {
        QWidget::timerEvent(event);
    }
}

void CSetting::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Escape:
            event->accept();
            return;
        default:
            QWidget::keyPressEvent(event);
    }
}

bool CSetting::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Wheel) {
        const auto* control = qobject_cast<QWidget*>(watched);
        if (control != nullptr && !control->hasFocus()) {
            return true;
        }
    } else if (event->type() == QEvent::MouseButtonRelease && qobject_cast<QSlider*>(watched)) {
        cycle_.Schedule(ApplyCycle::kAfterEdit);
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace vemo
