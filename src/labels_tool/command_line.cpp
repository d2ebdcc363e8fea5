/*
 * Holds the help texts of quilby-labels and turns its arguments into a command_line. Reading goes
 * in two steps: parse_command_line takes the arguments from left to right and judges each option
 * by itself, then misuse holds the filled command_line against the rules of one command. Both
 * return a message for the user when something is wrong and nothing when all is well. Which
 * options were given is told by optionals that hold a value and by flags, so the second step needs
 * no look at the arguments themselves.
 */
#include "labels_tool/command_line.h"

#include <charconv>

namespace labels_tool {

// The options shown for each command are the ones misuse lets through for it, so a change to
// either needs the same change in the other.
const char general_help[] =
    "Usage: quilby-labels [-C DIR] COMMAND [OPTIONS]\n"
    "Works on the label databases of a QUILBY directory (DIR, else the current directory).\n"
    "\n"
    "Commands:\n"
    "  list                                    the databases and their label counts\n"
    "  import --csv FILE [OPTIONS] DATABASE    append the rows of a CSV file as labels\n"
    "  import --vcard FILE [OPTIONS] DATABASE  append the cards of a vCard file as labels\n"
    "  export --csv DATABASE                   write the labels as CSV to standard output\n"
    "  export --vcard DATABASE                 write the labels as vCards to standard output\n"
    "  print [--copies-field] DATABASE         print the labels to the printer port\n"
    "  print --sheet NAME [--start N] [--outlines] [--templates FILE]\n"
    "        (--pdf FILE | --print [-d QUEUE]) DATABASE\n"
    "                                          place the labels on label sheets\n"
    "  sort --by FIELDS [--numeric] [--reverse] DATABASE\n"
    "                                          put the labels in order of their fields\n"
    "  dedupe [--dry-run] [--by FIELDS] DATABASE\n"
    "                                          keep one label of each address\n"
    "\n"
    "quilby-labels COMMAND --help tells more. Exit status: 0 done, 1 failed, 2 bad usage.\n";

// FIELDS is not checked while the command line is read: the text after --by is stored as it was
// typed.
const char sort_help[] =
    "Usage: quilby-labels [-C DIR] sort --by FIELDS [--numeric] [--reverse] DATABASE\n"
    "Puts the labels of DATABASE in order of FIELDS, a list of key1-key4 and line1-line6 such\n"
    "as key2,key1: by the first field, labels equal in it by the next, and so on; labels equal\n"
    "in all of them keep their order. Letters compare without regard to case. --numeric\n"
    "compares runs of digits as numbers (9 before 10); --reverse puts the last first. The label\n"
    "file is replaced whole once the new one is on disk. QUILBY must not be running there.\n";

// --by may be left out here, whereas misuse demands it for sort; --numeric and --reverse are
// refused for dedupe.
const char dedupe_help[] =
    "Usage: quilby-labels [-C DIR] dedupe [--dry-run] [--by FIELDS] DATABASE\n"
    "Finds labels with the same address: the same six lines (or the FIELDS given, as for\n"
    "sort), compared without regard to case, blanks run together and punctuation left out.\n"
    "Each group keeps its first label, whose copies field becomes the group's total when all\n"
    "its copies are numbers; the others go. --dry-run lists the groups and changes nothing.\n"
    "The label file is replaced whole once the new one is on disk.\n";

const char list_help[] =
    "Usage: quilby-labels [-C DIR] list\n"
    "Shows each database of the directory: its slot, its number of labels and its name.\n";

// Several lists here repeat tables in the code: the words of --address are those of address_names
// below, and the common column names stand for known_names in column_map.cpp. They have to be
// changed together.
const char import_help[] =
    "Usage: quilby-labels [-C DIR] import --csv FILE [OPTIONS] DATABASE\n"
    "       quilby-labels [-C DIR] import --vcard FILE [OPTIONS] DATABASE\n"
    "Appends one label for each row of a CSV file (after its header row) or each card of a\n"
    "vCard file (versions 2.1, 3.0 and 4.0) to DATABASE, which is made in the first free slot\n"
    "when there is none of that name. FILE \"-\" reads standard input. Nothing is written when\n"
    "any row or card is faulty; the message names its line.\n"
    "\n"
    "Options:\n"
    "  --map MAP          which columns (or vCard properties) give each field; see below\n"
    "  --encoding NAME    the file's character set when it is not UTF-8, as iconv names it:\n"
    "                     windows-1252, ISO-8859-1 ... ISO-8859-15, UTF-16 (a file that\n"
    "                     starts with UTF-16's byte order mark is read as UTF-16 anyway)\n"
    "  --delimiter CHAR   what separates a CSV file's columns: \",\", \";\", tab or another\n"
    "                     character; without it, the one the header row uses most of\n"
    "                     comma, semicolon and tab\n"
    "  --address WHICH    which address of a card gives its label: pref (the one marked\n"
    "                     preferred, else the first; the default), home, work (the first\n"
    "                     of that kind, else as pref), or all (one label for each)\n"
    "\n"
    "The text is kept in code page 437, QUILBY's character set. The letters it has (\u00E9 \u00FC "
    "\u00DF\n"
    "\u00F1 \u00E5 ...) stay as they are; other Latin letters lose their accents; a word of\n"
    "another script is spelt in Latin letters (Cyrillic, Greek, kana; Han characters get\n"
    "their Mandarin reading), and a character with no Latin reading becomes \"?\". A field\n"
    "longer than its label field is cut. The summary counts all of these.\n"
    "\n"
    "MAP names the columns of each field: FIELD=COLUMNS;FIELD=COLUMNS..., FIELD one of\n"
    "line1-line6, key1-key4 and copies, COLUMNS header names or column numbers (from 1)\n"
    "separated by commas, joined with blanks:\n"
    "  --map 'line1=First Name,Last Name;line2=Street;line3=City,ZIP;key1=Last Name'\n"
    "For a vCard, COLUMNS are property names (FN, ORG, TEL, EMAIL, NOTE ...) and the parts\n"
    "of N and ADR: N.family, N.given, N.additional, N.prefix, N.suffix, ADR.pobox,\n"
    "ADR.extended, ADR.street, ADR.city, ADR.region, ADR.code, ADR.country.\n"
    "Without MAP the header's names are used: the columns QUILBY's export writes, or the\n"
    "common ones (name, first/middle/last name, company, street, address lines, city,\n"
    "state/region, postal code/ZIP, country; \"Home\" or \"Business\" before an address part).\n"
    "The keys are then the last name, the postal code, the city and the first name.\n"
    "A vCard gives its FN (or N), ORG and address (ADR, else its LABEL), with the same keys;\n"
    "each line of a street that holds several gets a label line of its own, and the city\n"
    "line is kept whole when the lines are too many for a label.\n"
    "\n"
    "QUILBY must not be running in the directory meanwhile.\n";

// The format options take no file here, unlike those of import, so the word after --csv is already
// the database.
const char export_help[] =
    "Usage: quilby-labels [-C DIR] export --csv DATABASE > FILE\n"
    "       quilby-labels [-C DIR] export --vcard DATABASE > FILE\n"
    "Writes every label of DATABASE to standard output in UTF-8: as CSV with a header row\n"
    "(Line 1-6, Key 1-4, Copies), or as vCard 3.0 cards that keep every field. The blanks\n"
    "that end a field typed in QUILBY are left out.\n"
    "Reading works while QUILBY runs.\n";

// The brackets show what misuse enforces: --start, --outlines, --templates, --pdf and --print need
// --sheet, and --sheet needs exactly one of --pdf and --print. --copies-field goes with both
// forms.
const char print_help[] =
    "Usage: quilby-labels [-C DIR] print [--copies-field] DATABASE\n"
    "       quilby-labels [-C DIR] print [--copies-field] --sheet \"BRAND PART\" [--start N]\n"
    "                     [--outlines] [--templates FILE]\n"
    "                     (--pdf FILE | --print [-d QUEUE]) DATABASE\n"
    "Prints every label of DATABASE, in rows as the printer settings of \"label.prt\" lay them\n"
    "out, to the printer port those settings name (QUILBY_LPT1 and QUILBY_LPT2 say where the\n"
    "ports write, as for QUILBY). With --copies-field each label is printed as many times as\n"
    "its copies field says, as Print all does; without it, once. QUILBY must not be running\n"
    "in the directory meanwhile.\n"
    "With --sheet the labels are placed one to a label of that sheet product, as\n"
    "quilby-render --sheet places them (quilby-render --list-sheets WORD finds one), into the\n"
    "PDF FILE, or with --print sent to the printer as a job named after the database.\n"
    "  --start N          begin at label N of the first sheet (a sheet already partly used)\n"
    "  --outlines         draw the edge of every label (an alignment sheet)\n"
    "  --templates FILE   a file of your own label templates, read after the installed ones\n"
    "  -d QUEUE           the printer for --print (default: LPDEST, else the system's default)\n";

namespace {

struct named_delimiter {
    const char* name;
    char delimiter;
};

// The second entry is a backslash followed by the letter t, as it arrives when typed in a shell's
// quotes; a real tab character is taken by delimiter_named as a single character.
constexpr named_delimiter delimiter_names[] = {
    {"tab", '\t'}, {"\\t", '\t'}, {"comma", ','}, {"semicolon", ';'}};

// The words are tried first, then any single byte stands for itself: "comma" and "," both give a
// comma, "|" gives itself, and "||" gives nothing.
std::optional<char> delimiter_named(const std::string& name) {
    for (const named_delimiter& known : delimiter_names) {
        if (name == known.name) return known.delimiter;
    }
    // The size counts bytes, so a character that takes several in UTF-8 is refused. A quote or a
    // line end is refused because CSV uses them to enclose fields and to end rows.
    if (name.size() != 1 || name[0] == '"' || name[0] == '\r' || name[0] == '\n' || name[0] == '\0')
        return std::nullopt;
    return name[0];
}

struct named_choice {
    const char* name;
    address_choice choice;
};

constexpr named_choice address_names[] = {{"home", address_choice::home},
                                          {"work", address_choice::work},
                                          {"pref", address_choice::preferred},
                                          {"all", address_choice::all}};

// The match is exact, case included: "home" is known, "Home" is not.
std::optional<address_choice> address_named(const std::string& name) {
    for (const named_choice& known : address_names) {
        if (name == known.name) return known.choice;
    }
    return std::nullopt;
}

// A label number of --start: digits only, from 1.
std::optional<int> start_cell(const std::string& text) {
    // from_chars skips no blanks and takes no plus sign, and reports empty text or a number too
    // large for int as an error. It does read a minus sign, so "-3" is only stopped by the test
    // for 1. For "12a" it stops at the "a", short of the end, and the text is refused.
    int number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (error != std::errc() || end != text.data() + text.size() || number < 1) return std::nullopt;
    return number;
}

}  // namespace

// Takes the options from the arguments; options with a value take the next argument.

std::optional<std::string> parse_command_line(const std::vector<std::string>& arguments,
                                              command_line& line) {
    // An option given twice keeps its last value. The first fault ends the reading, and what was
    // stored before it stays in the line.
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        // Moves the loop's own index on, so the value is not read again as an argument. The next
        // argument is taken whatever it looks like: after --map even "--csv" is the map. Nothing
        // is returned when the option stands last.
        const auto value = [&]() -> std::optional<std::string> {
            if (i + 1 >= arguments.size()) return std::nullopt;
            return arguments[++i];
        };
        if (argument == "-C") {
            std::optional<std::string> directory = value();
            if (!directory) return std::string{"-C needs a directory"};
            line.directory = *directory;
        } else if (argument == "--help" || argument == "-h") {
            // Reading goes on after this, so a fault later in the arguments is still reported.
            line.help = true;
        } else if (argument == "--csv" || argument == "--vcard") {
            std::optional<std::string>& format = argument == "--csv" ? line.csv : line.vcard;
            // An empty string already marks the format as asked for; misuse tests only whether
            // there is a value. For export it stays empty.
            format = std::string();
            // import takes the file to read; export takes no value.
            if (line.command == "import") {
                // Depends on the command having been read already, so it must stand before the
                // format option: in "import --csv a.csv Friends" the file is a.csv and Friends is
                // the operand.
                std::optional<std::string> file = value();
                if (!file) return std::string{argument + " needs a file"};
                format = *file;
            }
        } else if (argument == "--copies-field") {
            line.copies_field = true;
        } else if (argument == "--by") {
            line.by = value();
            // Only a missing value is caught at this point; an empty one is stored.
            if (!line.by) return std::string{"--by needs fields (key2,key1 ...)"};
        } else if (argument == "--numeric") {
            line.numeric = true;
        } else if (argument == "--reverse") {
            line.reverse = true;
        } else if (argument == "--dry-run") {
            line.dry_run = true;
        } else if (argument == "--map") {
            line.map = value();
            if (!line.map) return std::string{"--map needs a map"};
        } else if (argument == "--delimiter") {
            const std::optional<std::string> name = value();
            if (!name) return std::string{"--delimiter needs a character (, ; tab ...)"};
            // The optional serves as both result and verdict: it is empty after an unknown name,
            // and the message then quotes what was typed.
            line.delimiter = delimiter_named(*name);
            if (!line.delimiter)
                return "--delimiter: \"" + *name +
                       "\" is no delimiter; give one character other than a quote, or tab";
        } else if (argument == "--encoding") {
            line.encoding = value();
            if (!line.encoding)
                return std::string{
                    "--encoding needs the name of a character set (windows-1252 ...)"};
        } else if (argument == "--address") {
            const std::optional<std::string> which = value();
            // A missing value and an unknown word both end up as nothing and share one message.
            line.address = which ? address_named(*which) : std::nullopt;
            if (!line.address) return std::string{"--address takes home, work, pref or all"};
        } else if (argument == "--sheet") {
            line.sheet = value();
            if (!line.sheet) return std::string{"--sheet needs a sheet (\"Avery 5160\" ...)"};
        } else if (argument == "--start") {
            const std::optional<std::string> cell = value();
            // As with --address, a missing number and a bad one come out alike.
            const std::optional<int> number = cell ? start_cell(*cell) : std::nullopt;
            if (!number) return std::string{"--start needs a label number from 1"};
            line.start = number;
        } else if (argument == "--pdf") {
            line.pdf = value();
            if (!line.pdf) return std::string{"--pdf needs a file"};
        } else if (argument == "--print") {
            // Takes no value, unlike --pdf; the printer is named separately with -d.
            line.print_sheets = true;
        } else if (argument == "-d") {
            line.destination = value();
            // An empty name is refused as well, as when a shell variable that is not set is given
            // in quotes.
            if (!line.destination || line.destination->empty())
                return std::string{"-d needs a printer queue"};
        } else if (argument == "--outlines") {
            line.outlines = true;
        } else if (argument == "--templates") {
            line.templates = value();
            if (!line.templates || line.templates->empty())
                return std::string{"--templates needs a file of label templates"};
        } else if (argument == "--header-lines") {
            // This branch has to stay ahead of the next one, which would answer with the plain
            // message for unknown options.
            return std::string{
                "--header-lines goes with quilby-render: quilby-labels prints without pages, "
                "so no header lines come between its labels"};
        } else if (argument.size() > 1 && argument[0] == '-') {
            // A "-" alone does not come here, since the test asks for more than one character; it
            // counts as a plain word. "--" has no special meaning and is refused like any unknown
            // option.
            return std::string{"there is no option " + argument};
        } else if (line.command.empty()) {
            // The first plain word is the command and those after it are operands, wherever
            // options stand between them.
            line.command = argument;
        } else {
            line.operands.push_back(argument);
        }
    }
    return std::nullopt;
}

