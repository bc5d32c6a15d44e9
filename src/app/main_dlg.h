#pragma once

#include <QDialog>
#include <QHash>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "app/last_config_session.h"
#include "display/canvas.h"
#include "display/display_mode.h"
#include "display/pointer_readout.h"
#include "flat/flat_compare.h"
#include "flat/flat_measure.h"
#include "optics/illumination.h"
#include "optics/result_table.h"
#include "optics/telescope_config.h"
#include "storage/corrector_catalogue.h"
#include "update/fetch_settings.h"
#include "update/version_text.h"

class QAction;
class QComboBox;
class QLineEdit;
class QMenuBar;
class QPainter;
class QRect;
class QRegion;

namespace ombrelune {

class Modals;

// The main window: the input panel on the left, the result on the right. Every
// event is one handler, run to its end; handlers read the controls with
// TransferIn, write derived values back with TransferOut and recompute.
//
// The model below it is pure: the run, the drawings and the read-out return
// what they computed, and the window keeps it. The one value that travels is
// the full-field diameter of the latest evaluation: each handler that
// evaluates stores it in resultTable, because a save writes that value.
//
// The class is spread over files by concern:
//   main_dlg.cpp             construction, start-up, wiring of the events, closing
//   main_dlg_transfer.cpp    TransferIn / TransferOut and the refused-text rule
//   main_dlg_input.cpp       input panel: edits, check boxes, groups, focuser caption
//   main_dlg_compute.cpp     RunComputation
//   main_dlg_menus.cpp       menu bar and the About entry of the window's own menu
//   main_dlg_modes.cpp       List / Curve / Map switch
//   main_dlg_display.cpp     drawing frame and pointer read-out
//   main_dlg_catalogues.cpp  corrector and sensor lists
//   main_dlg_last_config.cpp ombrelune.cfg
//   main_dlg_files.cpp       configuration text files
//   main_dlg_help.cpp        help buttons, About box
//   main_dlg_update.cpp      update check
//   main_dlg_compare.cpp     "Comparer": a measured flat, kept curves, the predicted flat
class CMainDlg : public QDialog {
  Q_OBJECT

 public:
  // Builds the controls and runs the start-up sequence: when this returns, the
  // window holds its configuration and a first result, ready to be shown.
  explicit CMainDlg(Modals& modals, QWidget* parent = nullptr);
  // Stores the last configuration, whichever way the window was closed.
  ~CMainDlg() override;

  // --- Data exchange --------------------------------------------------------
  // All controls into the values held, in their fixed order. A text that is not
  // a number stops the reading there: message, focus and selection on that edit,
  // the later fields keep their values, and false is returned (callers other
  // than "Quitter" go on regardless).
  bool TransferIn();
  // All values into their controls; texts that already read the same are left
  // alone (rewriting would move the caret).
  void TransferOut();

  // Reads the controls, computes, lists the result in both result edits and
  // has the window repainted.
  void RunComputation();

  // The model of the list, the drawings and the read-out: the window's own,
  // or the physical one while "Modèle physique (correcteur)" is ticked (off at
  // every start: nothing stores it).
  IlluminationModel Model() const;
  bool PhysicalModelOn() const { return physicalModel; }

  // Enables or disables the four optional input groups from their flags.
  void EnableInputGroups();
  // The focuser group's caption warns when its drawtube is narrower than the
  // corrector's first lens.
  void UpdateFocuserCaption();

  // Radio buttons "Liste" and "Courbe"/"Map".
  void SelectListMode();
  void SelectPlotMode();

  // --- State, for the integrations and the tests ---------------------------
  TelescopeConfig& Config() { return config; }
  ResultTable& Results() { return resultTable; }
  DisplayMode Mode() const { return displayMode; }
  int LoadAtStart() const { return lastConfig.loadAtStart; }
  // The result list as the computation wrote it, in the window's language
  // (UTF-8, CR LF line ends); the edits hold the same text with LF alone.
  const std::string& LastListText() const { return lastListText; }
  QWidget* Control(int id) const { return controls.value(id); }
  template <class T>
  T* ControlAs(int id) const {
    return qobject_cast<T*>(Control(id));
  }
  QAction* MenuCommand(int id) const { return menuActions.value(id); }
  QMenuBar* MenuBar() const { return menuBar; }

