#include "ui/AnalyticsSwitch.h"

#include "core/AnalyticsConsent.h"
#include "platform/core/Engine.h"

const engine::BehaviourClass& AnalyticsSwitch::Class() const {
  static const auto cls = ENGINE_BEHAVIOUR(AnalyticsSwitch, Pressed, Refresh);
  return cls;
}

void AnalyticsSwitch::Pressed() {
  settings::Write(engine(), settings::kAnalytics, settings::AnalyticsOn(engine()) ? 0 : 1);
  Refresh();
}

void AnalyticsSwitch::Refresh() {
  const bool on = settings::AnalyticsOn(engine());
  if (state) state->text = on ? "Analytics: On" : "Analytics: Off";
  if (address)
    address->text = std::string(on ? "Level events are sent to " : "When on, level events are sent to ") +
                    settings::ShownAnalyticsAddress(engine()) + " (see Privacy)";
}
