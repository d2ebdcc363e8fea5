#pragma once
// The mouse settings of the run: the mode handed to the kit at start-up and the movement
// ratio handed to its mouse_sensitivity.

namespace shell {

struct mouse_ratio {
    int horizontal = 10;
    int vertical = 20;
};

struct mouse_settings {
    int mouse_mode = 3;
    mouse_ratio mouse_speed{};
};

}  // namespace shell
