#include "flat/rice_check.h"

namespace ombrelune {

namespace {

// The bit reader of the decoder, with the bound it lacks.
class Bits {
 public:
  Bits(const std::uint8_t* data, std::size_t size) : next(data), end(data + size) {}

  bool Byte(unsigned& value) {
    if (next >= end) return false;
    value = *next++;
    return true;
  }

 private:
  const std::uint8_t* next;
  const std::uint8_t* end;
};

// The number of leading zero bits of a byte's value below 2^8, as the
// decoder's table gives it: 8 - the position of the highest set bit.
int NonZeroCount(unsigned b) {
  int n = 0;
  while (b != 0) {
    ++n;
    b >>= 1;
  }
  return n;
}

}  // namespace

bool RiceTileFits(const std::uint8_t* data, std::size_t size, long long count, int bytesPerValue,
                  int blockSize) {
  if (blockSize <= 0 || count < 0) return false;
  const int fsBits = bytesPerValue == 1 ? 3 : bytesPerValue == 2 ? 4 : 5;
  const int fsMax = bytesPerValue == 1 ? 6 : bytesPerValue == 2 ? 14 : 25;
  const int valueBits = bytesPerValue == 1 ? 8 : bytesPerValue == 2 ? 16 : 32;
  const int firstBytes = bytesPerValue == 1 ? 1 : bytesPerValue == 2 ? 2 : 4;
  Bits bits(data, size);
  unsigned byte = 0;
  // The first value is stored whole.
  for (int k = 0; k < firstBytes; ++k) {
    if (!bits.Byte(byte)) return false;
  }
  // 64 bits hold what the decoder keeps in its buffer: at most 32 + 8 bits.
  std::uint64_t b = 0;
  if (!bits.Byte(byte)) return false;
  b = byte;
  // Long: a long run of zero bytes (a rare outlier coded with a small fs)
  // adds 8 for each.
  long long nbits = 8;
  for (long long i = 0; i < count;) {
    nbits -= fsBits;
    while (nbits < 0) {
      if (!bits.Byte(byte)) return false;
      b = (b << 8) | byte;
      nbits += 8;
    }
    const long long fs = static_cast<long long>(b >> nbits) - 1;
    b &= (std::uint64_t{1} << nbits) - 1;
    const long long last = count - i < blockSize ? count : i + blockSize;
    if (fs < 0) {
      i = last;  // a block of equal values: no bits
    } else if (fs == fsMax) {
      // Each value stored whole, valueBits bits.
      for (; i < last; ++i) {
        long long k = valueBits - nbits;
        for (k -= 8; k >= 0; k -= 8) {
          if (!bits.Byte(byte)) return false;
        }
        if (nbits > 0) {
          if (!bits.Byte(byte)) return false;
          b = byte & ((1u << nbits) - 1);
        } else {
          b = 0;
        }
      }
    } else if (fs > fsMax) {
      return false;  // no such code: the decoder's shifts would go astray
    } else {
      for (; i < last; ++i) {
        // The unary part: zero bits up to a one.
        while (b == 0) {
          if (!bits.Byte(byte)) return false;
          nbits += 8;
          b = byte;
        }
        const long long nzero = nbits - NonZeroCount(static_cast<unsigned>(b));
        nbits -= nzero + 1;
        b ^= std::uint64_t{1} << nbits;
        nbits -= fs;
        while (nbits < 0) {
          if (!bits.Byte(byte)) return false;
          b = (b << 8) | byte;
          nbits += 8;
        }
        b &= (std::uint64_t{1} << nbits) - 1;
      }
    }
  }
  return true;
}

}  // namespace ombrelune
