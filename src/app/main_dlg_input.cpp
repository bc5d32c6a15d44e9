#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>

#include "app/control_ids.h"
#include "app/main_dlg.h"
#include "optics/rounding.h"
#include "optics/sensor_rules.h"

namespace ombrelune {

namespace {

// The focuser group's two captions, translated as the layout's captions are:
// the first is the group's caption in the layout table.
QString FocuserCaption() {
  return QCoreApplication::translate(CaptionContext,
                                     QT_TRANSLATE_NOOP("Controls", "      Porte oculaire"));
}

QString FocuserWarning() {
  return QCoreApplication::translate(
      CaptionContext,
      QT_TRANSLATE_NOOP("Controls", "      Porte oculaire      !!! diamètre trop petit !!!"));
}

// The four optional groups. Disabled members keep their values, which are still
// exchanged and stored; the flag alone decides whether the model uses them.
struct InputGroup {
  int checkBox;
  int TelescopeConfig::*flag;
  std::initializer_list<int> members;
};

const InputGroup kGroups[] = {
    {ids::SecondaryEnabled,
     &TelescopeConfig::secondaryEnabled,
     {ids::SecondaryDiameterLabel, ids::SecondaryToFocusLabel, ids::SecondaryDiameter,
      ids::SecondaryToFocus, ids::HelpSecondary, ids::ObstructionEnabled}},
    {ids::FocuserEnabled,
     &TelescopeConfig::focuserEnabled,
     {ids::FocuserDiameterLabel, ids::FocuserToFocusLabel, ids::FocuserDiameter,
      ids::FocuserToFocus, ids::HelpFocuser}},
    {ids::CorrectorEnabled,
     &TelescopeConfig::correctorEnabled,
     {ids::CorrectorDiameterLabel, ids::CorrectorToFocusLabel, ids::CorrectorMagnificationLabel,
      ids::CorrectorShiftLabel, ids::CorrectorDiameter, ids::CorrectorToFocus,
      ids::CorrectorMagnification, ids::CorrectorList, ids::CorrectorShift, ids::HelpCorrector}},
    {ids::FilterEnabled,
     &TelescopeConfig::filterEnabled,
     {ids::FilterDiameterLabel, ids::FilterToFocusLabel, ids::FilterDiameter, ids::FilterToFocus,
      ids::HelpFilter}},
};

}  // namespace

// --- Groups and caption --------------------------------------------------------

void CMainDlg::SetGroupEnabled(int checkBoxId, bool enabled) {
  for (const InputGroup& group : kGroups) {
    if (group.checkBox != checkBoxId) continue;
    for (int id : group.members) Control(id)->setEnabled(enabled);
  }
}

void CMainDlg::EnableInputGroups() {
  for (const InputGroup& group : kGroups) SetGroupEnabled(group.checkBox, config.*group.flag != 0);
}

void CMainDlg::UpdateFocuserCaption() {
  const bool tooNarrow = config.focuserDiameter < config.correctorDiameter;
  ControlAs<QGroupBox>(ids::FocuserGroup)
      ->setTitle(tooNarrow ? FocuserWarning() : FocuserCaption());
}

// --- Check boxes -----------------------------------------------------------------

void CMainDlg::ApplyGroupFlag(int checkBoxId) {
  TransferIn();
  for (const InputGroup& group : kGroups) {
    if (group.checkBox == checkBoxId) SetGroupEnabled(checkBoxId, config.*group.flag == 1);
  }
  RunComputation();
}

void CMainDlg::OnSecondaryEnabled() {
  ApplyGroupFlag(ids::SecondaryEnabled);
}

void CMainDlg::OnFocuserEnabled() {
  TransferIn();
  if (config.focuserEnabled == 1) {
    SetGroupEnabled(ids::FocuserEnabled, true);
    // With the corrector off there is no lens to compare with: the caption
    // stays as it is.
    if (config.correctorEnabled == 1) UpdateFocuserCaption();
  } else {
    SetGroupEnabled(ids::FocuserEnabled, false);
    ControlAs<QGroupBox>(ids::FocuserGroup)->setTitle(FocuserCaption());
  }
  RunComputation();
}

void CMainDlg::OnCorrectorEnabled() {
  ApplyGroupFlag(ids::CorrectorEnabled);
}

void CMainDlg::OnFilterEnabled() {
  ApplyGroupFlag(ids::FilterEnabled);
}

void CMainDlg::OnObstructionEnabled() {
  TransferIn();
  RunComputation();
}

// --- Edits -----------------------------------------------------------------------

void CMainDlg::ForgetCatalogueCorrector() {
  // The values are typed by hand from now on: the focal length no longer
  // drives the shift until a catalogue entry is picked again.
  currentCorrector.name.clear();
  correctorList->setEditText(QString());
}

void CMainDlg::ForgetCatalogueSensor() {
  // The list's entries stay; only its text shows that the sensor is no longer
  // the catalogue's (and that empty text is what gets stored).
  sensorList->setEditText(QString());
}

bool CMainDlg::TakeChange(double TelescopeConfig::*value, Forget forget) {
  TransferIn();
  if (forget == Forget::Corrector) ForgetCatalogueCorrector();
  if (forget == Forget::Sensor) ForgetCatalogueSensor();
  // Only a value greater than 0 is acted on (written so that NaN fails too): a
  // zero or negative one is kept silently and the previous result stays.
  return value == nullptr || config.*value > 0;
}

void CMainDlg::ApplySensorRule(void (*rule)(TelescopeConfig&)) {
  rule(config);
  TransferOut();
  RunComputation();
}

using C = TelescopeConfig;

void CMainDlg::OnChangePrimaryDiameter() {
  if (TakeChange(&C::primaryDiameter)) RunComputation();
}

void CMainDlg::OnChangePrimaryFocalLength() {
  if (!TakeChange(&C::primaryFocalLength)) return;
  // A catalogue corrector whose shift is given per millimetre of focal length
  // follows the focal length, even while the corrector is off.
  if (!currentCorrector.name.empty() && currentCorrector.shiftPerFocalLength != 0) {
    config.correctorShift =
        RoundHalfTowardZero(currentCorrector.shiftPerFocalLength * config.primaryFocalLength);
    TransferOut();
  }
  RunComputation();
}

void CMainDlg::OnChangeSecondaryDiameter() {
  if (TakeChange(&C::secondaryDiameter)) RunComputation();
}

void CMainDlg::OnChangeSecondaryToFocus() {
  if (TakeChange(&C::secondaryToFocus)) RunComputation();
}

void CMainDlg::OnChangeFocuserDiameter() {
  if (!TakeChange(&C::focuserDiameter)) return;
  if (config.correctorEnabled == 1) UpdateFocuserCaption();
  RunComputation();
}

void CMainDlg::OnChangeFocuserToFocus() {
  if (TakeChange(&C::focuserToFocus)) RunComputation();
}

void CMainDlg::OnChangeCorrectorDiameter() {
  if (TakeChange(&C::correctorDiameter, Forget::Corrector)) RunComputation();
}

void CMainDlg::OnChangeCorrectorToFocus() {
  if (TakeChange(&C::correctorToFocus, Forget::Corrector)) RunComputation();
}

void CMainDlg::OnChangeCorrectorMagnification() {
  if (TakeChange(&C::correctorMagnification, Forget::Corrector)) RunComputation();
}

void CMainDlg::OnChangeCorrectorShift() {
  // A shift may be zero or negative: no value to test.
  if (TakeChange(nullptr, Forget::Corrector)) RunComputation();
}

void CMainDlg::OnChangeFilterDiameter() {
  if (TakeChange(&C::filterDiameter)) RunComputation();
}

void CMainDlg::OnChangeFilterToFocus() {
  if (TakeChange(&C::filterToFocus)) RunComputation();
}

void CMainDlg::OnChangeSensorDiagonal() {
  if (TakeChange(&C::sensorDiagonal, Forget::Sensor)) ApplySensorRule(ApplyDiagonalRule);
}

void CMainDlg::OnChangeSensorWidth() {
  if (TakeChange(&C::sensorWidth, Forget::Sensor)) ApplySensorRule(ApplyWidthHeightRule);
}

void CMainDlg::OnChangeSensorHeight() {
  // The height is tested, yet the rule divides by the width: with a width of 0
  // the aspect becomes infinite (or NaN for 0/0, which the test rules out).
  // That is harmless: only the diagonal rule reads the aspect, and it turns
  // nothing into an integer.
  if (TakeChange(&C::sensorHeight, Forget::Sensor)) ApplySensorRule(ApplyWidthHeightRule);
}

}  // namespace ombrelune
