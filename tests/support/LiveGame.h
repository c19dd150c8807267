#pragma once
// The real emberline program, headless, as a live console session: the test
// sends one command at a time and reads its answer before choosing the next
// one (a script cannot, say, pick the zombie that has just spawned). The
// program reads commands on its standard input (`--script -`); standard
// error is thrown away.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "platform/core/Json.h"
#include "support/RunGame.h"

class LiveGame {
public:
    // `args` are the program's options, words split at spaces (no shell);
    // `assets` (optional) replaces the shipped asset folder.
    explicit LiveGame(const std::string& args, const std::string& assets = "") {
        ::signal(SIGPIPE, SIG_IGN);  // a program that died must fail a test, not end the test program
        std::vector<std::string> words{EMBERLINE_BINARY, "--headless", "--no-status"};
        std::istringstream in(args);
        for (std::string w; in >> w;) words.push_back(w);
        words.push_back("--script");
        words.push_back("-");
        int toGame[2], fromGame[2];
        if (::pipe2(toGame, O_CLOEXEC) != 0) return;
        if (::pipe2(fromGame, O_CLOEXEC) != 0) {
            ::close(toGame[0]);
            ::close(toGame[1]);
            return;
        }
        // Everything the child needs is made before the fork: after it, the
        // child only swaps its descriptors and starts the program.
        std::vector<char*> argv;
        for (std::string& w : words) argv.push_back(w.data());
        argv.push_back(nullptr);
        std::vector<std::string> env;
        for (char** e = environ; *e; ++e)
            if (assets.empty() || std::string(*e).rfind("EMBERLINE_ASSETS=", 0) != 0) env.emplace_back(*e);
        if (!assets.empty()) env.push_back("EMBERLINE_ASSETS=" + assets);
        std::vector<char*> envp;
        for (std::string& e : env) envp.push_back(e.data());
        envp.push_back(nullptr);
        pid_ = ::fork();
        if (pid_ == 0) {
            ::dup2(toGame[0], 0);
            ::dup2(fromGame[1], 1);
            const int null = ::open("/dev/null", O_WRONLY);
            if (null >= 0) ::dup2(null, 2);
            for (int fd : {toGame[0], toGame[1], fromGame[0], fromGame[1]}) ::close(fd);
            ::execve(argv[0], argv.data(), envp.data());
            ::_exit(127);
        }
        ::close(toGame[0]);
        ::close(fromGame[1]);
        input_ = toGame[1];
        output_ = fromGame[0];
        if (pid_ < 0) Finish();
    }
    ~LiveGame() { Finish(); }
    LiveGame(const LiveGame&) = delete;
    LiveGame& operator=(const LiveGame&) = delete;

    // Sends one command and waits for its one JSON answer; a failed answer
    // ({"ok":false,"error":…}) when the program has gone or stays silent.
    platform::Json Send(const std::string& command, int timeoutSeconds = 120) {
        const size_t first = command.find_first_not_of(" \t");
        if (first == std::string::npos || command[first] == '#' || command.find('\n') != std::string::npos)
            return Failed("one command per call, not a blank line or a comment");
        if (input_ < 0) return Failed("the game is not running");
        transcript_ += "> " + command + "\n";
        const std::string line = command + "\n";
        for (size_t sent = 0; sent < line.size();) {
            const ssize_t n = ::write(input_, line.data() + sent, line.size() - sent);
            if (n <= 0) return Failed("the game stopped reading");
            sent += static_cast<size_t>(n);
        }
        std::string answer;
        if (!ReadLine(answer, timeoutSeconds))
            return Failed("no answer within " + std::to_string(timeoutSeconds) + " s");
        transcript_ += answer + "\n";
        try {
            return platform::Json::parse(answer);
        } catch (...) {
            return Failed("unparsable answer: " + answer);
        }
    }

    // Ends the input (the program finishes at the end of its script) and
    // waits for it; its exit code, or -1 when it had to be stopped.
    int Finish() {
        if (input_ >= 0) ::close(input_);
        input_ = -1;
        if (pid_ > 0) {
            int status = 0;
            bool exited = false;
            for (int i = 0; i < 100 && !exited; ++i) {
                exited = ::waitpid(pid_, &status, WNOHANG) == pid_;
                if (!exited) ::usleep(50 * 1000);
            }
            if (!exited) {
                ::kill(pid_, SIGKILL);
                ::waitpid(pid_, &status, 0);
            }
            exitCode_ = exited && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            pid_ = -1;
        }
        if (output_ >= 0) ::close(output_);
        output_ = -1;
        return exitCode_;
    }

    // Every command sent and answer read so far, for failure messages.
    const std::string& Transcript() const { return transcript_; }

private:
    platform::Json Failed(const std::string& why) {
        transcript_ += "! " + why + "\n";
        return platform::Json{{"ok", false}, {"error", why}};
    }

    bool ReadLine(std::string& line, int timeoutSeconds) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(timeoutSeconds);
        while (true) {
            if (const size_t nl = buffer_.find('\n'); nl != std::string::npos) {
                line = buffer_.substr(0, nl);
                buffer_.erase(0, nl + 1);
                return true;
            }
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
            if (output_ < 0 || left.count() <= 0) return false;
            pollfd p{output_, POLLIN, 0};
            if (::poll(&p, 1, static_cast<int>(left.count())) <= 0) return false;
            char chunk[4096];
            const ssize_t n = ::read(output_, chunk, sizeof chunk);
            if (n <= 0) return false;
            buffer_.append(chunk, static_cast<size_t>(n));
        }
    }

    pid_t pid_ = -1;
    int input_ = -1;
    int output_ = -1;
    int exitCode_ = -1;
    std::string buffer_;
    std::string transcript_;
};
