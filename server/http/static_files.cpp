#include "http/static_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <ctime>
#include <optional>
#include <string>
#include <utility>

#include "http/page_policy.h"
#include "http/url.h"

namespace korvant::http {

namespace {

constexpr std::string_view kPrefix = "/korvant-web/";
constexpr std::string_view kAssets = "assets/";

// The relative file name for a decoded path below the client folder, or
// nullopt when a segment could step outside it or is not a plain name.
std::optional<std::string> safeRelative(std::string_view decoded) {
  std::string out;
  while (!decoded.empty()) {
    auto slash = decoded.find('/');
    std::string_view segment = decoded.substr(0, slash);
    decoded = slash == std::string_view::npos ? std::string_view{} : decoded.substr(slash + 1);
    if (segment.empty()) continue;
    if (segment == "." || segment == ".." || segment.find('\\') != std::string_view::npos) return std::nullopt;
    if (!out.empty()) out += '/';
    out += segment;
  }
  return out;
}

std::optional<std::string> readWhole(int fd, std::size_t size) {
  std::string data(size, '\0');
  std::size_t done = 0;
  while (done < size) {
    ssize_t n = ::read(fd, data.data() + done, size - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return std::nullopt;
    done += static_cast<std::size_t>(n);
  }
  return data;
}

// What a client may hold on to: the file's size and modification time.
struct Version {
  std::string etag;
  std::string lastModified;
};

Version versionOf(const struct stat& info) {
  char etag[64];
  std::snprintf(etag, sizeof etag, "\"%llx-%llx\"", static_cast<unsigned long long>(info.st_size),
                static_cast<unsigned long long>(info.st_mtim.tv_sec) * 1000000000ULL +
                    static_cast<unsigned long long>(info.st_mtim.tv_nsec));
  char date[40];
  std::tm utc{};
  ::gmtime_r(&info.st_mtim.tv_sec, &utc);
  std::strftime(date, sizeof date, "%a, %d %b %Y %H:%M:%S GMT", &utc);
  return {etag, date};
}

// If-None-Match decides when present; otherwise If-Modified-Since, compared
// with the date this server sent (clients send it back unchanged).
bool isUnchanged(const Request& request, const Version& version) {
  auto match = request.find(beast_http::field::if_none_match);
  if (match != request.end()) {
    std::string_view tags = match->value();
    return tags == "*" || tags.find(version.etag) != std::string_view::npos;
  }
  auto since = request.find(beast_http::field::if_modified_since);
  return since != request.end() && since->value() == version.lastModified;
}

}  // namespace

std::string_view mediaType(std::string_view name) {
  static constexpr std::array<std::pair<std::string_view, std::string_view>, 14> kTypes{{
      {".html", "text/html; charset=utf-8"},
      {".js", "text/javascript; charset=utf-8"},
      {".mjs", "text/javascript; charset=utf-8"},
      {".css", "text/css; charset=utf-8"},
      {".json", "application/json; charset=utf-8"},
      {".webmanifest", "application/manifest+json; charset=utf-8"},
      {".png", "image/png"},
      {".jpg", "image/jpeg"},
      {".jpeg", "image/jpeg"},
      {".svg", "image/svg+xml"},
      {".webp", "image/webp"},
      {".woff2", "font/woff2"},
      {".map", "application/json; charset=utf-8"},
      {".txt", "text/plain; charset=utf-8"},
  }};
  auto dot = name.rfind('.');
  if (dot != std::string_view::npos) {
    std::string_view ext = name.substr(dot);
    for (const auto& [suffix, type] : kTypes) {
      if (ext.size() == suffix.size() &&
          std::equal(ext.begin(), ext.end(), suffix.begin(), [](char a, char b) { return std::tolower(a) == b; })) {
        return type;
      }
    }
  }
  return "application/octet-stream";
}

StaticFiles::StaticFiles(const std::filesystem::path& root) : root_(std::filesystem::canonical(root)) {}

Response StaticFiles::serve(const Request& request, std::string_view path) const {
  if (path == "/" || path == "/korvant-web") return redirect(kPrefix);
  std::string_view relative;
  if (path == "/bg.jpg")
    relative = "bg.jpg";
  else if (path.starts_with(kPrefix))
    relative = path.substr(kPrefix.size());
  else
    return text(Status::not_found, reason::kNotFound);

  if (request.method() != beast_http::verb::get && request.method() != beast_http::verb::head) {
    Response res = text(Status::method_not_allowed, reason::kMethodNotAllowed);
    res.set(beast_http::field::allow, "GET, HEAD");
    return res;
  }
  return file(request, relative);
}

Response StaticFiles::file(const Request& request, std::string_view rawRelative) const {
  std::optional<std::string> decoded = percentDecode(rawRelative);
  std::optional<std::string> relative = decoded ? safeRelative(*decoded) : std::nullopt;
  if (!relative) return text(Status::bad_request, reason::kBadPath);
  if (relative->empty()) relative = "index.html";

  // Resolve links and refuse anything that lands outside the client folder.
  std::error_code ec;
  std::filesystem::path resolved = std::filesystem::canonical(root_ / *relative, ec);
  if (ec) return text(Status::not_found, reason::kNotFound);
  auto [rootEnd, inside] = std::mismatch(root_.begin(), root_.end(), resolved.begin(), resolved.end());
  if (rootEnd != root_.end() || inside == resolved.end()) return text(Status::not_found, reason::kNotFound);

  // Not blocking: a FIFO or device would otherwise hold an I/O thread in open
  // or read; only regular files, checked on what was actually opened, are served.
  int fd = ::open(resolved.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
  if (fd < 0) return text(Status::not_found, reason::kNotFound);
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    return text(Status::not_found, reason::kNotFound);
  }
  Version version = versionOf(info);
  bool unchanged = isUnchanged(request, version);
  std::optional<std::string> data;
  if (!unchanged) data = readWhole(fd, static_cast<std::size_t>(info.st_size));
  ::close(fd);
  if (!unchanged && !data) return text(Status::not_found, reason::kNotFound);

  Response res{unchanged ? Status::not_modified : Status::ok, 11};
  // Bundles under assets/ carry a content hash in their names and never
  // change; everything else must be revalidated so a new build shows at once.
  res.set(beast_http::field::cache_control,
          relative->starts_with(kAssets) ? "public, max-age=31536000, immutable" : "no-cache");
  res.set(beast_http::field::etag, version.etag);
  res.set(beast_http::field::last_modified, version.lastModified);
  std::string_view type = mediaType(*relative);
  if (unchanged) return res;

  res.set(beast_http::field::content_type, type);
  if (type.starts_with("text/html")) res.set("Content-Security-Policy", pagePolicy(*data));
  if (request.method() == beast_http::verb::head) {
    res.content_length(data->size());
  } else {
    res.body() = std::move(*data);
    res.prepare_payload();
  }
  return res;
}

}  // namespace korvant::http
