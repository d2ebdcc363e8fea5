#include "labels_tool/character_set.h"

#include <iconv.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <clocale>
#include <memory>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "labels_tool/latin_reading.h"

namespace labels_tool {

namespace {

constexpr char utf8_name[] = "UTF-8";
constexpr char cp437_name[] = "IBM437";
constexpr char cp437_transliterated[] = "IBM437//TRANSLIT";
constexpr char unknown_character = '?';
constexpr char utf16_name[] = "UTF-16";  // iconv reads the byte order mark
constexpr std::string_view utf16_marks[] = {"\xFF\xFE", "\xFE\xFF"};

struct converter_closer {
    void operator()(iconv_t cd) const { iconv_close(cd); }
};
using converter = std::unique_ptr<std::remove_pointer_t<iconv_t>, converter_closer>;

converter open_converter(const char* to, const char* from) {
    iconv_t cd = iconv_open(to, from);
    return converter(cd == reinterpret_cast<iconv_t>(-1) ? nullptr : cd);
}

// The length of the valid UTF-8 sequence at the start of `text`, or 0 when it is not one.
std::size_t utf8_sequence_length(std::string_view text) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    std::size_t length = lead < 0x80                   ? 1
                         : lead >= 0xC2 && lead < 0xE0 ? 2
                         : lead >= 0xE0 && lead < 0xF0 ? 3
                         : lead >= 0xF0 && lead < 0xF5 ? 4
                                                       : 0;
    if (length == 0 || text.size() < length) return 0;
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80) return 0;
    }
    // Overlong forms, surrogates and code points past U+10FFFF.
    if (length == 3 && lead == 0xE0 && byte(1) < 0xA0) return 0;
    if (length == 3 && lead == 0xED && byte(1) >= 0xA0) return 0;
    if (length == 4 && lead == 0xF0 && byte(1) < 0x90) return 0;
    if (length == 4 && lead == 0xF4 && byte(1) >= 0x90) return 0;
    return length;
}

// The code point of a valid UTF-8 sequence of `length` bytes.
char32_t code_point(std::string_view sequence) {
    const auto byte = [&](std::size_t i) {
        return char32_t(static_cast<unsigned char>(sequence[i]));
    };
    if (sequence.size() == 1) return byte(0);
    static constexpr char32_t lead_bits[] = {0, 0, 0x1F, 0x0F, 0x07};
    char32_t cp = byte(0) & lead_bits[sequence.size()];
    for (std::size_t i = 1; i < sequence.size(); ++i)
        cp = (cp << 6) | (byte(i) & 0x3F);
    return cp;
}

// Runs the whole text through `cd`. A sequence iconv refuses is handed to `refused`, which
// tells how many input bytes to pass over (0 ends the conversion as failed) and may add to the
// output.
template <typename Refused>
bool convert(iconv_t cd, std::string_view text, std::string& out, Refused refused) {
    iconv(cd, nullptr, nullptr, nullptr, nullptr);  // a failure before may have left a state
    char* in = const_cast<char*>(text.data());
    std::size_t in_left = text.size();
    char buffer[4096];
    while (true) {
        char* to = buffer;
        std::size_t to_left = sizeof buffer;
        const std::size_t result = in_left == 0 ? iconv(cd, nullptr, nullptr, &to, &to_left)
                                                : iconv(cd, &in, &in_left, &to, &to_left);
        const int error = result == static_cast<std::size_t>(-1) ? errno : 0;
        out.append(buffer, std::size_t(to - buffer));
        if (error == E2BIG) continue;
        if (error == EILSEQ || error == EINVAL) {
            const std::size_t skip = refused(std::string_view(in, in_left), out);
            if (skip == 0) return false;
            in += skip;
            in_left -= skip;
            continue;
        }
        if (error != 0) return false;
        if (in_left == 0) return true;
    }
}

// A refusal of iconv's ends the conversion.
std::size_t refuse(std::string_view, std::string&) {
    return 0;
}

