/*
 * Answers a native call from a page by running it through a fixed chain of checks: the page's
 * address, the command name, the arguments, and then the opening of the PDF. The first check that
 * fails ends the call with its error text, so the PDF step runs only with fully decoded arguments.
 * The dispatcher keeps its own access rule but only a reference to the launcher, which must
 * outlive it.
 */
#include "commands.h"

#include <cmath>

#include "json.h"
#include "open_pdf.h"

namespace korvant {
namespace {

constexpr std::string_view kOpenPdfCommand = "open_pdf_from_bytes";

Error argumentError(std::string_view argument, std::string_view problem) {
  return Error{"invalid argument `" + std::string(argument) + "` for command `" + std::string(kOpenPdfCommand) +
               "`: " + std::string(problem)};
}

Result<std::vector<uint8_t>> decodeBytes(std::optional<json::Value> value) {
  constexpr std::string_view kExpected = "expected an array of integers from 0 to 255";
  if (!value) return argumentError("bytes", "missing");
  if (value->kind != json::Kind::Array) return argumentError("bytes", kExpected);
  std::vector<uint8_t> bytes;
  bool valid = true;
  // Anything but a number becomes -1 and so fails the same range test. 255 passes, 1.5 fails
  // because its floor is 1, and 1e999 reads as infinity and fails the upper bound. Returning false
  // stops the walk at the first bad item. An empty array never runs this, so `valid` stays true
  // and the result is an empty vector.
  json::forEachElement(*value, [&](json::Value item) {
    const double n = item.kind == json::Kind::Number ? json::number(item) : -1;
    valid = n >= 0 && n <= 255 && std::floor(n) == n;
    if (valid) bytes.push_back(static_cast<uint8_t>(n));
    return valid;
  });
  if (!valid) return argumentError("bytes", kExpected);
  return bytes;
}

Result<std::string> decodeFileName(std::optional<json::Value> value) {
  if (!value) return argumentError("fileName", "missing");
  if (value->kind != json::Kind::String) return argumentError("fileName", "expected text");
  std::string name = json::string(*value);
  // A NUL would silently cut the name short at the system call.
  if (name.find('\0') != std::string::npos) return argumentError("fileName", "text must not contain a NUL character");
  return name;
}

}  // namespace

Result<OpenPdfArgs> decodeOpenPdfArgs(std::string_view argsJson) {
  auto args = json::parse(argsJson);
  // Text that is not JSON at all is reported under `bytes`, the argument decoded first.
  if (!args) return argumentError("bytes", args.error());
  auto bytes = decodeBytes(json::member(*args, "bytes"));
  if (!bytes) return Error{bytes.error()};
  auto name = decodeFileName(json::member(*args, "fileName"));
  if (!name) return Error{name.error()};
  return OpenPdfArgs{std::move(*bytes), std::move(*name)};
}

Result<std::string> Dispatcher::call(std::string_view pageUri, std::string_view command,
                                     std::string_view argsJson) const {
  // Checked before the command name, so a refused page gets a refusal even for a command that does
  // not exist.
  if (!rule_.admits(pageUri))
    return Error{"command `" + std::string(command) + "` refused: this page's origin may not call native commands"};
  if (command != kOpenPdfCommand) return Error{"command `" + std::string(command) + "` does not exist"};

  auto args = decodeOpenPdfArgs(argsJson);
  if (!args) return Error{args.error()};
  if (auto opened = openPdfFromBytes(args->bytes, args->fileName, launcher_); !opened) return Error{opened.error()};
  return std::string("null");
}

}  // namespace korvant
