#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace korvant::http {

// The gzip form of one list's text, made of pieces deflated apart and kept
// from one text of the list to the next. Between two rebuilds a list changes
// by a row or a few, so only the pieces holding those rows are compressed
// again and the rest is copied: compressing every list whole after every
// change was a fifth of the back-end's time under a working day's load.
//
// Each piece is raw deflate ending on a byte boundary with no final block, so
// the pieces joined, closed by an empty final block and wrapped in the gzip
// header and trailer are one ordinary gzip stream. A piece may refer back into
// the text before it, so it is kept while that text is unchanged as well.
class GzipPieces {
 public:
  // CRC-32 and Adler-32 of the whole of `text`, made from its pieces: a piece
  // kept from the last text keeps its sums, so a list's tag reads only what
  // changed (besides comparing the rest).
  struct Checksums {
    std::uint32_t crc = 0;
    std::uint32_t adler = 1;
    bool operator==(const Checksums&) const = default;
  };
  Checksums checksums(std::shared_ptr<const std::string> text);

  // A complete gzip stream of `text`. One text is compressed at a time.
  std::string gzip(std::shared_ptr<const std::string> text);

 private:
  struct Piece {
    std::size_t offset = 0;  // in text_
    std::size_t size = 0;
    std::uint32_t crc = 0;
    std::uint32_t adler = 1;
    std::shared_ptr<const std::string> deflated;  // none until a gzip form asks for it
  };

  // Cuts `text` into pieces (unless it is the text cut last), taking over
  // each kept piece whose bytes and the window before them are unchanged.
  // Called with mutex_ held.
  void cut(std::shared_ptr<const std::string> text);

  std::mutex mutex_;
  std::shared_ptr<const std::string> text_;  // the text pieces_ were cut from
  std::vector<Piece> pieces_;
};

// Where the pieces of `text` end (each offset one past a piece's last byte;
// the last is text.size()). Cuts fall between two objects of an array
// ("},{"), chosen by the bytes around them rather than by offset, so a row
// added, removed or changed moves no cut but its neighbours'.
std::vector<std::size_t> pieceEnds(std::string_view text);

}  // namespace korvant::http
