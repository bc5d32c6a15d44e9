#pragma once

// A dialog's controls as data: one row per control, in keyboard order,
// positions and sizes in dialog units of the client area.
namespace ombrelune {

// The context in which the builder translates every caption. The tables mark
// their captions with QT_TRANSLATE_NOOP("Controls", ...), for lupdate to find.
inline constexpr char CaptionContext[] = "Controls";

// The id of a control the program never addresses (static texts, most group
// boxes).
inline constexpr int NoControlId = -1;

enum class ControlKind {
  Edit,           // single-line edit
  MultiLineEdit,  // result list
  ComboBox,       // drop-down with an editable text; the height is the dropped list's
  CheckBox,
  RadioButton,
  PushButton,
  DefaultButton,  // "Calculer": the command of the Enter key, never shown
  Text,           // static text
  GroupBox,
  Frame,  // the drawing area
};

struct ControlDef {
  int id;  // NoControlId for controls the program never addresses
  ControlKind kind;
  const char* caption;  // UTF-8, French: the source text of its translation
  int x, y, width, height;
  bool tabStop;
  int labels = 0;  // for a text: the edit it names (its buddy), 0 for none
};

}  // namespace ombrelune
