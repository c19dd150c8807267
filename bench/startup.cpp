// Process start to the first game frame: the real game program, started
// headless in the game scene, answers its first `frames 1` (goal: at most
// 250 ms with the navmesh cache filled by an earlier run, 400 ms on a first
// run with an empty cache). The time runs from just before the process is
// spawned to the moment its answer arrives, so it holds the program's own
// start-up, the scene build with every level's navmesh, and one frame.
// Each run has its own store file; the cache folder is the benchmark's own
// (XDG_CACHE_HOME is pointed at it), never the user's.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

fs::path BenchDir() {
    static const fs::path dir = fs::temp_directory_path() / ("emberline-bench-startup-" + std::to_string(::getpid()));
    return dir;
}

// Starts the game with `cacheHome` as XDG_CACHE_HOME, waits for the answer to
// its first frame and ends it; the seconds until that answer, or < 0 on failure.
double SecondsToFirstFrame(const fs::path& cacheHome, std::string& error) {
    const fs::path store = BenchDir() / "store.db";
    fs::remove(store);
    fs::remove(store.string() + "-wal");
    fs::remove(store.string() + "-shm");
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e)
        if (std::strncmp(*e, "XDG_CACHE_HOME=", 15) != 0) env.emplace_back(*e);
    env.push_back("XDG_CACHE_HOME=" + cacheHome.string());
    std::vector<char*> envp;
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    std::vector<std::string> args = {EMBERLINE_BINARY, "--headless", "--scene",      "GameScene", "--network", "none",
                                     "--no-status",    "--store",    store.string(), "--script",  "-"};
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);

    int toGame[2], fromGame[2];
    if (::pipe(toGame) != 0 || ::pipe(fromGame) != 0) {
        error = "no pipes";
        return -1;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, toGame[0], 0);
    posix_spawn_file_actions_adddup2(&actions, fromGame[1], 1);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addclose(&actions, toGame[1]);
    posix_spawn_file_actions_addclose(&actions, fromGame[0]);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    ::close(toGame[0]);
    ::close(fromGame[1]);
    double seconds = -1;
    if (spawned == 0) {
        const char frame[] = "frames 1\n";
        if (::write(toGame[1], frame, sizeof(frame) - 1) == static_cast<ssize_t>(sizeof(frame) - 1)) {
            std::string answer;
            char c = 0;
            while (::read(fromGame[0], &c, 1) == 1 && c != '\n') answer += c;
            seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            if (answer.find("\"ok\":true") == std::string::npos) {
                error = "the game answered: " + answer;
                seconds = -1;
            }
        }
        const char quit[] = "quit\n";
        [[maybe_unused]] auto ignored = ::write(toGame[1], quit, sizeof(quit) - 1);
    } else {
        error = std::string("cannot start the game: ") + std::strerror(spawned);
    }
    ::close(toGame[1]);
    ::close(fromGame[0]);
    int status = 0;
    if (spawned == 0) ::waitpid(pid, &status, 0);
    return seconds;
}

void Report(benchmark::State& state, const std::vector<double>& runs) {
    double best = 1e9, sum = 0;
    for (double s : runs) {
        best = std::min(best, s);
        sum += s;
    }
    state.counters["best_ms"] = best * 1e3;
    state.counters["mean_ms"] = runs.empty() ? 0 : sum / static_cast<double>(runs.size()) * 1e3;
}

// The navmeshes are on disk from an earlier run: the usual start.
void BM_StartToFirstGameFrame(benchmark::State& state) {
    const fs::path cache = BenchDir() / "warm-cache";
    std::string error;
    if (SecondsToFirstFrame(cache, error) < 0) {  // fills the cache
        state.SkipWithError(error.c_str());
        return;
    }
    std::vector<double> runs;
    for (auto _ : state) {
        const double s = SecondsToFirstFrame(cache, error);
        if (s < 0) {
            state.SkipWithError(error.c_str());
            return;
        }
        state.SetIterationTime(s);
        runs.push_back(s);
    }
    Report(state, runs);
}

// The first run on a machine: an empty cache folder, every navmesh built.
void BM_FirstRunEmptyCache(benchmark::State& state) {
    std::vector<double> runs;
    int n = 0;
    std::string error;
    for (auto _ : state) {
        const fs::path cache = BenchDir() / ("empty-cache-" + std::to_string(n++));
        fs::remove_all(cache);
        const double s = SecondsToFirstFrame(cache, error);
        if (s < 0) {
            state.SkipWithError(error.c_str());
            return;
        }
        state.SetIterationTime(s);
        runs.push_back(s);
        fs::remove_all(cache);
    }
    Report(state, runs);
}

BENCHMARK(BM_StartToFirstGameFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_FirstRunEmptyCache)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

int main(int argc, char** argv) {
    fs::create_directories(BenchDir());
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::error_code ec;
    fs::remove_all(BenchDir(), ec);
    return 0;
}
