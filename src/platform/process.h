// The engine as a process: its surroundings and the programs it starts.
#pragma once

#include <string>
#include <string_view>

// Makes the standard streams untranslated and a failed write an error instead of a fatal signal.
void PrepareProcess();

// Has the reader of standard output gone, as a GUI does that dies? False where nobody can tell.
bool StandardOutputIsGone();

// Some GUIs send an interrupt with every move.
void IgnoreInterruptSignal();

unsigned ProcessId();

void RunShellCommand(const std::string& command);

// Hands the words to the speech program, if there is one. They never pass through a shell.
void Speak(std::string_view words);
