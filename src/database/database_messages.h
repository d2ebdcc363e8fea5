/*
 * Holds the wording of refusals and disk errors as constants, so that commands name a message
 * instead of repeating its text.
 */
#pragma once
// The texts of the label and database commands, as the user sees them.

namespace database {

namespace message {
constexpr char no_database[] = "No database has been loaded!";
constexpr char nothing_to_edit[] = "There is no label to edit!";
constexpr char nothing_to_delete[] = "There are no labels to delete!";
constexpr char nothing_to_mark[] = "There is no label to mark!";
constexpr char nothing_to_jump_to[] = "There are no labels to jump to!";
constexpr char cannot_open_label_file[] = "Cannot open database file. Aborted!";
constexpr char cannot_open_scratch_file[] = "Disk error! Cannot open temporary file.";
constexpr char label_not_deleted[] = "DISK ERROR! Label not deleted.";
constexpr char label_not_added[] = "DISK ERROR! Label not added.";
constexpr char label_not_changed[] = "DISK ERROR! Label not changed.";
// store_directory_entry puts the old entry back before showing this, so the name in memory is
// unchanged too.
constexpr char directory_not_written[] = "DISK ERROR! Directory not changed.";
// Naming a free slot can also end here, when a leftover label file cannot be removed.
constexpr char label_file_not_deleted[] = "DISK ERROR! Label file not deleted.";
// load_database shows this before it changes loaded_slot, so the earlier database stays loaded.
constexpr char database_cannot_be_opened[] = "DISK ERROR! Database cannot be opened.";
constexpr char read_only_database[] = "This database is read-only.";
constexpr char database_full[] = "This database is full.";
}  // namespace message

}  // namespace database
