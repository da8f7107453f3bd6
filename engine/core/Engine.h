#pragma once
// The engine instance: owns the scenes, the clocks, the dispatch lists, the routine
// scheduler, the delayed calls, the run-time assets and the plugged-in modules, and runs
// frames. One is current per process (tests make one per test; the game makes one).
// The frame order and every lifecycle rule are written down in engine/README.md.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/AsyncOperation.h"
#include "engine/core/DelayedCalls.h"
#include "engine/core/DispatchList.h"
#include "engine/core/EngineModule.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/RoutineScheduler.h"

namespace engine {

class Scene;
class SceneObject;
class Component;
class AssetStore;

/// Base of the per-engine lists and settings a subsystem keeps without being a module (what
/// the renderer draws, the canvases and graphics of the UI): made on first use through
/// Engine::Registry<T>() and destroyed with the engine, after its scenes and modules.
class EngineRegistry {
public:
    virtual ~EngineRegistry() = default;
};

/// One entry of the build list: a scene's name and the code that builds its objects.
struct SceneEntry {
    std::string name;
    std::function<void()> build;
};

struct EngineSettings {
    float fixedDeltaTime = 0.02f;         ///< seconds per physics step
    float maximumDeltaTime = 1.0f / 3.0f; ///< a longer frame is counted as this much game time
    int asyncLoadFrames = 4;              ///< frames an asynchronous load takes to reach 0.9
    int targetFrameRate = 60;             ///< what the application loop aims for
};

class Engine {
public:
    explicit Engine(EngineSettings settings = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    /// The current engine; aborts with a message when there is none.
    static Engine& Current();
    static Engine* CurrentOrNull();

    // ---- frame loop ----
    /// Runs one frame that took `realDeltaSeconds` of real time.
    void Tick(float realDeltaSeconds);
    /// Runs `count` frames of equal length.
    void RunFrames(int count, float realDeltaSeconds);
    int64_t FrameCount() const { return frameCount_; }
    const EngineSettings& Settings() const { return settings_; }
    /// Asks the application loop to stop after this frame (the quit hook also runs).
    void RequestQuit();
    bool QuitRequested() const { return quitRequested_; }

    // ---- clocks (Time reads these) ----
    double GameTimeExact() const { return inFixedStep_ ? fixedTime_ : time_; }
    double RealTimeExact() const { return realTime_; }
    double UnscaledTimeExact() const { return unscaledTime_; }
    double FixedTimeExact() const { return fixedTime_; }
    float DeltaTime() const { return inFixedStep_ ? settings_.fixedDeltaTime : deltaTime_; }
    float UnscaledDeltaTime() const { return unscaledDeltaTime_; }
    float FixedDeltaTime() const { return settings_.fixedDeltaTime; }
    void SetFixedDeltaTime(float seconds);
    float TimeScale() const { return timeScale_; }
    void SetTimeScale(float scale);
    bool InFixedStep() const { return inFixedStep_; }

    // ---- scenes ----
    void SetBuildList(std::vector<SceneEntry> scenes);
    int BuildListSize() const { return static_cast<int>(buildList_.size()); }
    /// Index of a scene in the build list by name, -1 when absent.
    int BuildIndexOf(std::string_view name) const;
    /// Loads a scene at the end of this frame; code after the call still runs in the old one.
    void LoadScene(int buildIndex);
    void LoadScene(std::string_view name);
    /// Loads over several frames; the returned operation reports progress.
    std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);
    std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name);
    /// Loads a scene now (used by the application to boot, and by tests).
    void LoadSceneNow(int buildIndex);
    Scene& ActiveScene() { return *active_; }
    /// The scene that holds objects kept across scene loads.
    Scene& SurvivorScene() { return *survivors_; }
    /// The active scene and the survivors, in that order.
    std::vector<Scene*> LoadedScenes();
    /// Moves a root object into the survivor scene. A non-root object is refused (logged).
    void KeepAcrossSceneLoads(SceneObject& object);

