/*
 * Wraps ICU for callers that hold UTF-8: a text is converted to UTF-16, normalized or
 * transliterated there, and converted back, while the two character tests look up Unicode
 * properties directly. When ICU reports a failure, the text functions return their input
 * unchanged, so callers see no error.
 */
#include "labels_tool/latin_reading.h"

#include <unicode/normalizer2.h>
#include <unicode/translit.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/uscript.h>

#include <memory>

namespace labels_tool {

namespace {

// Any script to Latin, then the Latin letters' accents and ligatures to ASCII.
constexpr char latin_transform[] = "Any-Latin; Latin-ASCII";

icu::UnicodeString unicode_of(std::string_view utf8) {
    return icu::UnicodeString::fromUTF8(icu::StringPiece(utf8.data(), int32_t(utf8.size())));
}

std::string utf8_of(const icu::UnicodeString& text) {
    std::string out;
    text.toUTF8String(out);
    return out;
}

}  // namespace

std::string composed(std::string_view utf8) {
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* nfc = icu::Normalizer2::getNFCInstance(status);
    if (U_FAILURE(status)) return std::string(utf8);
    const icu::UnicodeString text = nfc->normalize(unicode_of(utf8), status);
    return U_FAILURE(status) ? std::string(utf8) : utf8_of(text);
}

bool is_word_part(char32_t ch) {
    const auto c = UChar32(ch);
    // Marks are tested by general category as well, because accents such as U+0301 are not
    // Alphabetic.
    return u_hasBinaryProperty(c, UCHAR_ALPHABETIC) || (U_GET_GC_MASK(c) & U_GC_M_MASK) != 0;
}

bool is_other_script_letter(char32_t ch) {
    const auto c = UChar32(ch);
    if (!u_hasBinaryProperty(c, UCHAR_ALPHABETIC)) return false;
    UErrorCode status = U_ZERO_ERROR;
    const UScriptCode script = uscript_getScript(c, &status);
    // Characters shared between scripts are Common or Inherited, so they do not count as another
    // script's letters.
    return U_SUCCESS(status) && script != USCRIPT_LATIN && script != USCRIPT_COMMON &&
           script != USCRIPT_INHERITED;
}

std::string latin_reading(std::string_view utf8) {
    // Built on the first call and reused, as creating a transliterator is costly; a failure is
    // kept as null and not tried again.
    static const std::unique_ptr<icu::Transliterator> to_latin = [] {
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<icu::Transliterator> made(icu::Transliterator::createInstance(
            icu::UnicodeString::fromUTF8(latin_transform), UTRANS_FORWARD, status));
        return U_SUCCESS(status) ? std::move(made) : nullptr;
    }();
    if (!to_latin) return std::string(utf8);
    icu::UnicodeString text = unicode_of(utf8);
    to_latin->transliterate(text);
    return utf8_of(text);
}

}  // namespace labels_tool
