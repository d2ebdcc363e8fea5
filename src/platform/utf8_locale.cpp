/*
 * Sets LC_CTYPE from the environment, asks the C library which codeset is then in force, and tries
 * C.UTF-8 when the first attempt fails.
 */
#include "platform/utf8_locale.h"

#include <langinfo.h>

#include <clocale>
#include <cstring>

namespace platform {

namespace {

bool characters_are_utf8() {
    const char* codeset = nl_langinfo(CODESET);
    return codeset && (std::strcmp(codeset, "UTF-8") == 0 || std::strcmp(codeset, "utf8") == 0);
}

}  // namespace

bool use_utf8_characters() {
    if (std::setlocale(LC_CTYPE, "") && characters_are_utf8()) return true;
    return std::setlocale(LC_CTYPE, "C.UTF-8") && characters_are_utf8();
}

}  // namespace platform