// Expects a line that parse_command_line has filled, the command's name, and the number of
// operands it takes, 0 or 1 as the messages are worded. The tests run in order and the first that
// fails gives the message; later ones lean on what earlier ones have ruled out. Whether the name
// is a command at all is not decided here.
std::optional<std::string> misuse(const std::string& name, std::size_t operands,
                                  const command_line& line) {
    if (line.operands.size() != operands)
        return operands == 0 ? name + " takes no database" : name + " needs one DATABASE";
    // True when exactly one of the two was given: both and neither make the sides equal.
    const bool one_format = line.csv.has_value() != line.vcard.has_value();
    const bool orders = name == "sort" || name == "dedupe";
    if ((name == "list" || name == "print" || orders) && (line.csv || line.vcard || line.map))
        return name + " takes no --csv, --vcard or --map";
    // Comes before the test that refuses --by elsewhere, so sort is past this point only with
    // fields.
    if (name == "sort" && !line.by) return "sort needs --by FIELDS";
    if (line.by && !orders) return "--by goes with sort and dedupe";
    if ((line.numeric || line.reverse) && name != "sort")
        return "--numeric and --reverse go with sort";
    if (line.dry_run && name != "dedupe") return "--dry-run goes with dedupe";
    if (line.copies_field && name != "print") return "--copies-field goes with print";
    if (line.sheet && name != "print") return "--sheet goes with print";
    // A sheet here already means the command is print, because the line above turned it away from
    // the others. What is left to catch is print without --sheet, and other commands given these
    // options.
    if (!line.sheet && (line.start || line.pdf || line.print_sheets))
        return "--start, --pdf and --print go with print --sheet";
    if (!line.sheet && (line.outlines || line.templates))
        return "--outlines and --templates go with print --sheet";
    // The two sides are equal when both outputs were asked for (true and true) or neither was
    // (false and false), so one test refuses both cases.
    if (line.sheet && line.pdf.has_value() == line.print_sheets)
        return "print --sheet needs --pdf FILE or --print (one of them)";
    // Asking for --print is enough: without a sheet it was refused above, so a line that has it
    // here has --sheet too.
    if (line.destination && !line.print_sheets) return "-d goes with print --sheet --print";
    // Only import and export are left to check, as the other commands were refused both formats
    // near the top.
    if ((name == "import" || name == "export") && !one_format)
        return name + " needs --csv or --vcard (one of them)";
    if (line.map && name != "import") return "--map goes with import";
    // An import has exactly one format by now, so having no --csv means it reads a vCard file,
    // which has no columns to separate.
    if (line.delimiter && (name != "import" || !line.csv))
        return "--delimiter goes with import --csv";
    if (line.encoding && name != "import") return "--encoding goes with import";
    // The counterpart of the --delimiter rule: a CSV import has no cards to choose an address
    // from.
    if (line.address && (name != "import" || !line.vcard))
        return "--address goes with import --vcard";
    return std::nullopt;
}

}  // namespace labels_tool
