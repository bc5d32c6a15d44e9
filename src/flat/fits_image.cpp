#include "flat/fits_image.h"

#include <fcntl.h>
#include <fitsio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string_view>

#include "flat/fits_lock.h"
#include "flat/gzip_input.h"
#include "flat/rice_check.h"

namespace ombrelune {

namespace {

FlatFailure Failure(FlatFault fault, std::string detail = {}, long long first = 0,
                    long long second = 0) {
  return FlatFailure{fault, std::move(detail), first, second};
}

// The largest stored value of each integer BITPIX; floating-point data has none.
double StoredMaximum(int bitpix) {
  switch (bitpix) {
    case BYTE_IMG:
      return 255;
    case SHORT_IMG:
      return 32767;
    case LONG_IMG:
      return 2147483647.0;
    case LONGLONG_IMG:
      return 9223372036854775807.0;
    default:
      return std::numeric_limits<double>::infinity();
  }
}

// a * b, or -1 when the product would pass `limit` (both non-negative).
long long ProductUpTo(long long a, long long b, long long limit) {
  if (a < 0 || b < 0) return -1;
  if (a != 0 && b > limit / a) return -1;
  return a * b;
}

// cfitsio reads whole 2880-byte records, and its memory driver copies a last
// record that the buffer holds only in part from beyond the buffer's end:
// memory images are padded with zeros to whole records. Whether the data is
// really there is still judged on the unpadded size.
constexpr std::size_t kRecordBytes = 2880;

void PadToRecords(std::vector<char>& bytes) {
  const std::size_t partial = bytes.size() % kRecordBytes;
  if (partial != 0) bytes.resize(bytes.size() + kRecordBytes - partial, '\0');
}

fitsfile* Fits(void* handle) {
  return static_cast<fitsfile*>(handle);
}

// The compression of a tile-compressed image, checked before cfitsio decodes
// a tile: only the methods whose decoders we trust, and every Rice tile walked
// to make sure its decoding stays inside its bytes. With the lock held.
struct Shape {
  long long width;
  long long height;
  long long depth;
};

bool CheckTiles(fitsfile* file, const Shape& image, const Shape& tile, long long availableBytes,
                FlatFailure& failure) {
  int status = 0;
  char method[FLEN_VALUE] = {};
  fits_read_key(file, TSTRING, "ZCMPTYPE", method, nullptr, &status);
  const std::string name = status == 0 ? method : "";
  status = 0;
  fits_clear_errmsg();
  if (name == "GZIP_1" || name == "GZIP_2" || name == "NOCOMPRESS") return true;
  if (name != "RICE_1" && name != "RICE_ONE") {
    failure = Failure(FlatFault::CompressedOther, name);
    return false;
  }
  // The decoder's parameters, as cfitsio reads them: BLOCKSIZE 32 and
  // BYTEPIX 4 unless the header names others.
  long long blockSize = 32;
  long long bytesPerValue = 4;
  for (int i = 1; i <= 9; ++i) {
    char key[FLEN_KEYWORD];
    char parameter[FLEN_VALUE] = {};
    std::snprintf(key, sizeof key, "ZNAME%d", i);
    int s = 0;
    fits_read_key(file, TSTRING, key, parameter, nullptr, &s);
    if (s != 0) continue;
    long long value = 0;
    std::snprintf(key, sizeof key, "ZVAL%d", i);
    fits_read_key(file, TLONGLONG, key, &value, nullptr, &s);
    if (s != 0) continue;
    if (std::strcmp(parameter, "BLOCKSIZE") == 0) blockSize = value;
    if (std::strcmp(parameter, "BYTEPIX") == 0) bytesPerValue = value;
  }
  fits_clear_errmsg();
  const int bytes = bytesPerValue == 1 ? 1 : bytesPerValue == 2 ? 2 : 4;
  if (blockSize <= 0 || blockSize > (1 << 20)) {
    failure = Failure(FlatFault::NotFits, "damaged tile compression parameters");
    return false;
  }

  int column = 0;
  char columnName[] = "COMPRESSED_DATA";
  LONGLONG rows = 0;
  fits_get_colnum(file, CASEINSEN, columnName, &column, &status);
  fits_get_num_rowsll(file, &rows, &status);
  if (status != 0) {
    failure = Failure(FlatFault::NotFits, TakeFitsMessages(status));
    return false;
  }
  const long long across = (image.width + tile.width - 1) / tile.width;
  const long long down = (image.height + tile.height - 1) / tile.height;
  std::vector<std::uint8_t> data;
  for (LONGLONG row = 1; row <= rows; ++row) {
    LONGLONG length = 0, offset = 0;
    fits_read_descriptll(file, column, row, &length, &offset, &status);
    if (status != 0) break;
    if (length == 0) continue;  // stored another way (uncompressed or gzip)
    if (length < 0 || length > availableBytes) {
      failure = Failure(FlatFault::Truncated);
      return false;
    }
    // The tile's pixels, smaller at the image's right and bottom edges.
    const long long index = row - 1;
    const long long x = index % across;
    const long long y = (index / across) % down;
    const long long width = std::min(tile.width, image.width - x * tile.width);
    const long long height = std::min(tile.height, image.height - y * tile.height);
    const long long depth = std::max(1LL, std::min(tile.depth, image.depth));
    data.resize(static_cast<std::size_t>(length));
    int anyNull = 0;
    fits_read_col(file, TBYTE, column, row, 1, length, nullptr, data.data(), &anyNull, &status);
    if (status != 0) break;
    if (width <= 0 || height <= 0 ||
        !RiceTileFits(data.data(), data.size(), width * height * depth, bytes,
                      static_cast<int>(blockSize))) {
      failure = Failure(FlatFault::NotFits, "damaged compressed tile " + std::to_string(row));
      return false;
    }
  }
  if (status != 0) {
    failure = Failure(FlatFault::Truncated, TakeFitsMessages(status));
    return false;
  }
  return true;
}

}  // namespace

FitsImage::~FitsImage() {
  Close();
}

void FitsImage::Close() {
  if (handle == nullptr) return;
  auto lock = LockFits();
  int status = 0;
  fits_close_file(Fits(handle), &status);
  if (status != 0) TakeFitsMessages(status);
  handle = nullptr;
}

bool FitsImage::Open(const std::string& path, const FlatLimits& limits, FlatFailure& failure,
                     const FlatProgress& progress) {
  Close();
  info = {};
  // Opened once here, and looked at before cfitsio sees it: a folder, an empty
  // file and compressed data each need their own answer.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    failure = Failure(FlatFault::CannotOpen, std::strerror(errno));
    return false;
  }
  struct stat st {};
  unsigned char head[4] = {};
  ssize_t headBytes = 0;
  const bool statOk = ::fstat(fd, &st) == 0;
  if (statOk && S_ISREG(st.st_mode)) headBytes = ::pread(fd, head, sizeof head, 0);
  const int readErrno = errno;
  ::close(fd);
  if (!statOk || S_ISDIR(st.st_mode)) {
    failure =
        Failure(FlatFault::CannotOpen, statOk ? std::strerror(EISDIR) : std::strerror(readErrno));
    return false;
  }
  if (!S_ISREG(st.st_mode)) {
    failure = Failure(FlatFault::NotFits, "not a regular file");
    return false;
  }
  if (headBytes < 0) {
    failure = Failure(FlatFault::CannotOpen, std::strerror(readErrno));
    return false;
  }
  const long long fileSize = st.st_size;
  switch (PackingOf(head, static_cast<std::size_t>(headBytes))) {
    case Packing::OtherCompression:
      failure = Failure(FlatFault::CompressedOther);
      return false;
    case Packing::Gzip: {
      if (!ExpandGzip(path, fileSize, limits.maxExpandedBytes, expanded, failure, progress)) {
        return false;
      }
      info.gzipped = true;
      const auto size = static_cast<long long>(expanded.size());
      PadToRecords(expanded);
      return OpenFits(path, expanded.data(), expanded.size(), size, limits, failure);
    }
    case Packing::Plain:
      break;
  }
  if (fileSize == 0) {
    failure = Failure(FlatFault::NotFits, "empty file");
    return false;
  }
  return OpenFits(path, nullptr, 0, fileSize, limits, failure);
}

