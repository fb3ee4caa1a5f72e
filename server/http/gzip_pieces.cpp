#include "http/gzip_pieces.h"

#include <libdeflate.h>
#include <zlib.h>

#include <algorithm>
#include <stdexcept>
#include <unordered_map>

namespace korvant::http {

namespace {

// A piece of 32 KB to 256 KB: about forty orders or a hundred history
// entries, small enough that one changed row costs a millisecond, large
// enough that the deflate window (32 KB) loses little at the joins.
constexpr std::size_t kMinPiece = 32 * 1024;
constexpr std::size_t kMaxPiece = 256 * 1024;
// One row boundary in sixteen past the minimum ends a piece.
constexpr std::uint64_t kCutMask = 15;
// The bytes each side of a row boundary that decide whether it is a cut: they
// hold the ids and names of the two rows, which differ from row to row.
constexpr std::size_t kContext = 32;
constexpr std::string_view kRowBoundary = "},{";

// zlib's fastest level: a changed piece is compressed in a fraction of a
// millisecond. With the text before each piece as its dictionary (below), the
// ten thousand orders come out at 0.78 MB against 0.52 MB at level 6, which
// costs three times as long on every piece a change touches.
constexpr int kLevel = 1;
// Each piece is compressed with the deflate window's worth of text before it
// as a preset dictionary, so it may refer back as a stream of the whole text
// would (without it the orders took 1.1 MB). A piece is then reused only
// while that text before it is unchanged too.
constexpr std::size_t kWindow = 32 * 1024;

std::uint64_t boundaryHash(std::string_view text, std::size_t at) {
  std::size_t from = at >= kContext ? at - kContext : 0;
  std::size_t to = std::min(text.size(), at + kContext);
  std::uint64_t hash = 14695981039346656037ull;  // FNV-1a, then mixed so the low bits depend on every byte
  for (std::size_t i = from; i < to; ++i) hash = (hash ^ static_cast<unsigned char>(text[i])) * 1099511628211ull;
  hash ^= hash >> 33;
  hash *= 0xff51afd7ed558ccdull;
  hash ^= hash >> 33;
  return hash;
}

// The end of the piece that starts at `start`, when more than a minimum piece is left.
std::size_t nextCut(std::string_view text, std::size_t start) {
  std::size_t limit = std::min(text.size(), start + kMaxPiece);
  for (std::size_t at = text.find(kRowBoundary, start + kMinPiece); at != std::string_view::npos;
       at = text.find(kRowBoundary, at + 1)) {
    std::size_t cut = at + 2;  // after the comma: the next piece starts with its row
    if (cut >= limit) break;
    if ((boundaryHash(text, cut) & kCutMask) == 0) return cut;
  }
  return limit;
}

class RawDeflater {
 public:
  RawDeflater() {
    if (deflateInit2(&stream_, kLevel, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK)
      throw std::runtime_error("gzip: out of memory");
  }
  ~RawDeflater() { deflateEnd(&stream_); }
  RawDeflater(const RawDeflater&) = delete;
  RawDeflater& operator=(const RawDeflater&) = delete;

  // Raw deflate of `piece`, referring back into `dictionary` (the text just
  // before it) and nothing else, ended by a sync flush: byte-aligned and not
  // final.
  std::string deflate(std::string_view dictionary, std::string_view piece) {
    deflateReset(&stream_);
    if (!dictionary.empty() && deflateSetDictionary(&stream_, reinterpret_cast<const Bytef*>(dictionary.data()),
                                                    static_cast<uInt>(dictionary.size())) != Z_OK)
      throw std::runtime_error("gzip: compression failed");
    std::string out(deflateBound(&stream_, piece.size()) + 16, '\0');
    stream_.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(piece.data()));
    stream_.avail_in = static_cast<uInt>(piece.size());
    stream_.next_out = reinterpret_cast<Bytef*>(out.data());
    stream_.avail_out = static_cast<uInt>(out.size());
    if (::deflate(&stream_, Z_SYNC_FLUSH) != Z_OK || stream_.avail_in != 0 || stream_.avail_out == 0)
      throw std::runtime_error("gzip: compression failed");
    out.resize(out.size() - stream_.avail_out);
    return out;
  }

 private:
  z_stream stream_{};
};

// Where to look for a kept piece equal to `bytes`: its size and its first
// and last bytes (a piece starts and ends with rows, which differ by their
// ids). Equality itself is always checked on the bytes.
std::uint64_t pieceKey(std::string_view bytes) {
  constexpr std::size_t kEdge = 64;
  std::uint64_t hash = 14695981039346656037ull ^ bytes.size();
  auto mix = [&](std::string_view part) {
    for (char c : part) hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
  };
  mix(bytes.substr(0, kEdge));
  mix(bytes.substr(bytes.size() - std::min(bytes.size(), kEdge)));
  return hash;
}

void appendLittleEndian(std::string& out, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) out += static_cast<char>(value >> (8 * i) & 0xff);
}

}  // namespace

