#pragma once
// The keys of the ad configuration, one row each: the key as the document spells it, the rule its
// text is read by, the MonetizationData field it fills, the ServerDataAds member that holds its
// text, and its fall-back. The record, the document and the reader all walk this one table.

#include <span>
#include <string>
#include <string_view>

struct MonetizationData;
struct ServerDataAds;

enum class AdConfigKind {
  TestingSwitch,  // only "true" is on
  Priority,       // a tier name, else the key's fall-back tier
  Switch,         // only "false" is off
};

struct AdConfigKey {
  std::string_view key;
  AdConfigKind kind;
  // Exactly one of the two is set: a priority fills a tier number, the switches a flag.
  int MonetizationData::*tier;
  bool MonetizationData::*flag;
  std::string ServerDataAds::*text;
  // For a priority, its tier; for a switch, 1 on or 0 off. It is also what its rule makes of no text.
  int fallBack;

  void WriteFallBack(MonetizationData& data) const;
};

// Every key, in the record's declared order (the order of the "config" trace event).
std::span<const AdConfigKey> AdConfigKeys();

// Calls v(key, field) for each key: the record's field (int or bool) or the document's text.
template <class Record, class Visitor>
void VisitAdConfigRecord(Record& record, Visitor& v) {
  for (const AdConfigKey& key : AdConfigKeys()) {
    if (key.tier) v(key.key, record.*key.tier);
    else v(key.key, record.*key.flag);
  }
}

template <class Document, class Visitor>
void VisitAdConfigDocument(Document& document, Visitor& v) {
  for (const AdConfigKey& key : AdConfigKeys()) v(key.key, document.*key.text);
}
