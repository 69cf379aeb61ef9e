#include "base/external_process.hpp"

#include <array>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace velaqua {

namespace {

using Clock = std::chrono::steady_clock;
constexpr int poll_interval_ms = 100;
constexpr int exit_poll_interval_ms = 5;
constexpr auto grace_before_kill = std::chrono::seconds(1);

bool is_executable_file(const std::filesystem::path& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
           ::access(path.c_str(), X_OK) == 0;
}

// Both ends of a pipe, closed when it goes out of scope.
class Pipe {
public:
    Pipe() {
        if (::pipe2(ends_.data(), O_CLOEXEC) != 0) {
            ends_ = {-1, -1};
        }
    }
    Pipe(const Pipe&) = delete;
    Pipe& operator=(const Pipe&) = delete;
    ~Pipe() {
        close_read();
        close_write();
    }
    bool valid() const { return ends_[0] >= 0; }
    int read_end() const { return ends_[0]; }
    int write_end() const { return ends_[1]; }
    void close_read() { close_end(0); }
    void close_write() { close_end(1); }

private:
    void close_end(std::size_t which) {
        if (ends_[which] >= 0) {
            ::close(ends_[which]);
            ends_[which] = -1;
        }
    }
    std::array<int, 2> ends_{-1, -1};
};

// Reads what is available now; false once the writer has closed its end.
bool drain(int descriptor, std::string& into) {
    std::array<char, 65536> buffer{};
    for (;;) {
        const ssize_t got = ::read(descriptor, buffer.data(), buffer.size());
        if (got > 0) {
            into.append(buffer.data(), static_cast<std::size_t>(got));
            continue;
        }
        if (got < 0 && errno == EINTR) {
            continue;
        }
        return got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK);
    }
}

// Ends the program and everything it started: politely first, then for good.
void stop_group(pid_t pid) {
    ::kill(-pid, SIGTERM);
    const auto deadline = Clock::now() + grace_before_kill;
    while (Clock::now() < deadline) {
        if (::waitpid(pid, nullptr, WNOHANG) == pid) {
            ::kill(-pid, SIGKILL); // children it left behind
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    ::kill(-pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
}

std::vector<char*> argument_vector(const std::filesystem::path& program,
                                   const std::vector<std::string>& arguments,
                                   std::vector<std::string>& storage) {
    storage.clear();
    storage.push_back(program.string());
    storage.insert(storage.end(), arguments.begin(), arguments.end());
    std::vector<char*> pointers;
    pointers.reserve(storage.size() + 1);
    for (auto& text : storage) {
        pointers.push_back(text.data());
    }
    pointers.push_back(nullptr);
    return pointers;
}

} // namespace

std::optional<std::filesystem::path> find_program(const std::filesystem::path& program) {
    if (program.empty()) {
        return std::nullopt;
    }
    if (program.has_parent_path()) {
        return is_executable_file(program) ? std::optional(program) : std::nullopt;
    }
    const char* search_path = std::getenv("PATH");
    std::string_view remaining =
        search_path != nullptr ? search_path : "/usr/local/bin:/usr/bin:/bin";
    while (true) {
        const auto colon = remaining.find(':');
        const std::string_view directory = remaining.substr(0, colon);
        const auto candidate =
            std::filesystem::path(directory.empty() ? "." : std::string(directory)) / program;
        if (is_executable_file(candidate)) {
            return candidate;
        }
        if (colon == std::string_view::npos) {
            return std::nullopt;
        }
        remaining.remove_prefix(colon + 1);
    }
}

ExternalResult run_external(const ExternalCommand& command, const KeepRunning& keep_running) {
    ExternalResult result;
    const auto executable = find_program(command.program);
    if (!executable) {
        result.failure = command.program.string() + ": " + std::strerror(ENOENT);
        return result;
    }

    Pipe output;
    Pipe errors;
    if (!output.valid() || !errors.valid()) {
        result.failure = std::strerror(errno);
        return result;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, output.write_end(), STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, errors.write_end(), STDERR_FILENO);
    if (!command.working_directory.empty()) {
        posix_spawn_file_actions_addchdir_np(&actions, command.working_directory.c_str());
    }
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    // A group of its own, so a stop reaches the programs it starts too.
    posix_spawnattr_setpgroup(&attributes, 0);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);

    std::vector<std::string> storage;
    const auto argv = argument_vector(*executable, command.arguments, storage);
    pid_t pid = 0;
    const int spawn_error =
        ::posix_spawn(&pid, executable->c_str(), &actions, &attributes, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    output.close_write();
    errors.close_write();
    if (spawn_error != 0) {
        result.failure = executable->string() + ": " + std::strerror(spawn_error);
        return result;
    }
    ::fcntl(output.read_end(), F_SETFL, O_NONBLOCK);
    ::fcntl(errors.read_end(), F_SETFL, O_NONBLOCK);

    const auto start = Clock::now();
    bool output_open = true;
    bool errors_open = true;
    int wait_status = 0;
    for (;;) {
        std::array<pollfd, 2> watched{pollfd{output_open ? output.read_end() : -1, POLLIN, 0},
                                      pollfd{errors_open ? errors.read_end() : -1, POLLIN, 0}};
        // With both outputs closed only the exit is awaited: look for it more often.
        ::poll(watched.data(), watched.size(),
               output_open || errors_open ? poll_interval_ms : exit_poll_interval_ms);
        if (output_open) {
            output_open = drain(output.read_end(), result.standard_output);
        }
        if (errors_open) {
            errors_open = drain(errors.read_end(), result.standard_error);
        }
        if (::waitpid(pid, &wait_status, WNOHANG) == pid) {
            // A child it left running may hold the pipes open: keep what is there and go.
            drain(output.read_end(), result.standard_output);
            drain(errors.read_end(), result.standard_error);
            break;
        }
        const auto elapsed =
            std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start);
        if (command.time_limit.count() > 0 && elapsed >= command.time_limit) {
            stop_group(pid);
            result.status = ExternalStatus::timed_out;
            return result;
        }
        if (keep_running && !keep_running(elapsed)) {
            stop_group(pid);
            result.status = ExternalStatus::cancelled;
            return result;
        }
    }
    if (WIFEXITED(wait_status)) {
        result.status = ExternalStatus::finished;
        result.exit_code = WEXITSTATUS(wait_status);
    } else {
        result.status = ExternalStatus::killed_by_signal;
        result.exit_code = WIFSIGNALED(wait_status) ? WTERMSIG(wait_status) : -1;
    }
    return result;
}

} // namespace velaqua