bool FitsImage::OpenMemory(const void* data, std::size_t size, const FlatLimits& limits,
                           FlatFailure& failure) {
  Close();
  info = {};
  if (size == 0) {
    failure = Failure(FlatFault::NotFits, "empty file");
    return false;
  }
  const auto* bytes = static_cast<const char*>(data);
  expanded.assign(bytes, bytes + size);
  PadToRecords(expanded);
  return OpenFits({}, expanded.data(), expanded.size(), static_cast<long long>(size), limits,
                  failure);
}

bool FitsImage::OpenFits(const std::string& path, const void* data, std::size_t size,
                         long long availableBytes, const FlatLimits& limits, FlatFailure& failure) {
  {
    auto lock = LockFits();
    int status = 0;
    fitsfile* file = nullptr;
    if (data == nullptr) {
      // fits_open_diskfile takes the name literally; fits_open_file would read
      // "[...]" and "(...)" in a user's file name as cfitsio's filter syntax.
      fits_open_diskfile(&file, path.c_str(), READONLY, &status);
    } else {
      // cfitsio wants a pointer and a size it could change; read-only, it never does.
      memory = const_cast<void*>(data);
      memorySize = size;
      fits_open_memfile(&file, "flat.fits", READONLY, &memory, &memorySize, 0, nullptr, &status);
    }
    if (status != 0) {
      failure = Failure(FlatFault::NotFits, TakeFitsMessages(status));
      return false;
    }
    handle = file;
  }
  if (!FindImage(availableBytes, limits, failure)) {
    Close();
    return false;
  }
  ReadKeywords();
  return true;
}

