#pragma once
// Labels as the printer receives them: rows of labels side by side, each line of each label a
// segment of its style's on codes, its text (serial number, date and time markers expanded)
// cut and justified within the label width, blanks up to the next label, and its off codes.
//
// A row is printed as it fills: line 1 of each label as the label joins the row, lines 2-6 of
// the whole row once it is full (or finished), then the blank lines that move the paper to the
// next row. What a row prints goes to a sink piece by piece, in the order the printer gets it.
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/byte_block.h"
#include "core/label_record.h"
#include "core/printer_settings.h"
#include "core/serial_numbers.h"
#include "platform/services.h"

namespace core {

constexpr char line_end[] = "\r\n";

// Label text goes out byte for byte; control codes keep a byte the printer must receive as
// zero in its stored form 255, so every code byte of 128 or more is sent as zero.
enum class byte_form { text, control_codes };

// The pieces the printer receives, in order: their bytes one after another (control codes
// in the form sent), and where each piece ends.
struct printed_pieces {
    byte_block bytes;
    std::vector<std::uint32_t> ends;

    bool empty() const { return ends.empty(); }
    void clear();
};

// Where the formatter's output goes.
class print_sink {
  public:
    virtual ~print_sink() = default;
    // The next piece for the printer (never empty), in its form.
    virtual void put(std::string_view bytes, byte_form form) = 0;
    // The next pieces, in their sent form; by default each one through put. A sink that tests
    // the printer before each piece may take them all at once where no test can fail.
    virtual void put_pieces(const printed_pieces& pieces);
    // A serial number has just been taken: `definition` holds the number after it. Comes
    // before the piece that holds the number.
    virtual void number_taken(const serial_definition& definition) = 0;
};

// What the labels are printed with.
struct print_run {
    const printer_settings& settings;
    serial_definition& serial;          // every "!#" takes its number from here
    bool print_serial = false;          // the serial mask replaces its line of every label
    mutable platform::date_time now{};  // for the date and time markers
    // When set, `now` is read from this clock instead, once, when a marker first needs it (most
    // labels have none).
    platform::clock* clock = nullptr;
    mutable bool clock_read = false;

    const platform::date_time& time() const;
};

// A segment's text while it is formatted, kept from one segment to the next so that
// formatting a label allocates nothing once it has grown.
struct segment_buffers {
    std::string text;
};

// How every label's line is printed in its line style: the style's letters (a bit for each
// of A-Z) and the codes before and after the text, in the form the printer receives them.
struct line_format {
    std::uint32_t letters = 0;
    std::string on, off;
};

// The labels whose line 1 has been printed on the current row, as they were printed (with
// the serial mask laid over them).
struct label_row {
    std::vector<core::label_record> labels;
    segment_buffers buffers;
    // What the row has printed and not yet handed to the sink.
    printed_pieces pieces;
    // The formats of lines 1-6, made from these settings; made again when they differ.
    std::array<line_format, line_count> formats{};
    printer_settings formats_made_from{};
    bool formats_made = false;
};

// Prints line 1 of the label and, when the row is then full, lines 2-6 of the whole row and
// the blank lines after it (the row is then empty again).
void add_to_row(label_row& row, const core::label_record& label, const print_run& run,
                print_sink& sink);
// Ends the row: line 1's line end, then lines 2-6 of the labels whose line 1 was printed.
void finish_row(label_row& row, const print_run& run, print_sink& sink);

// How many times a job prints the label: its copies field as a number ("02" is 2; no number
// is 0).
int copies_of(const core::label_record& label);

// The byte the printer receives for a byte of a piece in its form, and for the whole piece.
std::uint8_t sent_byte(char ch, byte_form form);
std::string sent_bytes(std::string_view bytes, byte_form form);

// A sink that keeps the bytes as the printer receives them, and takes numbers without
// storing them anywhere.
class printed_bytes : public print_sink {
  public:
    void put(std::string_view bytes, byte_form form) override { bytes_ += sent_bytes(bytes, form); }
    void put_pieces(const printed_pieces& pieces) override { bytes_ += pieces.bytes.view(); }
    void number_taken(const serial_definition&) override {}
    const std::string& bytes() const { return bytes_; }

  private:
    std::string bytes_;
};

struct job_options {
    bool copies_field = true;  // each label as often as its copies field says; else once
};
// The bytes of a whole job as the printer receives them: the labels in order, then the last
// row finished.
std::string format_labels(std::span<const core::label_record> labels, const print_run& run,
                          job_options options = {});

}  // namespace core
