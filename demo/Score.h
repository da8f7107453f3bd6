#pragma once
// Shows the road run's score on the label of its object.

#include "engine/core/Component.h"

class Score : public engine::Component {
public:
    void OnUpdate() override;
};
