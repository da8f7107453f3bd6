#pragma once
// Progress of an asynchronous scene load: Progress() climbs over several frames to 0.9,
// then the scene switches at the end of a frame and the operation is done (Progress 1).

namespace engine {

class AsyncOperation {
public:
    float Progress() const { return progress_; }
    bool IsDone() const { return done_; }
    /// While false the load stops at 0.9 and waits.
    bool allowSceneActivation = true;

private:
    friend class Engine;
    float progress_ = 0.0f;
    bool done_ = false;
};

}  // namespace engine
