// Every text of the settings panel has room in its control, in every interface language and with
// the widest values, in the font the window draws it in.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QStyleOptionFrame>

#include "params/panel_control_ids.h"
#include "params/panel_fields.h"
#include "params/parameter_catalogue.h"
#include "support/panel_rig.h"
#include "window/c_setting.h"
#include "window/dialog_control.h"
#include "window/dialog_units.h"

namespace vemo {
namespace {

using namespace panel_id;

// QLineEdit keeps this much room between its contents' edge and the text, on either side.
constexpr int kLineEditTextMargin = 2;

QString ToQString(std::u16string_view text) {
    return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

// The width a control gives its text, in pixels.
int TextRoom(const QWidget& control) {
    if (const auto* list = qobject_cast<const QComboBox*>(&control)) {
        QStyleOptionComboBox option;
        option.initFrom(list);
        option.editable = list->isEditable();
        return list->style()
            ->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, list)
            .width();
    }
    if (const auto* field = qobject_cast<const QLineEdit*>(&control)) {
        QStyleOptionFrame option;
        option.initFrom(field);
        option.lineWidth =
            field->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, field);
        const QRect contents =
            field->style()->subElementRect(QStyle::SE_LineEditContents, &option, field);
        return contents.width() - 2 * kLineEditTextMargin;
    }
    if (qobject_cast<const QGroupBox*>(&control)) {
        return control.width();  // the title's own rectangle grows with it; the box bounds it
    }
    return control.contentsRect().width();
}

// The texts a control shows, the widest possible ones among them.
QStringList Texts(const QWidget& control) {
    const int id = control.objectName().startsWith("idc") ? control.objectName().mid(3).toInt() : 0;
    QStringList texts;
    if (id == LevelValue) {
        for (int position = 0; position <= 29; ++position) {
            texts << ToQString(LevelText(position));
        }
        return texts;
    }
    if (id == LightValue || id == ContrastValue || id == SaturationValue) {
        for (int value = 0; value <= 255; ++value) {
            texts << QString::number(value);
        }
        return texts;
    }
    if (const ParameterInfo* info = FindParameterOfControl(id)) {
        if (info->kind == ParameterKind::List) {
            for (DeviceModel model : {DeviceModel::Model82, DeviceModel::Model78}) {
                for (std::u16string_view text : info->ListTextsOn(model)) {
                    texts << ToQString(text);
                }
            }
        } else if (info->kind == ParameterKind::Number) {
            texts << QString::number(info->low) << QString::number(info->high);
        }
        return texts;
    }
    if (const auto* label = qobject_cast<const QLabel*>(&control)) {
        texts << label->text();
    } else if (const auto* group = qobject_cast<const QGroupBox*>(&control)) {
        texts << group->title();
    }
    texts.removeAll(QString());
    return texts;
}

TEST(TextFit, EveryLabelAndValueFitsItsControlInEveryLanguage) {
    for (int language = kEnglish; language <= kSpanish; ++language) {
        test::PanelRig rig;
        rig.startup.UiLanguage = language;
        rig.startup.ManufacturerMode = true;
        CSetting panel(rig.Context());
        panel.FirstSetUp();
        for (const QWidget* control : panel.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            const int room = TextRoom(*control);
            const QFontMetrics metrics(control->font());
            for (const QString& text : Texts(*control)) {
                EXPECT_LE(metrics.horizontalAdvance(text), room)
                    << '"' << text.toStdString() << "\" in " << control->objectName().toStdString()
                    << ", language " << language;
            }
        }
    }
}

TEST(DialogUnits, AreQuartersOfTheAverageCharacterWidthAndEighthsOfItsHeight) {
    // The 8-point dialog font at 96 dpi has base units of 6 by 13 pixels.
    EXPECT_EQ(MapDialogRect(QRect(6, 146, 349, 252), QSize(6, 13)), QRect(9, 237, 524, 410));
    EXPECT_EQ(MapDialogRect(QRect(1, 3, 2, 5), QSize(7, 15)), QRect(2, 6, 4, 9)) << "rounded";
    test::PanelRig rig;
    const QFont font = CSetting(rig.Context()).font();
    const QFontMetrics metrics(font);
    const QSize base = DialogBaseUnits(font);
    EXPECT_EQ(base.height(), metrics.height());
    EXPECT_NEAR(base.width(), metrics.averageCharWidth(), 2);
}

}  // namespace
}  // namespace vemo
