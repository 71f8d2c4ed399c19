#pragma once
// A stand-in analytics service on 127.0.0.1: a real HTTP server that answers each POST as the
// test says and keeps the events of the batches it accepted (answered 2xx), in arrival order.

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "support/LocalHttpServer.h"

class AnalyticsCollector {
 public:
  using Json = nlohmann::json;
  // Given the request's number (from 1), the status to answer; may block to play a hung server.
  using Answer = std::function<int(int request)>;

  explicit AnalyticsCollector(Answer answer = [](int) { return 200; })
      : answer_(std::move(answer)), server_([this](httplib::Server& s) {
          s.Post("/events",
                 [this](const httplib::Request& request, httplib::Response& response) { Handle(request, response); });
        }) {}

  std::string Url() const { return server_.Url("/events"); }
  // Batches holding an event `refused` picks are answered 400 (a service that cannot read it).
  void RefuseEventsWhere(std::function<bool(const Json& event)> refused) {
    std::lock_guard lock(mutex_);
    refused_ = std::move(refused);
  }
  bool ok() const { return server_.ok(); }

  // Waits (at most `limit`) until `count` events were accepted; returns the events accepted.
  std::vector<Json> WaitForEvents(std::size_t count, std::chrono::milliseconds limit = std::chrono::seconds(10)) {
    std::unique_lock lock(mutex_);
    changed_.wait_for(lock, limit, [&] { return events_.size() >= count; });
    return events_;
  }
  // Waits until `count` requests came in, whatever they were answered.
  bool WaitForRequests(int count, std::chrono::milliseconds limit = std::chrono::seconds(10)) {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, limit, [&] { return requests_ >= count; });
  }
  std::vector<Json> Events() const {
    std::lock_guard lock(mutex_);
    return events_;
  }
  std::vector<std::size_t> AcceptedBatchSizes() const {
    std::lock_guard lock(mutex_);
    return batchSizes_;
  }
  std::vector<std::string> ContentTypes() const {
    std::lock_guard lock(mutex_);
    return contentTypes_;
  }
  std::vector<std::string> Authorizations() const {
    std::lock_guard lock(mutex_);
    return authorizations_;
  }
  int Requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
  }

 private:
  void Handle(const httplib::Request& request, httplib::Response& response) {
    int number = 0;
    {
      std::lock_guard lock(mutex_);
      number = ++requests_;
      contentTypes_.push_back(request.get_header_value("Content-Type"));
      authorizations_.push_back(request.get_header_value("Authorization"));
    }
    changed_.notify_all();
    int status = answer_(number);
    const Json body = Json::parse(request.body, nullptr, false);
    {
      std::lock_guard lock(mutex_);
      if (!body.is_object() || !body.contains("events")) status = 400;
      if (refused_ && body.contains("events") && body["events"].is_array())
        for (const Json& event : body["events"]) status = refused_(event) ? 400 : status;
    }
    response.status = status;
    if (status < 200 || status > 299) return;
    std::lock_guard lock(mutex_);
    if (body.is_object() && body.contains("events") && body["events"].is_array()) {
      for (const Json& event : body["events"]) events_.push_back(event);
      batchSizes_.push_back(body["events"].size());
    }
    changed_.notify_all();
  }

  Answer answer_;
  std::function<bool(const Json&)> refused_;
  mutable std::mutex mutex_;
  std::condition_variable changed_;
  int requests_ = 0;
  std::vector<Json> events_;
  std::vector<std::size_t> batchSizes_;
  std::vector<std::string> contentTypes_;
  std::vector<std::string> authorizations_;
  LocalHttpServer server_;  // last: stops (joining its threads) before the rest goes
};
