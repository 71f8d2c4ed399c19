/*
 * Finds an ad's tracker addresses by event name, and gives each AdEvent the name it is reported
 * under.
 */
#include "platform/ads/vast/VastAd.h"

namespace engine {

// Names must match exactly, case included. Repeated addresses are kept, in document order, and no
// match gives an empty list.
std::vector<std::string> VastAd::TrackingUrls(std::string_view event) const {
  std::vector<std::string> urls;
  for (const VastTrackingEvent& t : tracking)
    if (t.event == event) urls.push_back(t.url);
  return urls;
}

std::string_view AdEventName(AdEvent event) {
  switch (event) {
    case AdEvent::Impression: return "impression";
    case AdEvent::CreativeView: return "creativeView";
    case AdEvent::Start: return "start";
    case AdEvent::FirstQuartile: return "firstQuartile";
    case AdEvent::Midpoint: return "midpoint";
    case AdEvent::ThirdQuartile: return "thirdQuartile";
    case AdEvent::Complete: return "complete";
    case AdEvent::Pause: return "pause";
    case AdEvent::Resume: return "resume";
    case AdEvent::Mute: return "mute";
    case AdEvent::Unmute: return "unmute";
    case AdEvent::Skip: return "skip";
    case AdEvent::Close: return "close";
    case AdEvent::Click: return "click";
  }
  // Reached only by a value outside the enum, since each enumerator returns above.
  return "";
}

}  // namespace engine
