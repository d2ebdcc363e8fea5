#pragma once
// The print Engine menu: where printed output goes (the printer port, or the spool file fed by
// the Background engine or handed to the system's spooler) and the Background engine's speed.

namespace printing {

// Sets the engine and shows its name in the info window. A job already spooled stays there.
void choose_engine(int engine);
// Lets the user pick the Background speed 1-4 from a list; rewrites the menu item's text.
void choose_speed();

}  // namespace printing