  // The comparison: the flat measured last (nothing when none is loaded) and
  // the configurations whose curves were kept, oldest first.
  struct LoadedFlat {
    QString path;  // as the user chose it
    FlatMeasurement measurement;
    MeasuredField field;  // its fully lit circle, drawn on the map
  };
  const std::optional<LoadedFlat>& Flat() const { return loadedFlat; }
  const std::vector<TelescopeConfig>& KeptCurves() const { return keptCurves; }

  // Where the update check looks and its limits: by default "http://" + the
  // build's web address + "revision.txt"; tests point it at a local server.
  void SetUpdateSource(std::string url, FetchSettings settings);
  const std::string& UpdateUrl() const { return updateUrl; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  struct Binding;
  static std::span<const Binding> Bindings();

  // Construction and start-up (main_dlg.cpp).
  void BuildWindow();
  using Handler = void (CMainDlg::*)();
  void ConnectControls();
  void ConnectEdits();
  void ConnectButtons();
  void ConnectCatalogueLists();
  void OnInitDialog();
  void ApplyStartupDefaults();
  // Wraps a handler so that notifications are ignored while a transfer runs.
  void Notify(Handler handler);

  // Transfers (main_dlg_transfer.cpp).
  void RefuseText(QLineEdit* edit);

  // Menus (main_dlg_menus.cpp).
  void BuildMenuBar();
  void AddAboutToWindowMenu();

  // Event handlers, in the order of the event table.
  void OnCalculate();
  void OnSecondaryEnabled();
  void OnFocuserEnabled();
  void OnCorrectorEnabled();
  void OnFilterEnabled();
  void OnObstructionEnabled();
  void OnQuit();
  void OnChangePrimaryDiameter();
  void OnChangePrimaryFocalLength();
  void OnChangeSecondaryDiameter();
  void OnChangeSecondaryToFocus();
  void OnChangeFocuserDiameter();
  void OnChangeFocuserToFocus();
  void OnChangeCorrectorDiameter();
  void OnChangeCorrectorToFocus();
  void OnChangeCorrectorMagnification();
  void OnChangeCorrectorShift();
  void OnChangeFilterDiameter();
  void OnChangeFilterToFocus();
  void OnChangeSensorDiagonal();
  void OnChangeSensorWidth();
  void OnChangeSensorHeight();

  // Input panel helpers (main_dlg_input.cpp).
  void SetGroupEnabled(int checkBoxId, bool enabled);
  void ForgetCatalogueCorrector();
  void ForgetCatalogueSensor();
  // The step every edit's handler begins with: reads every control, forgets
  // the catalogue entry the edit belongs to, and tells whether the handler
  // goes on: when `value` is now greater than 0 (always, for no value).
  enum class Forget { Nothing, Corrector, Sensor };
  bool TakeChange(double TelescopeConfig::*value, Forget forget = Forget::Nothing);
  // A check box of an optional group: reads, enables the group from its flag,
  // recomputes.
  void ApplyGroupFlag(int checkBoxId);
  // A sensor edit: the rule that derives the other sizes, written back, then
  // the computation.
  void ApplySensorRule(void (*rule)(TelescopeConfig&));

  // --- Drawing frame and pointer read-out (main_dlg_display.cpp) -------------
  // Paints the curve or the map into the drawing frame on every repaint;
  // `dirty` is the region being repainted (a caret blinking in an edit repaints
  // a few pixels only: skip the drawing when it misses the frame).
  void PaintResultDisplay(const QRegion& dirty);
  // Pointer moved to (x, y), window coordinates, over the window itself or a
  // control that lets the pointer through (texts, group boxes, the frame):
  // TransferIn, the three read-out texts for the mode, TransferOut.
  void UpdatePointerReadout(int x, int y);

  // --- Catalogues (main_dlg_catalogues.cpp) -----------------------------------
  // Start-up: fill the corrector list from correcteur.txt (currentCorrector
  // left at the last line) and the sensor list from l_ccd.txt. After filling a
  // list, set its current index to -1 before any text is written into it.
  void LoadCorrectorList();
  void LoadSensorList();
  // The user picked entry `index` from a list (click in the dropped list or
  // arrow keys; never Return, typing or leaving the field): read that row,
  // apply it, write back, compute.
  void ReadCorrectorEntry(int index);
  void ReadSensorEntry(int index);

  // --- ombrelune.cfg (main_dlg_last_config.cpp) ------------------------------
  // Start-up: loadAtStart := 0, open or create ombrelune.cfg, read its record.
  void OpenLastConfig();
  // Start-up when loadAtStart is set: fields, the two combo texts, the aspect.
  void ApplyStoredConfig();
  // Menu ids::MenuLoadAtStart: flips loadAtStart and the check mark.
  void ToggleLoadAtStart();
  // Called once, from the destructor: write the values held and the two combo
  // texts to ombrelune.cfg.
  void StoreLastConfig();

  // --- Configuration text files (main_dlg_files.cpp) -------------------------
  void OnLoadConfigFile();  // menu ids::MenuLoadConfig "Charger"
  void OnSaveConfigFile();  // menu ids::MenuSaveConfig "Sauvegarder"

  // --- Help (main_dlg_help.cpp) and update check (main_dlg_update.cpp) -------
  void OnHelpSecondary();  // "?" ids::HelpSecondary
  void OnHelpFocuser();    // "?" ids::HelpFocuser
  void OnHelpCorrector();  // "?" ids::HelpCorrector
  void OnHelpFilter();     // "?" ids::HelpFilter
  void OnHelpText();       // "?" ids::HelpText: the help text in a message box
  void OnAboutBox();       // menu ids::MenuAbout and the window menu's About entry
  void OnCheckUpdate();    // menu ids::MenuCheckUpdate
  // What the update check says of a verdict that has a message.
  static QString VerdictText(const VersionVerdict& verdict);

  // --- "Comparer" (main_dlg_compare.cpp) --------------------------------------
  void OnCompareFlat();        // menu ids::MenuCompareFlat "Comparer avec un flat..."
  void OnForgetFlat();         // menu ids::MenuForgetFlat "Oublier le flat"
  void OnKeepCurve();          // menu ids::MenuKeepCurve "Garder la courbe"
  void OnClearCurves();        // menu ids::MenuClearCurves "Effacer les courbes gardées"
  void OnExportFlat();         // menu ids::MenuExportFlat "Exporter un flat synthétique..."
  void TogglePhysicalModel();  // menu ids::MenuPhysicalModel "Modèle physique (correcteur)"
  // Greys the entries that have nothing to act on.
  void UpdateCompareMenu();
  // The comparison drawn over the curve or the map (device pixels), and its
  // legend over the frame (logical pixels).
  void DrawComparison(Canvas& canvas) const;
  void PaintLegend(QPainter& painter, const QRect& frame) const;
  // "Flat : 96.1 %" for a pointer at device pixel (x, y) of `frame`; empty
  // without a flat or off the curve.
  std::string FlatReadout(int x, int y, const FrameRect& frame) const;

  Modals& modals;
  QHash<int, QWidget*> controls;
  QHash<int, QAction*> menuActions;
  QMenuBar* menuBar = nullptr;
  QComboBox* correctorList = nullptr;
  QComboBox* sensorList = nullptr;

  TelescopeConfig config;
  ResultTable resultTable;
  std::string lastListText;
  DisplayMode displayMode = DisplayMode::List;
  std::string readoutOffsetText;
  std::string readoutIlluminationText;
  std::string readoutMagLossText;
  // The last catalogue corrector read, or the built-in one of a first start. A
  // non-empty name with a non-zero shiftPerFocalLength makes the shift follow
  // the focal length; typing a corrector value by hand clears the name.
  CorrectorEntry currentCorrector;
  // ombrelune.cfg, open from start-up until the window goes.
  LastConfigSession lastConfig;
  // True while values move between the controls and the record: the controls'
  // notifications are then ignored.
  bool transferring = false;

  bool physicalModel = false;
  std::optional<LoadedFlat> loadedFlat;
  std::vector<TelescopeConfig> keptCurves;
  std::string readoutFlatText;
  // The folder of the last flat opened or written, while the program runs.
  QString lastFlatFolder;

  static std::string DefaultUpdateUrl();
  std::string updateUrl = DefaultUpdateUrl();
  FetchSettings updateSettings;
};

}  // namespace ombrelune
