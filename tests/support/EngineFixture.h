#pragma once
// An engine on a scratch folder with an in-memory trace, stepped in 1/60 s frames as the app
// steps it (the first frame is 0 s long, so frame 1 reads time 0), and a behaviour that records
// its lifecycle calls.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/Behaviour.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Services.h"
#include "platform/trace/Trace.h"
#include "support/TempFolder.h"
#include "support/TestEngine.h"

namespace engine::testing_engine {

// Appends "<label>.<Step>" to a shared list for every lifecycle call and named operation.
class Probe : public Behaviour {
 public:
  const BehaviourClass& Class() const override {
    static const auto cls = DefineBehaviour<Probe>("Probe", {{"Ping", &Probe::Ping}, {"Pong", &Probe::Pong}});
    return cls;
  }

  std::string label;
  std::vector<std::string>* calls = nullptr;
  // Extra work on some steps, for cases that need a behaviour to act.
  std::function<void(Probe&)> onAwake, onStart, onUpdate, onPing;
  std::vector<std::int64_t> pingFrames;

  void Ping() {
    Record("Ping");
    pingFrames.push_back(engine().time().frameCount);
    if (onPing) onPing(*this);
  }
  void Pong() { Record("Pong"); }

  void Awake() override {
    Record("Awake");
    if (onAwake) onAwake(*this);
  }
  void OnEnable() override { Record("OnEnable"); }
  void OnDisable() override { Record("OnDisable"); }
  void Start() override {
    Record("Start");
    if (onStart) onStart(*this);
  }
  void Update() override {
    Record("Update");
    if (onUpdate) onUpdate(*this);
  }
  void OnDestroy() override { Record("OnDestroy"); }
  void OnApplicationQuit() override { Record("OnApplicationQuit"); }
  void OnApplicationPause(bool paused) override { Record(paused ? "Pause" : "Resume"); }

 private:
  void Record(const std::string& step) {
    if (calls) calls->push_back(label + "." + step);
  }
};

class EngineFixture : public ::testing::Test {
 protected:
  testing_support::TempFolder folder;
  std::unique_ptr<Trace> trace = Trace::InMemory();
  std::vector<std::string> calls;  // before the engine: its shutdown still records
  Engine eng{TestConfig(folder.Path()), *trace};
  Services services{eng, ServicesFor(TestConfig(folder.Path()))};

  void Frames(int count) {
    for (int i = 0; i < count; ++i) eng.Frame(eng.time().frameCount == 0 ? 0.0 : kFrameSeconds);
  }
  std::int64_t frame() const { return eng.time().frameCount; }

  Probe& AddProbe(GameObject& object, std::string label, std::function<void(Probe&)> setup = {}) {
    return object.AddComponent<Probe>([&](Probe& p) {
      p.label = std::move(label);
      p.calls = &calls;
      if (setup) setup(p);
    });
  }
  // The calls recorded so far; the list starts again empty.
  std::vector<std::string> Take() { return std::exchange(calls, {}); }

  std::vector<std::string> LogTexts(const std::string& level) const {
    std::vector<std::string> texts;
    for (const auto& line : trace->Events("log"))
      if (line["level"] == level) texts.push_back(line["text"].get<std::string>());
    return texts;
  }
};

}  // namespace engine::testing_engine
