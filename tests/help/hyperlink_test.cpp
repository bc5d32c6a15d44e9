#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <memory>
#include <vector>

#include "help/about_dlg.h"
#include "help/hyperlink.h"
#include "help/link_error_text.h"
#include "help_app.h"
#include "site/web_address.h"

namespace ombrelune {
namespace {

// An About box, shown and active, whose link opens nothing for real: each
// opening answers `code` and is counted; each failure message is kept.
class LinkTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { EnsureApplication(); }

  void SetUp() override { OpenBox(); }

  void OpenBox() {
    box = std::make_unique<CAboutDlg>();
    Link().SetOpener([this](const QString& address) {
      opened.push_back(address);
      return code;
    });
    Link().SetReporter([this](const QString& message) { reports.push_back(message); });
    box->show();
    QApplication::setActiveWindow(box.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(box.get()));
  }

  CHyperLink& Link() { return box->Link(); }
  QPushButton* Ok() { return box->findChild<QPushButton*>(QStringLiteral("1")); }

  // The pointer leaves the link for the OK button: the link loses the focus.
  void FocusElsewhere() { Ok()->setFocus(); }

  int code = 42;
  std::vector<QString> opened;
  std::vector<QString> reports;
  std::unique_ptr<CAboutDlg> box;
};

TEST_F(LinkTest, ShowsTheAddressAsAnUnderlinedLinkFittedToItsText) {
  const QString address = QString::fromUtf8(WebAddress);
  EXPECT_EQ(Link().text(), address);
  EXPECT_EQ(Link().Url(), QStringLiteral("http://") + address);
  EXPECT_EQ(Link().toolTip(), Link().Url());
  EXPECT_TRUE(Link().font().underline());
  EXPECT_EQ(Link().cursor().shape(), Qt::PointingHandCursor);
  // Fitted to the underlined text, not to the box of the layout.
  EXPECT_EQ(Link().size(), Link().sizeHint());
  EXPECT_LT(Link().width(), 100);
  EXPECT_FALSE(Link().testAttribute(Qt::WA_TransparentForMouseEvents));
  EXPECT_EQ(Link().TextColour(), CHyperLink::colourLink);
}

TEST_F(LinkTest, ClickOpensOnceThenTealWhileFocusedAndPurpleAfter) {
  QTest::mouseClick(&Link(), Qt::LeftButton);
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0], Link().Url());
  EXPECT_TRUE(reports.empty());
  EXPECT_TRUE(Link().hasFocus());
  EXPECT_EQ(Link().TextColour(), CHyperLink::colourFocused);
  EXPECT_EQ(Link().palette().color(QPalette::WindowText), CHyperLink::colourFocused);

  FocusElsewhere();
  EXPECT_EQ(Link().TextColour(), CHyperLink::colourVisited);
  EXPECT_EQ(Link().palette().color(QPalette::WindowText), CHyperLink::colourVisited);

  // A new About box starts unvisited.
  OpenBox();
  EXPECT_EQ(Link().TextColour(), CHyperLink::colourLink);
}

TEST_F(LinkTest, PressThenReleaseOutsideOpensNothing) {
  QTest::mousePress(&Link(), Qt::LeftButton);
  EXPECT_EQ(Link().TextColour(), CHyperLink::colourFocused);
  // Qt hands the release to the pressed widget wherever the pointer is.
  QTest::mouseRelease(&Link(), Qt::LeftButton, {}, QPoint(Link().width() + 40, -30));
  EXPECT_TRUE(opened.empty());
  // A release without a press on the link opens nothing either.
  QTest::mouseRelease(&Link(), Qt::LeftButton);
  EXPECT_TRUE(opened.empty());
  // Nor does a right click.
  QTest::mouseClick(&Link(), Qt::RightButton);
  EXPECT_TRUE(opened.empty());
}

TEST_F(LinkTest, SpaceOpensAgainButNotOnAutoRepeat) {
  QTest::mouseClick(&Link(), Qt::LeftButton);
  QTest::keyClick(&Link(), Qt::Key_Space);
  EXPECT_EQ(opened.size(), 2u);
  QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "), true);
  QApplication::sendEvent(&Link(), &repeat);
  EXPECT_EQ(opened.size(), 2u);
}

TEST_F(LinkTest, FailureIsReportedAndTheLinkTurnsBlueAgain) {
  code = 31;
  QTest::mouseClick(&Link(), Qt::LeftButton);
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports[0].toStdString(),
            "Can't open link:\n\nThere is no application associated\nwith the given filename "
            "extension.");
  EXPECT_FALSE(Link().IsVisited());
  FocusElsewhere();
  EXPECT_EQ(Link().TextColour(), CHyperLink::colourLink);
}

// Ctrl+W closes the box as Escape does: rejected, nothing opened.
TEST_F(LinkTest, CtrlWClosesTheBoxAsEscapeDoes) {
  const struct {
    const char* name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
  } keys[] = {{"Escape", Qt::Key_Escape, Qt::NoModifier},
              {"Ctrl+W", Qt::Key_W, Qt::ControlModifier}};
  for (const auto& k : keys) {
    SCOPED_TRACE(k.name);
    OpenBox();
    ASSERT_TRUE(box->isVisible());
    QTest::keyClick(box.get(), k.key, k.modifiers);
    EXPECT_FALSE(box->isVisible());
    EXPECT_EQ(box->result(), QDialog::Rejected);
  }
  EXPECT_TRUE(opened.empty());
}

// The second line names the version of the project, as the package does.
TEST_F(LinkTest, ShowsTheProjectVersion) {
  QStringList texts;
  for (const QLabel* label : box->findChildren<QLabel*>()) texts.append(label->text());
  EXPECT_TRUE(texts.contains(
      QStringLiteral("v" OMBRELUNE_PACKAGE_VERSION " - calcul de l'ombre portée sur le capteur")))
      << texts.join(QLatin1Char('|')).toStdString();
}

TEST(LinkErrorMessage, ListedAndUnlistedCodes) {
  EXPECT_EQ(LinkErrorMessage(26).toStdString(),
            "Can't open link:\n\nA sharing violation occurred. ");
  EXPECT_EQ(LinkErrorMessage(1).toStdString(), "Can't open link:\n\nUnknown Error (1) occurred.");
  EXPECT_EQ(LinkErrorMessage(33).toStdString(), "Can't open link:\n\nUnknown Error (33) occurred.");
}

}  // namespace
}  // namespace ombrelune
