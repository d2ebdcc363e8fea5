/*
 * Turns the command line into render_options. Three tables tie option names to the fields they
 * set, while --columns auto, --start, --header-lines and --paper have branches of their own. A
 * first pass takes the words in order and gathers the positional ones. Then the options are
 * checked against each other and the positional words get their meaning, which has to wait because
 * --print or --list-sheets may come last. An empty return means success; other text is the
 * message.
 */
#include "render/render_options.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <optional>
#include <string_view>
#include <vector>

namespace render {

// The ranges and defaults are written out by hand: change them together with number_options and
// page_format.
const char* const render_usage =
    "usage: quilby-render [options] INPUT OUTPUT.pdf|OUTPUT.png\n"
    "       quilby-render [options] --print [-d QUEUE] INPUT\n"
    "       quilby-render --list-sheets [WORD]\n"
    "Draws a captured printer stream (a printer file, the spool file, or - for standard\n"
    "input) as the printer would print it: one PDF, or one PNG per page (OUTPUT-001.png ...).\n"
    "  --page-lines N     lines on a page, 1-255 (default 66: 11 inches)\n"
    "  --columns N|auto   columns on a line, 1-255 (default 80: 8 inches); auto: as wide as\n"
    "                     the widest line (a line wider than the page is refused)\n"
    "  --paper letter|a4  the paper the pages are drawn on (default: the system's paper, or\n"
    "                     with --print the printer's)\n"
    "  --cut-lines        outline the labels as \"label.prt\" in this directory lays them out\n"
    "  --print            send the PDF to the printer instead of writing a file\n"
    "  -d QUEUE           the printer for --print (default: LPDEST, else the system's default)\n"
    "Label sheets (the labels cut from the stream as \"label.prt\" lays them out):\n"
    "  --sheet \"BRAND PART\"  place each label in the next label of this sheet product\n"
    "                     (a PDF, or with --print), e.g. --sheet \"Avery 5160\"\n"
    "  --start N          begin at label N of the first sheet (a sheet already partly used)\n"
    "  --outlines         draw the edge of every label (an alignment sheet)\n"
    "  --header-lines N   the Header Lines of paged output the stream was printed with\n"
    "  --templates FILE   a file of your own label templates, read after the installed ones\n"
    "  --list-sheets [WORD]  the sheet products whose name or description holds WORD\n"
    "  --help, --version\n";

namespace {

struct number_option {
    std::string_view name;
    // A pointer to member, so that one branch of the parser can fill whichever field the row
    // names.
    int page_format::*field;
    int least;
    int most;
};

constexpr number_option number_options[] = {
    {"--page-lines", &page_format::page_lines, 1, 255},
    {"--columns", &page_format::columns, 1, 255},
};

struct text_option {
    std::string_view name;
    std::string render_options::*field;
};

// "-d" has a single dash and is let through by name in parse_render_options; another such option
// would need the same there.
constexpr text_option text_options[] = {
    {"--sheet", &render_options::sheet},
    {"--templates", &render_options::templates_file},
    {"-d", &render_options::destination},
};

struct flag_option {
    std::string_view name;
    bool render_options::*field;
};

constexpr flag_option flag_options[] = {
    {"--cut-lines", &render_options::cut_lines},
    {"--outlines", &render_options::outlines},
    {"--list-sheets", &render_options::list_sheets},
    {"--print", &render_options::print},
    {"--help", &render_options::help},
    {"--version", &render_options::version},
};

// More labels than any sheet holds.
constexpr int most_start = 10000;

// The whole text must be a number in range: "12x", "+12" and an empty text are refused, as is a
// number too large for an int. `value` is written on success alone, so a refused number leaves the
// field as it was.
bool parse_number(std::string_view text, int least, int most, int& value) {
    int parsed = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), parsed);
    if (error != std::errc{} || end != text.data() + text.size() || parsed < least ||
        parsed > most) {
        return false;
    }
    value = parsed;
    return true;
}

// Lowers the letters of `text` alone, so `ending` must be given in lower case: "Labels.PDF" ends
// with ".pdf".
bool ends_with_ignoring_case(std::string_view text, std::string_view ending) {
    if (text.size() < ending.size()) return false;
    return std::equal(ending.begin(), ending.end(), text.end() - ending.size(), [](char a, char b) {
        return a == std::tolower(static_cast<unsigned char>(b));
    });
}

// Splits "--name=value" into its name and value; an option without "=" has no value yet.
struct option_word {
    // Both views look into the argument they were split from, so they must not outlive it.
    std::string_view name;
    std::string_view value;
    bool has_value = false;
};

