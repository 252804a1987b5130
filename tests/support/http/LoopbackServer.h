#pragma once

#include <chrono>
#include <cstdlib>
#include <future>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <httplib.h>

namespace engine::test {

/// A real HTTP server on a free loopback port. A test folder that uses it lists cpp-httplib in its Dependencies.cmake.
class LoopbackServer {
public:
    using Handler = httplib::Server::Handler;

    LoopbackServer() {
        setenv("no_proxy", "127.0.0.1", 1);
        const auto dispatch = [this](const httplib::Request& request, httplib::Response& response) {
            HandlerFor(request)(request, response);
        };
        _server.Get(".*", dispatch).Post(".*", dispatch);
        _port = _server.bind_to_any_port("127.0.0.1");
        _thread = std::thread([this] { _server.listen_after_bind(); });
        while (!_server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }

    ~LoopbackServer() {
        _closing.set_value();
        _server.stop();
        _thread.join();
    }

    /// An address at which nothing listens.
    static std::string DeadUrl() { return "http://127.0.0.1:1/"; }
    /// The path starts with a slash.
    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(_port) + path; }

    /// Replaces what the path answers. Other paths answer 404.
    void On(const std::string& path, Handler handler) {
        const std::lock_guard lock(_mutex);
        _handlers[path] = std::move(handler);
    }

    /// All that came for the path, oldest first.
    std::vector<httplib::Request> Requests(const std::string& path) {
        const std::lock_guard lock(_mutex);
        return _requests[path];
    }

    static Handler Answer(std::string body, int status = 200) {
        return [=](const httplib::Request&, httplib::Response& response) {
            response.status = status;
            response.set_content(body, "application/octet-stream");
        };
    }

    /// Promises more than this body, and drops the connection after it.
    static Handler CutOff(std::string body) {
        return [=](const httplib::Request&, httplib::Response& response) {
            response.set_content_provider(body.size() + 100, "application/octet-stream",
                                          [=](size_t, size_t, httplib::DataSink& sink) {
                                              sink.write(body.data(), body.size());
                                              return false;
                                          });
        };
    }

    /// Says nothing for as long as the server lives.
    Handler Hang() const {
        return [closed = _closed](const httplib::Request&, httplib::Response&) { closed.wait(); };
    }

private:
    Handler HandlerFor(const httplib::Request& request) {
        const std::lock_guard lock(_mutex);
        _requests[request.path].push_back(request);
        return _handlers.contains(request.path) ? _handlers[request.path] : Answer("", 404);
    }

    httplib::Server _server;
    int _port = 0;
    std::thread _thread;
    std::promise<void> _closing;
    std::shared_future<void> _closed = _closing.get_future();
    std::mutex _mutex;
    std::map<std::string, Handler> _handlers;
    std::map<std::string, std::vector<httplib::Request>> _requests;
};

}  // namespace engine::test
