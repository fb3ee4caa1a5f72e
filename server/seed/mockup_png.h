#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace korvant::seed {

// A label as the demo draws its mockup: a sheet of `paper` colour with a
// `band` of colour across the top, a round mark of `accent` colour and a few
// lines standing for text. Colours are 0xRRGGBB.
struct LabelArt {
  std::uint32_t paper;
  std::uint32_t band;
  std::uint32_t accent;
  bool oval = false;  // an oval label instead of a rectangle with rounded corners
};

// The drawing as a PNG file (8-bit RGB, 240 x 160 pixels).
std::vector<unsigned char> labelMockupPng(const LabelArt& art);

// The same as a data URL, "data:image/png;base64,...".
std::string labelMockupDataUrl(const LabelArt& art);

}  // namespace korvant::seed
