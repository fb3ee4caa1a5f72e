#pragma once

#include <optional>
#include <string>
#include <string_view>

// The workflow of a calculated order: its statuses, its approvals, which
// orders hold their materials, which mockups are served.
namespace korvant::orders {

namespace status {
inline constexpr std::string_view kNew = "Новий";
inline constexpr std::string_view kApproved = "Затверджено";
inline constexpr std::string_view kWaitingForMaterials = "Очікування матеріалів";
inline constexpr std::string_view kPrintPlan = "План друку";
inline constexpr std::string_view kPrinting = "В друці";
inline constexpr std::string_view kDone = "Виконаний";
inline constexpr std::string_view kShipped = "Відвантажений";
inline constexpr std::string_view kRejected = "Відхилено";
inline constexpr std::string_view kArchived = "Архів";
}  // namespace status

// Whether `text` is one of the statuses above, exactly as written.
bool isKnownStatus(std::string_view text);

// An order holds its material lines until it is done, shipped, rejected or
// archived (and while its reservation is not cancelled). An order without a
// status counts as new, so it is active.
bool isActiveStatus(std::string_view status);

// Sending to the print plan is for orders not yet printing nor closed: new
// (or without a status), approved, waiting for materials (to check again),
// or already planned (to check again).
bool maySendToPrintPlan(std::string_view status);

enum class Approval { Tech, Fin };

// `tech` or `fin`, as the approve request names them; none otherwise.
std::optional<Approval> approvalNamed(std::string_view name);
std::string_view nameOf(Approval approval);

// Only raster pictures a browser shows as images are served as mockups:
// `data:image/png`, `jpeg`, `gif` or `webp`, base64-encoded. Anything else
// (SVG with scripts, HTML) counts as no mockup.
bool isServableMockup(std::string_view dataUrl);

}  // namespace korvant::orders