std::vector<std::size_t> pieceEnds(std::string_view text) {
  std::vector<std::size_t> ends;
  for (std::size_t start = 0; start < text.size(); start = ends.back())
    ends.push_back(text.size() - start > kMinPiece ? nextCut(text, start) : text.size());
  return ends;
}

void GzipPieces::cut(std::shared_ptr<const std::string> text) {
  if (text == text_) return;
  std::string_view now = *text;
  std::string_view before = text_ ? std::string_view(*text_) : std::string_view();
  std::unordered_multimap<std::uint64_t, std::size_t> kept;
  kept.reserve(pieces_.size());
  for (std::size_t i = 0; i < pieces_.size(); ++i) {
    kept.emplace(pieceKey(before.substr(pieces_[i].offset, pieces_[i].size)), i);
  }

  std::vector<Piece> pieces;
  std::size_t start = 0;
  for (std::size_t end : pieceEnds(now)) {
    std::string_view bytes = now.substr(start, end - start);
    std::size_t window = std::min(start, kWindow);
    std::string_view withWindow = now.substr(start - window, window + bytes.size());
    Piece piece{start, bytes.size()};
    bool reused = false;
    auto [first, last] = kept.equal_range(pieceKey(bytes));
    for (auto it = first; it != last && !reused; ++it) {
      const Piece& old = pieces_[it->second];
      if (old.size != bytes.size() || std::min(old.offset, kWindow) != window) continue;
      if (before.substr(old.offset - window, window + old.size) != withWindow) continue;
      piece = old;
      piece.offset = start;
      reused = true;
    }
    if (!reused) {
      piece.crc = libdeflate_crc32(0, bytes.data(), bytes.size());
      piece.adler = libdeflate_adler32(1, bytes.data(), bytes.size());
    }
    pieces.push_back(std::move(piece));
    start = end;
  }
  text_ = std::move(text);
  pieces_ = std::move(pieces);
}

GzipPieces::Checksums GzipPieces::checksums(std::shared_ptr<const std::string> text) {
  std::lock_guard lock(mutex_);
  cut(std::move(text));
  uLong crc = crc32(0, nullptr, 0);
  uLong adler = adler32(0, nullptr, 0);
  for (const Piece& piece : pieces_) {
    crc = crc32_combine(crc, piece.crc, static_cast<z_off_t>(piece.size));
    adler = adler32_combine(adler, piece.adler, static_cast<z_off_t>(piece.size));
  }
  return {static_cast<std::uint32_t>(crc), static_cast<std::uint32_t>(adler)};
}

std::string GzipPieces::gzip(std::shared_ptr<const std::string> text) {
  std::lock_guard lock(mutex_);
  cut(std::move(text));
  std::string_view now = *text_;
  std::unique_ptr<RawDeflater> deflater;  // made only when a piece is new
  std::size_t deflatedSize = 0;
  for (Piece& piece : pieces_) {
    if (!piece.deflated) {
      if (!deflater) deflater = std::make_unique<RawDeflater>();
      std::size_t window = std::min(piece.offset, kWindow);
      piece.deflated = std::make_shared<const std::string>(
          deflater->deflate(now.substr(piece.offset - window, window), now.substr(piece.offset, piece.size)));
    }
    deflatedSize += piece.deflated->size();
  }

  static constexpr char kHeader[] = {'\x1f', '\x8b', 8, 0, 0, 0, 0, 0, 0, '\xff'};  // deflate, no name, no time
  static constexpr char kLastBlock[] = {3, 0};  // an empty final block of fixed codes
  std::string out;
  out.reserve(sizeof kHeader + deflatedSize + sizeof kLastBlock + 8);
  out.append(kHeader, sizeof kHeader);
  uLong crc = crc32(0, nullptr, 0);
  for (const Piece& piece : pieces_) {
    out += *piece.deflated;
    crc = crc32_combine(crc, piece.crc, static_cast<z_off_t>(piece.size));
  }
  out.append(kLastBlock, sizeof kLastBlock);
  appendLittleEndian(out, static_cast<std::uint32_t>(crc));
  appendLittleEndian(out, static_cast<std::uint32_t>(now.size()));  // the size modulo 2^32
  return out;
}

}  // namespace korvant::http