// Code page 437's byte for each character it holds, from iconv's table of the code page.
const std::unordered_map<char32_t, char>& cp437_bytes() {
    static const std::unordered_map<char32_t, char> bytes = [] {
        std::unordered_map<char32_t, char> table;
        const converter cd = open_converter(utf8_name, cp437_name);
        for (int byte = 0; byte < 0x100; ++byte) {
            const char ch = static_cast<char>(byte);
            std::string utf8;
            if (byte < 0x80) {
                table.emplace(char32_t(byte), ch);
            } else if (cd && convert(cd.get(), std::string_view(&ch, 1), utf8, refuse) &&
                       utf8_sequence_length(utf8) == utf8.size() && !utf8.empty()) {
                table.emplace(code_point(utf8), ch);
            }
        }
        return table;
    }();
    return bytes;
}

std::optional<char> cp437_byte(char32_t ch) {
    const auto& table = cp437_bytes();
    const auto found = table.find(ch);
    if (found == table.end()) return std::nullopt;
    return found->second;
}

struct decoded_character {
    char32_t ch;
    std::string_view utf8;
    bool read_in_latin = false;  // no code page 437 form, or in a word of one without
};

std::optional<std::vector<decoded_character>> decoded(std::string_view utf8) {
    std::vector<decoded_character> characters;
    characters.reserve(utf8.size());
    for (std::size_t at = 0; at < utf8.size();) {
        const std::size_t length = utf8_sequence_length(utf8.substr(at));
        if (length == 0) return std::nullopt;
        const std::string_view sequence = utf8.substr(at, length);
        characters.push_back({code_point(sequence), sequence});
        at += length;
    }
    return characters;
}

// Marks what is read in Latin: each character code page 437 lacks, and in a word that holds
// one, every letter of another script too, so that a Greek word is spelt all in Latin letters
// rather than keeping the few Greek letters code page 437 has.
void mark_latin_readings(std::vector<decoded_character>& characters) {
    for (decoded_character& c : characters)
        c.read_in_latin = !cp437_byte(c.ch);
    for (std::size_t start = 0; start < characters.size();) {
        std::size_t end = start;
        bool lacking = false;
        while (end < characters.size() && is_word_part(characters[end].ch))
            lacking = characters[end++].read_in_latin || lacking;
        for (std::size_t i = start; lacking && i < end; ++i) {
            if (is_other_script_letter(characters[i].ch)) characters[i].read_in_latin = true;
        }
        start = end == start ? end + 1 : end;
    }
}

// What iconv's transliteration gives a character that has no Latin letters (a sign such as
// the euro's spelt out: "EUR"), or nothing.
std::optional<std::string> spelt_out(std::string_view character) {
    static const converter transliterating = open_converter(cp437_transliterated, utf8_name);
    std::string out;
    if (!transliterating || !convert(transliterating.get(), character, out, refuse) ||
        out.empty() || out.find(unknown_character) != std::string::npos)
        return std::nullopt;
    return out;
}

// Appends the code page 437 form of a run's Latin reading; "?" for what has none.
void append_reading(std::string_view run, cp437_text& result) {
    const std::string reading = latin_reading(run);
    const std::optional<std::vector<decoded_character>> characters = decoded(reading);
    if (!characters) return;
    for (const decoded_character& c : *characters) {
        if (const std::optional<char> byte = cp437_byte(c.ch)) {
            result.bytes += *byte;
        } else if (const std::optional<std::string> spelt = spelt_out(c.utf8)) {
            result.bytes += *spelt;
        } else {
            result.bytes += unknown_character;
            ++result.unreadable;
        }
    }
}

}  // namespace

void use_transliterating_locale() {
    // The C locale transliterates almost nothing; C.UTF-8 knows the signs.
    if (!std::setlocale(LC_CTYPE, "C.UTF-8")) std::setlocale(LC_CTYPE, "");
}

