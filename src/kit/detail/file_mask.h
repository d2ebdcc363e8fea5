#pragma once
// DOS-style file masks such as "*.*", "*.TXT", "*." or "REPORT??.DOC", matched against file
// names of any bytes.
//
// A mask with a dot is a name part and an extension part, split at its last dot; a file name
// is split the same way at its last dot after its first character (so ".profile" has no
// extension), and both parts must match. A mask without a dot is matched against the whole
// name. In each part "*" matches any run of characters (none included) and "?" exactly one;
// trailing blanks of a mask part do not count, so "*." and "*.   " both match only names
// without an extension, and "*.*" matches every name. Letters are compared ignoring case
// (ASCII letters only; other bytes must be equal), as DOS did.
#include <string>
#include <string_view>

namespace kit {

struct file_mask {
    std::string name_part;
    std::string extension_part;
    bool has_extension_part = false;
};

// Reads a mask; an empty or all-blank mask is "*.*".
file_mask parse_file_mask(std::string_view text);
// The mask as text again, trailing blanks of its parts dropped ("*.TX " -> "*.TX").
std::string file_mask_text(const file_mask& mask);
bool file_mask_matches(const file_mask& mask, std::string_view file_name);

}  // namespace kit
