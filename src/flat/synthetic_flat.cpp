/*
 * Writes a predicted flat as a FITS float image. The image size comes from the configured sensor
 * dimensions and the pitch. Each pixel takes the illumination model's value at its offset from the
 * image centre, divided by the value at the centre, read from a radial table. Rows are written one
 * at a time to a temporary file that then replaces the target. FitsWriter keeps one cfitsio handle
 * and status across its calls, which must run in order: constructor, Header, each Row, then
 * Finish. Once the status is non-zero, cfitsio turns the later calls into no-ops, and the
 * destructor closes a file that Finish never reached.
 */
#include "flat/synthetic_flat.h"

#include <fitsio.h>
#include <sys/stat.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <vector>

#include "flat/fits_lock.h"
#include "optics/config_fields.h"
#include "optics/number_text.h"
#include "optics/physical_model.h"
#include "optics/rounding.h"
#include "site/version.h"
#include "storage/file_replace.h"

namespace ombrelune {

namespace {

// The illumination depends on the offset alone: it is tabulated every half
// micrometre and read between entries in a straight line. The curve is smooth
// on that scale (where a stop starts to clip, the light lost grows as the
// depth to the power 3/2), so the error stays far below a float's precision,
// and a 60-megapixel flat costs a few tens of thousands of evaluations.
constexpr double kTableStepMm = 0.0005;
constexpr std::size_t kMaxTableEntries = 1 << 20;
constexpr long long kRowsPerProgress = 64;

FlatFailure Failure(FlatFault fault, std::string detail = {}, long long first = 0,
                    long long second = 0) {
  return FlatFailure{fault, std::move(detail), first, second};
}

class RadialTable {
 public:
  RadialTable(const TelescopeConfig& config, IlluminationModel model, double largestMm)
      : step(std::max(kTableStepMm, largestMm / static_cast<double>(kMaxTableEntries - 2))) {
    // The value at offset 0 is the divisor for every entry, so the table reads 1 at the centre; a
    // zero or non-finite centre makes Lit false.
    centre = model(config, 0).best;
    // Two entries past the largest offset keep k + 1 inside the table in At. Example: a 21.6 mm
    // half-diagonal at 0.0005 mm gives 43200 + 2 = 43202 entries.
    const auto n = static_cast<std::size_t>(std::ceil(largestMm / step)) + 2;
    values.resize(n);
    for (std::size_t k = 0; k < n; ++k) {
      const double v = model(config, static_cast<double>(k) * step).best / centre;
      values[k] = std::isfinite(v) ? v : 0;
    }
  }

  bool Lit() const { return centre > 0 && std::isfinite(centre); }

  float At(double r) const {
    const double t = r / step;
    // The clamp keeps k + 1 valid; past the last entries the line through the final two is
    // extended.
    const auto k = std::min(static_cast<std::size_t>(t), values.size() - 2);
    const double f = t - static_cast<double>(k);
    return static_cast<float>(values[k] + f * (values[k + 1] - values[k]));
  }

 private:
  double step;
  double centre = 0;
  std::vector<double> values;
};

// The cfitsio side of the writing, under the lock each call needs.
class FitsWriter {
 public:
  explicit FitsWriter(const std::string& path) {
    auto lock = LockFits();
    fits_create_diskfile(&file, path.c_str(), &status);
    // A null handle tells Close there is nothing to close.
    if (status != 0) file = nullptr;
  }
  ~FitsWriter() { Close(); }

  bool Ok() const { return status == 0; }
  std::string Error() const { return message; }

  void Header(const PixelSize& size, const TelescopeConfig& config,
              const SyntheticFlatRequest& request) {
    auto lock = LockFits();
    // Writing XBINNING = 1 makes the binned and unbinned XPIXSZ readings of pixel_pitch.h agree.
    LONGLONG axes[2] = {size.width, size.height};
    fits_create_imgll(file, FLOAT_IMG, 2, axes, &status);
    char flat[] = "FLAT";
    fits_update_key(file, TSTRING, "IMAGETYP", flat, "type of frame", &status);
    double pitch = request.pitchUm;
    fits_update_key(file, TDOUBLE, "XPIXSZ", &pitch, "[um] pixel width", &status);
    fits_update_key(file, TDOUBLE, "YPIXSZ", &pitch, "[um] pixel height", &status);
    int one = 1;
    fits_update_key(file, TINT, "XBINNING", &one, "binning along NAXIS1", &status);
    fits_update_key(file, TINT, "YBINNING", &one, "binning along NAXIS2", &status);
    double focal = request.focalLengthMm;
    fits_update_key(file, TDOUBLE, "FOCALLEN", &focal, "[mm] focal length", &status);
    std::string creator = request.creator;
    fits_update_key(file, TSTRING, "CREATOR", creator.data(), "program that made this flat",
                    &status);
    fits_write_history(file, "Predicted flat of this configuration (lengths in mm):", &status);
    // Each configuration field goes into its own HISTORY line, so the flat records the setup that
    // produced it.
    for (const ConfigField& f : ConfigFields()) {
      const std::string line = std::string(f.name) + " = " + FormatFieldValue(config.*f.member);
      fits_write_history(file, line.c_str(), &status);
    }
    for (const ConfigFlag& f : ConfigFlags()) {
      const std::string line = std::string(f.name) + " = " + std::to_string(config.*f.member);
      fits_write_history(file, line.c_str(), &status);
    }
    fits_write_date(file, &status);
    Check();
  }

  void Row(long long row, long long width, float* values) {
    auto lock = LockFits();
    LONGLONG first[2] = {1, row + 1};
    fits_write_pixll(file, TFLOAT, first, width, values, &status);
    Check();
  }

