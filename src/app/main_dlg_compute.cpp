#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QPlainTextEdit>
#include <utility>

#include "app/control_ids.h"
#include "app/main_dlg.h"
#include "optics/physical_model.h"

namespace ombrelune {

namespace {

// The wait cursor for the length of the sampling, put back however it ends.
class WaitCursor {
 public:
  WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
  ~WaitCursor() { QApplication::restoreOverrideCursor(); }
  WaitCursor(const WaitCursor&) = delete;
  WaitCursor& operator=(const WaitCursor&) = delete;
};

// The context of the result list's words in the translations.
struct ResultList {
  Q_DECLARE_TR_FUNCTIONS(ResultList)
};

// The list's words in the window's language. The list the window keeps is
// the one it shows; what it saves or stores is written elsewhere, in French.
ResultListWords ListWords() {
  ResultListWords words;
  words.focalLength = ResultList::tr("Focale").toStdString();
  words.fullField = ResultList::tr("Champ pleine lumiere").toStdString();
  words.secondaryOffset = ResultList::tr("Décalage secondaire").toStdString();
  words.obstruction = ResultList::tr("Obstruction").toStdString();
  words.offset = ResultList::tr("Offset").toStdString();
  words.illumination = ResultList::tr("Illumination").toStdString();
  words.magLoss = ResultList::tr("Perte mag").toStdString();
  words.physicalModel = ResultList::tr("Modèle physique").toStdString();
  return words;
}

}  // namespace

IlluminationModel CMainDlg::Model() const {
  return physicalModel ? PhysicalIllumination : EvaluateIllumination;
}

void CMainDlg::TogglePhysicalModel() {
  physicalModel = !physicalModel;
  menuActions.value(ids::MenuPhysicalModel)->setChecked(physicalModel);
  RunComputation();
}

void CMainDlg::RunComputation() {
  // A refused text has been reported; the run goes on with the values held.
  TransferIn();
  ComputedResult run;
  {
    WaitCursor wait;
    run = ComputeResult(config, resultTable, Model(), ListWords());
  }
  // The run replaces the table, full-field value included: until a drawing or
  // a read-out evaluates again, a save writes the value of the run's largest
  // offset.
  resultTable = run.table;
  lastListText = std::move(run.listText);
  // Both edits get the same text, set once each (setPlainText takes CR LF as
  // one line break).
  const QString text = QString::fromUtf8(lastListText);
  ControlAs<QPlainTextEdit>(ids::ListEdit)->setPlainText(text);
  ControlAs<QPlainTextEdit>(ids::ShortListEdit)->setPlainText(text);
  // The drawing follows at the repaint. The frame is all the window paints
  // itself: the controls repaint on their own when their text changes, and
  // invalidating the whole window would repaint every one of them for nothing.
  update(Control(ids::DrawingFrame)->geometry());
}

}  // namespace ombrelune
