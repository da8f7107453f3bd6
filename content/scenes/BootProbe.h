#pragma once
// Reports the scene it sits in once it starts, and how many frames and seconds have run when
// the scene goes; a quick sign of life in the log of a headless run.

#include "engine/core/Component.h"

namespace content {

class BootProbe : public engine::Component {
public:
    void OnStart() override;
    void OnDestroy() override;
};

}  // namespace content