    /// Raised after a scene is built and its objects created and enabled.
    Event<Scene&> sceneLoaded;
    /// Raised once when quitting is requested.
    Event<> quitting;

    // ---- destruction ----
    /// Destroys at the end of this frame; the target stays live until then.
    void Destroy(Object& target);
    /// Destroys now, with every callback; for authoring tools and tests.
    void DestroyImmediate(Object& target);

    // ---- services ----
    RoutineScheduler& Routines() { return routines_; }
    DelayedCalls& Calls() { return calls_; }
    AssetStore& Assets() { return *assets_; }

    // ---- modules ----
    template <class T, class... A>
    T& AddModule(A&&... args) {
        auto m = std::make_unique<T>(std::forward<A>(args)...);
        T& ref = *m;
        modules_.push_back(std::move(m));
        return ref;
    }
    template <class T>
    T* GetModule() const {
        for (const auto& m : modules_)
            if (auto* t = dynamic_cast<T*>(m.get())) return t;
        return nullptr;
    }

    // ---- per-engine registries ----
    /// This engine's registry of type T (derived from EngineRegistry), made on first use.
    template <class T>
    T& Registry() {
        static_assert(std::is_base_of_v<EngineRegistry, T>);
        const size_t slot = RegistrySlot<T>();
        if (slot >= registries_.size()) registries_.resize(slot + 1);
        std::unique_ptr<EngineRegistry>& r = registries_[slot];
        if (!r) r = std::make_unique<T>();
        return static_cast<T&>(*r);
    }

    // ---- used by SceneObject and Component ----
    uint64_t NextObjectSerial() { return ++objectSerial_; }
    /// Where new root objects go: the scene being built during a load, else the active scene.
    Scene& SceneForNewObjects() { return building_ ? *building_ : *active_; }
    void RegisterCreated(Component& c);
    void UnregisterComponent(Component& c);
    void QueueStart(Component& c);

private:
    struct PendingLoad {
        int buildIndex = -1;
        std::shared_ptr<AsyncOperation> operation;  ///< set for an asynchronous load
        int framesLeft = 0;
    };

    void RunStarts();
    void RunFixedSteps();
    template <class F>
    void Dispatch(DispatchList& list, const char* hook, F&& call);
    void EndOfFrame();
    void FlushDestroyQueue();
    void ApplySceneLoad(int buildIndex);
    void AdvanceAsyncLoad();
    void RequestLoad(int buildIndex, std::shared_ptr<AsyncOperation> op);
    void DestroySceneContents(Scene& scene);
    static size_t NextRegistrySlot();
    template <class T>
    static size_t RegistrySlot() {
        static const size_t slot = NextRegistrySlot();
        return slot;
    }

    EngineSettings settings_;
    int64_t frameCount_ = 0;
    double time_ = 0.0;
    double fixedTime_ = 0.0;
    double unscaledTime_ = 0.0;
    double realTime_ = 0.0;
    float deltaTime_ = 0.0f;
    float unscaledDeltaTime_ = 0.0f;
    float timeScale_ = 1.0f;
    bool inFixedStep_ = false;
    bool quitRequested_ = false;
    bool shuttingDown_ = false;
    uint64_t objectSerial_ = 0;

    std::vector<SceneEntry> buildList_;
    std::unique_ptr<Scene> active_;
    std::unique_ptr<Scene> survivors_;
    Scene* building_ = nullptr;
    PendingLoad pendingLoad_;
    bool hasPendingLoad_ = false;

    DispatchList updateList_{0};
    DispatchList fixedList_{1};
    DispatchList lateList_{2};
    std::vector<Ref<Component>> startQueue_;
    std::vector<Ref<Object>> destroyQueue_;

    RoutineScheduler routines_;
    DelayedCalls calls_;
    std::unique_ptr<AssetStore> assets_;
    std::vector<std::unique_ptr<EngineRegistry>> registries_;  ///< by RegistrySlot<T>()
    std::vector<std::unique_ptr<EngineModule>> modules_;
    Engine* previous_ = nullptr;
};

}  // namespace engine
