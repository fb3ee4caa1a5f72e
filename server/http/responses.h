#pragma once

#include <boost/beast/http.hpp>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <string_view>

namespace korvant::http {

namespace beast_http = boost::beast::http;
using Request = beast_http::request<beast_http::string_body>;
using Response = beast_http::response<beast_http::string_body>;
using Status = beast_http::status;
using Json = nlohmann::ordered_json;

// Thrown anywhere below a handler to refuse the request with a status and a
// short Ukrainian text that the client shows after its own prefix.
class HttpError : public std::runtime_error {
 public:
  HttpError(Status status, std::string reason) : std::runtime_error(std::move(reason)), status_(status) {}
  Status status() const { return status_; }

 private:
  Status status_;
};

// The texts the server itself refuses with.
namespace reason {
inline constexpr std::string_view kSignInRequired = "Потрібна авторизація";
inline constexpr std::string_view kNotFound = "Ресурс не знайдено";
inline constexpr std::string_view kMethodNotAllowed = "Метод не підтримується";
inline constexpr std::string_view kMalformedJson = "Некоректний JSON у тілі запиту";
inline constexpr std::string_view kJsonTooDeep = "JSON у тілі запиту вкладений надто глибоко";
inline constexpr std::string_view kNulInText = "Текст не може містити символ NUL";
inline constexpr std::string_view kBodyTooLarge = "Тіло запиту завелике";
inline constexpr std::string_view kHeadersTooLarge = "Заголовки запиту завеликі";
inline constexpr std::string_view kBadRequest = "Некоректний запит";
inline constexpr std::string_view kBadPath = "Некоректний шлях";
inline constexpr std::string_view kForeignOrigin = "Запит з чужої сторінки відхилено";
inline constexpr std::string_view kNotJson = "Тіло запиту має бути JSON (Content-Type: application/json)";
inline constexpr std::string_view kInternal = "Внутрішня помилка сервера";
inline constexpr std::string_view kStoreUnwritable = "Сховище даних недоступне для запису";
}  // namespace reason

Response json(const Json& body, Status status = Status::ok);
Response created(const Json& body);
Response noContent();
// A refusal: the status with a plain-text UTF-8 body.
Response text(Status status, std::string_view body);
Response redirect(std::string_view location);
// Headers every answer carries: no guessing of media types, and no framing
// by other pages (unless the answer has a fuller policy of its own).
void addSecurityHeaders(Response& res);

}  // namespace korvant::http
