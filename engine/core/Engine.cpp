/*
 * Drives one frame at a time: Tick advances the clocks, starts queued components, runs the fixed
 * steps, then the updates, routines, delayed calls and late updates. Changes that would disturb a
 * running frame are only recorded meanwhile: Destroy fills a queue and a scene load fills one
 * pending slot, and EndOfFrame carries out both, destruction first. Queues hold Ref handles that
 * are checked again when used, because callbacks may destroy what is waiting. Exceptions from a
 * module hook are logged, and the frame goes on.
 */
#include "engine/core/Engine.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <exception>

#include "engine/core/AssetStore.h"
#include "engine/core/Component.h"
#include "engine/core/Lifecycle.h"
#include "engine/base/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"

namespace engine {

namespace {

Engine* g_current = nullptr;

// Catches per module and per hook, so one that throws does not keep the modules after it from
// getting the same call.
template <class F>
void GuardedModule(EngineModule& m, const char* hook, F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        Log::Error("Exception in module " + std::string(m.ModuleName()) + "." + hook + ": " + e.what());
    } catch (...) {
        Log::Error("Exception in module " + std::string(m.ModuleName()) + "." + hook);
    }
}

}  // namespace

Engine::Engine(EngineSettings settings)
    : settings_(settings), assets_(std::make_unique<AssetStore>()), previous_(g_current) {
    // The engine before this one is remembered and made current again by the destructor, so nested
    // engines must be destroyed in reverse order of creation.
    g_current = this;
    // Written as a negated comparison so that NaN is replaced too. A step of zero would keep the
    // loop in RunFixedSteps from ending.
    if (!(settings_.fixedDeltaTime > 0.0f)) settings_.fixedDeltaTime = 0.02f;
    // AdvanceAsyncLoad divides by this count.
    if (settings_.asyncLoadFrames < 1) settings_.asyncLoadFrames = 1;
    active_ = std::make_unique<Scene>("Untitled", -1, true);
    survivors_ = std::make_unique<Scene>("Survivors", -1, true);
}

Engine::~Engine() {
    shuttingDown_ = true;
    // Scene objects go first, while assets and modules still exist for their callbacks to use. The
    // flush then takes what those callbacks queued.
    DestroySceneContents(*active_);
    DestroySceneContents(*survivors_);
    FlushDestroyQueue();
    assets_->Clear();
    // Every module gets its Shutdown before the first one is freed; they are then freed newest
    // first.
    for (auto& m : modules_) GuardedModule(*m, "Shutdown", [&] { m->Shutdown(); });
    while (!modules_.empty()) modules_.pop_back();
    g_current = previous_;
}

Engine& Engine::Current() {
    if (!g_current) {
        std::fputs("engine: no engine exists; create an engine::Engine first\n", stderr);
        std::abort();
    }
    return *g_current;
}

Engine* Engine::CurrentOrNull() { return g_current; }

size_t Engine::NextRegistrySlot() {
    static size_t next = 0;  // slots name types, the same in every engine of the process
    return next++;
}

// ---- clocks ----

void Engine::SetFixedDeltaTime(float seconds) {
    if (!(seconds > 0.0f) || !std::isfinite(seconds)) {
        Log::Error("The fixed step must be a positive number of seconds");
        return;
    }
    settings_.fixedDeltaTime = seconds;
}

void Engine::SetTimeScale(float scale) {
    if (!(scale >= 0.0f) || !std::isfinite(scale)) {
        Log::Error("The time scale must be zero or positive");
        return;
    }
    timeScale_ = scale;
}

// ---- frame loop ----

void Engine::RunFrames(int count, float realDeltaSeconds) {
    for (int i = 0; i < count; ++i) Tick(realDeltaSeconds);
}

