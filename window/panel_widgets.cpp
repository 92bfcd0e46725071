/*
 * Each accessor looks up its control by id as the widget type it expects. A missing control reads
 * as -1, 0 or an empty text, and a setter then does nothing.
 */
#include "window/panel_widgets.h"

#include <QComboBox>
#include <QLineEdit>
#include <QSlider>
#include <algorithm>

#include "window/dialog_control.h"

namespace vemo {

int PanelWidgets::Selection(int id) const {
    const auto* list = FindControl<QComboBox>(panel_, id);
    return list != nullptr ? list->currentIndex() : -1;
}

void PanelWidgets::Select(int id, int index) {
    if (auto* list = FindControl<QComboBox>(panel_, id)) {
        // An index outside the list clears the selection rather than keeping the old one: index 5
        // in a three-item list shows nothing selected.
        list->setCurrentIndex(index >= 0 && index < list->count() ? index : -1);
    }
}

int PanelWidgets::Position(int id) const {
    const auto* slider = FindControl<QSlider>(panel_, id);
    return slider != nullptr ? slider->sliderPosition() : 0;
}

void PanelWidgets::SetPosition(int id, int position) {
    if (auto* slider = FindControl<QSlider>(panel_, id)) {
        slider->setValue(position);
    }
}

std::u16string PanelWidgets::Text(int id) const {
    const auto* field = FindControl<QLineEdit>(panel_, id);
    return field != nullptr ? field->text().toStdU16String() : std::u16string();
}

void PanelWidgets::SetText(int id, std::u16string_view text) {
    auto* field = FindControl<QLineEdit>(panel_, id);
    if (field == nullptr) {
        return;
    }
    const QString shown = QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
    if (const ParameterInfo* info = FindParameterOfControl(id);
        info != nullptr && info->kind == ParameterKind::Text) {
        // The limit is never set below the text's length: a limit of 8 with a 12-character text
        // becomes 12, so setText does not cut it. Parameters of other kinds keep their field's
        // limit.
        field->setMaxLength(std::max(info->high, static_cast<std::int32_t>(shown.size())));
    }
    field->setText(shown);
}

}  // namespace vemo
