// The command language. Every line comes through here, whether it was typed, sent by a GUI, given
// as an argument or read from a file. A handler may run further lines.
#pragma once

#include <string_view>

#include "driver/command_line.h"

// Lines are offered to the EPD toolkit's commands only from the second reading of the rc file on.
inline bool epd_glue_enabled = false;

CommandResult ExecuteCommand(std::string_view line);

// A line for the system's command shell, which the interpreter runs outside xboard mode. Files that
// others may have written are read as data, and refuse such lines.
inline bool IsShellLine(std::string_view line) {
    return line.starts_with('!');
}

// A line that goes to the EPD toolkit's commands, which are offered every line before the engine's
// own.
bool IsEpdToolkitLine(std::string_view line);

// The name of the command that the line would run; empty for a comment, a shell line, a FEN or a
// move.
std::string_view CommandNameOf(std::string_view line);