void Engine::Tick(float realDeltaSeconds) {
    // A negative, NaN or infinite length counts as zero: the frame still runs, but no clock moves.
    if (!(realDeltaSeconds >= 0.0f) || !std::isfinite(realDeltaSeconds)) realDeltaSeconds = 0.0f;
    ++frameCount_;
    unscaledDeltaTime_ = realDeltaSeconds;
    realTime_ += realDeltaSeconds;
    unscaledTime_ += realDeltaSeconds;
    // Only game time is capped and scaled. With the default cap of 1/3 s and a time scale of 2, a
    // 0.5 s frame adds about 0.667 s to time_ but 0.5 s to the real and unscaled clocks.
    float counted = realDeltaSeconds < settings_.maximumDeltaTime ? realDeltaSeconds : settings_.maximumDeltaTime;
    deltaTime_ = counted * timeScale_;
    time_ += deltaTime_;

    // Starting here lets waiting components take part in this frame's fixed steps. The second pass
    // below picks up those queued during the steps or BeginFrame, so they start before the
    // updates.
    RunStarts();
    RunFixedSteps();
    for (auto& m : modules_) GuardedModule(*m, "BeginFrame", [&] { m->BeginFrame(); });
    RunStarts();
    Dispatch(updateList_, "OnUpdate", [](Component& c) { c.OnUpdate(); });
    for (auto& m : modules_) GuardedModule(*m, "BeforeRoutines", [&] { m->BeforeRoutines(); });
    routines_.ResumeFrameWaiters();
    calls_.Run(time_);
    Dispatch(lateList_, "OnLateUpdate", [](Component& c) { c.OnLateUpdate(); });
    for (auto& m : modules_) GuardedModule(*m, "Render", [&] { m->Render(); });
    EndOfFrame();
}

void Engine::RunStarts() {
    // Components enabled by another's OnStart start in the same pass.
    for (int round = 0; round < 64 && !startQueue_.empty(); ++round) {
        std::vector<Ref<Component>> batch;
        // OnStart may push to startQueue_, so the loop walks a batch that cannot change under it.
        batch.swap(startQueue_);
        for (auto& r : batch) {
            Component* c = r.Get();
            if (!c) continue;
            // Cleared before the checks, so a component that was disabled while waiting can be
            // queued again later.
            c->queuedForStart_ = false;
            if (c->started_ || !c->enabledState_ || c->destroying_) continue;
            // Set before the callback, so a component queued again from inside its own OnStart is
            // not started twice.
            c->started_ = true;
            Lifecycle::Guarded(*c, "OnStart", [&] { c->OnStart(); });
        }
    }
}

template <class F>
void Engine::Dispatch(DispatchList& list, const char* hook, F&& call) {
    // Index loop: the list may grow or get holes while it is walked.
    for (size_t i = 0; i < list.Size(); ++i) {
        Component* c = list.At(i);
        if (c && c->started_ && c->enabledState_) Lifecycle::Guarded(*c, hook, [&] { call(*c); });
    }
}

void Engine::RunFixedSteps() {
    const double step = settings_.fixedDeltaTime;
    // The tolerance keeps float frame lengths that add up to whole steps from losing one.
    while (fixedTime_ + step <= time_ + 1e-7) {
        fixedTime_ += step;
        // While this is set, GameTimeExact and DeltaTime report the fixed clock and the fixed
        // step, for modules and routines as well as components.
        inFixedStep_ = true;
        Dispatch(fixedList_, "OnFixedUpdate", [](Component& c) { c.OnFixedUpdate(); });
        for (auto& m : modules_) GuardedModule(*m, "FixedStep", [&] { m->FixedStep(settings_.fixedDeltaTime); });
        routines_.ResumeFixedStepWaiters();
        inFixedStep_ = false;
    }
}

void Engine::EndOfFrame() {
    FlushDestroyQueue();
    if (hasPendingLoad_ && !pendingLoad_.operation) {
        // Cleared before the load, so a load requested while the new scene is being built stays
        // pending instead of being wiped.
        hasPendingLoad_ = false;
        ApplySceneLoad(pendingLoad_.buildIndex);
    }
    AdvanceAsyncLoad();
    // The frame's walks are over, so indices may move now. Coming after the load, this also
    // removes the holes left by the old scene's components.
    updateList_.Compact();
    fixedList_.Compact();
    lateList_.Compact();
    for (auto& m : modules_) GuardedModule(*m, "EndFrame", [&] { m->EndFrame(); });
}

