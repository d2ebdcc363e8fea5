#pragma once
// The fuzz targets of the companion's readers start as the companion does.
#include "labels_tool/character_set.h"

// Transliteration follows the locale, as in the companion.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    labels_tool::use_transliterating_locale();
    return 0;
}
