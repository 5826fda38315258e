// The EPD toolkit's commands, the "epd" words. Their lines are offered to them before the engine's
// own vocabulary, so a name of theirs hides any command of the engine.
#pragma once

#include <string_view>

// Starts the toolkit, once, before the books and the game files are opened.
void EPDInitKit();

// Is the line's first word, between white space only, one of the toolkit's command names?
bool EPDGlueIsCommand(std::string_view line);

// Runs a line that EPDGlueIsCommand accepted, while the engine is idle. A failure has been
// reported.
bool EPDGlueCommand(std::string_view line);