void Engine::RequestQuit() {
    if (quitRequested_) return;
    // Set before the event, so a handler that asks to quit again returns at once.
    quitRequested_ = true;
    quitting.Invoke();
}

// ---- components ----

void Engine::RegisterCreated(Component& c) {
    const TypeInfo& t = c.Type();
    if (t.hasUpdate) updateList_.Add(c);
    if (t.hasFixedUpdate) fixedList_.Add(c);
    if (t.hasLateUpdate) lateList_.Add(c);
}

void Engine::UnregisterComponent(Component& c) {
    updateList_.Remove(c);
    fixedList_.Remove(c);
    lateList_.Remove(c);
}

void Engine::QueueStart(Component& c) {
    if (c.queuedForStart_) return;
    c.queuedForStart_ = true;
    startQueue_.emplace_back(&c);
}

// ---- destruction ----

void Engine::Destroy(Object& target) {
    // The pending flag keeps a scene object or component from being queued twice. Other objects
    // carry no such flag here; if one is queued twice, the flush skips the handle that no longer
    // resolves.
    if (auto* o = dynamic_cast<SceneObject*>(&target)) {
        if (o->pendingDestroy_ || o->destroying_) return;
        o->pendingDestroy_ = true;
    } else if (auto* c = dynamic_cast<Component*>(&target)) {
        if (c->pendingDestroy_ || c->destroying_) return;
        c->pendingDestroy_ = true;
    }
    destroyQueue_.emplace_back(&target);
}

void Engine::DestroyImmediate(Object& target) {
    if (auto* o = dynamic_cast<SceneObject*>(&target)) {
        Lifecycle::DestroyNow(*o);
    } else if (auto* c = dynamic_cast<Component*>(&target)) {
        Lifecycle::DestroyNow(*c);
    } else if (!assets_->Free(target)) {
        Log::Warning("Destroy: " + target.Name() + " is not an object this engine owns");
    }
}

void Engine::FlushDestroyQueue() {
    // Callbacks of a destruction may queue more; they go in the same flush.
    while (!destroyQueue_.empty()) {
        std::vector<Ref<Object>> batch;
        // Swapped out because a destruction callback may call Destroy and grow the queue during
        // the walk.
        batch.swap(destroyQueue_);
        for (auto& r : batch)
            if (Object* o = r.Get()) DestroyImmediate(*o);
    }
}

// ---- scenes ----

void Engine::SetBuildList(std::vector<SceneEntry> scenes) { buildList_ = std::move(scenes); }

// When names repeat, the first entry wins.
int Engine::BuildIndexOf(std::string_view name) const {
    for (size_t i = 0; i < buildList_.size(); ++i)
        if (buildList_[i].name == name) return static_cast<int>(i);
    return -1;
}

std::vector<Scene*> Engine::LoadedScenes() { return {active_.get(), survivors_.get()}; }

void Engine::RequestLoad(int buildIndex, std::shared_ptr<AsyncOperation> op) {
    if (buildIndex < 0 || buildIndex >= BuildListSize()) {
        Log::Error("Scene with build index " + std::to_string(buildIndex) +
                   " couldn't be loaded because it is not in the build list");
        return;
    }
    if (hasPendingLoad_) Log::Warning("A scene load replaces one that was still pending");
    // There is one slot for both kinds of load, and a null operation marks the kind that
    // EndOfFrame applies at once.
    pendingLoad_ = PendingLoad{buildIndex, std::move(op), settings_.asyncLoadFrames};
    hasPendingLoad_ = true;
}

void Engine::LoadScene(int buildIndex) { RequestLoad(buildIndex, nullptr); }

void Engine::LoadScene(std::string_view name) {
    int index = BuildIndexOf(name);
    if (index < 0) {
        Log::Error("Scene '" + std::string(name) + "' couldn't be loaded because it is not in the build list");
        return;
    }
    LoadScene(index);
}

std::shared_ptr<AsyncOperation> Engine::LoadSceneAsync(int buildIndex) {
    auto op = std::make_shared<AsyncOperation>();
    RequestLoad(buildIndex, op);
    return op;
}

