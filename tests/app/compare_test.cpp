// The "Comparer" menu in the window: a flat measured, drawn and forgotten,
// kept curves, the predicted flat written, and loads that fail or are
// cancelled. The flats are made by the test generator from the ray geometry.
#include <QAction>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QThread>

#include "app/background_task.h"
#include "app/comparison_texts.h"
#include "app/flat_dialog.h"
#include "display/comparison_overlay.h"
#include "flat/flat_measure.h"
#include "flat_maker.h"
#include "optics/physical_model.h"
#include "test_fits.h"
#include "window_fixture.h"

namespace ombrelune {
namespace {

// The window's built-in telescope with its drawtube on, at 44 mm, and the
// drawtube of the flat 0.5 mm off the axis: the pattern moves by
// 0.5 / (1 - 101 / 1809) = 0.53 mm.
testing::FlatRecipe Recipe() {
  testing::FlatRecipe r;
  r.width = 1000;
  r.height = 667;
  r.pitchUm = 36;
  r.train.primaryDiameter = 402;
  r.train.focalLength = 1809;
  r.train.stops = {testing::RayStop{102, 350}, testing::RayStop{44, 101, 0.5, 0}};
  r.peak = 30000;
  r.offset = 200;
  r.noise = true;
  return r;
}

void WriteFlat(const std::string& path) {
  const testing::FlatRecipe recipe = Recipe();
  const std::vector<float> pixels = testing::MakeFlat(recipe);
  testing::FitsImage image;
  image.bitpix = 16;
  image.unsigned16 = true;
  image.width = recipe.width;
  image.height = recipe.height;
  image.values.assign(pixels.begin(), pixels.end());
  image.cards.push_back({"XPIXSZ", 36.0, ""});
  image.cards.push_back({"OFFSET", 200LL, ""});
  testing::WriteFits(path, image);
}

int CountColour(const QImage& image, QRgb colour) {
  int n = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) n += (image.pixel(x, y) & 0xFFFFFFu) == colour;
  }
  return n;
}

constexpr QRgb kRed = 0xDC0000;  // RGB 220, 0, 0
constexpr QRgb kBlue = 0x005AC8;
constexpr QRgb kGreen = 0x008C3C;

class CompareTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    Click(ids::FocuserEnabled);
    Paste(ids::FocuserDiameter, QStringLiteral("44"));
    Click(ids::ModeCurve);
  }

  void Run(int command) { dialog->MenuCommand(command)->trigger(); }
  bool Enabled(int command) const { return dialog->MenuCommand(command)->isEnabled(); }

  QImage FrameShot() const {
    const QImage window = dialog->grab().toImage().convertToFormat(QImage::Format_RGB32);
    return window.copy(dialog->Control(ids::DrawingFrame)->geometry());
  }

  // Loads `path` through the menu, accepting the dialog "Flat" as the file
  // fills it; what the dialog showed is kept.
  void LoadFlat(const QString& path) {
    modals.flatOpenAnswer = path;
    modals.whileDialogOpen = [this](QDialog& d) {
      shownPixel = d.findChild<QLineEdit*>(QString::number(FlatDialog::PixelEditId))->text();
      shownOffset = d.findChild<QLineEdit*>(QString::number(FlatDialog::OffsetEditId))->text();
      return static_cast<int>(QDialog::Accepted);
    };
    Run(ids::MenuCompareFlat);
  }

  QString FlatFile() {
    const QString path = folder.filePath(QStringLiteral("flat.fits"));
    WriteFlat(path.toStdString());
    return path;
  }

  QString shownPixel, shownOffset;
};

