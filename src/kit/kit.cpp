/*
 * Holds the kit's one shared state object, which kit_start resets and the rest of the kit reaches
 * through detail::state().
 */
#include "kit/kit.h"

#include <cstdio>

#include "kit/detail/kit_state.h"
#include "kit/detail/quiet_services.h"

namespace kit {

namespace detail {

kit_state& state() {
    static kit_state the_state;
    return the_state;
}

std::string format_text(const char* format, va_list args) {
    // Longer results are cut to 255 characters plus the NUL.
    char text[256];
    std::vsnprintf(text, sizeof text, format, args);
    return text;
}

}  // namespace detail

void kit_start(const platform::services& services) {
    detail::kit_state& st = detail::state();
    st = detail::kit_state{};
    st.services = detail::with_quiet_defaults(services);
    st.keyboard = std::make_unique<platform::keyboard>(*st.services.input);
    detail::reset_menus();
    // The form being built lives outside kit_state, so resetting that leaves it untouched.
    detail::reset_forms();
}

const platform::services& kit_services() {
    return detail::state().services;
}

int kit_status() {
    return detail::state().status;
}

void set_kit_status(int code) {
    detail::state().status = code;
}

}  // namespace kit