std::shared_ptr<AsyncOperation> Engine::LoadSceneAsync(std::string_view name) {
    int index = BuildIndexOf(name);
    if (index < 0) {
        Log::Error("Scene '" + std::string(name) + "' couldn't be loaded because it is not in the build list");
        return std::make_shared<AsyncOperation>();
    }
    return LoadSceneAsync(index);
}

void Engine::AdvanceAsyncLoad() {
    if (!hasPendingLoad_ || !pendingLoad_.operation) return;
    auto op = pendingLoad_.operation;
    if (pendingLoad_.framesLeft > 0) {
        --pendingLoad_.framesLeft;
        float done = static_cast<float>(settings_.asyncLoadFrames - pendingLoad_.framesLeft);
        // With 4 frames, progress goes 0.225, 0.45, 0.675, 0.9. It then holds at 0.9 until
        // allowSceneActivation is true; if it already is, the scene is applied in that same fourth
        // frame.
        op->progress_ = 0.9f * done / static_cast<float>(settings_.asyncLoadFrames);
    }
    if (pendingLoad_.framesLeft > 0 || !op->allowSceneActivation) return;
    hasPendingLoad_ = false;
    ApplySceneLoad(pendingLoad_.buildIndex);
    // Reported only after the scene is applied, so a finished operation means the new scene is
    // already active.
    op->progress_ = 1.0f;
    op->done_ = true;
}

void Engine::LoadSceneNow(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= BuildListSize()) {
        Log::Error("Scene with build index " + std::to_string(buildIndex) +
                   " couldn't be loaded because it is not in the build list");
        return;
    }
    ApplySceneLoad(buildIndex);
}

void Engine::DestroySceneContents(Scene& scene) {
    // Destroying a root changes the scene's own list, and its callbacks may destroy other roots,
    // so handles are collected first and each is checked before use.
    std::vector<Ref<SceneObject>> roots;
    for (SceneObject* r : scene.Roots()) roots.emplace_back(r);
    for (auto& r : roots)
        if (SceneObject* o = r.Get()) Lifecycle::DestroyNow(*o);
}

void Engine::ApplySceneLoad(int buildIndex) {
    const SceneEntry& entry = buildList_[static_cast<size_t>(buildIndex)];
    DestroySceneContents(*active_);
    // Carries out what the old scene's callbacks queued before the new scene replaces it.
    FlushDestroyQueue();
    active_ = std::make_unique<Scene>(entry.name, buildIndex, false);
    building_ = active_.get();
    try {
        if (entry.build) entry.build();
    } catch (const std::exception& e) {
        Log::Error("Building scene '" + entry.name + "' failed: " + e.what());
    }
    building_ = nullptr;
    // Raised only after the build code has run; the activation pass below then covers all roots
    // together.
    active_->live_ = true;
    // Every object of the scene is created and enabled before any of them starts.
    std::vector<Ref<SceneObject>> roots;
    for (SceneObject* r : active_->Roots()) roots.emplace_back(r);
    for (auto& r : roots)
        if (SceneObject* o = r.Get()) Lifecycle::RefreshActivation(*o);
    Scene& loaded = *active_;
    sceneLoaded.Invoke(loaded);
    for (auto& m : modules_) GuardedModule(*m, "SceneLoaded", [&] { m->SceneLoaded(loaded); });
}

void Engine::KeepAcrossSceneLoads(SceneObject& object) {
    if (object.Parent()) {
        Log::Warning("Only root objects can be kept across scene loads", object.Name());
        return;
    }
    if (!object.GetScene()) {
        Log::Warning("A template cannot be kept across scene loads; instantiate it first", object.Name());
        return;
    }
    if (object.GetScene() == survivors_.get()) return;
    // The detached handle owns the object until AttachTo takes it over as a root of the survivor
    // scene.
    auto self = object.DetachFromParent();
    if (!self) return;
    object.AttachTo(nullptr, survivors_.get(), std::move(self));
}

}  // namespace engine
