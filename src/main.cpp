/*
 * Hands the arguments after the program name to StartUp, then runs the game loop.
 */
#include "driver/game_loop.h"
#include "driver/startup.h"

int main(int argc, char** argv) {
    StartUp(Words(argv + 1, argv + argc));
    RunGameLoop();
}
