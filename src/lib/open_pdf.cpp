#include "open_pdf.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>

#include "os_error.h"

namespace korvant {
namespace {

class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : fd_(fd) {}
  ~FileDescriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  int get() const { return fd_; }
  int release() { return std::exchange(fd_, -1); }

 private:
  int fd_;
};

Status writeAll(int fd, const std::vector<uint8_t>& bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return osError(errno);
    done += static_cast<size_t>(n);
  }
  return okStatus();
}

}  // namespace

std::string pdfFileName(std::string_view fileName) {
  const size_t slash = fileName.rfind('/');
  std::string name(slash == std::string_view::npos ? fileName : fileName.substr(slash + 1));
  // Only the last four bytes matter, and ".pdf" is ASCII: compare those
  // bytes case-insensitively rather than lower-casing the whole name.
  bool endsInPdf = name.size() >= 4;
  for (size_t i = 0; endsInPdf && i < 4; ++i) {
    const char c = name[name.size() - 4 + i];
    endsInPdf = (c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c) == ".pdf"[i];
  }
  return endsInPdf ? name : name + ".pdf";
}

std::string temporaryFolder() {
  const char* tmpdir = std::getenv("TMPDIR");
  // An empty TMPDIR would otherwise put the file in the working folder.
  std::filesystem::path folder = tmpdir && *tmpdir ? tmpdir : "/tmp";
  if (folder.is_relative()) {
    std::error_code ignored;
    const auto absolute = std::filesystem::absolute(folder, ignored);
    if (!ignored) folder = absolute;
  }
  return folder.string();
}

Status openPdfFromBytes(const std::vector<uint8_t>& bytes, std::string_view fileName, Launcher& launcher) {
  std::string folder = temporaryFolder();
  if (folder.back() != '/') folder += '/';
  const std::string path = folder + pdfFileName(fileName);

  // O_NOFOLLOW: a symbolic link planted at this name in a shared temporary
  // folder must not redirect the write to another file.
  FileDescriptor file(::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0666));
  if (file.get() < 0) return osError(errno);
  if (auto written = writeAll(file.get(), bytes); !written) return written;
  // A failed close can mean lost data on some file systems: report it
  // before a viewer is shown a partial document.
  if (::close(file.release()) != 0) return osError(errno);
  return launcher.open(path);
}

}  // namespace korvant
