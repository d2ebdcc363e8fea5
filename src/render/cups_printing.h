#pragma once
// Printing a PDF through the system's print service (CUPS), and asking a printer queue for
// the paper it takes. Where the program is built without libcups, `cups_available` is false
// and the caller hands the file to lp instead.
#include <filesystem>
#include <optional>
#include <string>

#include "render/sheet_geometry.h"

namespace render {

bool cups_available();

// The queue's default media; none (and why in `error`) when there is no such queue or the
// print service cannot be reached. An empty `queue` is the user's default (LPDEST, PRINTER,
// lpoptions, the server's default).
std::optional<paper_size> queue_paper(const std::string& queue, std::string& error);

struct print_request {
    std::string queue;  // empty: the default as for queue_paper
    std::filesystem::path file;
    std::string title;
};

// Sends the file as one job; says "request id is QUEUE-N (1 file(s))" on success into
// `report`, and why it failed into `error`.
bool print_file(const print_request& request, std::string& report, std::string& error);

}  // namespace render
