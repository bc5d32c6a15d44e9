#include "app/dialog_layout.h"

#include <QtGlobal>

#include "app/control_ids.h"

namespace ombrelune {

namespace {

using K = ControlKind;
constexpr int None = ids::None;

// Keyboard order is the order of the rows. Later rows lie on top of earlier
// ones, which is why group boxes (listed after their edits) and texts let the
// pointer through to what lies below them.
// The captions are the French source texts of their translations; the
// builder shows them in the window's language.
constexpr ControlDef kLayout[] = {
    {ids::PrimaryDiameter, K::Edit, "", 95, 15, 30, 15, true},
    {ids::PrimaryFocalLength, K::Edit, "", 95, 35, 30, 15, true},
    {ids::SecondaryDiameter, K::Edit, "", 95, 70, 30, 15, true},
    {ids::SecondaryToFocus, K::Edit, "", 95, 90, 30, 15, true},
    {ids::FocuserDiameter, K::Edit, "", 95, 141, 30, 15, true},
    {ids::FocuserToFocus, K::Edit, "", 95, 161, 30, 15, true},
    {ids::CorrectorList, K::ComboBox, "", 15, 196, 135, 95, true},
    {ids::CorrectorDiameter, K::Edit, "", 95, 216, 30, 15, true},
    {ids::CorrectorToFocus, K::Edit, "", 95, 236, 30, 15, true},
    {ids::CorrectorMagnification, K::Edit, "", 95, 256, 30, 15, true},
    {ids::CorrectorShift, K::Edit, "", 95, 276, 30, 15, true},
    {ids::FilterDiameter, K::Edit, "", 95, 311, 30, 15, true},
    {ids::FilterToFocus, K::Edit, "", 95, 331, 30, 15, true},
    {ids::SensorDiagonal, K::Edit, "", 85, 385, 30, 15, true},
    {ids::SensorWidth, K::Edit, "", 85, 405, 30, 15, true},
    {ids::SensorHeight, K::Edit, "", 120, 405, 30, 15, true},
    {None, K::GroupBox, QT_TRANSLATE_NOOP("Controls", "      Miroir secondaire"), 5, 60, 155, 65,
     false},
    {ids::ModeList, K::RadioButton, QT_TRANSLATE_NOOP("Controls", "Liste"), 170, 395, 45, 10,
     false},
    {ids::ModeCurve, K::RadioButton, QT_TRANSLATE_NOOP("Controls", "Courbe"), 220, 395, 45, 10,
     false},
    {ids::ModeMap, K::RadioButton, QT_TRANSLATE_NOOP("Controls", "Map"), 270, 395, 45, 10, false},
    {ids::Quit, K::PushButton, QT_TRANSLATE_NOOP("Controls", "Quitter"), 170, 420, 50, 14, false},
    {ids::DrawingFrame, K::Frame, "", 175, 210, 196, 181, false},
    {ids::Calculate, K::DefaultButton, QT_TRANSLATE_NOOP("Controls", "Calculer"), 130, 215, 28, 15,
     false},
    {None, K::Text, QT_TRANSLATE_NOOP("Controls", "Diamètre"), 15, 17, 75, 8, false,
     ids::PrimaryDiameter},
    {None, K::Text, QT_TRANSLATE_NOOP("Controls", "Focale"), 15, 37, 75, 10, false,
     ids::PrimaryFocalLength},
    {ids::SecondaryDiameterLabel, K::Text, QT_TRANSLATE_NOOP("Controls", "Diamètre"), 15, 72, 75,
     10, false, ids::SecondaryDiameter},
    {ids::SecondaryToFocusLabel, K::Text, QT_TRANSLATE_NOOP("Controls", "Tirage"), 15, 92, 75, 10,
     false, ids::SecondaryToFocus},
    {None, K::Text, QT_TRANSLATE_NOOP("Controls", "Diagonale capteur"), 15, 388, 65, 10, false,
     ids::SensorDiagonal},
    {None, K::GroupBox, QT_TRANSLATE_NOOP("Controls", "Miroir primaire"), 5, 5, 155, 50, false},
    {ids::FocuserGroup, K::GroupBox, QT_TRANSLATE_NOOP("Controls", "      Porte oculaire"), 5, 131,
     155, 50, false},
    {ids::FocuserDiameterLabel, K::Text, QT_TRANSLATE_NOOP("Controls", "Diamètre interne"), 10, 144,
     80, 10, false, ids::FocuserDiameter},
    {ids::FocuserToFocusLabel, K::Text,
     QT_TRANSLATE_NOOP("Controls", "Distance début du tube, plan focal"), 10, 161, 80, 18, false,
     ids::FocuserToFocus},
    {ids::FocuserEnabled, K::CheckBox, "", 12, 130, 10, 15, true},
    {ids::HelpSecondary, K::PushButton, "?", 135, 80, 15, 15, true},
    {ids::HelpFocuser, K::PushButton, "?", 135, 151, 15, 15, true},
    {None, K::GroupBox, QT_TRANSLATE_NOOP("Controls", "      Correcteur de champ"), 5, 186, 155,
     110, false},
    {ids::CorrectorDiameterLabel, K::Text, QT_TRANSLATE_NOOP("Controls", "Diamètre lentille"), 10,
     218, 80, 10, false, ids::CorrectorDiameter},
    {ids::CorrectorToFocusLabel, K::Text,
     QT_TRANSLATE_NOOP("Controls", "Distance lentille, nouveau plan focal"), 10, 236, 80, 18, false,
     ids::CorrectorToFocus},
    {ids::CorrectorEnabled, K::CheckBox, "", 12, 183, 10, 13, true},
    {ids::HelpCorrector, K::PushButton, "?", 135, 246, 15, 15, true},
    {ids::HelpText, K::PushButton, "?", 225, 420, 15, 15, true},
    {ids::SecondaryEnabled, K::CheckBox, "", 12, 57, 10, 15, true},
    {None, K::GroupBox, QT_TRANSLATE_NOOP("Controls", "      Filtre"), 5, 301, 155, 50, false},
    {ids::FilterDiameterLabel, K::Text, QT_TRANSLATE_NOOP("Controls", "Diamètre filtre"), 10, 314,
     80, 10, false, ids::FilterDiameter},
    {ids::FilterToFocusLabel, K::Text, QT_TRANSLATE_NOOP("Controls", "Distance filtre, plan focal"),
     10, 333, 80, 10, false, ids::FilterToFocus},
    {ids::FilterEnabled, K::CheckBox, "", 12, 298, 10, 13, true},
    {ids::HelpFilter, K::PushButton, "?", 135, 321, 15, 15, true},
    {ids::ListEdit, K::MultiLineEdit, "", 170, 10, 205, 380, true},
    {ids::ShortListEdit, K::MultiLineEdit, "", 170, 10, 205, 195, true},
    {None, K::Text, QT_TRANSLATE_NOOP("Controls", "Dimensions capteur"), 15, 407, 65, 10, false,
     ids::SensorWidth},
    {ids::ReadoutOffset, K::Text, "", 320, 395, 50, 10, false},
    {ids::ReadoutIllumination, K::Text, "", 320, 405, 50, 10, false},
    {ids::CorrectorMagnificationLabel, K::Text,
     QT_TRANSLATE_NOOP("Controls", "Facteur de grossissement"), 10, 259, 80, 10, false,
     ids::CorrectorMagnification},
    {ids::CorrectorShiftLabel, K::Text, QT_TRANSLATE_NOOP("Controls", "Allongement sortie"), 10,
     278, 80, 10, false, ids::CorrectorShift},
    {ids::ReadoutMagLoss, K::Text, "", 320, 415, 50, 10, false},
    // The measured value when a flat is loaded, under the three others.
    {ids::ReadoutFlat, K::Text, "", 320, 425, 60, 10, false},
    {ids::ObstructionEnabled, K::CheckBox,
     QT_TRANSLATE_NOOP("Controls", "% d'illumination affecté par l'obstruction"), 10, 110, 145, 10,
     true},
    {ids::SensorList, K::ComboBox, "", 15, 367, 135, 82, true},
    {None, K::GroupBox, QT_TRANSLATE_NOOP("Controls", "Capteur"), 5, 356, 155, 69, false},
};

}  // namespace

std::span<const ControlDef> MainDialogLayout() {
  return kLayout;
}

}  // namespace ombrelune
