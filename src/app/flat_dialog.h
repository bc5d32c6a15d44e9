#pragma once

#include <QDialog>
#include <optional>

class QLineEdit;

// The small dialog "Flat" asked before a flat is measured (its pixel size and
// the camera's offset, filled from the file), and its one-edit form before
// the predicted flat is written (the pixel size alone).
namespace ombrelune {

class FlatDialog : public QDialog {
  Q_OBJECT

 public:
  enum class Kind { Measure, Export };
  static constexpr int PixelEditId = 1001;
  static constexpr int OffsetEditId = 1002;

  explicit FlatDialog(Kind kind, QWidget* parent = nullptr);

  void SetPixelSize(std::optional<double> um);
  void SetOffset(double adu);
  // What the edits hold: nothing for a text that is not a number, a pixel
  // size that is not above 0 and under 1000 um, or an offset that is not finite.
  std::optional<double> PixelSize() const;
  std::optional<double> Offset() const;

 private:
  QLineEdit* pixel = nullptr;
  QLineEdit* offset = nullptr;
};

}  // namespace ombrelune
