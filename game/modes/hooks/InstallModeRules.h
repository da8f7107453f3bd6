#pragma once
// Joins the rules of Modes 10 and 11 to the stage: the stage's mode hooks go to M10_Manager
// and M11_Manager, and the autoplay bot learns both modes. Program wiring, kept across
// process-state resets; calling it again changes nothing.

void InstallModeRules();
