#pragma once
// A closed terminal, a quit key and a polite kill all leave through the game's normal exit, which
// saves: the signals only ask the run loop to stop. Installed first thing in main, so a signal that
// comes while the game is still starting is kept for the loop rather than ending the process
// unsaved; a hang-up that was being ignored when the game started (nohup) stays ignored.

void InstallStopSignals();
bool StopRequested();
