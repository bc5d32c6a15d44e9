#pragma once

#include "dialogs/control_def.h"

// Identifiers of the main window's controls and commands. They double as the
// objectName of each widget ("1000"), so tests and tools find a control by the
// number everyone refers to it by.
//
// OMBRELUNE_CONTROL_IDS is the one list of them, as X(name, id): it makes the
// constants below and the names the tests print for an id, so that the two
// cannot drift apart. A new control is one line here.
// clang-format off
#define OMBRELUNE_CONTROL_IDS(X) \
  /* Edits of the input panel. */ \
  X(PrimaryDiameter, 1000) \
  X(PrimaryFocalLength, 1001) \
  X(SecondaryDiameter, 1002) \
  X(SecondaryToFocus, 1003) \
  X(SensorDiagonal, 1007) \
  X(SensorWidth, 1008) \
  X(FocuserDiameter, 1009) \
  X(FocuserToFocus, 1010) \
  X(CorrectorDiameter, 1017) \
  X(CorrectorToFocus, 1019) \
  X(FilterDiameter, 1027) \
  X(FilterToFocus, 1029) \
  X(SensorHeight, 1037) \
  X(CorrectorMagnification, 1042) \
  X(CorrectorShift, 1043) \
  /* Check boxes. */ \
  X(FocuserEnabled, 1011) \
  X(CorrectorEnabled, 1020) \
  X(SecondaryEnabled, 1023) \
  X(FilterEnabled, 1030) \
  X(ObstructionEnabled, 1050) \
  /* Catalogue drop-downs. */ \
  X(CorrectorList, 1045) \
  X(SensorList, 1051) \
  /* Result display. */ \
  X(ListEdit, 1032) \
  X(ShortListEdit, 1036) \
  X(DrawingFrame, 1006) \
  X(ModeList, 1033) \
  X(ModeCurve, 1034) \
  X(ModeMap, 1035) \
  X(ReadoutOffset, 1038) \
  X(ReadoutIllumination, 1039) \
  X(ReadoutMagLoss, 1047) \
  X(ReadoutFlat, 1052) \
  /* Buttons. */ \
  X(Quit, 1) \
  X(Calculate, 1005) \
  X(HelpSecondary, 1014) \
  X(HelpFocuser, 1015) \
  X(HelpCorrector, 1021) \
  X(HelpText, 1022) \
  X(HelpFilter, 1031) \
  /* Labels and group boxes whose text or state the program changes. */ \
  X(SecondaryDiameterLabel, 1024) \
  X(SecondaryToFocusLabel, 1025) \
  X(FocuserGroup, 1048) \
  X(FocuserDiameterLabel, 1012) \
  X(FocuserToFocusLabel, 1013) \
  X(CorrectorDiameterLabel, 1016) \
  X(CorrectorToFocusLabel, 1018) \
  X(CorrectorMagnificationLabel, 1044) \
  X(CorrectorShiftLabel, 1046) \
  X(FilterDiameterLabel, 1026) \
  X(FilterToFocusLabel, 1028) \
  /* Menu commands. */ \
  X(MenuLoadConfig, 32771) \
  X(MenuSaveConfig, 32772) \
  X(MenuLoadAtStart, 32773) \
  X(MenuCheckUpdate, 32774) \
  X(MenuAbout, 16) \
  X(MenuQuit, 57665) \
  X(MenuCompareFlat, 32775) \
  X(MenuForgetFlat, 32776) \
  X(MenuKeepCurve, 32777) \
  X(MenuClearCurves, 32778) \
  X(MenuExportFlat, 32779) \
  X(MenuPhysicalModel, 32780)
// clang-format on

namespace ombrelune::ids {

#define OMBRELUNE_DEFINE_ID(name, id) inline constexpr int name = id;
OMBRELUNE_CONTROL_IDS(OMBRELUNE_DEFINE_ID)
#undef OMBRELUNE_DEFINE_ID

// Controls without an identifier of their own (static texts, most group boxes).
inline constexpr int None = NoControlId;

}  // namespace ombrelune::ids
