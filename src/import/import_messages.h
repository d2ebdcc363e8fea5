#pragma once
// The messages of the import, as the user sees them.

namespace import::message {

constexpr char no_database[] = "No database has been loaded";
constexpr char no_match[] = " No match found. ";
constexpr char drive_not_ready[] = " Drive not ready ";
constexpr char directory_unreadable[] = " Directory cannot be read. ";
constexpr char cannot_open_file[] = "Cannot open import file. Aborted!";
constexpr char import_stopped[] = "DISK ERROR! Import stopped.";

}  // namespace import::message
