// The directories of the books, the log files and the tablebases. They are meant for the command
// line and the rc file, which run them before any file is opened.
#pragma once

#include "driver/command_line.h"

void SetBookPath(const CommandLine& command);
void SetLogPath(const CommandLine& command);
void SetTablebasePath(const CommandLine& command);