TEST_F(CompareTest, AFlatIsMeasuredDrawnReadAndForgotten) {
  const QImage before = FrameShot();
  EXPECT_FALSE(Enabled(ids::MenuForgetFlat));
  LoadFlat(FlatFile());
  ASSERT_TRUE(dialog->Flat().has_value());
  EXPECT_EQ(shownPixel, QStringLiteral("36"));
  EXPECT_EQ(shownOffset, QStringLiteral("200"));
  ASSERT_EQ(modals.messages.size(), 1u);
  const QStringList lines = modals.messages[0].text.split(u'\n');
  ASSERT_GE(lines.size(), 4);
  EXPECT_EQ(lines[0], QStringLiteral("Centre de l'éclairement : +0.53 mm, +0.00 mm"));
  EXPECT_TRUE(lines[1].startsWith(QStringLiteral("Dégradé : 0.0"))) << lines[1].toStdString();
  EXPECT_TRUE(lines[2].startsWith(QStringLiteral("Champ pleine lumière mesuré : ")));
  EXPECT_EQ(lines[3], QStringLiteral("Diaphragme limitant : porte oculaire"));
  EXPECT_TRUE(Enabled(ids::MenuForgetFlat));

  // The measured profile in red over the curve, the read-out under it.
  EXPECT_GT(CountColour(FrameShot(), kRed), 100);
  const QRect frame = dialog->Control(ids::DrawingFrame)->geometry();
  // 13 mm along an axis of 22 mm (half the diagonal of 44), where the
  // drawtube already darkens the field.
  const int x = frame.left() + 20 + (frame.width() - 40) * 13 / 22;
  QTest::mouseMove(dialog->windowHandle(), QPoint(x, frame.center().y()));
  const QString flatReadout = dialog->ControlAs<QLabel>(ids::ReadoutFlat)->text();
  EXPECT_TRUE(flatReadout.startsWith(QStringLiteral("Flat : 9"))) << flatReadout.toStdString();
  EXPECT_TRUE(flatReadout.endsWith(QStringLiteral(" %")));

  // The map: the measured centre and fully lit circle in red.
  Click(ids::ModeMap);
  EXPECT_GT(CountColour(FrameShot(), kRed), 100);

  // Forgotten: the drawing is what it was before, pixel for pixel.
  Click(ids::ModeCurve);
  Run(ids::MenuForgetFlat);
  EXPECT_FALSE(dialog->Flat().has_value());
  EXPECT_FALSE(Enabled(ids::MenuForgetFlat));
  EXPECT_EQ(FrameShot(), before);
  EXPECT_EQ(dialog->ControlAs<QLabel>(ids::ReadoutFlat)->text(), QString());
}

TEST_F(CompareTest, KeptCurvesInTheirColoursUntilCleared) {
  EXPECT_FALSE(Enabled(ids::MenuClearCurves));
  Run(ids::MenuKeepCurve);
  Paste(ids::FocuserDiameter, QStringLiteral("50.8"));
  Run(ids::MenuKeepCurve);
  Paste(ids::FocuserDiameter, QStringLiteral("60"));
  ASSERT_EQ(dialog->KeptCurves().size(), 2u);
  EXPECT_EQ(dialog->KeptCurves()[0].focuserDiameter, 44);
  EXPECT_TRUE(Enabled(ids::MenuClearCurves));
  const QImage shot = FrameShot();
  EXPECT_GT(CountColour(shot, kBlue), 50);
  EXPECT_GT(CountColour(shot, kGreen), 50);
  // A fifth curve drops the oldest.
  for (int k = 0; k < 3; ++k) Run(ids::MenuKeepCurve);
  ASSERT_EQ(dialog->KeptCurves().size(), static_cast<std::size_t>(MaxKeptCurves));
  EXPECT_EQ(dialog->KeptCurves()[0].focuserDiameter, 50.8);

  Run(ids::MenuClearCurves);
  EXPECT_TRUE(dialog->KeptCurves().empty());
  EXPECT_FALSE(Enabled(ids::MenuClearCurves));
  EXPECT_EQ(CountColour(FrameShot(), kBlue), 0);
}

