#include "labels_tool/character_set.h"

#include <iconv.h>

#include <cerrno>
#include <clocale>
#include <memory>

namespace labels_tool {

namespace {

constexpr char utf8_name[] = "UTF-8";
constexpr char cp437_name[] = "IBM437";
constexpr char cp437_transliterated[] = "IBM437//TRANSLIT";
constexpr char unknown_character = '?';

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
        out.append(buffer, to - buffer);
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

}  // namespace

void use_transliterating_locale() {
    // The C locale transliterates almost nothing; C.UTF-8 knows the accented letters.
    if (!std::setlocale(LC_CTYPE, "C.UTF-8")) std::setlocale(LC_CTYPE, "");
}

std::optional<cp437_text> utf8_to_cp437(std::string_view utf8) {
    static const converter exact = open_converter(cp437_name, utf8_name);
    static const converter transliterating = open_converter(cp437_transliterated, utf8_name);
    if (!exact || !transliterating) return std::nullopt;
    cp437_text result;
    result.bytes.reserve(utf8.size());
    // One character at a time, so that each one iconv cannot give exactly is counted once.
    for (std::size_t at = 0; at < utf8.size();) {
        if (static_cast<unsigned char>(utf8[at]) < 0x80) {
            result.bytes += utf8[at++];
            continue;
        }
        const std::size_t length = utf8_sequence_length(utf8.substr(at));
        if (length == 0) return std::nullopt;
        const std::string_view character = utf8.substr(at, length);
        at += length;
        std::string converted;
        if (convert(exact.get(), character, converted,
                    [](std::string_view, std::string&) { return std::size_t(0); })) {
            result.bytes += converted;
            continue;
        }
        converted.clear();
        ++result.replaced;
        const bool transliterated =
            convert(transliterating.get(), character, converted,
                    [](std::string_view, std::string&) { return std::size_t(0); });
        result.bytes +=
            transliterated && !converted.empty() ? converted : std::string(1, unknown_character);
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
    if (!convert(cd.get(), text, out,
                 [](std::string_view, std::string&) { return std::size_t(0); }))
        return std::nullopt;
    return out;
}

}  // namespace labels_tool
