#include "report/png_file.h"

#include <QFile>
#include <QImage>

namespace ombrelune::report {

bool WritePng(const Canvas& canvas, const std::string& path) {
  // The canvas holds 0xFFRRGGBB pixels row by row without padding: the layout
  // of Format_RGB32, so the image only borrows the buffer.
  const QImage image(reinterpret_cast<const uchar*>(canvas.Data()), canvas.Width(), canvas.Height(),
                     qsizetype{canvas.Width()} * 4, QImage::Format_RGB32);
  return image.save(QFile::decodeName(path.c_str()), "PNG");
}

}  // namespace ombrelune::report
