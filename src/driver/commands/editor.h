// The board editor, which reads its own lines: a person's at the console, or a GUI's in its edit
// mode ("#", "Pe2", "c", ".").
#pragma once

// Edits the game position, and makes the result the position that the game begins with. A result
// that cannot arise is refused, and the game begins again from its own start.
void EditPosition();
