// The words of the xboard protocol, and the settings that a GUI or a player changes with them.
#pragma once

#include "driver/command_line.h"

inline bool xboard_features_sent = false;  // "feature done=1" has gone out

// Answers the pings that came while the engine searched for its move, in the order they came.
void AnswerPings();

void EnterXboardMode();

// Through the interface program that relays a chess server's lines.
void GreetChessServer();
void AnnounceFeatures(const CommandLine& command);
void ReportRejectedFeature(const CommandLine& command);
void Ping(const CommandLine& command);
void PostThinking();
void StopPosting();
CommandResult PrintIdleStatus();
void GiveHint();
CommandResult ShowBookMove();
void DisablePondering();
void EnablePondering();
void SetPonder(const CommandLine& command);
void PlayOther();
void PlayComputer();
void SetFlag(const CommandLine& command);
CommandResult SetVariant(const CommandLine& command);
void SetWild(const CommandLine& command);
