#include "commands.h"

#include <cmath>

#include "json.h"
#include "open_pdf.h"

namespace korvant {
namespace {

constexpr std::string_view open_pdf_command = "open_pdf_from_bytes";

Error argument_error(std::string_view argument, std::string_view problem) {
    return Error{"invalid argument `" + std::string(argument) + "` for command `" +
                 std::string(open_pdf_command) + "`: " + std::string(problem)};
}

Result<std::vector<uint8_t>> decode_bytes(std::optional<json::Value> value) {
    constexpr std::string_view expected = "expected an array of integers from 0 to 255";
    if (!value) return argument_error("bytes", "missing");
    if (value->kind != json::Kind::array) return argument_error("bytes", expected);
    std::vector<uint8_t> bytes;
    bool valid = true;
    json::for_each_element(*value, [&](json::Value item) {
        const double n = item.kind == json::Kind::number ? json::number(item) : -1;
        valid = n >= 0 && n <= 255 && std::floor(n) == n;
        if (valid) bytes.push_back(static_cast<uint8_t>(n));
        return valid;
    });
    if (!valid) return argument_error("bytes", expected);
    return bytes;
}

Result<std::string> decode_file_name(std::optional<json::Value> value) {
    if (!value) return argument_error("fileName", "missing");
    if (value->kind != json::Kind::string) return argument_error("fileName", "expected text");
    std::string name = json::string(*value);
    // A NUL would silently cut the name short at the system call.
    if (name.find('\0') != std::string::npos)
        return argument_error("fileName", "text must not contain a NUL character");
    return name;
}

}  // namespace

Result<OpenPdfArgs> decode_open_pdf_args(std::string_view args_json) {
    auto args = json::parse(args_json);
    if (!args) return argument_error("bytes", args.error());
    auto bytes = decode_bytes(json::member(*args, "bytes"));
    if (!bytes) return Error{bytes.error()};
    auto name = decode_file_name(json::member(*args, "fileName"));
    if (!name) return Error{name.error()};
    return OpenPdfArgs{std::move(*bytes), std::move(*name)};
}

Result<std::string> Dispatcher::call(std::string_view page_uri, std::string_view command,
                                     std::string_view args_json) const {
    if (!rule_.admits(page_uri))
        return Error{"command `" + std::string(command) +
                     "` refused: this page's origin may not call native commands"};
    if (command != open_pdf_command)
        return Error{"command `" + std::string(command) + "` does not exist"};

    auto args = decode_open_pdf_args(args_json);
    if (!args) return Error{args.error()};
    if (auto opened = open_pdf_from_bytes(args->bytes, args->file_name, launcher_); !opened)
        return Error{opened.error()};
    return std::string("null");
}

}  // namespace korvant
