// The window as laid out on screen: everything inside it, every caption
// readable in full, edits named by their labels, the pointer reaching the
// edits through the group boxes, and the keyboard order.
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QWindow>

#include "app/control_ids.h"
#include "caption_fit.h"
#include "dialogs/dialog_group_box.h"
#include "window_fixture.h"

namespace ombrelune {
namespace {

// Title bar and frame of a common desktop.
constexpr int kTitleBarPx = 30;
constexpr int kFramePx = 2;

TEST_F(WindowTest, EverythingFitsTheScreenAndTheWindow) {
  EXPECT_LE(dialog->width() + 2 * kFramePx, 1366);
  EXPECT_LE(dialog->height() + kTitleBarPx + kFramePx, 768);
  EXPECT_EQ(dialog->minimumSize(), dialog->maximumSize());  // fixed size
  EXPECT_FALSE(dialog->windowFlags() & Qt::WindowMinimizeButtonHint);
  EXPECT_FALSE(dialog->windowFlags() & Qt::WindowMaximizeButtonHint);
  const QRect client = dialog->rect();
  for (QWidget* w : dialog->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    if (w->isWindow()) continue;
    EXPECT_TRUE(client.contains(w->geometry())) << ControlName(w);
    // Nothing of the panel lies under the menu bar.
    if (w != dialog->MenuBar()) {
      EXPECT_GE(w->y(), dialog->MenuBar()->height()) << ControlName(w);
    }
  }
}

TEST_F(WindowTest, NoCaptionIsCutOff) {
  // The focuser's warning is the longest group caption.
  dialog->ControlAs<QGroupBox>(ids::FocuserGroup)
      ->setTitle(QStringLiteral("      Porte oculaire      !!! diamètre trop petit !!!"));
  ExpectEveryCaptionFits(*dialog);
}

TEST_F(WindowTest, CheckBoxesCoverTheBlanksOfTheirGroupCaptions) {
  const std::pair<int, const char*> boxes[] = {
      {ids::SecondaryEnabled, "      Miroir secondaire"},
      {ids::FocuserEnabled, "      Porte oculaire"},
      {ids::CorrectorEnabled, "      Correcteur de champ"},
      {ids::FilterEnabled, "      Filtre"},
  };
  const int indicator = dialog->style()->pixelMetric(QStyle::PM_IndicatorWidth);
  for (const auto& [id, caption] : boxes) {
    SCOPED_TRACE(caption);
    DialogGroupBox* group = nullptr;
    for (auto* g : dialog->findChildren<DialogGroupBox*>()) {
      if (g->title() == QString::fromUtf8(caption)) group = g;
    }
    ASSERT_NE(group, nullptr);
    const QRect blanks = group->captionRect().translated(group->pos());
    const int textStart = blanks.left() + group->fontMetrics().horizontalAdvance("      ");
    const QRect box = Button(id)->geometry();
    EXPECT_GE(box.left(), blanks.left() - 2);
    EXPECT_LE(box.left() + indicator, textStart);
    EXPECT_TRUE(box.intersects(blanks));
  }
}

TEST_F(WindowTest, EditsAreNamedByTheirLabels) {
  const std::pair<const char*, int> labels[] = {
      {"Focale", ids::PrimaryFocalLength},
      {"Tirage", ids::SecondaryToFocus},
      {"Diamètre interne", ids::FocuserDiameter},
      {"Distance début du tube, plan focal", ids::FocuserToFocus},
      {"Diamètre lentille", ids::CorrectorDiameter},
      {"Distance lentille, nouveau plan focal", ids::CorrectorToFocus},
      {"Facteur de grossissement", ids::CorrectorMagnification},
      {"Allongement sortie", ids::CorrectorShift},
      {"Diamètre filtre", ids::FilterDiameter},
      {"Distance filtre, plan focal", ids::FilterToFocus},
      {"Diagonale capteur", ids::SensorDiagonal},
      {"Dimensions capteur", ids::SensorWidth},
  };
  for (const auto& [text, id] : labels) {
    SCOPED_TRACE(text);
    int found = 0;
    for (QLabel* label : dialog->findChildren<QLabel*>()) {
      if (label->text() == QString::fromUtf8(text)) {
        ++found;
        EXPECT_EQ(label->buddy(), dialog->Control(id));
      }
    }
    EXPECT_EQ(found, 1);
  }
  // "Diamètre" names both mirrors' edits.
  std::vector<QWidget*> diameters;
  for (QLabel* label : dialog->findChildren<QLabel*>()) {
    if (label->text() == "Diamètre") diameters.push_back(label->buddy());
  }
  EXPECT_EQ(diameters, (std::vector<QWidget*>{dialog->Control(ids::PrimaryDiameter),
                                              dialog->Control(ids::SecondaryDiameter)}));
}

TEST_F(WindowTest, ThePointerReachesEditsThroughGroupBoxesAndTheWindowThroughTexts) {
  // Each group box is made after its edits and lies on top of them; ids::SensorDiagonal lies
  // under the "Capteur" group box, made last of all.
  Click(ids::FocuserEnabled);
  for (int id : {ids::PrimaryDiameter, ids::SensorDiagonal, ids::FocuserDiameter}) {
    SCOPED_TRACE(IdName(id));
    const QPoint centre = dialog->Control(id)->geometry().center();
    EXPECT_EQ(dialog->childAt(centre), dialog->Control(id));
    dialog->Control(ids::ListEdit)->setFocus();
    QTest::mouseClick(dialog->windowHandle(), Qt::LeftButton, {}, centre);
    EXPECT_EQ(FocusedId(), id);
  }
  // Over texts, group boxes and the frame the window itself sees the pointer.
  Click(ids::ModeCurve);
  for (int id :
       {ids::FocuserDiameterLabel, ids::FocuserGroup, ids::DrawingFrame, ids::ReadoutOffset}) {
    SCOPED_TRACE(IdName(id));
    const QWidget* w = dialog->Control(id);
    EXPECT_EQ(dialog->childAt(QPoint(w->geometry().left() + 3, w->geometry().center().y())),
              nullptr);
  }
  EXPECT_TRUE(dialog->hasMouseTracking());
}

TEST_F(WindowTest, TabFollowsTheKeyboardOrder) {
  for (int id : {ids::FocuserEnabled, ids::CorrectorEnabled, ids::FilterEnabled}) Click(id);
  const std::vector<int> expected = {ids::PrimaryDiameter,    ids::PrimaryFocalLength,
                                     ids::SecondaryDiameter,  ids::SecondaryToFocus,
                                     ids::FocuserDiameter,    ids::FocuserToFocus,
                                     ids::CorrectorList,      ids::CorrectorDiameter,
                                     ids::CorrectorToFocus,   ids::CorrectorMagnification,
                                     ids::CorrectorShift,     ids::FilterDiameter,
                                     ids::FilterToFocus,      ids::SensorDiagonal,
                                     ids::SensorWidth,        ids::SensorHeight,
                                     ids::FocuserEnabled,     ids::HelpSecondary,
                                     ids::HelpFocuser,        ids::CorrectorEnabled,
                                     ids::HelpCorrector,      ids::HelpText,
                                     ids::SecondaryEnabled,   ids::FilterEnabled,
                                     ids::HelpFilter,         ids::ListEdit,
                                     ids::ObstructionEnabled, ids::SensorList,
                                     ids::PrimaryDiameter};
  dialog->Control(ids::PrimaryDiameter)->setFocus();
  std::vector<int> visited = {FocusedId()};
  while (visited.size() < expected.size()) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    visited.push_back(FocusedId());
  }
  EXPECT_EQ(visited, expected);
  // Radio buttons and "Quitter" take the focus only when clicked.
  for (int id : {ids::ModeList, ids::ModeCurve, ids::ModeMap, ids::Quit}) {
    EXPECT_EQ(dialog->Control(id)->focusPolicy(), Qt::ClickFocus) << IdName(id);
  }
}

}  // namespace
}  // namespace ombrelune