std::optional<cp437_text> utf8_to_cp437(std::string_view utf8) {
    cp437_text result;
    const bool ascii = std::all_of(utf8.begin(), utf8.end(),
                                   [](char ch) { return static_cast<unsigned char>(ch) < 0x80; });
    if (ascii) {
        result.bytes = utf8;
        return result;
    }
    if (invalid_utf8_at(utf8)) return std::nullopt;
    const std::string text = composed(utf8);
    std::optional<std::vector<decoded_character>> characters = decoded(text);
    if (!characters) return std::nullopt;
    mark_latin_readings(*characters);
    result.bytes.reserve(text.size());
    for (std::size_t i = 0; i < characters->size();) {
        const decoded_character& c = (*characters)[i];
        if (!c.read_in_latin) {
            result.bytes += *cp437_byte(c.ch);
            ++i;
            continue;
        }
        std::size_t end = i;
        while (end < characters->size() && (*characters)[end].read_in_latin)
            ++end;
        const char* first = c.utf8.data();
        const decoded_character& last = (*characters)[end - 1];
        append_reading(
            std::string_view(first, std::size_t(last.utf8.data() + last.utf8.size() - first)),
            result);
        result.replaced += int(end - i);
        i = end;
    }
    return result;
}

std::string cp437_to_utf8(std::string_view cp437) {
    static const converter cd = open_converter(utf8_name, cp437_name);
    std::string out;
    if (!cd) return out;
    convert(cd.get(), cp437, out, [](std::string_view, std::string& to) {
        to += unknown_character;
        return std::size_t(1);
    });
    return out;
}

std::optional<std::string> to_utf8(std::string_view text, const std::string& charset) {
    const converter cd = open_converter(utf8_name, charset.c_str());
    if (!cd) return std::nullopt;
    std::string out;
    if (!convert(cd.get(), text, out, refuse)) return std::nullopt;
    return out;
}

utf8_conversion::~utf8_conversion() {
    if (cd_) iconv_close(static_cast<iconv_t>(cd_));
}

bool utf8_conversion::open(const std::string& encoding) {
    iconv_t cd = iconv_open(utf8_name, encoding.c_str());
    if (cd == reinterpret_cast<iconv_t>(-1)) return false;
    cd_ = cd;
    return true;
}

bool utf8_conversion::convert(std::string_view block, bool last, std::string& out) {
    std::string joined;
    if (!held_.empty()) {
        joined = held_ + std::string(block);
        block = joined;
    }
    held_.clear();
    char* in = const_cast<char*>(block.data());
    std::size_t in_left = block.size();
    char buffer[4096];
    while (true) {
        char* to = buffer;
        std::size_t to_left = sizeof buffer;
        // With the input used up, the last block ends any shift state of the set.
        const std::size_t result =
            in_left == 0
                ? (last ? iconv(static_cast<iconv_t>(cd_), nullptr, nullptr, &to, &to_left) : 0)
                : iconv(static_cast<iconv_t>(cd_), &in, &in_left, &to, &to_left);
        const int error = result == static_cast<std::size_t>(-1) ? errno : 0;
        out.append(buffer, std::size_t(to - buffer));
        if (error == E2BIG) continue;
        if (error == EINVAL && !last) {
            held_.assign(in, in_left);  // a character the next block finishes
            return true;
        }
        if (error != 0) return false;
        if (in_left == 0) return true;
    }
}

std::size_t whole_characters_length(std::string_view text) {
    // A cut character is its lead byte and fewer continuation bytes than it asks for.
    for (std::size_t back = 1; back <= 3 && back <= text.size(); ++back) {
        const auto byte = static_cast<unsigned char>(text[text.size() - back]);
        if ((byte & 0xC0) == 0x80) continue;  // a continuation byte: look further back
        const std::size_t wanted = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC0 ? 2 : 1;
        return wanted > back ? text.size() - back : text.size();
    }
    return text.size();
}

std::optional<std::size_t> invalid_utf8_at(std::string_view text) {
    for (std::size_t at = 0; at < text.size();) {
        if (static_cast<unsigned char>(text[at]) < 0x80) {
            ++at;
            continue;
        }
        const std::size_t length = utf8_sequence_length(text.substr(at));
        if (length == 0) return at;
        at += length;
    }
    return std::nullopt;
}

std::optional<std::string> utf16_by_its_mark(std::string_view text) {
    for (std::string_view mark : utf16_marks) {
        if (text.starts_with(mark)) return std::string(utf16_name);
    }
    return std::nullopt;
}

}  // namespace labels_tool
