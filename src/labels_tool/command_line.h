#pragma once
// The command line of quilby-labels: its options, its commands' help, and what makes a
// command line wrong.
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "labels_tool/vcard_labels.h"

namespace labels_tool {

struct command_line {
    std::string directory = ".";
    std::string command;
    std::vector<std::string> operands;
    std::optional<std::string> csv;    // --csv FILE (import; "-" standard input) or --csv
    std::optional<std::string> vcard;  // the same for --vcard
    std::optional<std::string> map;
    std::optional<char> delimiter;        // of a CSV file, when not told from its header
    std::optional<std::string> encoding;  // of the file, when not UTF-8 (an iconv name)
    std::optional<address_choice> address;
    bool copies_field = false;         // print each label as often as its copies field says
    std::optional<std::string> by;     // the fields sort and dedupe compare ("key2,key1")
    bool numeric = false;              // sort: runs of digits compared as numbers
    bool reverse = false;              // sort: last first
    bool dry_run = false;              // dedupe: list the groups, change nothing
    std::optional<std::string> sheet;  // print: place the labels on this label sheet product
    std::optional<int> start;          // print --sheet: the cell of the first sheet to begin at
    std::optional<std::string> pdf;    // print --sheet: the PDF to write
    bool print_sheets = false;         // print --sheet: send the sheets to the print service
    std::optional<std::string> destination;  // print --sheet --print: the printer queue (-d)
    bool outlines = false;                   // print --sheet: draw each label's edge
    std::optional<std::string> templates;    // print --sheet: the user's own template file
    bool help = false;
};

extern const char general_help[];
extern const char list_help[];
extern const char import_help[];
extern const char export_help[];
extern const char print_help[];
extern const char sort_help[];
extern const char dedupe_help[];

// Takes the options and operands from the arguments: a reason when they cannot be read.
std::optional<std::string> parse_command_line(const std::vector<std::string>& arguments,
                                              command_line& line);

// What is wrong with the options of the command `name`, which takes `operands` operands, or
// nothing.
std::optional<std::string> misuse(const std::string& name, std::size_t operands,
                                  const command_line& line);

}  // namespace labels_tool
