/*
 * Gives a new record its fall-backs and turns a record into trace JSON, both by walking the key
 * table.
 */
#include "ads/MonetizationData.h"

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace {

class TraceWriter {
 public:
  explicit TraceWriter(engine::Json& out) : out_(out) {}
  template <class T>
  void operator()(std::string_view name, const T& value) {
    out_[std::string(name)] = value;
  }

 private:
  engine::Json& out_;
};

}  // namespace

MonetizationData::MonetizationData() {
  // The fields have no initialisers, so a field without a table row would start indeterminate.
  for (const AdConfigKey& key : AdConfigKeys()) key.WriteFallBack(*this);
}

engine::Json MonetizationData::TraceFields() const {
  engine::Json fields = engine::Json::object();
  TraceWriter writer(fields);
  Fields(writer);
  return fields;
}