option_word split_option(std::string_view word) {
    // The first "=" divides, so "--sheet=A=B" has the value "A=B". "--sheet=" has an empty value,
    // which still counts as given and keeps the next word from being taken.
    std::size_t equals = word.find('=');
    if (equals == std::string_view::npos) return {word, {}, false};
    return {word.substr(0, equals), word.substr(equals + 1), true};
}

}  // namespace

std::string parse_render_options(std::span<const std::string> arguments, render_options& options) {
    std::vector<std::string> positional;
    bool options_ended = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& word = arguments[i];
        // A lone "-" is standard input and so a positional word; so is a word with one dash other
        // than "-d".
        if (options_ended || word == "-" || (word.rfind("--", 0) != 0 && word != "-d")) {
            positional.push_back(word);
            continue;
        }
        if (word == "--") {
            options_ended = true;
            continue;
        }
        option_word option = split_option(word);
        // Taking the value from the next word moves `i` past it, so this may be called just once
        // for an option. With no word left it gives an empty text, which the number and text
        // branches refuse.
        auto value = [&]() -> std::string_view {
            if (option.has_value) return option.value;
            if (i + 1 < arguments.size()) return arguments[++i];
            return {};
        };
        // Looks ahead without moving `i`, because a value other than "auto" is still to be read by
        // the number branch.
        const bool auto_columns =
            option.name == "--columns" &&
            (option.has_value ? option.value == "auto"
                              : i + 1 < arguments.size() && arguments[i + 1] == "auto");
        if (auto_columns) {
            // Called for its step over the word "auto"; in "--columns=auto" there is nothing to
            // step over.
            value();
            options.auto_columns = true;
        } else if (auto flag = std::find_if(std::begin(flag_options), std::end(flag_options),
                                            [&](const flag_option& f) { return f.name == word; });
                   flag != std::end(flag_options)) {
            // The whole word was compared, so "--print=yes" matches no flag and ends as an unknown
            // option.
            options.*(flag->field) = true;
        } else if (auto number =
                       std::find_if(std::begin(number_options), std::end(number_options),
                                    [&](const number_option& n) { return n.name == option.name; });
                   number != std::end(number_options)) {
            if (!parse_number(value(), number->least, number->most,
                              options.format.*(number->field))) {
                return std::string(number->name) + " takes a number from " +
                       std::to_string(number->least) + " to " + std::to_string(number->most);
            }
        } else if (auto text =
                       std::find_if(std::begin(text_options), std::end(text_options),
                                    [&](const text_option& t) { return t.name == option.name; });
                   text != std::end(text_options)) {
            const std::string_view given = value();
            // Empty must be refused, since the checks below read an empty sheet or destination as
            // not given.
            if (given.empty()) return std::string(text->name) + " takes a value";
            options.*(text->field) = std::string(given);
        } else if (option.name == "--start") {
            if (!parse_number(value(), 1, most_start, options.start)) {
                return "--start takes the number of a label on the sheet, from 1";
            }
        } else if (option.name == "--header-lines") {
            if (!parse_number(value(), 0, 255, options.header_lines)) {
                return "--header-lines takes a number from 0 to 255";
            }
        } else if (option.name == "--paper") {
            std::optional<paper_size> paper = paper_size_named(value());
            if (!paper) return "--paper takes letter or a4";
            options.paper = *paper;
        } else {
            return "unknown option " + word;
        }
    }
    // Help and version need no INPUT, so they leave before the checks; a bad option met in the
    // loop is still reported first.
    if (options.help || options.version) return {};
    if (options.sheet.empty() && (options.start != 1 || options.outlines || options.header_lines)) {
        return "--start, --outlines and --header-lines go with --sheet";
    }
    if (options.list_sheets) {
        if (positional.size() > 1) return "--list-sheets takes one WORD at most";
        if (!positional.empty()) options.list_word = positional[0];
        return {};
    }
    const std::size_t wanted = options.print ? 1 : 2;
    if (positional.size() != wanted) {
        return options.print ? "--print takes one INPUT and no OUTPUT"
                             : "give one INPUT and one OUTPUT";
    }
    options.input = positional[0];
    // Without an OUTPUT there is no ending to read a kind from, so `output` and `kind` stay as
    // they were.
    if (options.print) return {};
    if (!options.destination.empty()) return "-d names the printer of --print";
    options.output = positional[1];
    if (ends_with_ignoring_case(options.output, ".pdf")) {
        options.kind = output_kind::pdf;
    } else if (ends_with_ignoring_case(options.output, ".png")) {
        options.kind = output_kind::png;
    } else {
        return "OUTPUT must end in .pdf or .png";
    }
    if (!options.sheet.empty() && options.kind != output_kind::pdf) {
        return "--sheet draws a PDF: OUTPUT must end in .pdf";
    }
    return {};
}

}  // namespace render
