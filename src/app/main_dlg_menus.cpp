#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include "app/control_ids.h"
#include "app/main_dlg.h"

namespace ombrelune {

void CMainDlg::BuildMenuBar() {
  menuBar = new QMenuBar(this);
  // Inside the window on every desktop, so that the layout below it holds.
  menuBar->setNativeMenuBar(false);

  auto add = [this](QMenu* menu, int id, const QString& text, void (CMainDlg::*handler)()) {
    QAction* action = menu->addAction(text);
    action->setObjectName(QString::number(id));
    connect(action, &QAction::triggered, this, [this, handler] { (this->*handler)(); });
    menuActions.insert(id, action);
    return action;
  };

  QMenu* file = menuBar->addMenu(tr("Fichier"));
  // The action ticks itself before it reports the click; ToggleLoadAtStart then
  // sets the mark from the flag, so the two never disagree.
  add(file, ids::MenuLoadAtStart, tr("Charger la dernière config"), &CMainDlg::ToggleLoadAtStart)
      ->setCheckable(true);
  file->addSeparator();
  add(file, ids::MenuLoadConfig, tr("Charger"), &CMainDlg::OnLoadConfigFile);
  add(file, ids::MenuSaveConfig, tr("Sauvegarder"), &CMainDlg::OnSaveConfigFile);
  file->addSeparator();
  // Closes the way the close box does, without reading the fields.
  QAction* quit = file->addAction(tr("Quitter"));
  quit->setObjectName(QString::number(ids::MenuQuit));
  connect(quit, &QAction::triggered, this, &QWidget::close);
  menuActions.insert(ids::MenuQuit, quit);

  QMenu* compare = menuBar->addMenu(tr("Comparer"));
  add(compare, ids::MenuCompareFlat, tr("Comparer avec un flat..."), &CMainDlg::OnCompareFlat);
  add(compare, ids::MenuForgetFlat, tr("Oublier le flat"), &CMainDlg::OnForgetFlat);
  compare->addSeparator();
  add(compare, ids::MenuKeepCurve, tr("Garder la courbe"), &CMainDlg::OnKeepCurve);
  add(compare, ids::MenuClearCurves, tr("Effacer les courbes gardées"), &CMainDlg::OnClearCurves);
  compare->addSeparator();
  add(compare, ids::MenuExportFlat, tr("Exporter un flat synthétique..."), &CMainDlg::OnExportFlat);
  compare->addSeparator();
  // As "Charger la dernière config": the action ticks itself before it reports
  // the click, and the handler sets the mark from the flag.
  add(compare, ids::MenuPhysicalModel, tr("Modèle physique (correcteur)"),
      &CMainDlg::TogglePhysicalModel)
      ->setCheckable(true);

  QMenu* help = menuBar->addMenu(QStringLiteral("?"));
  add(help, ids::MenuCheckUpdate, tr("Recherche de mise à jour"), &CMainDlg::OnCheckUpdate);
  add(help, ids::MenuAbout, tr("A propos ..."), &CMainDlg::OnAboutBox);
}

// There is no system menu to extend under X11 (the window manager owns it), so
// the About entry goes into the window's own context menu: a right click on
// the window's background, its texts or group boxes.
void CMainDlg::AddAboutToWindowMenu() {
  // The window's own About entry, with its access key.
  auto* about = new QAction(tr("&A propos de ombrelune..."), this);
  connect(about, &QAction::triggered, this, &CMainDlg::OnAboutBox);
  addAction(about);
  setContextMenuPolicy(Qt::ActionsContextMenu);
}

}  // namespace ombrelune
