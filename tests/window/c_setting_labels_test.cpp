/*
 * Checks every label and group caption of the settings panel in each of the six interface
 * languages. For each language, a fresh rig gets its UiLanguage set before the panel is built and
 * given FirstSetUp. Each listed control's caption is then compared with the table entry picked by
 * that language's number. Caption reads a group box's title or a label's text. When a control is
 * neither, Caption returns a placeholder naming the id, so the failure message says which control
 * was missing.
 */
#include <gtest/gtest.h>

#include <QGroupBox>
#include <QLabel>
#include <array>

#include "session/startup_values.h"
#include "support/panel_rig.h"
#include "window/c_setting.h"
#include "window/dialog_control.h"

namespace vemo {
namespace {

// Group boxes carry their caption as a title and labels as text. Anything else, including a
// missing control, yields the placeholder so the comparison fails readably.
QString Caption(const CSetting& panel, int id) {
    const QWidget* control = FindControl(panel, id);
    if (const auto* group = qobject_cast<const QGroupBox*>(control)) {
        return group->title();
    }
    if (const auto* label = qobject_cast<const QLabel*>(control)) {
        return label->text();
    }
    return QStringLiteral("<no label %1>").arg(id);
}

// Builds the QString from the UTF-16 literal, so accented captions compare without any encoding
// step.
QString Text(const char16_t* text) {
    return QString::fromUtf16(text);
}

TEST(SettingsPanelLabels, SpeakTheInterfaceLanguage) {
    // Each label control's text in English, French, Italian, German, Polish and Spanish.
    struct Label {
        int control;
        // Indexed by the language value itself, so the columns must follow the language numbering
        // from kEnglish to kSpanish.
        std::array<const char16_t*, 6> texts;
    };
    // clang-format off
    const Label labels[] = {
        {1016, {u"Standard :", u"Standard :", u"Standard :", u"Standard :", u"Standard :", u"Estand. :"}},
        {1017, {u"Pict. Format :", u"Format Image :", u"Formato video :", u"Bildformat :", u"Format obrazu :", u"Imag. form. :"}},
        {1023, {u"Light :", u"Lumière :", u"Luminosità :", u"Helligkeit :", u"Jasność :", u"Luz :"}},
        {1027, {u"Contrast :", u"Contraste :", u"Contrasto :", u"Kontrast :", u"Kontrast :", u"Contraste :"}},
        {1031, {u"Saturation :", u"Saturation :", u"Saturazione :", u"Sättigung :", u"Nasycenie :", u"Saturacion :"}},
        {1033, {u"Freq. (kHz) :", u"Fréq. (kHz) :", u"Freq. (kHz) :", u"Freq. (kHz) :", u"Czest. (khz):", u"Frec. (kHz) :"}},
        {1037, {u"TS Id. :", u"TS Id. :", u"TS Id. :", u"TS. Id. :", u"TS. Id. :", u"TS Id. :"}},
        {1038, {u"Mode :", u"Mode :", u"Modo :", u"Modus :", u"Tryb :", u"Moda :"}},
        {1039, {u"Const. :", u"Const. :", u"Const. :", u"Konst. :", u"Konst. :", u"Const. :"}},
        {1040, {u"Bandwidth :", u"L. Bande :", u"Banda :", u"Bandbreite :", u"Pasmo :", u"Banda :"}},
        {1041, {u"F.E.C. :", u"F.E.C. :", u"F.E.C. :", u"F.E.C. :", u"F.E.C. :", u"F.E.C. :"}},
        {1042, {u"Guard Int. :", u"Int. Garde :", u"Int. guardia :", u"Guard Int. :", u"G. Interwal :", u"Int. Guarde :"}},
        {1043, {u"Level Att. :", u"Niveau Att. :", u"Att. Livello :", u"Pegelsteller :", u"TLum. :", u"Att. nivel :"}},
        {1045, {u"Network", u"Réseau", u"Rete", u"Netzwerk", u"Sieć", u"Red"}},
        {1062, {u"Original Id. :", u"Original Id. :", u"Original Id. :", u"Original Id. :", u"Original Id. :", u"Original Id. :"}},
        {1046, {u"Id. :", u"Id. :", u"Id. :", u"Id. :", u"Id. :", u"Id. :"}},
        {1047, {u"Name :", u"Nom :", u"Nome :", u"Name :", u"Nazwa :", u"Nombre :"}},
        {1048, {u"Service", u"Programme", u"Programma", u"Service", u"Program", u"Programa"}},
        {1049, {u"Id. :", u"Id. :", u"Id. :", u"Id. :", u"Id. :", u"Id. :"}},
        {1050, {u"Name :", u"Nom :", u"Nome :", u"Name :", u"Nazwa :", u"Nombre :"}},
        {1051, {u"L.C.N. :", u"L.C.N :", u"L.C.N. :", u"L.C.N. :", u"L.C.N. :", u"L.C.N. :"}},
        {1052, {u"PMT PID :", u"PMT PID :", u"PMT PID :", u"PMT PID :", u"PMT PID :", u"PMT PID :"}},
        {1053, {u"Video PID:", u"Vidéo PID :", u"Video PID :", u"Video PID :", u"Video PID :", u"Video PID:"}},
        {1054, {u"Audio PID :", u"Audio PID :", u"Audio PID :", u"Audio PID :", u"Audio PID :", u"Audio PID :"}},
    };
    // clang-format on
    for (int language = kEnglish; language <= kSpanish; ++language) {
        // A new rig and panel per language, with the language set before the panel exists, so
        // nothing from an earlier language carries over.
        test::PanelRig rig;
        rig.startup.UiLanguage = language;
        CSetting panel(rig.Context());
        panel.FirstSetUp();
        // Every entry is compared, including controls whose text is the same in all six languages.
        for (const Label& label : labels) {
            EXPECT_EQ(Caption(panel, label.control),
                      Text(label.texts[static_cast<std::size_t>(language)]))
                << "control " << label.control << ", language " << language;
        }
        // Control 1067 keeps the same text whatever the language.
        EXPECT_EQ(Caption(panel, 1067), "Vers. :") << "a label the table does not cover";
    }
}

}  // namespace
}  // namespace vemo
