/*
 * Flips the stored analytics choice when pressed and rebuilds both labels from the store. No copy
 * of the choice is kept here: each refresh asks settings::AnalyticsOn again, so the words follow
 * what was stored.
 */
#include "ui/AnalyticsSwitch.h"

#include "core/AnalyticsConsent.h"
#include "platform/core/Engine.h"
#include "platform/system/Translations.h"

const engine::BehaviourClass& AnalyticsSwitch::Class() const {
  static const auto cls = ENGINE_BEHAVIOUR(AnalyticsSwitch, Pressed, Refresh);
  return cls;
}

void AnalyticsSwitch::Pressed() {
  // Must come before Refresh, which reads the choice back to pick its words.
  settings::Write(engine(), settings::kAnalytics, settings::AnalyticsOn(engine()) ? 0 : 1);
  Refresh();
}

void AnalyticsSwitch::Refresh() {
  const bool on = settings::AnalyticsOn(engine());
  if (state) state->text = on ? engine::N_("Analytics: On") : engine::N_("Analytics: Off");
  // The address is put in by the screen's look-up of the pattern, as any web address is.
  if (address)
    address->text = engine::Format(on ? engine::N_("Level events are sent to %s (see Privacy)")
                                      : engine::N_("When on, level events are sent to %s (see Privacy)"),
                                   {settings::ShownAnalyticsAddress(engine())});
}
