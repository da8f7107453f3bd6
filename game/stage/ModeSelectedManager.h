#pragma once
// The menu's mode and level choice. Its methods are bound to the menu's mode and level
// buttons; Play commits the choice: the mode and level are stored ("CurrentModeType",
// "CurrentModeLevel"), become the stage manager's class-level CurrentMode and Level, and the
// Mode 11 level (which clamps to its four levels and stores that under "CurrentModeLevel")
// and car index (0) are set. Play does not change scenes: the garage's play action does.
//
// Play without a chosen mode throws ModeNotChosen ("CurrentMode is NULL") and changes
// nothing; a button binding that calls it gets that logged as an error.

#include <stdexcept>

#include "engine/core/Component.h"
#include "game/stage/GameContentModeEnum.h"

/// The error Play raises when no mode is chosen.
class ModeNotChosen : public std::logic_error {
public:
    ModeNotChosen() : std::logic_error("CurrentMode is NULL") {}
};

class ModeSelectedManager : public engine::Component {
public:
    GameContentModeEnum currentMode = GameContentModeEnum::Default;  ///< chosen by the player
    int level = 0;                                                   ///< zero-based level chosen

    void SelectedCurrentMode(int _mode);
    void SelectedCurrentLevel(int _level);
    void DeselectedMode();
    /// Commits the choice (see the class comment); throws ModeNotChosen without a mode.
    void Play();

    template <class Table>
    static void DescribeMethods(Table& t) {
        t.Add("SelectedCurrentMode", &ModeSelectedManager::SelectedCurrentMode);
        t.Add("SelectedCurrentLevel", &ModeSelectedManager::SelectedCurrentLevel);
        t.Add("DeselectedMode", &ModeSelectedManager::DeselectedMode);
        t.Add("Play", &ModeSelectedManager::Play);
    }
};
