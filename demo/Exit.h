#pragma once
// The buttons of the game-over screen and of the garage: quit, run the road again ("Game"),
// or take the blood-stained car texture to the garage ("scene").

#include "engine/core/Component.h"

class Exit : public engine::Component {
public:
    static constexpr const char* kRoadRunScene = "Game";
    static constexpr const char* kGarageScene = "scene";

    void ExitGame();
    void RetryGame();
    void Garage();

    template <class Table>
    static void DescribeMethods(Table& t) {
        t.Add("ExitGame", &Exit::ExitGame);
        t.Add("RetryGame", &Exit::RetryGame);
        t.Add("Garage", &Exit::Garage);
    }
};
