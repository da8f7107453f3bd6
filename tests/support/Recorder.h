#pragma once
// A component that writes every callback it gets into a shared journal as "label.Hook",
// so a test can assert on the exact sequence.

#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace testing_support {

class Journal {
public:
    static void Write(std::string line) { Lines().push_back(std::move(line)); }
    static std::vector<std::string>& Lines();
    static void Clear() { Lines().clear(); }
    /// Lines that start with `prefix`.
    static std::vector<std::string> Only(const std::string& prefix);
};

class Recorder : public engine::Component {
public:
    explicit Recorder(std::string label = "R") : label(std::move(label)) {}
    void OnCreate() override { Write("OnCreate"); }
    void OnEnable() override { Write("OnEnable"); }
    void OnStart() override { Write("OnStart"); }
    void OnUpdate() override {
        ++updates;
        Write("OnUpdate");
    }
    void OnFixedUpdate() override {
        ++fixedUpdates;
        if (recordFixed) Write("OnFixedUpdate");
    }
    void OnLateUpdate() override { Write("OnLateUpdate"); }
    void OnDisable() override { Write("OnDisable"); }
    void OnDestroy() override { Write("OnDestroy"); }

    std::string label;
    int updates = 0;
    int fixedUpdates = 0;
    bool recordFixed = false;  ///< fixed steps depend on frame lengths; journal them on request

private:
    void Write(const char* hook) { Journal::Write(label + "." + hook); }
};

}  // namespace testing_support