  // The checksum must be written before closing. A close error is recorded only when nothing
  // failed earlier, so the first message is kept.
  void Finish() {
    auto lock = LockFits();
    fits_write_chksum(file, &status);
    Check();
    int closeStatus = 0;
    fits_close_file(file, &closeStatus);
    file = nullptr;
    if (status == 0 && closeStatus != 0) {
      status = closeStatus;
      message = TakeFitsMessages(closeStatus);
    }
  }

 private:
  void Close() {
    if (file == nullptr) return;
    auto lock = LockFits();
    int s = 0;
    fits_close_file(file, &s);
    // The messages are taken only to empty cfitsio's queue; the closing error itself is dropped.
    if (s != 0) TakeFitsMessages(s);
    file = nullptr;
  }
  // With the lock held.
  void Check() {
    // Only the first error's messages are kept; later calls fail because of it.
    if (status != 0 && message.empty()) message = TakeFitsMessages(status);
  }

  fitsfile* file = nullptr;
  int status = 0;
  std::string message;
};

}  // namespace

SyntheticFlatRequest ProgramFlatRequest(const TelescopeConfig& config, double pitchUm) {
  return {pitchUm, std::string("Ombrelune ") + ProgramVersion, EffectiveFocalLength(config)};
}

bool SyntheticFlatSize(const TelescopeConfig& config, double pitchUm, PixelSize& size,
                       FlatFailure& failure) {
  if (!(pitchUm > 0) || !std::isfinite(pitchUm)) {
    failure = Failure(FlatFault::UnknownPitch);
    return false;
  }
  // Rounds to the nearest pixel. Example: 23.5 mm at 3.76 µm gives 6250.0, so 6250 pixels.
  const double width = std::floor(config.sensorWidth * 1000 / pitchUm + 0.5);
  const double height = std::floor(config.sensorHeight * 1000 / pitchUm + 0.5);
  if (!(width >= 1 && height >= 1)) {
    failure = Failure(FlatFault::TooSmall, {}, TruncToInt(std::max(0.0, width)),
                      TruncToInt(std::max(0.0, height)));
    return false;
  }
  // The product is compared as a double, so a huge size is refused before it is converted to an
  // integer.
  if (!(width * height <= static_cast<double>(MaxSyntheticPixels))) {
    failure = Failure(FlatFault::TooManyPixels, {}, TruncToInt(width), TruncToInt(height));
    return false;
  }
  size = {static_cast<long long>(width), static_cast<long long>(height)};
  return true;
}

bool WriteSyntheticFlat(const std::string& path, const TelescopeConfig& config,
                        const SyntheticFlatRequest& request, IlluminationModel model,
                        FlatFailure& failure, const FlatProgress& progress, FileApi& files) {
  PixelSize size;
  if (!SyntheticFlatSize(config, request.pitchUm, size, failure)) return false;
  const double mm = request.pitchUm / 1000;
  // Half the pixel diagonal in mm; every pixel centre lies within it.
  const double largest =
      std::hypot(static_cast<double>(size.width), static_cast<double>(size.height)) * mm / 2;
  const RadialTable table(config, model, largest);
  if (!table.Lit()) {
    failure = Failure(FlatFault::NoLight);
    return false;
  }

  const Replacement plan = PlanReplacement(path);
  const std::string temp = FreeTempPath(plan.directory);
  if (temp.empty()) {
    failure = Failure(FlatFault::CannotWrite, std::strerror(errno));
    return false;
  }
  bool ok = false;
  {
    // The writer lives in this block so that it is destroyed, closing the file, before the
    // temporary is removed or committed.
    FitsWriter writer(temp);
    if (writer.Ok()) writer.Header(size, config, request);
    std::vector<float> row(static_cast<std::size_t>(size.width));
    std::vector<double> xSquared(row.size());
    for (std::size_t i = 0; i < row.size(); ++i) {
      // Pixel centres sit at i + 0.5, measured from the middle, so the optical axis falls on the
      // image centre. The squares are computed once because every row reuses them.
      const double x = (static_cast<double>(i) + 0.5 - static_cast<double>(size.width) / 2) * mm;
      xSquared[i] = x * x;
    }
    // The loop stops at the first write error, and the failure then takes its message.
    for (long long j = 0; writer.Ok() && j < size.height; ++j) {
      if (progress && j % kRowsPerProgress == 0 &&
          !progress(static_cast<double>(j) / static_cast<double>(size.height))) {
        failure = Failure(FlatFault::Cancelled);
        files.Unlink(temp.c_str());
        return false;
      }
      const double y = (static_cast<double>(j) + 0.5 - static_cast<double>(size.height) / 2) * mm;
      for (std::size_t i = 0; i < row.size(); ++i)
        row[i] = table.At(std::sqrt(xSquared[i] + y * y));
      writer.Row(j, size.width, row.data());
    }
    if (writer.Ok()) writer.Finish();
    ok = writer.Ok();
    if (!ok) failure = Failure(FlatFault::CannotWrite, writer.Error());
  }
  if (!ok) {
    files.Unlink(temp.c_str());
    return false;
  }
  // The file is built fully under the temporary name first, so the target is replaced only by a
  // complete, checksummed file.
  if (!CommitReplacement(plan, temp, files)) {
    failure = Failure(FlatFault::CannotWrite, std::strerror(errno));
    return false;
  }
  // Reports completion; the callback's return value no longer matters here.
  if (progress) progress(1);
  return true;
}

}  // namespace ombrelune
