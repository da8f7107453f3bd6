#pragma once
// Plays one music clip on a loop through the audio manager while its scene lives: it starts
// when the scene's objects first update and stops when the scene goes, since the manager
// itself survives scene loads (so the menu's loop would otherwise go on under the stage's).

#include <string>

#include "engine/core/Component.h"

namespace ZEM::Audio {

class SceneMusic final : public engine::Component {
public:
    std::string clip;  ///< the music clip's name, as PlayBgm takes it

    void OnStart() override;
    void OnDestroy() override;
};

}  // namespace ZEM::Audio
