/*
 * Draws a small label picture pixel by pixel and packs it into a PNG held in memory. Each pixel is
 * first placed against the label's outline and then given a colour, the rows are compressed with
 * zlib, and the result is wrapped in the three chunks a simple PNG needs. No state is kept between
 * calls, so the same art gives the same pixels.
 */
#include "seed/mockup_png.h"

#include <zlib.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "seed/base64.h"

namespace korvant::seed {

namespace {

constexpr int kWidth = 240, kHeight = 160;
constexpr std::uint32_t kBackground = 0xE8ECF1, kOutline = 0x5B6472, kInk = 0x39414D;

void putBigEndian(std::vector<unsigned char>& out, std::uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<unsigned char>(value >> shift));
}

// The length counts the data alone, while the checksum covers the type and the data, which is why
// `start` is taken after the length is written.
void putChunk(std::vector<unsigned char>& out, const char* type, const std::vector<unsigned char>& data) {
  putBigEndian(out, static_cast<std::uint32_t>(data.size()));
  std::size_t start = out.size();
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), data.begin(), data.end());
  uLong crc = crc32(0L, out.data() + start, static_cast<uInt>(out.size() - start));
  putBigEndian(out, static_cast<std::uint32_t>(crc));
}

double squared(double v) { return v * v; }

// Inside the label's outline, and on its edge (a band two pixels wide).
struct Place {
  bool inside;
  bool edge;
};

Place placeOf(const LabelArt& art, int x, int y) {
  const double cx = kWidth / 2.0, cy = kHeight / 2.0, halfW = 104, halfH = 64;
  if (art.oval) {
    double d = squared((x + 0.5 - cx) / halfW) + squared((y + 0.5 - cy) / halfH);
    // The band is measured in the ellipse's own scale, so it is about two pixels thick at top and
    // bottom and about three at the sides.
    return {d <= 1, d > 0.94 && d <= 1};
  }
  // A rectangle with rounded corners of radius r.
  const double r = 14;
  double dx = std::abs(x + 0.5 - cx) - (halfW - r), dy = std::abs(y + 0.5 - cy) - (halfH - r);
  // Distance to the outline, negative inside. Only a point beyond both straight parts is measured
  // from the corner's centre: pixel (16, 16) has dx = dy = 13.5, which gives 19.1 - 14 = 5.1 and
  // lies outside.
  double outside = dx > 0 && dy > 0 ? std::sqrt(dx * dx + dy * dy) - r : std::max(dx, dy) - r;
  return {outside <= 0, outside > -2 && outside <= 0};
}

std::uint32_t colourAt(const LabelArt& art, int x, int y) {
  Place place = placeOf(art, x, y);
  if (!place.inside) return kBackground;
  // The edge is tested before the band, mark and lines so that none of them paints over the
  // outline.
  if (place.edge) return kOutline;
  if (y < 48) return art.band;
  // The maker's mark on the left, three lines of "text" on the right.
  if (squared(x - 72.0) + squared(y - 92.0) <= squared(22)) return art.accent;
  for (int line = 0; line < 3; ++line) {
    int top = 72 + line * 14, right = line == 2 ? 160 : 184;
    if (y >= top && y < top + 6 && x >= 110 && x < right) return kInk;
  }
  return art.paper;
}

}  // namespace

std::vector<unsigned char> labelMockupPng(const LabelArt& art) {
  std::vector<unsigned char> raw;
  raw.reserve(static_cast<std::size_t>(kHeight) * (1 + kWidth * 3));
  for (int y = 0; y < kHeight; ++y) {
    raw.push_back(0);  // filter: none
    for (int x = 0; x < kWidth; ++x) {
      std::uint32_t c = colourAt(art, x, y);
      raw.push_back(static_cast<unsigned char>(c >> 16));
      raw.push_back(static_cast<unsigned char>(c >> 8));
      raw.push_back(static_cast<unsigned char>(c));
    }
  }
  // Holds the worst-case size going in; compress2 replaces it with the real size, to which the
  // buffer is then cut.
  uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
  std::vector<unsigned char> packed(packedSize);
  if (compress2(packed.data(), &packedSize, raw.data(), static_cast<uLong>(raw.size()), Z_BEST_COMPRESSION) != Z_OK) {
    throw std::runtime_error("mockup: compress2 failed");
  }
  packed.resize(packedSize);

  std::vector<unsigned char> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::vector<unsigned char> header;
  putBigEndian(header, kWidth);
  putBigEndian(header, kHeight);
  header.insert(header.end(), {8, 2, 0, 0, 0});  // 8 bits, RGB, deflate, no filter choice, not interlaced
  putChunk(png, "IHDR", header);
  putChunk(png, "IDAT", packed);
  putChunk(png, "IEND", {});
  return png;
}

std::string labelMockupDataUrl(const LabelArt& art) { return "data:image/png;base64," + base64(labelMockupPng(art)); }

}  // namespace korvant::seed
