#pragma once
// A real ad server for the VAST tests: answers from a table of documents (each with its status
// and an optional delay), on 127.0.0.1, and keeps every request it received, in order, so a test
// can read what reached it: the tags, the trackers and the error pings with their codes.

#include <chrono>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "support/LocalHttpServer.h"

namespace vast_test {

struct Served {
  std::string body;
  int status = 200;
  std::string type = "application/xml";
  std::chrono::milliseconds delay{0};
};

class VastTestServer {
 public:
  VastTestServer()
      : server_([this](httplib::Server& s) {
          s.Get(".*", [this](const httplib::Request& request, httplib::Response& response) {
            Served served;
            bool found = false;
            {
              std::lock_guard lock(mutex_);
              std::string line = request.path;
              if (!request.params.empty()) {
                std::string query;
                for (const auto& [k, v] : request.params) query += (query.empty() ? "?" : "&") + k + "=" + v;
                line += query;
              }
              requests_.push_back(line);
              if (const auto it = routes_.find(request.path); it != routes_.end()) {
                served = it->second;
                found = true;
              }
            }
            if (served.delay.count() > 0) std::this_thread::sleep_for(served.delay);
            if (!found) {
              std::lock_guard lock(mutex_);
              response.status = unknownStatus_;  // a tracker: taken, nothing to say (unless down)
              return;
            }
            response.status = served.status;
            response.set_content(served.body, served.type);
          });
        }) {}

  bool ok() const { return server_.ok(); }
  std::string Url(const std::string& path) const { return server_.Url(path); }
  void Serve(const std::string& path, Served served) {
    std::lock_guard lock(mutex_);
    routes_[path] = std::move(served);
  }
  void Serve(const std::string& path, std::string body) { Serve(path, Served{std::move(body)}); }
  // What paths without a document of their own (the trackers) answer: 204, or 503 while "down".
  void AnswerOthers(int status) {
    std::lock_guard lock(mutex_);
    unknownStatus_ = status;
  }

  // Every request so far, "path?k=v&..." (query parameters decoded, in name order).
  std::vector<std::string> Requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
  }
  // The requests whose path starts with `prefix`, in the order they arrived.
  std::vector<std::string> RequestsTo(const std::string& prefix) const {
    std::vector<std::string> matching;
    for (const std::string& r : Requests())
      if (r.rfind(prefix, 0) == 0) matching.push_back(r);
    return matching;
  }
  // Waits (up to 10 s of real time) until `count` requests to `prefix` arrived.
  bool WaitFor(const std::string& prefix, std::size_t count) const {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (RequestsTo(prefix).size() < count) {
      if (std::chrono::steady_clock::now() > until) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
  }

 private:
  mutable std::mutex mutex_;
  std::map<std::string, Served> routes_;
  std::vector<std::string> requests_;
  int unknownStatus_ = 204;
  LocalHttpServer server_;  // last: its thread stops before the table goes
};

}  // namespace vast_test
