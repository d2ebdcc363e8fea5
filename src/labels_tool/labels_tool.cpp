/*
 * Runs one command of the label tool on the databases of a directory: listing, importing,
 * exporting, printing, sorting or removing duplicates. run_labels_tool() parses the arguments,
 * picks a row of the command table, makes the database directory the current one and calls the
 * tool_run method of that row. Commands that write take the directory's lock before they look up a
 * database, while list and export read without it. Data and help asked for go to the output
 * stream, messages and progress to the error stream, and a method reports failure by returning a
 * reason that fail() prints and turns into the exit status.
 */
#include "labels_tool/labels_tool.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <iomanip>
#include <iterator>
#include <optional>
#include <span>
#include <sstream>
#include <system_error>

#include "core/data_file.h"
#include "core/label_append_batch.h"
#include "core/label_file.h"
#include "core/label_format.h"
#include "core/label_reader.h"
#include "core/label_record_layout.h"
#include "core/label_removal.h"
#include "core/label_scan.h"
#include "core/printer_settings.h"
#include "labels_tool/character_set.h"
#include "labels_tool/column_map.h"
#include "labels_tool/command_line.h"
#include "labels_tool/csv_reader.h"
#include "labels_tool/csv_rows_ahead.h"
#include "labels_tool/import_input.h"
#include "labels_tool/label_building.h"
#include "labels_tool/label_order.h"
#include "labels_tool/label_rewrite.h"
#include "labels_tool/label_store.h"
#include "labels_tool/progress_meter.h"
#include "labels_tool/same_address.h"
#include "labels_tool/vcard_labels.h"
#include "labels_tool/vcard_reader.h"
#include "labels_tool/watched_printer.h"
#include "platform/directory_lock.h"
#include "platform/posix_command_runner.h"
#include "platform/posix_printer_ports.h"
#include "platform/system_clock.h"
#include "render/glyph_fonts.h"
#include "render/render_options.h"
#include "render/renderer.h"

namespace labels_tool {

namespace {

namespace fs = std::filesystem;

// Opens each message and is also compared with the lock holder's name in take_directory(), so it
// has to stay the name under which this program holds a directory.
constexpr char program_name[] = "quilby-labels";
// ESC @, put ahead of the labels in both ways of printing: sent to the first port by print(), and
// placed at the head of the stream in memory by print_sheets().
constexpr char printer_reset[] = "\x1b@";

constexpr char not_utf8[] =
    "the text is not valid UTF-8; name the character set the file is in with --encoding "
    "(--encoding windows-1252 for most programs on Windows)";

// How a message names a delimiter.
std::string delimiter_name(char delimiter) {
    switch (delimiter) {
        case ',':
            return "columns between commas";
        case ';':
            return "columns between semicolons";
        case '\t':
            return "columns between tabs";
        default:
            return std::string("columns between \"") + delimiter + "\"";
    }
}

// "1 label", "2 labels".
std::string counted(long count, const std::string& thing) {
    // Only an "s" is added, so this fits words with a regular plural. A count of 0 gives "0
    // labels".
    return std::to_string(count) + " " + thing + (count == 1 ? "" : "s");
}

// The database name as it is stored, from the UTF-8 of the command line.
std::optional<std::string> stored_name(const std::string& utf8) {
    // The callers tell an empty result as a name that is not valid UTF-8. The bytes kept are code
    // page 437, the form in which find_database() compares names.
    std::optional<cp437_text> name = utf8_to_cp437(utf8);
    if (!name) return std::nullopt;
    return name->bytes;
}

// Goes back to the directory the run started in, whatever happens.
class directory_scope {
  public:
    directory_scope() : before_(fs::current_path(error_)) {}
    ~directory_scope() {
        // When the starting directory could not be read there is nowhere to go back to, so nothing
        // is done. The overload with an error code keeps the destructor from throwing.
        if (!error_) fs::current_path(before_, error_);
    }
    // A copy would go back a second time, at the end of its own life.
    directory_scope(const directory_scope&) = delete;
    directory_scope& operator=(const directory_scope&) = delete;

  private:
    // Must stay declared before before_: members are initialized in this order, and the
    // initializer of before_ writes into error_.
    std::error_code error_;
    fs::path before_;
};

// A command that rewrites a database's label file (sort, dedupe): the directory's lock, the
// database and its label file, and the progress shown in two halves, the labels read and then
// the labels written.
struct rewrite_job {
    // Declared first and so destroyed last, after the file and the meter. The job lives in the
    // frame of sort() or dedupe(), so the lock object lasts until the command returns.
    platform::directory_lock lock;
    database_entry entry;
    label_count stored;
    core::label_file file;
    std::int32_t count = 0;
    // Empty until the last step of start_rewrite(), since the meter needs the label count.
    // reading() and rewrite() use it without a test, so they may be called only after
    // start_rewrite() has succeeded.
    std::optional<progress_meter> progress;