TEST(KeptCurveLabel, NamesWhatDiffers) {
  TelescopeConfig base = StartupDefaults();
  base.focuserEnabled = 1;
  struct Case {
    const char* name;
    std::function<void(TelescopeConfig&)> change;
    QString label;
  };
  const Case cases[] = {
      {"nothing", [](TelescopeConfig&) {}, QStringLiteral("= courbe actuelle")},
      {"a value of a group that is off in both", [](TelescopeConfig& c) { c.filterDiameter = 10; },
       QStringLiteral("= courbe actuelle")},
      {"one value", [](TelescopeConfig& c) { c.focuserDiameter = 44; },
       QStringLiteral("Porte oculaire 44 -> 50.8")},
      {"a group switched", [](TelescopeConfig& c) { c.focuserEnabled = 0; },
       QStringLiteral("Porte oculaire non -> oui")},
      {"three differences: two named, the count of the others",
       [](TelescopeConfig& c) {
         c.primaryDiameter = 300;
         c.primaryFocalLength = 1500;
         c.secondaryDiameter = 80;
       },
       QStringLiteral("Primaire 300 -> 402, Focale 1500 -> 1809 (+1)")},
      {"the sensor as one",
       [](TelescopeConfig& c) {
         c.sensorWidth = 23.5;
         c.sensorHeight = 15.6;
         c.sensorDiagonal = 28.2;
       },
       QStringLiteral("Capteur 23.5x15.6 -> 36x24")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TelescopeConfig kept = base;
    c.change(kept);
    EXPECT_EQ(KeptCurveLabel(kept, base).toStdString(), c.label.toStdString());
  }
}

TEST_F(CompareTest, ThePredictedFlatIsWrittenAndReadsBack) {
  modals.flatSaveAnswer = folder.filePath(QStringLiteral("predicted"));
  modals.whileDialogOpen = [](QDialog& d) {
    auto* pixel = d.findChild<QLineEdit*>(QString::number(FlatDialog::PixelEditId));
    EXPECT_EQ(pixel->text(), QStringLiteral("3.76")) << "the default without a flat";
    pixel->setText(QStringLiteral("100"));
    return static_cast<int>(QDialog::Accepted);
  };
  Run(ids::MenuExportFlat);
  EXPECT_TRUE(modals.messages.empty());
  FlatMeasurement flat;
  FlatFailure failure;
  FlatOptions options;
  ASSERT_TRUE(MeasureFlat(folder.filePath(QStringLiteral("predicted.fits")).toStdString(), options,
                          flat, failure))
      << failure.detail;
  EXPECT_EQ(flat.image.width, 360);
  EXPECT_EQ(flat.image.height, 240);
  EXPECT_EQ(flat.pitch.um, 100);
  for (const ProfileNode& node : flat.fit.profile) {
    const double predicted = PhysicalIllumination(dialog->Config(), node.radiusMm).best /
                             PhysicalIllumination(dialog->Config(), 0).best;
    EXPECT_NEAR(node.level, predicted, 0.003) << node.radiusMm;
  }
}

TEST_F(CompareTest, ABrokenOrCancelledLoadChangesNothing) {
  const QImage before = FrameShot();
  const QString notes = folder.filePath(QStringLiteral("notes.fits"));
  QFile file(notes);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("not a flat\n");
  file.close();
  LoadFlat(notes);
  EXPECT_FALSE(dialog->Flat().has_value());
  ASSERT_EQ(modals.messages.size(), 1u);
  EXPECT_EQ(modals.messages[0].text, QStringLiteral("« notes.fits » n'est pas un fichier FITS."));

  modals.messages.clear();
  modals.cancelBackground = true;
  LoadFlat(FlatFile());
  EXPECT_FALSE(dialog->Flat().has_value());
  EXPECT_TRUE(modals.messages.empty());
  EXPECT_EQ(FrameShot(), before);
  EXPECT_FALSE(Enabled(ids::MenuForgetFlat));
}

// "Modèle physique (correcteur)": off at start; on, the list (and what it
// saves) comes from the physical model. The 12" f/4 with a 0.73x reducer:
// 74.8 % at 22 mm where the window's own model says 94.8 %.
TEST_F(WindowTest, ThePhysicalModelIsOffUntilTicked) {
  EXPECT_FALSE(dialog->PhysicalModelOn());
  EXPECT_FALSE(dialog->MenuCommand(ids::MenuPhysicalModel)->isChecked());
  const std::string twelve =
      "305\r\n1199\r\n1\r\n100\r\n250\r\n0\r\n1\r\n72\r\n130\r\n1\r\n"
      "Reducteur\r\n80\r\n75\r\n0.73\r\n-28\r\n0\r\n44\r\n26\r\n44\r\n36\r\n24\r\n"
      "24x36\r\n";
  const QString path = folder.filePath(QStringLiteral("twelve.txt"));
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(twelve.data(), static_cast<qint64>(twelve.size()));
  file.close();
  modals.openAnswer = path;
  dialog->MenuCommand(ids::MenuLoadConfig)->trigger();
  const std::string window = ListText();
  EXPECT_NE(window.find("  22\t    94.8"), std::string::npos) << window;
  EXPECT_EQ(window.find("Mod\xC3\xA8le physique"), std::string::npos);

  dialog->MenuCommand(ids::MenuPhysicalModel)->trigger();
  EXPECT_TRUE(dialog->PhysicalModelOn());
  EXPECT_TRUE(dialog->MenuCommand(ids::MenuPhysicalModel)->isChecked());
  const std::string physical = ListText();
  EXPECT_EQ(physical.rfind("Mod\xC3\xA8le physique\n", 0), 0u) << physical;
  EXPECT_NE(physical.find("  22\t    74.8"), std::string::npos) << physical;
  EXPECT_TRUE(dialog->Results().physicalModel);

  dialog->MenuCommand(ids::MenuPhysicalModel)->trigger();
  EXPECT_EQ(ListText(), window);
}

// The real thing: the work runs on another thread, the window's loop goes on,
// and the progress dialog shows only past its delay.
TEST_F(CompareTest, WorkOffTheWindowThreadWithADelayedCancellableProgress) {
  // The user clicks "Annuler" as soon as the dialog shows.
  bool sawDialog = false;
  QTimer user;
  QObject::connect(&user, &QTimer::timeout, [&] {
    auto* progress = dialog->findChild<QProgressDialog*>();
    if (progress != nullptr && progress->isVisible() && !sawDialog) {
      sawDialog = true;
      for (QPushButton* button : progress->findChildren<QPushButton*>()) button->click();
    }
  });
  user.start(5);
  std::atomic<bool> stoppedByCancel{false};
  Qt::HANDLE workThread = nullptr;
  const bool finished =
      RunWithProgress(dialog.get(), QStringLiteral("Mesure du flat..."),
                      [&](const std::atomic<bool>& cancel, std::atomic<double>& progress) {
                        workThread = QThread::currentThreadId();
                        for (int i = 0; i < 1000 && !cancel; ++i) {
                          progress = i / 1000.0;
                          QThread::msleep(10);
                        }
                        stoppedByCancel = cancel.load();
                      });
  EXPECT_FALSE(finished);
  EXPECT_TRUE(sawDialog);
  EXPECT_TRUE(stoppedByCancel);
  EXPECT_NE(workThread, QThread::currentThreadId());

  // Work that ends well before the delay, yet long enough for the pointer's
  // timer to see a dialog shown too early.
  sawDialog = false;
  EXPECT_TRUE(RunWithProgress(dialog.get(), QStringLiteral("Mesure du flat..."),
                              [](const std::atomic<bool>&, std::atomic<double>&) {
                                QThread::msleep(ProgressDelayMs / 6);
                              }));
  EXPECT_FALSE(sawDialog) << "quick work shows no dialog";
}

}  // namespace
}  // namespace ombrelune
