// The loop in which the main thread spends its life: read a line, and run it or play it.
#pragma once

[[noreturn]] void RunGameLoop();