    progress_handler reading() {
        // The handler keeps a pointer to this job, which must stay in place while the handler is
        // in use.
        return [this](std::int64_t done) { progress->show(std::size_t(done)); };
    }
    // Writes the labels `order` names in that order; the reason when it cannot.
    std::optional<std::string> rewrite(std::span<const std::int32_t> order,
                                       std::span<const copies_change> changes = {}) {
        // Written labels count on from the labels read. With 500 labels the meter's total is 1000:
        // reading fills 1 to 500, and the 120th label written shows 620. When dedupe keeps only
        // 480, writing ends at 980 and finish() closes the meter.
        const auto written = [this](std::int64_t done) {
            progress->show(std::size_t(count + done));
        };
        if (!rewrite_labels(file, order, changes, written))
            return file.name + " could not be written; nothing was changed";
        progress->finish();
        return std::nullopt;
    }
};

class tool_run {
  public:
    // Keeps a reference to the command line, not a copy, so the line must outlive the run.
    tool_run(const command_line& line, tool_streams streams) : line_(line), streams_(streams) {}

    int list();
    int import();
    int export_labels();
    int print();
    // print --sheet: the job's stream made in memory, then placed on sheets by the renderer.
    int print_sheets(const database_entry& entry, const label_count& stored);
    render::render_options sheet_options(const std::string& database_name) const;
    int sort();
    int dedupe();
    // dedupe --dry-run: each group with its label numbers and the lines of its first label.
    bool list_groups(const core::label_file& file, const address_groups& groups);

  private:
    // Starts a command that rewrites a database: takes its directory, finds the database and
    // makes sure its label file can be rewritten; the reason when it cannot.
    std::optional<std::string> start_rewrite(rewrite_job& job);
    // Fields from --by; the six lines when there is none.
    std::optional<std::vector<int>> fields_asked() const;
    // Returns the exit status so that a command can print its reason and leave in one statement.
    int fail(const std::string& reason) {
        streams_.err << program_name << ": " << reason << "\n";
        return exit_failure;
    }
    // Takes the directory's lock for a command that writes, and removes what a killed run
    // left; the reason, naming the program that holds the directory, when another one does.
    std::optional<std::string> take_directory(platform::directory_lock& lock) {
        // Only in_use is a refusal here; the other outcomes go on to the clean-up below.
        if (lock.take(".") == platform::directory_lock::outcome::in_use) {
            // The advice depends on the holder: another run of this tool ends by itself, while
            // QUILBY has to be closed.
            if (platform::lock_holder_name(".") == program_name)
                return std::string(program_name) + " is running in " + line_.directory +
                       "; wait for it to finish.";
            return "QUILBY is running in " + line_.directory + "; close it first.";
        }
        // Runs only once the lock has been asked for and not refused, because the batch of a
        // program still at work could look like one left torn. It also comes before any label file
        // is measured, so that the counts taken later are those of the mended files.
        core::recover_torn_appends();
        core::remove_scratch_copies();
        return std::nullopt;
    }
    std::optional<std::string> read_csv_labels(database_appending& labels);
    std::optional<std::string> read_vcard_labels(database_appending& labels);
    bool add(const label_source& source, long line, database_appending& labels,
             std::optional<std::string>& fault);
    // The line of the row past the room the database has, when a regular file read as it is
    // tells it before anything is written.
    std::optional<long> row_past_room(const column_map& map, char delimiter,
                                      const database_appending& labels) const;
    // Why the input ended before its text did, or nothing.
    std::optional<std::string> input_fault() const;
    std::optional<std::string> find_named_database(const std::string& name, database_entry& entry);