bool FitsImage::FindImage(long long availableBytes, const FlatLimits& limits,
                          FlatFailure& failure) {
  auto lock = LockFits();
  fitsfile* file = Fits(handle);
  int status = 0;
  // One HDU after the other, up to the first image: the headers after it,
  // whatever they hold, are never parsed.
  for (int hdu = 1;; ++hdu) {
    int type = 0;
    fits_movabs_hdu(file, hdu, &type, &status);
    if (status == END_OF_FILE && hdu > 1) break;
    if (status != 0) {
      failure =
          Failure(hdu > 1 ? FlatFault::Truncated : FlatFault::NotFits, TakeFitsMessages(status));
      return false;
    }
    if (type != IMAGE_HDU) continue;
    int bitpix = 0;
    int naxis = 0;
    LONGLONG naxes[3] = {0, 0, 0};
    fits_get_img_paramll(file, 3, &bitpix, &naxis, naxes, &status);
    if (status != 0) {
      failure = Failure(FlatFault::NotFits, TakeFitsMessages(status));
      return false;
    }
    if (naxis < 2 || naxes[0] <= 0 || naxes[1] <= 0) continue;
    info.width = naxes[0];
    info.height = naxes[1];
    info.planes =
        naxis >= 3 && naxes[2] > 0 ? static_cast<int>(std::min<LONGLONG>(naxes[2], 1 << 20)) : 1;
    info.bitpix = bitpix;

    int compressed = fits_is_compressed_image(file, &status);
    info.tileCompressed = status == 0 && compressed != 0;
    status = 0;

    // The data must be in the file before anything is sized from the header.
    LONGLONG headStart = 0, dataStart = 0, dataEnd = 0;
    fits_get_hduaddrll(file, &headStart, &dataStart, &dataEnd, &status);
    if (status != 0) {
      failure = Failure(FlatFault::NotFits, TakeFitsMessages(status));
      return false;
    }
    // Writers may leave out the padding of the last 2880-byte block, so an
    // uncompressed image needs its data bytes, a tile-compressed one its table
    // up to that padding.
    long long required = -1;
    if (info.tileCompressed) {
      required = dataEnd - 2879;
    } else {
      constexpr long long kHuge = std::numeric_limits<long long>::max() / 16;
      const long long pixels = ProductUpTo(ProductUpTo(info.width, info.height, kHuge),
                                           naxis >= 3 ? naxes[2] : 1, kHuge);
      if (pixels >= 0) required = dataStart + pixels * (std::abs(bitpix) / 8);
    }
    if (required < 0 || required > availableBytes) {
      failure = Failure(FlatFault::Truncated, {}, required, availableBytes);
      return false;
    }

    const long long readPixels = ProductUpTo(ProductUpTo(info.width, info.height, limits.maxPixels),
                                             info.PlanesRead(), limits.maxPixels);
    if (readPixels < 0) {
      failure = Failure(FlatFault::TooManyPixels, {}, info.width, info.height);
      return false;
    }
    if (info.width < MinFlatSide || info.height < MinFlatSide) {
      failure = Failure(FlatFault::TooSmall, {}, info.width, info.height);
      return false;
    }
    if (info.tileCompressed) {
      // The file's tiles, from ZTILEn (cfitsio's tile-dimension call tells the
      // tiles it would write, not the ones it reads); by default whole rows.
      long long tile[3] = {info.width, 1, 1};
      for (int axis = 0; axis < 3; ++axis) {
        char key[FLEN_KEYWORD];
        std::snprintf(key, sizeof key, "ZTILE%d", axis + 1);
        int s = 0;
        LONGLONG value = 0;
        fits_read_key(file, TLONGLONG, key, &value, nullptr, &s);
        if (s == 0) tile[axis] = value;
      }
      fits_clear_errmsg();
      const long long tilePixels = ProductUpTo(ProductUpTo(tile[0], tile[1], limits.maxTilePixels),
                                               tile[2], limits.maxTilePixels);
      const long long expandedBytes =
          ProductUpTo(readPixels, std::abs(bitpix) / 8, limits.maxExpandedBytes);
      if (status != 0 || tilePixels < 0 || expandedBytes < 0 || tile[0] <= 0 || tile[1] <= 0) {
        if (status != 0) TakeFitsMessages(status);
        failure = Failure(FlatFault::ExpandsTooFar);
        return false;
      }
      const Shape image{info.width, info.height, naxis >= 3 ? naxes[2] : 1};
      if (!CheckTiles(file, image, {tile[0], tile[1], tile[2]}, availableBytes, failure)) {
        return false;
      }
    }

    int equivalent = 0;
    fits_get_img_equivtype(file, &equivalent, &status);
    double bzero = 0, bscale = 1;
    int keyStatus = 0;
    fits_read_key(file, TDOUBLE, "BZERO", &bzero, nullptr, &keyStatus);
    if (keyStatus != 0) bzero = 0;
    keyStatus = 0;
    fits_read_key(file, TDOUBLE, "BSCALE", &bscale, nullptr, &keyStatus);
    if (keyStatus != 0) bscale = 1;
    fits_clear_errmsg();
    info.fullScale = bscale > 0 ? bzero + bscale * StoredMaximum(bitpix)
                                : std::numeric_limits<double>::infinity();
    if (!std::isfinite(info.fullScale) || status != 0 || equivalent == FLOAT_IMG ||
        equivalent == DOUBLE_IMG) {
      info.fullScale = std::numeric_limits<double>::infinity();
    }
    if (status != 0) TakeFitsMessages(status);
    return true;
  }
  TakeFitsMessages(status);
  failure = Failure(FlatFault::NoImage);
  return false;
}

