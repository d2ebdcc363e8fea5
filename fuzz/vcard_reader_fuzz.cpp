// Feeds arbitrary bytes to the vCard reader and the labels it makes: cards come in order of
// their lines, every card gives a label for each of its addresses, every label made from a
// card, written as a vCard, reads back as the same label (without the blanks that end its
// fields), and the text handed on in small pieces, holding only the properties a label reads
// as the import does, gives the same cards with only those properties, the same counts and
// the same fault.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "companion_locale.h"
#include "core/label_record_layout.h"
#include "fuzz_check.h"
#include "labels_tool/label_building.h"
#include "labels_tool/vcard_labels.h"
#include "labels_tool/vcard_reader.h"

namespace {

bool same_label(const core::label_record& a, const core::label_record& b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// The label without the blanks that end its fields, as its export writes it.
core::label_record without_trailing_blanks(core::label_record label) {
    for (std::span<char> field : core::label_fields(label)) {
        std::size_t end = std::size_t(std::find(field.begin(), field.end(), '\0') - field.begin());
        while (end > 0 && field[end - 1] == ' ')
            field[--end] = '\0';
    }
    if (label.copies[0] == '\0') std::copy_n("01", 2, label.copies);  // as for any new label
    return label;
}

// The one label a vCard written for `label` gives: the label without its trailing blanks.
void require_read_back(const core::label_record& label) {
    const std::string card = labels_tool::vcard_of_label(label);
    int cards = 0;
    labels_tool::vcard_reading reading;
    const auto failure = labels_tool::read_vcards(
        card,
        [&](const labels_tool::vcard& read, std::size_t) {
            ++cards;
            labels_tool::import_summary summary;
            const labels_tool::card_labels made = labels_tool::card_sources(read, {});
            require(!made.fault && made.labels.size() == 1);
            const auto again = labels_tool::build_label(made.labels.front(), summary);
            require(again && same_label(*again, without_trailing_blanks(label)));
            return true;
        },
        reading);
    require(!failure && cards == 1 && reading.foreign_components == 0 &&
            reading.lines_passed_over == 0);
}

// The text handed on in pieces of `size` bytes, as an import's input comes a block at a time.
labels_tool::text_feed pieces_of(std::string_view text, std::size_t size) {
    return [text, size, at = std::size_t(0)](std::string& buffer) mutable {
        if (at >= text.size()) return false;
        buffer.append(text.substr(at, size));
        at += size;
        return true;
    };
}

using name_test = std::function<bool(const std::string&)>;

// Every card read holding the properties `holds` keeps (all when it is unset), with those
// `shown` names: their lines, names, parameters and values; then the counts and the fault.
std::string cards_of(const labels_tool::text_feed& more, const name_test& holds,
                     const name_test& shown) {
    std::string cards;
    labels_tool::vcard_reading reading;
    reading.holds = holds;
    const auto failure = labels_tool::read_vcards(
        more,
        [&](const labels_tool::vcard& card, std::size_t) {
            cards += "card " + std::to_string(card.line) + "\n";
            for (const labels_tool::vcard_property& property : card.properties) {
                if (!shown(property.name)) continue;
                cards += std::to_string(property.line) + " " + property.name;
                for (const labels_tool::vcard_parameter& parameter : property.parameters)
                    cards += ";" + parameter.name + "=" + parameter.value;
                cards += ":" + property.value + (property.undecodable ? " undecodable\n" : "\n");
            }
            return true;
        },
        reading);
    cards += std::to_string(reading.foreign_components) + " " +
             std::to_string(reading.lines_passed_over);
    if (failure) cards += " line " + std::to_string(failure->line) + ": " + failure->reason;
    return cards;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    long last_line = 0;
    labels_tool::vcard_reading reading;
    const labels_tool::card_options every_address{labels_tool::address_choice::all, nullptr};
    labels_tool::read_vcards(
        text,
        [&](const labels_tool::vcard& card, std::size_t read) {
            require(card.line > last_line && read <= text.size());
            last_line = card.line;
            const labels_tool::card_labels made = labels_tool::card_sources(card, every_address);
            require(made.fault || !made.labels.empty());
            for (const labels_tool::label_source& source : made.labels) {
                labels_tool::import_summary summary;
                const auto label = labels_tool::build_label(source, summary);
                if (label && !labels_tool::is_blank(*label)) require_read_back(*label);
            }
            return true;
        },
        reading);
    // Read in pieces, holding only what a label reads, the text gives the same cards; a text
    // this short holds no property that runs on past the most a held one may hold.
    if (size <= labels_tool::longest_vcard_property) {
        const auto read_by_labels = [&](const std::string& name) {
            return labels_tool::card_reads_property(name, every_address);
        };
        const std::size_t piece = 1 + (size > 0 ? data[0] % 13 : 0);
        require(cards_of(pieces_of(text, piece), read_by_labels, read_by_labels) ==
                cards_of(labels_tool::whole_text_feed(text), {}, read_by_labels));
    }
    return 0;
}
