// The command language. Every line comes through here, whether it was typed, sent by a GUI, given
// as an argument or read from a file. A handler may run further lines.
#pragma once

#include <string_view>

#include "driver/command_line.h"

CommandResult ExecuteCommand(std::string_view line);