void FitsImage::ReadKeywords() {
  auto lock = LockFits();
  fitsfile* file = Fits(handle);
  int current = 0;
  fits_get_hdu_num(file, &current);
  // The image's own HDU first (a tile-compressed image's keywords may sit in
  // either), then the primary one; `read` sets its status as cfitsio does.
  auto fromEither = [&](const auto& read) {
    for (int hdu : {current, 1}) {
      int status = 0;
      int type = 0;
      if (hdu != current) fits_movabs_hdu(file, hdu, &type, &status);
      if (status == 0) read(status);
      if (hdu != current) {
        int back = 0;
        fits_movabs_hdu(file, current, &type, &back);
      }
      fits_clear_errmsg();
      if (status == 0) return true;
    }
    return false;
  };
  auto number = [&](const char* key) -> std::optional<double> {
    double value = 0;
    const bool found = fromEither([&](int& status) {
      fits_read_key(file, TDOUBLE, key, &value, nullptr, &status);
      if (status == 0 && !std::isfinite(value)) status = BAD_DOUBLEKEY;
    });
    return found ? std::optional<double>(value) : std::nullopt;
  };
  auto text = [&](const char* key) -> std::string {
    char value[FLEN_VALUE] = {};
    const bool found = fromEither(
        [&](int& status) { fits_read_key(file, TSTRING, key, value, nullptr, &status); });
    return found ? value : "";
  };
  info.pixsize1 = number("PIXSIZE1");
  info.xbinning = number("XBINNING");
  info.xpixsz = number("XPIXSZ");
  for (const char* key : {"OFFSET", "BLKLEVEL", "PEDESTAL"}) {
    info.offsetKeyword = number(key);
    if (info.offsetKeyword) break;
  }
  info.frameType = text("IMAGETYP");
  if (info.frameType.empty()) info.frameType = text("FRAME");
}

bool FlatImageInfo::CallsItselfLight() const {
  const std::string_view light = "light";
  return std::search(frameType.begin(), frameType.end(), light.begin(), light.end(),
                     [](char a, char b) {
                       return std::tolower(static_cast<unsigned char>(a)) == b;
                     }) != frameType.end();
}

bool FitsImage::ReadRow(long long row, int plane, float* out, FlatFailure& failure) {
  auto lock = LockFits();
  int status = 0;
  LONGLONG first[3] = {1, row + 1, plane + 1};
  float blank = std::numeric_limits<float>::quiet_NaN();
  int anyBlank = 0;
  fits_read_pixll(Fits(handle), TFLOAT, first, info.width, &blank, out, &anyBlank, &status);
  if (status != 0) {
    failure = Failure(FlatFault::ReadFailed, TakeFitsMessages(status));
    return false;
  }
  return true;
}

}  // namespace ombrelune
