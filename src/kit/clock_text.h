#pragma once
// Today's date and the time of day as text. The text lives in a kit buffer that the next call
// overwrites.
namespace kit {

const char* date_string(int format);
const char* time_string(int format);

}  // namespace kit
