#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <string>

#include "app/control_ids.h"
#include "help/about_dlg.h"
#include "help/hyperlink.h"
#include "site/version.h"
#include "site/web_address.h"
#include "storage/config_text_file.h"
#include "window_fixture.h"

namespace ombrelune {
namespace {

// Everything a help window must leave alone.
struct WindowState {
  std::string parameters;
  double sensorAspect;
  std::string list;
  DisplayMode mode;

  static WindowState Of(CMainDlg& dialog) {
    return {FormatParameterSection(dialog.Config(), "", ""), dialog.Config().sensorAspect,
            dialog.LastListText(), dialog.Mode()};
  }
  bool operator==(const WindowState&) const = default;
};

struct HelpWindowCase {
  const char* name;
  int button;
  int groupCheckBox;  // 0: the group is on at start
  const char* caption;
  const char* closeText;
  const char* drawing;
};

const HelpWindowCase kHelpWindows[] = {
    {"secondary", ids::HelpSecondary, 0, "Secondaire", "Fermer", "131"},
    {"focuser", ids::HelpFocuser, ids::FocuserEnabled, "Porte oculaire", "OK", "132"},
    {"corrector", ids::HelpCorrector, ids::CorrectorEnabled, "Correcteur de champ", "Fermer",
     "134"},
    {"filter", ids::HelpFilter, ids::FilterEnabled, "Filtre", "Fermer", "135"},
};

TEST_F(WindowTest, HelpWindowsOpenCloseAndChangeNothing) {
  Click(ids::ModeCurve);
  for (const HelpWindowCase& c : kHelpWindows) {
    SCOPED_TRACE(c.name);
    if (c.groupCheckBox != 0) Click(c.groupCheckBox);
    ASSERT_TRUE(Button(c.button)->isEnabled());
    const WindowState before = WindowState::Of(*dialog);

    // Closed with its button, with the close box, and with Ctrl+W.
    enum class Closing { Button, CloseBox, CtrlW };
    for (const Closing how : {Closing::Button, Closing::CloseBox, Closing::CtrlW}) {
      SCOPED_TRACE(static_cast<int>(how));
      modals.dialogTitles.clear();
      bool closed = false;
      modals.whileDialogOpen = [&](QDialog& window) {
        window.show();
        auto* close = window.findChild<QPushButton*>(QStringLiteral("1"));
        EXPECT_NE(close, nullptr);
        if (close == nullptr) return 0;
        EXPECT_EQ(close->text().toStdString(), c.closeText);
        EXPECT_TRUE(close->isDefault());
        EXPECT_TRUE(close->isVisible());
        // The drawing fills the window above the button, within the window.
        auto* drawing = window.findChild<QWidget*>(QString::fromLatin1(c.drawing));
        EXPECT_NE(drawing, nullptr);
        if (drawing != nullptr) {
          EXPECT_LT(drawing->geometry().bottom(), close->geometry().top());
          EXPECT_TRUE(window.rect().contains(drawing->geometry()));
          EXPECT_GT(drawing->width(), window.width() * 9 / 10);
        }
        switch (how) {
          case Closing::Button:
            QTest::mouseClick(close, Qt::LeftButton);
            break;
          case Closing::CloseBox:
            window.close();
            break;
          case Closing::CtrlW:
            // A shortcut answers in the active window only.
            QApplication::setActiveWindow(&window);
            EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
            QTest::keyClick(&window, Qt::Key_W, Qt::ControlModifier);
            break;
        }
        closed = !window.isVisible();
        return window.result();
      };
      Click(c.button);
      EXPECT_TRUE(closed);
      ASSERT_EQ(modals.dialogTitles.size(), 1u);
      EXPECT_EQ(modals.dialogTitles[0].toStdString(), c.caption);
    }
    EXPECT_TRUE(WindowState::Of(*dialog) == before);
    EXPECT_TRUE(modals.messages.empty());
  }
}

TEST_F(WindowTest, HelpButtonOfAGroupSwitchedOffOpensNothing) {
  Click(ids::SecondaryEnabled);
  ASSERT_FALSE(Button(ids::HelpSecondary)->isEnabled());
  Click(ids::HelpSecondary);
  Click(ids::HelpFocuser);  // off at start
  EXPECT_TRUE(modals.dialogTitles.empty());
}

TEST_F(WindowTest, HelpTextIsAWarningBox) {
  Click(ids::HelpText);
  ASSERT_EQ(modals.messages.size(), 1u);
  EXPECT_EQ(modals.messages[0].text.toStdString(),
            "Ce logiciel calcul le ombrelune présent sur un capteur donné. Pour un offset (par "
            "rapport au centre de la matrice) il donne le pourcentage d'illumination.\n\nLe "
            "diamètre du secondaire correspond à la mesure du petit axe de celui-ci");
  EXPECT_EQ(modals.messages[0].icon, Modals::Icon::Warning);
}

// The About box from the "?" menu and from the window's own menu; its link
// asks for the web site over http and reports a failure in a warning box.
TEST_F(WindowTest, AboutBoxOpensFromBothMenusAndItsLinkReportsFailure) {
  const QString address = QString::fromUtf8(WebAddress);
  QAction* windowMenuEntry = nullptr;
  for (QAction* action : dialog->actions()) {
    if (action->text() == QStringLiteral("&A propos de ombrelune...")) windowMenuEntry = action;
  }
  ASSERT_NE(windowMenuEntry, nullptr);

  modals.urlCode = 31;
  modals.whileDialogOpen = [&](QDialog& about) {
    about.show();
    // The version line is filled in at run time, from the package's version.
    const QString versionLine = QStringLiteral("v") + QString::fromUtf8(ProgramVersion) +
                                QStringLiteral(" - calcul de l'ombre portée sur le capteur");
    bool versionShown = false;
    for (const QLabel* label : about.findChildren<QLabel*>()) {
      versionShown = versionShown || label->text() == versionLine;
    }
    EXPECT_TRUE(versionShown) << versionLine.toStdString();
    auto* link = about.findChild<CHyperLink*>(QString::number(CAboutDlg::LinkId));
    EXPECT_NE(link, nullptr);
    if (link == nullptr) return 0;
    EXPECT_EQ(link->text(), address);
    QTest::mouseClick(link, Qt::LeftButton);
    about.accept();
    return about.result();
  };
  dialog->MenuCommand(ids::MenuAbout)->trigger();
  windowMenuEntry->trigger();

  ASSERT_EQ(modals.dialogTitles.size(), 2u);
  for (const QString& title : modals.dialogTitles) {
    EXPECT_EQ(title.toStdString(), "A propos de ombrelune");
  }
  ASSERT_EQ(modals.openedUrls.size(), 2u);
  EXPECT_EQ(modals.openedUrls[0], QStringLiteral("http://") + address);
  ASSERT_EQ(modals.messages.size(), 2u);
  EXPECT_EQ(modals.messages[0].text.toStdString(),
            "Can't open link:\n\nThere is no application associated\nwith the given filename "
            "extension.");
  EXPECT_EQ(modals.messages[0].icon, Modals::Icon::Warning);
}

}  // namespace
}  // namespace ombrelune