    const command_line& line_;
    tool_streams streams_;
    import_summary summary_;
    std::string input_name_;
    import_input input_;  // the file imported, read a block at a time
};

// The widths of 4 and 7 match the heading: slot 3 with 120 labels prints as "   3      120  " and
// then the name. The count is shown as count_of() gives it, without the limit that stored_count()
// applies.
int tool_run::list() {
    if (std::optional<std::string> fault = directory_fault()) return fail(*fault);
    const std::vector<database_entry> databases = listed_databases();
    if (databases.empty()) {
        streams_.out << "No databases in " << line_.directory << ".\n";
        return exit_success;
    }
    streams_.out << "Slot   Labels  Database\n";
    for (const database_entry& entry : databases) {
        const label_count stored = count_of(entry.slot);
        streams_.out << std::setw(4) << entry.slot << "  " << std::setw(7) << stored.labels << "  "
                     << cp437_to_utf8(entry.name);
        if (stored.missing) streams_.out << "  (no label file)";
        if (stored.stray_bytes) streams_.out << "  (and " << stored.stray_bytes << " stray bytes)";
        streams_.out << "\n";
    }
    return exit_success;
}

// Returns true to read on and false to stop, with the reason in `fault`. For a vCard the line
// given is the card's, so all labels of one card report the same line.
bool tool_run::add(const label_source& source, long line, database_appending& labels,
                   std::optional<std::string>& fault) {
    std::optional<core::label_record> label = build_label(source, summary_);
    if (!label) {
        fault = input_name_ + " line " + std::to_string(line) + ": " + not_utf8;
        return false;
    }
    // Tested before the label is added, so an empty record takes no room in the database and can
    // never be the one refused for want of it.
    if (is_blank(*label)) {
        ++summary_.passed_over;
        return true;
    }
    if (std::optional<std::string> refused = labels.add(*label)) {
        fault = input_name_ + " line " + std::to_string(line) + ": " + *refused;
        return false;
    }
    return true;
}

// The row handler works in two states. While `map` is empty the row is the header: it settles the
// columns, checks the room and starts the batch. Each later row becomes one label through add().
// Returning false from the handler ends the reading, with the reason left in `fault`.
std::optional<std::string> tool_run::read_csv_labels(database_appending& labels) {
    std::optional<column_map> map;
    std::optional<std::string> fault;
    progress_meter progress(streams_.err, streams_.err_is_terminal, input_.size());
    label_source source;  // the texts of one row, the room of its strings kept for the next
    csv_reading reading;
    if (line_.delimiter) reading.delimiter = *line_.delimiter;
    const std::optional<read_failure> failure = read_csv(
        [&](std::string& buffer) { return input_.more(buffer); },
        [&](const csv_row& row, std::size_t) {
            progress.show(input_.bytes_read());
            if (!map) {
                if (line_.map) {
                    auto parsed = parse_column_map(*line_.map, row.fields);
                    if (std::holds_alternative<std::string>(parsed)) {
                        fault = std::get<std::string>(parsed);
                        return false;
                    }
                    map = std::get<column_map>(parsed);
                } else {
                    map = default_column_map(row.fields);
                    if (!map) {
                        fault = input_name_ + " line " + std::to_string(row.line) +
                                ": no column name of the header row (read as " +
                                delimiter_name(reading.delimiter) +
                                ") is one the default map knows (Name, Last Name, Street, "
                                "City...); give --map, or --delimiter when another character "
                                "separates the columns";
                        return false;
                    }
                }
                // The room is checked between reading the header and start_writing(): the check
                // needs the column map, and an input found too long here is refused before the
                // label file is touched.
                if (std::optional<long> line = row_past_room(*map, reading.delimiter, labels)) {
                    fault = input_name_ + " line " + std::to_string(*line) + ": " +
                            labels_past_the_most;
                    return false;
                }
                // Put off until the header is understood, so that a wrong --map or an unknown
                // header leaves the label file alone. With a header and no further rows the batch
                // is started but empty, and the import goes on to finish it with 0 labels.
                fault = labels.start_writing();
                return !fault;
            }
            // `source` is the same object for each row, so fill_row_source() has to replace what
            // the row before left in it.
            fill_row_source(*map, row.fields, source);
            return add(source, row.line, labels, fault);
        },
        reading);
    progress.finish();
    summary_.stray_quotes = reading.stray_quotes;
    // The input's own fault is told first. Broken input ends the text early, and the parser's
    // failure or the lack of rows may be no more than a result of that.
    if (std::optional<std::string> broken = input_fault()) return broken;
    if (failure)
        return input_name_ + " line " + std::to_string(failure->line) + ": " + failure->reason;
    // No map and no reason means that the handler never saw a row, not even a header.
    if (!fault && !map)
        return input_name_ +
               " holds no rows: a CSV file needs its header row, then a row for "
               "each label";
    return fault;
}

// Turns each card into as many labels as card_sources() makes of it and adds them under the card's
// line. There is no header row to wait for, so the batch starts before the first card is read, but
// after --map has been parsed, since a wrong map should not touch the label file.
std::optional<std::string> tool_run::read_vcard_labels(database_appending& labels) {
    std::optional<card_map> map;
    if (line_.map) {
        auto parsed = parse_card_map(*line_.map);
        if (std::holds_alternative<std::string>(parsed)) return std::get<std::string>(parsed);
        map = std::get<card_map>(parsed);
    }
    // `options` points into `map`, so `map` must neither change nor go away while cards are read.
    const card_options options{line_.address.value_or(address_choice::preferred),
                               map ? &*map : nullptr};
    std::optional<std::string> fault = labels.start_writing();
    if (fault) return fault;
    progress_meter progress(streams_.err, streams_.err_is_terminal, input_.size());
    vcard_reading reading;
    // With --encoding the whole input is converted from that one set, so the sets that properties
    // name for themselves are not applied on top of it.
    reading.use_charsets = !line_.encoding;
    // Answers from the same options that card_sources() gets, so both go by one choice of
    // addresses and one map.
    reading.holds = [&](const std::string& name) { return card_reads_property(name, options); };
    const std::optional<read_failure> failure =
        read_vcards([&](std::string& buffer) { return input_.more(buffer); },
                    [&](const vcard& card, std::size_t) {
                        progress.show(input_.bytes_read());
                        const card_labels made = card_sources(card, options);
                        if (made.fault) {
                            fault = input_name_ + " line " + std::to_string(made.fault->line) +
                                    ": " + made.fault->reason;
                            return false;
                        }
                        // Compared again after the loop to see whether the card gave any label at
                        // all. add() may pass over each one as empty, and such a card is counted
                        // among the empty records and not in the counts of addresses below.
                        const long long before = labels.added();
                        for (const label_source& source : made.labels) {
                            if (!add(source, card.line, labels, fault)) return false;
                        }
                        // These count cards, not labels: a card with two addresses that gives two
                        // labels adds 1 to cards_with_several_addresses.
                        if (labels.added() > before) {
                            summary_.cards_without_address += made.addresses == 0 ? 1 : 0;
                            summary_.cards_with_several_addresses += made.addresses > 1 ? 1 : 0;
                            summary_.cards_without_kind += made.kind_missing ? 1 : 0;
                        }
                        return true;
                    },
                    reading);
    progress.finish();
    summary_.foreign_components = reading.foreign_components;
    summary_.lines_passed_over = reading.lines_passed_over;
    if (std::optional<std::string> broken = input_fault()) return broken;
    if (failure)
        return input_name_ + " line " + std::to_string(failure->line) + ": " + failure->reason;
    return fault;
}

// The lock comes before the directory is read, because finish() writes back the directory that
// begin() read, and a change made by another program in between would be lost. The readers fill
// the batch and only a run without a fault reaches finish().
int tool_run::import() {
    // Relies on one of --csv and --vcard being given; the second is read without a test.
    const std::string& file = line_.csv ? *line_.csv : *line_.vcard;
    input_name_ = file == "-" ? "standard input" : file;
    const std::optional<std::string> name = stored_name(line_.operands.front());
    if (!name) return fail("the database name is not valid UTF-8");
    platform::directory_lock lock;
    if (std::optional<std::string> holder = take_directory(lock)) return fail(*holder);
    if (!input_.open(file, streams_.in)) return fail(input_name_ + " cannot be read");
    // A vCard may name the character set of each of its properties; a CSV file has UTF-8 only.
    const import_input::reading plain =
        line_.csv ? import_input::reading::checked : import_input::reading::as_it_is;
    if (std::optional<std::string> fault = input_.start(line_.encoding, plain))
        return fail(*fault + "; nothing was written");
    // Declared after the lock and so destroyed before it: whatever the writer of an unfinished
    // batch does at its end happens while the lock object still exists.
    database_appending labels;
    if (std::optional<std::string> failure = labels.begin(*name))
        return fail(*failure + "; nothing was written");
    std::optional<std::string> fault =
        line_.csv ? read_csv_labels(labels) : read_vcard_labels(labels);
    if (!fault) fault = labels.finish();
    if (fault) return fail(*fault + "; nothing was written");
    const appended& done = labels.done();
    streams_.err << program_name << ": " << counted(long(done.labels), "label") << " added to "
                 << cp437_to_utf8(done.database.name) << (done.created ? " (a new database)" : "")
                 << "; fields cut: " << summary_.fields_cut
                 << "; characters replaced: " << summary_.characters_replaced;
    // Leaves out counts of zero, so a plain import ends after the cut fields and replaced
    // characters. Three empty records add "; empty records passed over: 3".
    const auto tell = [&](long count, const char* what) {
        if (count) streams_.err << "; " << what << ": " << count;
    };
    tell(summary_.characters_unreadable, "characters without a Latin reading (\"?\")");
    tell(summary_.passed_over, "empty records passed over");
    tell(summary_.stray_quotes, "quotes kept inside fields not quoted");
    tell(summary_.foreign_components, "components other than vCards passed over");
    tell(summary_.lines_passed_over, "lines of cards that are no property passed over");
    tell(summary_.cards_without_address, "cards without an address");
    // Without --address the optional is empty and compares unequal to `all`, so the message then
    // suggests that option.
    const bool one_each = line_.address == address_choice::all;
    tell(summary_.cards_with_several_addresses,
         one_each ? "cards with more than one address (a label for each)"
                  : "cards with more than one address (--address all gives a label for each)");
    const char* kind = line_.address == address_choice::home ? "home" : "work";
    if (summary_.cards_without_kind)
        streams_.err << "; cards without a " << kind
                     << " address (their preferred one taken): " << summary_.cards_without_kind;
    streams_.err << ".\n";
    return exit_success;
}

std::optional<long> tool_run::row_past_room(const column_map& map, char delimiter,
                                            const database_appending& labels) const {
    // A file converted from another set or read from standard input cannot be read twice:
    // the import finds the row as it goes and cuts the batch back.
    if (input_.descriptor() < 0 || input_.encoding()) return std::nullopt;
    // One flag for each column up to the last one mapped. A map that uses columns 0 and 2 gives
    // true, false, true; resize() fills the gap with false.
    std::vector<bool> mapped;
    for (const std::vector<std::size_t>& columns : map.columns) {
        for (std::size_t column : columns) {
            if (column >= mapped.size()) mapped.resize(column + 1);
            mapped[column] = true;
        }
    }
    // The room is what the database may still take: with a most of 999,999 and 999,990 labels
    // stored, 9 are left. The namespace is spelled out because the member function of the same
    // name hides the free one.
    return labels_tool::row_past_room(input_.descriptor(), delimiter, mapped,
                                      core::most_labels - labels.labels_before());
}

// Faults in the text carry the line where they were found. A failed read leaves the switch and is
// told without a line.
std::optional<std::string> tool_run::input_fault() const {
    const std::optional<import_input::fault>& fault = input_.fault_found();
    if (!fault) return std::nullopt;
    const std::string at = input_name_ + " line " + std::to_string(fault->line) + ": ";
    switch (fault->what) {
        case import_input::fault::kind::not_utf8:
            return at + not_utf8;
        case import_input::fault::kind::not_in_set:
            return at + "the text is not valid " + input_.encoding().value_or("") +
                   "; name the character set the file is in with --encoding";
        case import_input::fault::kind::unreadable:
            break;
    }
    return input_name_ + " cannot be read";
}

// The entry of the database `name` (the first operand, as stored); the reason when the
// directory or the database cannot be read.
std::optional<std::string> tool_run::find_named_database(const std::string& name,
                                                         database_entry& entry) {
    // Tested first, so that a directory file that cannot be read is told as such and not as a
    // missing database.
    if (std::optional<std::string> fault = directory_fault()) return fault;
    const std::optional<database_entry> found = find_database(listed_databases(), name);
    if (!found) return "there is no database " + line_.operands.front() + " in " + line_.directory;
    entry = *found;
    return std::nullopt;
}

// How many labels the label file of a database holds; the reason when it is there but cannot
// be read.
std::optional<std::string> stored_count(const database_entry& entry, label_count& stored) {
    // A missing label file is no fault here: `stored` keeps 0 labels and the missing mark, and the
    // caller decides. Export then writes no labels, while start_rewrite() refuses.
    stored = count_of(entry.slot);
    const std::string file_name = core::label_file_name_for(entry.slot);
    if (!stored.missing && !core::open_existing_file(file_name, "rb"))
        return file_name + " cannot be read";
    // Holds the count to what a database may contain, which also lets the loops over label numbers
    // use 32 bits. The labels past the limit no longer show in `stored`, so start_rewrite()
    // measures the file again to find them.
    if (stored.labels > core::most_labels) stored.labels = core::most_labels;
    return std::nullopt;
}

// Walks the label file once, from label 1 to the stored count, and writes each label as a CSV row
// or a vCard. A label that cannot be read ends the command, but the labels before it have already
// gone to the output.
int tool_run::export_labels() {
    const std::optional<std::string> name = stored_name(line_.operands.front());
    if (!name) return fail("the database name is not valid UTF-8");
    database_entry entry;
    label_count stored;
    if (std::optional<std::string> fault = find_named_database(*name, entry)) return fail(*fault);
    if (std::optional<std::string> fault = stored_count(entry, stored)) return fail(*fault);
    // Told on the error stream, so that the exported data stays free of messages.
    if (stored.stray_bytes)
        streams_.err << program_name << ": the label file ends in a piece of a label ("
                     << stored.stray_bytes << " bytes), which is left out\n";
    const core::label_file file{core::label_file_name_for(entry.slot)};
    core::label_scan scan(file);
    core::label_record label;
    if (line_.csv) streams_.out << csv_line(export_header());
    for (std::int32_t n = 1; n <= std::int32_t(stored.labels); ++n) {
        const core::label_bytes* bytes = scan.record(n);
        if (!bytes) return fail(file.name + " cannot be read");
        core::decode_label(*bytes, label);
        if (line_.csv) {
            // The values follow the order of label_texts(), with the copies last, and
            // export_header() has to name the columns in the same order. front() needs at least
            // one text in each list.
            std::vector<std::string> fields;
            for (const auto& texts : label_texts(label))
                fields.push_back(texts.front());
            fields.push_back(copies_text(label));
            streams_.out << csv_line(fields);
        } else {
            streams_.out << vcard_of_label(label);
        }
    }
    // Flushed before the test, because a full disk or a closed pipe may show only when the
    // buffered bytes are really written.
    streams_.out.flush();
    if (!streams_.out) return fail("the labels could not all be written out");
    return exit_success;
}

// One row of the command table: the name typed, the help shown for it, the operand count handed to
// misuse() and the method that does the work.
struct command_entry {
    const char* name;
    const char* help;
    std::size_t operands;  // DATABASE and the like
    int (tool_run::*run)();
};

// Refers to the settings without copying them; both callers keep theirs in a local that outlives
// the job.
struct job_settings {
    const core::printer_settings& printer;
    bool copies_field = false;  // each label as often as its copies field says; else once
};

struct formatted_job {
    long labels = 0;                   // printed, copies counted
    std::optional<std::string> fault;  // when the label file could not be read
};

// Formats every label of the database as a print job into `sink`, as the core's formatter
// lays them out, until `stopped` says the sink takes no more; the last row finished.
formatted_job format_database(const database_entry& entry, const label_count& stored,
                              const job_settings& settings, core::print_sink& sink,
                              const std::function<bool()>& stopped) {
    // Used by both print() and print_sheets(), which differ only in the sink and in `stopped`.
    // Each label is decoded and added to the current row once for each copy, and the row carries
    // over from label to label.
    platform::system_clock clock;     // for the date and time markers
    core::serial_definition numbers;  // "!#" prints the numbers of an empty definition
    core::label_row row;
    const core::label_file file{core::label_file_name_for(entry.slot)};
    core::label_scan labels(file);  // one walk over the label file for the job
    formatted_job job;
    // `stopped` is asked between labels only, so a label once begun goes to the sink with all its
    // copies.
    for (std::int32_t n = 1; n <= stored.labels && !stopped(); ++n) {
        const core::label_bytes* bytes = labels.record(n);
        // A failed read returns at once, without finishing the row, and gives the count reached so
        // far.
        if (bytes == nullptr) return {job.labels, file.name + " cannot be read"};
        core::label_record label;
        core::decode_label(*bytes, label);
        const core::print_run run{settings.printer, numbers, false, clock.now()};
        // With the copies field in use, a label with 3 copies is added three times and counts 3; a
        // value of 0 would add nothing and count nothing.
        const int copies = settings.copies_field ? core::copies_of(label) : 1;
        for (int copy = 0; copy < copies; ++copy)
            core::add_to_row(row, label, run, sink);
        job.labels += copies;
    }
    // Needed because labels are gathered in rows: were they set three across, 7 labels would leave
    // one waiting in a third row. It also runs after `stopped` has ended the loop.
    core::finish_row(row, {settings.printer, numbers, false, clock.now()}, sink);
    return job;
}

// Both ways of printing share the steps up to the label count. With --sheet the job goes on in
// print_sheets() before any port is opened, and the lock object here lasts until that returns.
int tool_run::print() {
    const std::optional<std::string> name = stored_name(line_.operands.front());
    if (!name) return fail("the database name is not valid UTF-8");
    // Printing writes: the printer file, and "label.prt" when there is none.
    platform::directory_lock lock;
    if (std::optional<std::string> holder = take_directory(lock)) return fail(*holder);
    database_entry entry;
    label_count stored;
    if (std::optional<std::string> fault = find_named_database(*name, entry)) return fail(*fault);
    if (std::optional<std::string> fault = stored_count(entry, stored)) return fail(*fault);
    if (line_.sheet) return print_sheets(entry, stored);
    platform::posix_printer_ports ports(platform::printer_paths_from_environment());
    // As QUILBY does at start-up: the reset goes to the first port, before the settings are
    // read (and written down when there are none).
    watched_printer printer(ports, 0);
    // Flushed at once, so that the reset goes out to the first port before use_port() turns to the
    // port the settings name.
    printer.put(printer_reset, core::byte_form::text);
    printer.flush();
    const core::printer_settings settings =
        core::load_or_create_printer_settings(core::printer_settings_file);
    printer.use_port(settings.printer_port);
    const formatted_job job =
        format_database(entry, stored, {settings, line_.copies_field}, printer,
                        [&printer] { return printer.fault().has_value(); });
    if (job.fault) return fail(*job.fault);
    const long printed = job.labels;
    // The last bytes may still be buffered, so the fault is looked at only after this flush.
    // Success is reported only when both the labels were read and the printer raised no fault.
    printer.flush();
    if (printer.fault()) return fail("the printer stopped the job: " + *printer.fault());
    streams_.err << program_name << ": " << counted(printed, "label") << " of "
                 << cp437_to_utf8(entry.name) << " printed.\n";
    return exit_success;
}

// The renderer's options for the sheets of print --sheet: the stream comes from standard
// input, the job in the print queue is named after the database.
render::render_options tool_run::sheet_options(const std::string& database_name) const {
    // Options not given fall back to a plain value: the first label position for the start, and
    // empty text for the templates, the destination and the PDF file.
    render::render_options options;
    options.input = "-";
    options.sheet = *line_.sheet;
    options.start = line_.start.value_or(1);
    options.outlines = line_.outlines;
    options.templates_file = line_.templates.value_or("");
    options.print = line_.print_sheets;
    options.destination = line_.destination.value_or("");
    options.output = line_.pdf.value_or("");
    options.title = database_name;
    return options;
}

// Formats the whole job into memory first, so that a label file that cannot be read ends the
// command before a sheet is made. The renderer then reads those bytes as its input.
int tool_run::print_sheets(const database_entry& entry, const label_count& stored) {
    const core::printer_settings settings =
        core::load_or_create_printer_settings(core::printer_settings_file);
    core::printed_bytes stream;  // the job's printed stream, kept in memory
    stream.put(printer_reset, core::byte_form::text);
    // Memory does not refuse bytes as a printer may, so there is nothing to stop for.
    const formatted_job job = format_database(entry, stored, {settings, line_.copies_field}, stream,
                                              [] { return false; });
    if (job.fault) return fail(*job.fault);
    const long printed = job.labels;
    const std::string name = cp437_to_utf8(entry.name);
    // Happens with an empty database, and also when the copies of all labels come to 0.
    if (printed == 0) return fail("no label of " + name + " is printed: no sheet to make");
    const render::render_options options = sheet_options(name);
    std::istringstream input(stream.bytes());
    // Collects the renderer's messages so that they can be renamed before they are shown. They
    // appear only after the rendering has ended.
    std::ostringstream errors;
    platform::posix_command_runner runner;
    render::render_environment environment{input, streams_.out, errors, runner, "."};
    const int status = render::render_job(options, environment);
    render::release_font_caches();
    // The renderer's messages, named as this program's.
    std::istringstream said(errors.str());
    // A line "quilby-render: no paper" comes out as "quilby-labels: no paper"; a line without that
    // prefix is kept whole and gets this program's name in front.
    for (std::string message; std::getline(said, message);) {
        constexpr std::string_view renderer_name = "quilby-render: ";
        if (message.starts_with(renderer_name)) message.erase(0, renderer_name.size());
        streams_.err << program_name << ": " << message << "\n";
    }
    // The renderer's different failure codes all become this program's one failure status.
    if (status != exit_success) return exit_failure;
    streams_.err << program_name << ": " << counted(printed, "label") << " of " << name
                 << " placed on sheets.\n";
    return exit_success;
}

// Fills the job in the order its parts depend on each other: the lock, the entry, the count and
// last the meter. Unlike export, it refuses a missing label file and one with stray bytes, since
// the rewritten file is made up of whole labels only.
std::optional<std::string> tool_run::start_rewrite(rewrite_job& job) {
    const std::optional<std::string> name = stored_name(line_.operands.front());
    if (!name) return "the database name is not valid UTF-8";
    if (std::optional<std::string> holder = take_directory(job.lock)) return holder;
    if (std::optional<std::string> fault = find_named_database(*name, job.entry)) return fault;
    if (std::optional<std::string> fault = stored_count(job.entry, job.stored)) return fault;
    const std::string file_name = core::label_file_name_for(job.entry.slot);
    if (job.stored.missing) return file_name + " is missing";
    if (job.stored.stray_bytes)
        return file_name + " ends in a piece of a label (" +
               std::to_string(job.stored.stray_bytes) +
               " bytes): load the database in QUILBY once to mend it";
    // A file of more labels than a database holds is rewritten by none of them, lest the
    // labels past the most be lost.
    if (count_of(job.entry.slot).labels > core::most_labels)
        return file_name + " holds more than 999,999 labels";
    job.file = {file_name};
    job.count = static_cast<std::int32_t>(job.stored.labels);
    // Twice the count, one half for reading and one for writing.
    job.progress.emplace(streams_.err, streams_.err_is_terminal, std::size_t(2 * job.count));
    return std::nullopt;
}

// An empty result means that --by names something that is no field. Both callers check it before
// they take the lock.
std::optional<std::vector<int>> tool_run::fields_asked() const {
    return fields_named(line_.by.value_or("line1,line2,line3,line4,line5,line6"));
}

// sorted_order() only reads and gives back label numbers in their new order; the file changes in
// rewrite(). An order of 3, 1, 2 puts the third label first.
int tool_run::sort() {
    const std::optional<std::vector<int>> fields = fields_asked();
    if (!fields) return fail("--by: the fields are key1-key4 and line1-line6, such as key2,key1");
    rewrite_job job;
    if (std::optional<std::string> fault = start_rewrite(job)) return fail(*fault);
    const core::result<std::vector<std::int32_t>> order =
        sorted_order(job.file, job.count, {*fields, line_.numeric, line_.reverse}, job.reading());
    if (!order) return fail(job.file.name + " cannot be read; nothing was changed");
    if (std::optional<std::string> fault = job.rewrite(*order)) return fail(*fault);
    streams_.err << program_name << ": " << counted(job.count, "label") << " of "
                 << cp437_to_utf8(job.entry.name) << " sorted by " << *line_.by << ".\n";
    return exit_success;
}

int tool_run::dedupe() {
    const std::optional<std::vector<int>> fields = fields_asked();
    if (!fields) return fail("--by: the fields are key1-key4 and line1-line6, such as line1,line2");
    rewrite_job job;
    if (std::optional<std::string> fault = start_rewrite(job)) return fail(*fault);
    core::result<address_groups> groups =
        same_address_groups(job.file, job.count, *fields, job.reading());
    if (!groups) return fail(job.file.name + " cannot be read; nothing was changed");
    // `labels` holds the members of all groups together and one of each group stays. Groups of 3
    // and 2 labels give 5 - 2 = 3 removed. This and the summary must be worked out before the
    // groups are moved from below.
    const long labels_removed = long(groups->labels.size()) - long(groups->size());
    const std::string summary = counted(long(groups->size()), "group") + " of the same address, " +
                                counted(long(groups->labels.size()), "label") + " in them";
    // With no group found there is nothing to remove, so the file is not rewritten even without
    // --dry-run.
    if (line_.dry_run || groups->size() == 0) {
        if (line_.dry_run && !list_groups(job.file, *groups))
            return fail(job.file.name + " cannot be read; nothing was changed");
        job.progress->finish();
        streams_.err << program_name << ": " << summary << "; nothing was changed.\n";
        return exit_success;
    }
    // Takes the groups over, so they must not be used after this. The numbers kept and the changes
    // of copies go into the same rewrite, so the file is written once for both.
    const kept_labels kept = first_of_each_group(std::move(*groups), job.count);
    if (std::optional<std::string> fault = job.rewrite(kept.numbers, kept.raised))
        return fail(*fault);
    streams_.err << program_name << ": " << summary << "; " << counted(labels_removed, "label")
                 << " removed, " << counted(long(kept.numbers.size()), "label") << " kept in "
                 << cp437_to_utf8(job.entry.name) << ".\n";
    return exit_success;
}

// Writes a line such as "labels 1, 4: Corner Shop; 12 Elm Street;" for each group. Only the first
// label of a group is read, and each group must have at least one. Returns false when that label
// cannot be read; the groups before it are already written.
bool tool_run::list_groups(const core::label_file& file, const address_groups& groups) {
    core::label_reader reader(file.name);
    core::label_bytes first{};
    for (std::size_t g = 0; g < groups.size(); ++g) {
        const std::span<const std::int32_t> group = groups.group(g);
        if (!reader.read(group.front(), first)) return false;
        streams_.out << "labels";
        for (std::size_t i = 0; i < group.size(); ++i)
            streams_.out << (i == 0 ? " " : ", ") << group[i];
        streams_.out << ":";
        for (const std::string& text : label_lines(first))
            streams_.out << " " << cp437_to_utf8(text) << ";";
        streams_.out << "\n";
    }
    return true;
}

// Names are looked up from the top, so each must be different. The order has no other effect.
const command_entry commands[] = {
    {"list", list_help, 0, &tool_run::list},
    {"import", import_help, 1, &tool_run::import},
    {"export", export_help, 1, &tool_run::export_labels},
    {"print", print_help, 1, &tool_run::print},
    {"sort", sort_help, 1, &tool_run::sort},
    {"dedupe", dedupe_help, 1, &tool_run::dedupe},
};

}  // namespace

int run_labels_tool(const std::vector<std::string>& arguments, tool_streams streams) {
    command_line line;
    // Prints the reason and then the help on the error stream, and returns the status for wrong
    // usage, which is distinct from that of a command that failed.
    const auto usage = [&](const std::string& reason, const char* help) {
        streams.err << program_name << ": " << reason << "\n" << help;
        return exit_usage;
    };
    if (std::optional<std::string> error = parse_command_line(arguments, line))
        return usage(*error, general_help);
    if (line.command.empty()) {
        if (line.help) {
            streams.out << general_help;
            return exit_success;
        }
        return usage("no command given", general_help);
    }
    const auto command =
        std::find_if(std::begin(commands), std::end(commands),
                     [&](const command_entry& c) { return line.command == c.name; });
    if (command == std::end(commands))
        return usage("there is no command " + line.command, general_help);
    // Comes before misuse(), so that a command's help can be asked for without the operands it
    // would need.
    if (line.help) {
        streams.out << command->help;
        return exit_success;
    }
    if (std::optional<std::string> reason = misuse(command->name, command->operands, line))
        return usage(*reason, command->help);
    use_transliterating_locale();
    // Made before the directory is changed, to remember the starting one, and destroyed after
    // `run`, so that the run's own members are gone before the way back.
    directory_scope back;
    std::error_code error;
    // Made absolute while the starting directory is still current. From /work, "--pdf out.pdf" has
    // to mean /work/out.pdf, and after the change below it would name a file beside the databases.
    if (line.pdf) line.pdf = fs::absolute(*line.pdf, error).string();
    if (line.templates) line.templates = fs::absolute(*line.templates, error).string();
    // The directory file and the label files are opened by bare names, so the current directory
    // decides which databases are used. The change holds for the whole process, not only for this
    // call.
    fs::current_path(line.directory, error);
    if (error) {
        streams.err << program_name << ": cannot work in " << line.directory << ": "
                    << error.message() << "\n";
        return exit_failure;
    }
    // Messages name the directory in full, as the user would look for it.
    std::string shown = fs::absolute(line.directory, error).lexically_normal().string();
    if (shown.size() > 1 && shown.back() == '/') shown.pop_back();
    if (!error) line.directory = shown;
    tool_run run(line, streams);
    return (run.*(command->run))();
}

}  // namespace labels_tool
