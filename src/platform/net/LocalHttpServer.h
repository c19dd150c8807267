#pragma once
// A small HTTP server on 127.0.0.1 for tests and local tools: it answers GET
// requests for exact paths from handlers and counts what it was asked.
// It only ever listens on the loopback address, on a free port.
//
//   LocalHttpServer server;
//   server.Serve("/tables.xml", 200, "<Balance/>");
//   server.Start();
//   HttpClient::Get(server.BaseUrl() + "tables.xml");
#include <atomic>
#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace platform {

struct LocalHttpRequest {
    std::string path;                          // without the query
    std::map<std::string, std::string> query;  // decoded query parameters
};

struct LocalHttpReply {
    int status = 200;
    std::string body;
    std::string contentType = "text/plain";
    double delaySeconds = 0;  // wait before answering (time-out tests); cut short by Stop()
};

class LocalHttpServer {
public:
    using Handler = std::function<LocalHttpReply(const LocalHttpRequest&)>;

    LocalHttpServer();
    ~LocalHttpServer();  // stops the server
    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    void Route(const std::string& path, Handler handler);               // GET path -> handler
    void Serve(const std::string& path, int status, std::string body);  // a fixed answer
    bool Start();                 // binds 127.0.0.1 on a free port and serves on its own thread
    void Stop();                  // wakes delayed handlers, closes the port, joins the thread
    int Port() const;             // 0 before Start()
    std::string BaseUrl() const;  // "http://127.0.0.1:PORT/"
    int RequestCount() const;     // every request received, known path or not
    int RequestCount(const std::string& path) const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace platform
